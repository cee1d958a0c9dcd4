// Records lists of a section, the choice of another records file, and the step replay of a
// recorded Plimshot game.
#include <algorithm>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/addgame.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace plims {

namespace {

shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }
records::Record& H() { return records::state().H; }

// The stored count is clamped to 0..10, so a damaged directory word cannot drive the row loops
// negative or past ten ranks.
int countOf() { return std::clamp<int>(records::word(H(), records::dir::kCount), 0, 10); }
// A rank maps to a storage slot, clamped to 1..10; scores, names and dates are all read by slot,
// not by rank.
int slotOfRank(int r) { return std::clamp<int>(records::wordAt(H(), records::dir::kRanks, r), 1, 10); }
int scoreOfRank(int r) { return records::wordAt(H(), records::dir::kScores, slotOfRank(r)); }
// The slot's text starts kNames + slot × kNameLen bytes in; for slot 3 that is three name lengths
// past kNames.
plat::MacStr nameOfRank(int r) {
  return records::slotText(H(), records::dir::kNames + slotOfRank(r) * records::dir::kNameLen,
                           records::dir::kNameLen);
}
plat::MacStr dateOfRank(int r) {
  return records::slotText(H(), records::dir::kDates + slotOfRank(r) * records::dir::kDateLen,
                           records::dir::kDateLen);
}

// A centred static text across the window at logical row `row`, one line high.
void centredField(int id, int row, const plat::MacStr& text) {
  shell::State& z = Z();
  shell::writeFont();
  // The box top is the row's pixel, moved up by one text height and down by 2, and the box is
  // ZTEXTHT + 2 tall.
  const int top = shell::logToPixY(row) + z.ZYCORRECTION - z.ZTEXTHT + 2;
  // The field is 8 px wider than the text and split evenly about ZCENTERX; a text 200 px wide
  // gives a box from centre−104 to centre+104.
  const int w = plat::stringWidth(text) + 8;
  plat::addStaticText(z.WINDOWNUM, id, {z.ZCENTERX - w / 2, top, z.ZCENTERX + w / 2, top + z.ZTEXTHT + 2}, text);
}

// Leaves for PMMENUWAIT and does not return, so callers' following lines run only when it is not
// called.
[[noreturn]] void menuActionsOnly() { shell::jumpTo(PMMENUWAIT); }

}  // namespace

shell::Entry backToList() {
  // In program 5, a section-list hook replaces the plain records list as the place to go back to.
  if (Z().ZPROGRAM == 5 && replayHooks().RECSECTIONLIST) return replayHooks().RECSECTIONLIST;
  return RECLISTAGAIN;
}

ReplayHooks& replayHooks() {
  // A single function-local instance that every caller shares; its hooks stay empty until
  // something sets them.
  static ReplayHooks h;
  return h;
}

void COPYSAVESPEC() {
  records::State& r = records::state();
  // Afterwards the file to be read and its title match the save file and its title.
  r.ZFSREAD = r.ZFSSAVE;
  r.ZREADTITLE = r.ZSAVETITLE;
}

void CHOOSERECFILE() {
  shell::State& z = Z();
  // Trace −2 makes PMRESTORE come back here on a refresh.
  z.ZTRACE = -2;
  shell::CLEARWINDOW();
  if (const auto chosen = plat::openDialog("Choose a Records File", {plat::FileKind::Records})) {
    records::State& r = records::state();
    // Kept so a file whose title is refused leaves ZFSWHICH as it was.
    const std::string before = r.ZFSWHICH;
    r.ZFSWHICH = *chosen;
    if (records::GETRECTITLE()) {
      // Only a file whose title was read becomes the file to read, with its title as the list's
      // heading.
      r.ZFSREAD = *chosen;
      r.ZREADTITLE = r.ZRECTITLE;
    } else {
      r.ZFSWHICH = before;  // refused with its note: the list shown before comes back, as after Cancel
    }
  }
  // Cancel, a refused file and an accepted one all end here; on Cancel or refusal ZFSREAD is
  // unchanged, so the earlier list is reopened.
  shell::jumpTo(SEERECORDS);
}

void SEERECORDS() {
  plat::setCursor(plat::Cursor::Watch);
  const bool open = records::OPENZREADFILE();
  plat::setCursor(plat::Cursor::Arrow);
  if (!open) {
    // Trace −3 makes PMRESTORE send a refresh back through SEERECORDS.
    Z().ZTRACE = -3;
    shell::CLEARWINDOW();
    menuActionsOnly();
  }
  shell::jumpTo(RECLISTAGAIN);
}

void RECLISTAGAIN() {
  shell::State& z = Z();
  z.ZTRACE = -3;
  z.IRP = 0;
  shell::CLEARWINDOW();
  // An unreadable directory record is refused with its note, and only the menus remain.
  if (!records::GETDIRREC()) {
    records::refuseDamagedFile();
    menuActionsOnly();
  }
  plat::setCursor(plat::Cursor::Arrow);
  RECLISTHEADER();
  // An empty list keeps the header's "No scores" line and gets no OK button.
  if (countOf() == 0) menuActionsOnly();
  // The button sits 12 rows below the prompt that RECLISTHEADER draws at row 160 or 148.
  const int row = z.ZSCREEN == 1 ? 172 : 160;
  const int top = shell::logToPixY(row) + z.ZYCORRECTION;
  const int m = z.gqzXFrame;
  // The OK button is 60 px wide, grown by the frame margin on every side.
  shell::openButton(1, {z.ZCENTERX - 30 - m, top - m, z.ZCENTERX + 30 + m, top + z.ZBUTTONHTOVER2 + m}, "OK", true);
  z.ZBUTTONRETURN = 1;
  // OK stays disabled until a row is selected; RECLISTLOOP enables it.
  plat::enableControl(z.WINDOWNUM, 1, false);
  z.ZK = 0;
  // No key and no selection at the start, so a Return left over from the last screen cannot choose
  // a row.
  z.ZSELECTN = -1;
  shell::VALIDATEWINDOW();
  shell::jumpTo(RECLISTLOOP);
}

void RECLISTLOOP() {
  shell::State& z = Z();
  for (;;) {
    shell::waitOrLeave();
    if (z.ZMOUSEZERO != 0) shell::SELECTCLICK();
    if (z.ZSELECTN >= 1 && !plat::controlEnabled(z.WINDOWNUM, 1)) plat::enableControl(z.WINDOWNUM, 1, true);
    // Return counts only once a row is selected.
    if (z.ZK == 13 && z.ZSELECTN >= 1) break;
  }
  records::State& r = records::state();
  r.RN = z.ZSELECTN;
  shell::CLOSERETURNBUTTON();
  // Name and date come from the directory for the chosen rank before the game record itself is
  // read.
  r.RECNAME = nameOfRank(r.RN);
  r.RECDATE = dateOfRank(r.RN);
  plat::setCursor(plat::Cursor::Watch);
  records::GETGAMEREC();
  plat::setCursor(plat::Cursor::Arrow);
  // A record that could not be read was refused with its note: the list comes back, read again.
  if (r.MATCHERROR == -2) shell::jumpTo(SEERECORDS);
  if (r.MATCHERROR != 0) shell::jumpTo(RECMISMATCH);
  // Part 4 replays through the VOREPLAY hook, or shows the list again when no hook is set.
  if (z.ZPART == 4) {
    z.IRP = 1;
    shell::jumpTo(replayHooks().VOREPLAY ? replayHooks().VOREPLAY : RECLISTAGAIN);
  }
  z.IRP = 1;
  shell::jumpTo(PMREPLAYSTART);
}

void RECLISTHEADER() {
  shell::State& z = Z();
  State& s = state();
  const plat::MacStr& title = records::state().ZREADTITLE;
  // A records file with a title moves the heading up a row and the game line down, from row 16 to
  // 26.
  const bool titled = !title.empty();
  state().ZGAMENAME = z.ZPART == 4 ? "Vorbit" : "Plimshot";
  shell::useFont(z.ZHEADERSIZE, z.ZHEADERFACE);
  shell::centreAtRow(titled ? 4 : 5, s.ZGAMENAME + " Record Scores");
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  if (titled) shell::centreAsItStands(15, title);  // the teacher's own text, drawn as typed
  shell::centreAtRow(titled ? 26 : 16, s.NS + " Game");
  shell::writeFont();
  if (countOf() == 0) {
    // No rows can be selected when nothing is recorded.
    z.ZSELECTMAX = 0;
    shell::centreAtRow(56, "  No scores have been recorded yet.");
    return;
  }
  RECLISTROWS();
  shell::centreAtRow(z.ZSCREEN == 1 ? 160 : 148, "Select the game you want to see.");
  z.ZCR = 10;
}

void RECLISTROWS(int firstRow) {
  shell::State& z = Z();
  State& s = state();
  const int count = countOf();
  s.ZEROWIDTH = static_cast<int16_t>(plat::stringWidth("0"));
  // The digit count of rank 1's score sets the width of the score column for every row.
  s.ZHLEN = static_cast<int16_t>(shell::SINT(static_cast<int16_t>(scoreOfRank(1))).size());
  int widest = 0;
  size_t longestDate = 0;
  for (int r = 1; r <= count; ++r) {
    widest = std::max(widest, plat::stringWidth(nameOfRank(r)));
    longestDate = std::max(longestDate, dateOfRank(r).size());
  }
  // Score column: digits plus two zero widths; with a zero width of 6 and a top score of 1234, ZH1
  // is 36.
  s.ZH1 = static_cast<int16_t>(s.ZEROWIDTH * (s.ZHLEN + 2));
  s.ZH2 = static_cast<int16_t>(widest);
  // Date column: the longest date's characters plus two, counted in zero widths.
  s.ZH3 = static_cast<int16_t>(s.ZEROWIDTH * (static_cast<int>(longestDate) + 2));
  s.ZH4 = static_cast<int16_t>(s.ZH1 + s.ZH2 + s.ZH3);
  // The three columns together are centred in the window's width.
  s.ZSTARTX = static_cast<int16_t>((z.ZWX2 - z.ZWX1 - s.ZH4) / 2);
  s.ZNAMEX = static_cast<int16_t>(s.ZSTARTX + s.ZH1);
  // The date column starts two zero widths after the widest name, as a gap.
  s.ZDATEX = static_cast<int16_t>(s.ZSTARTX + s.ZH1 + s.ZH2 + 2 * s.ZEROWIDTH);
  // The selection band covers the drawn rows: from ZSTARTX across ZH4, ZSELECTMAX rows spaced
  // ZSELECTCR apart from ZSELECTY.
  z.ZSELECTX = s.ZSTARTX;
  z.ZSELECTXR = static_cast<int16_t>(s.ZSTARTX + s.ZH4);
  z.ZSELECTY = static_cast<int16_t>(shell::logToPixY(firstRow) + z.ZYCORRECTION);
  z.ZSELECTCR = static_cast<int16_t>(shell::lineHeight());
  z.ZSELECTMAX = static_cast<int16_t>(count);
  // Or mode draws the text without erasing what lies behind it.
  plat::textMode(plat::Mode::Or);
  for (int r = 1; r <= count; ++r) {
    const int y = z.ZSELECTY + (r - 1) * z.ZSELECTCR;
    const plat::MacStr score = shell::SINT(static_cast<int16_t>(scoreOfRank(r)));
    // Right-aligns each score in the column: a 2-digit score with ZHLEN 4 starts two zero widths
    // further right.
    plat::moveTo(s.ZSTARTX + s.ZEROWIDTH * (s.ZHLEN - static_cast<int>(score.size())), y);
    plat::drawString(score);
    plat::moveTo(s.ZNAMEX, y);
    plat::drawString(nameOfRank(r));
    plat::moveTo(s.ZDATEX, y);
    plat::drawString(dateOfRank(r));
  }
  plat::flush();
}

void redrawRecordsList() {
  // Only programs 3 and 4 have this list to redraw.
  if (Z().ZPROGRAM != 3 && Z().ZPROGRAM != 4) return;
  RECLISTHEADER();
  shell::HILITESELECTED();
}

// --- Replay --------------------------------------------------------------------------------------

void REPLAYBUTTONS() {
  shell::State& z = Z();
  // Both buttons share one x span at the window's right edge.
  const int x1 = z.ZWX2 - z.ZBUTTONXSUB - z.ZBUTTONWIDTH, x2 = z.ZWX2 - z.ZBUTTONXSUB;
  int y = shell::BUTTONYLOC(2);
  shell::openButton(2, {x1, y, x2, y + z.ZBUTTONHT}, "Cancel\rReplay", false);
  // Escape maps to Cancel Replay, button 2.
  z.ZBUTTONESC = 2;
  y = shell::BUTTONYLOC(1);
  const int m = z.gqzXFrame;
  // The default button is drawn larger by the frame margin and takes Return.
  shell::openButton(1, {x1 - m, y - m, x2 + m, y + z.ZBUTTONHT + m}, "See\rNext Shot", true);
  z.ZBUTTONRETURN = 1;
  shell::BUTTONFRAMEONE();
  plat::flush();
}

void REPLAYBUTTONSOFF() {
  shell::State& z = Z();
  plat::removeControl(z.WINDOWNUM, 1);
  plat::removeControl(z.WINDOWNUM, 2);
  // With both cleared, Return and Escape no longer map to any button.
  z.ZBUTTONRETURN = z.ZBUTTONESC = 0;
}

void PMREPLAYSTART() {
  shell::State& z = Z();
  // Trace −10 makes PMREFRESH and PMRESTORE rebuild the board with no shots shown.
  z.ZTRACE = -10;
  z.IRP = 1;
  state().PMLOADING = 0;
  rebuildBoard();
  REPLAYBUTTONS();
  // VT is the row of the shot label and WT the row of the hint; PMRESTORE sets the same rows.
  z.VT = 178;
  z.WT = 189;
  // Field 25 is removed when the first shot is requested.
  centredField(25, z.WT, "To watch the replay, click the 'See Next Shot' button.");
  E().QS.clear();
  E().QMSTATE = E().QERROR = E().POSTQMESS = 0;
  equation::EQLINEPLACE();
  E().QEDITON = 0;
  equation::EQFRAMEDRAW();
  plat::flush();
  shell::jumpTo(REPLAYWAIT);
}

void REPLAYWAIT() {
  shell::State& z = Z();
  z.ZPROP = -1;
  // Once every recorded shot has been shown, the wait goes straight to the end screen.
  if (records::state().NQX >= state().J.shotCount()) shell::jumpTo(REPLAYEND);
  for (;;) {
    shell::waitOrLeave();
    // Only Return or Escape leaves the wait.
    if (z.ZK == 13 || z.ZK == 27) break;
  }
  // Before the first shot, the hint goes and events queued meanwhile are discarded.
  if (records::state().NQX == 0) {
    plat::removeControl(z.WINDOWNUM, 25);
    shell::FLUSHEVENTS();
  }
  // Escape removes both replay buttons and control 20, then returns to the list.
  if (z.ZK == 27) {
    REPLAYBUTTONSOFF();
    plat::removeControl(z.WINDOWNUM, 20);
    shell::jumpTo(backToList());
  }
  equation::EQFRAMECLEAR();
  shell::jumpTo(PMREPLAYNEXTSHOT);
}

void PMREPLAYNEXTSHOT() {
  shell::State& z = Z();
  State& s = state();
  z.ZTRACE = -11;
  if (E().QMSTATE != 0) {
    equation::EQMSGERASE();
    E().QMSTATE = 0;
  }
  int16_t& shown = records::state().NQX;
  // NQX is advanced before the shot is read, so shots count from 1: from NQX 0 the first request
  // shows shot 1.
  shown = static_cast<int16_t>(shown + 1);
  // The shot number is recorded as the one doing the hitting, as replotShot does.
  s.PLIMHITBYSHOT = shown;
  E().QS = s.J.shot(shown);
  SHOWSHOTNUMBER();
  graph::QSERVICE(graph::kEqCheck);
  // A shot failing the check skips PMSHOTDONE.
  if (E().QERROR != 0) {
    // A recorded shot that no longer passes the check is shown with its message; the replay
    // goes on with the next one.
    equation::EQERROR();
    shell::jumpTo(REPLAYWAIT);
  }
  E().QEXIT = 0;
  shell::jumpTo(PMSHOTDONE);
}

void SHOWSHOTNUMBER() {
  shell::State& z = Z();
  plat::MacStr& qs = E().QS;
  while (!qs.empty() && qs.back() == ' ') qs.pop_back();
  z.ZPROP = -1;
  z.ZSCREENCOORDS = 0;
  if (z.ZSCREEN != 1) shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  const int16_t shown = records::state().NQX;
  // Two-digit shot numbers start 4 px further left; shot 12 of the Novice part on a large screen
  // sits at x 44, not 48.
  const int late = shown >= 10 ? 4 : 0;
  z.ZA = "Shot" + shell::STRNUM(shown) + ":";
  // Part 0 puts the label on row VT; other parts put it 15 rows above at x 14, then leave ZX, ZY
  // at 16, VT.
  if (z.ZPART == 0) {
    z.ZX = static_cast<int16_t>((z.ZSCREEN == 1 ? 44 : 48) - late);
    z.ZY = z.VT;
  } else {
    z.ZX = static_cast<int16_t>(14 - late);
    z.ZY = static_cast<int16_t>(z.VT - 15);
  }
  shell::PUTWRITE();
  if (z.ZPART != 0) {
    z.ZX = 16;
    z.ZY = z.VT;
  }
  shell::writeFont();
  equation::EQREDRAW();
  plat::flush();
}

void REPLAYEND() {
  shell::State& z = Z();
  z.ZTRACE = -12;
  // A Teacher Options replay of chosen games offers the next one while any is left.
  const ReplayHooks& h = replayHooks();
  // Teacher mode needs program 5 and a NEXTTOREPLAY hook; moreToReplay is asked only then and only
  // if it is set.
  const bool teacher = z.ZPROGRAM == 5 && h.NEXTTOREPLAY;
  const bool more = teacher && h.moreToReplay && h.moreToReplay();
  // With nothing more to replay, Cancel goes and Escape no longer maps to it.
  if (!more) {
    plat::removeControl(z.WINDOWNUM, 2);
    z.ZBUTTONESC = 0;
  }
  shell::CLOSERETURNBUTTON();
  const int y = shell::BUTTONYLOC(1);
  const int m = z.gqzXFrame;
  shell::openButton(1, {z.ZWX2 - z.ZBUTTONXSUB - z.ZBUTTONWIDTH - 5 - m, y - m, z.ZWX2 - z.ZBUTTONXSUB + m,
                        y + z.ZBUTTONHT + m},
                    more ? "Next Game" : "See\rRecords", true);
  z.ZBUTTONRETURN = 1;
  shell::BUTTONFRAMEONE();
  z.ZK = 0;
  // Return always ends the wait; Escape ends it only in teacher mode.
  do shell::waitOrLeave(); while (z.ZK != 13 && !(teacher && z.ZK == 27));
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
  // In teacher mode Return goes to the next game; Escape there, or Return otherwise, goes back to
  // the list.
  if (teacher && z.ZK == 13) shell::jumpTo(h.NEXTTOREPLAY);
  shell::jumpTo(backToList());
}

void RECMISMATCH() {
  shell::State& z = Z();
  shell::CLEARWINDOW();
  // The alert names the rank the user chose, RN.
  plat::noteAlert("Record" + shell::STRNUM(records::state().RN) +
                  " has been moved to another position, deleted, or incompletely recorded. Please "
                  "select again.");
  // With the menu flag set, the pending menu action is taken instead of going back to the list.
  if (z.ZMENUAFLAG != 0) shell::jumpTo(shell::MENUACTION);
  shell::jumpTo(backToList());
}

}  // namespace plims
