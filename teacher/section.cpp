// The records-section editor: the list of a section's games, and replaying, renaming and
// redating, deleting, copying and pasting chosen games, each checked against what other copies
// of the program did to the section since the list was shown.
#include <algorithm>
#include <cstring>

#include "equation/state.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/lock.h"
#include "records/rangelock.h"
#include "records/recfile.h"
#include "records/state.h"
#include "records/validate.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "teacher/screen.h"
#include "teacher/state.h"
#include "teacher/teacher.h"

namespace teacher {

namespace {

shell::State& Z() { return shell::state(); }
records::State& R() { return records::state(); }
records::Record& H() { return R().H; }

constexpr int kReplay = 99, kChange = 100, kDelete = 101, kCopy = 102, kPaste = 103;
constexpr int kChangeOK = 105, kChangeCancel = 106;
constexpr int kNameLabel = 93, kDateLabel = 95;

constexpr const char* kNotCopiedNote =
    "The chosen games were NOT copied: another copy of Plimora is still using the Records file "
    "shown below. You can copy them again later.";

// Clamping to 0 to 10 keeps a damaged count from driving loops past the directory's ten entries.
int countOf(const records::Record& h) { return std::clamp<int>(records::word(h, records::dir::kCount), 0, 10); }
int slotOf(const records::Record& h, int rank) {
  // Rank positions can differ from storage slots: the rank table maps each rank to a slot, clamped
  // to 1 to 10, and names, dates, scores and ids are stored by slot.
  return std::clamp<int>(records::wordAt(h, records::dir::kRanks, rank), 1, 10);
}
plat::MacStr nameOf(const records::Record& h, int slot) {
  return records::slotText(h, records::dir::kNames + slot * records::dir::kNameLen, records::dir::kNameLen);
}
plat::MacStr dateOf(const records::Record& h, int slot) {
  return records::slotText(h, records::dir::kDates + slot * records::dir::kDateLen, records::dir::kDateLen);
}

plat::MacStr& editMess() { return equation::state().EDITMESS; }

bool writable() { return R().ZOTLOCKED == 0; }
// Paste needs a writable file and a buffer copied from the same kind of section. For example,
// games copied from a "PlimshotNovice" section can only be pasted where HALLKIND is
// "PlimshotNovice". An empty COPYKIND means nothing has been copied yet.
bool pasteAllowed() { return writable() && !state().COPYKIND.empty() && state().COPYKIND == state().HALLKIND; }

// On the small screen the whole list moves up, by 6 logical rows when the section is full (10
// games) and by 4 otherwise.
int baseRow() {
  if (Z().ZSCREEN != 1) return 0;
  return countOf(H()) == 10 ? -6 : -4;
}

// A heading line centred on the window, drawn as it stands: file names and titles are the
// user's own texts, with no mark-up in them.
void centred(int row, const plat::MacStr& text) {
  plat::textMode(plat::Mode::Or);
  shell::centreAsItStands(row, text);
}

// The pixel columns of the two button columns.
struct Columns {
  plat::Rect right, left;   // the whole column of 99..101 and of 102..103
  int rightGap, leftGap;
};
// On a large screen with ZBUTTONHT 40, the right column starts 150 pixels above ZWY2 and is 140
// pixels tall. The left column starts 100 pixels above and is 90 tall. Both therefore end 10
// pixels above the window's bottom.
Columns columns() {
  const shell::State& z = Z();
  const bool small = z.ZSCREEN == 1;
  const int ht = z.ZBUTTONHT;
  const int gap = small ? 3 : 10;
  const int inset = small ? z.ZBUTTONXSUB / 4 : z.ZBUTTONXSUB;
  Columns c;
  c.rightGap = small ? gap - 2 : gap;
  c.leftGap = gap;
  const int rx2 = z.ZWX2 - inset;
  const int rtop = z.ZWY2 - 3 * ht - 3 * gap + (small ? 7 : 0);
  c.right = {rx2 - (z.ZBUTTONWIDTH + (small ? 22 : 14)), rtop, rx2, rtop + 3 * ht + 2 * c.rightGap};
  const int lx1 = z.ZWX1 + z.ZBUTTONXSUB;
  const int ltop = z.ZWY2 - 2 * ht - 2 * gap;
  c.left = {lx1, ltop, lx1 + z.ZBUTTONWIDTH + 16, ltop + 2 * ht + gap};
  return c;
}

// Replay and Copy need at least one chosen game. Change and Delete also need a writable file. A
// control is only touched when its state actually differs.
void setActionButtons() {
  const int win = Z().WINDOWNUM;
  const bool chosen = Z().ZCHOICESCOUNT > 0;
  auto set = [win](int id, bool on) {
    if (plat::controlEnabled(win, id) != on) plat::enableControl(win, id, on);
  };
  set(kReplay, chosen);
  set(kCopy, chosen);
  set(kChange, chosen && writable());
  set(kDelete, chosen && writable());
}

void addToBuffer(GameBuffer& b, int rank) {
  const records::Record& h = H();
  const int slot = slotOf(h, rank);
  // TOTAL is incremented first, so the entries are numbered from 1. Entry n's game record goes in
  // block n - 1 of ARRAY.
  const int n = ++b.TOTAL;
  b.NAME[n] = nameOf(h, slot);
  b.DATE[n] = dateOf(h, slot);
  b.SCORE[n] = records::wordAt(h, records::dir::kScores, slot);
  b.ID[n] = records::wordAt(h, records::dir::kIds, slot);
}

// Reads the chosen games into `b` (directory entries and game records) in rank order. False at
// the first game whose record no longer carries its id (RN names it), or that could not be read
// (MATCHERROR -2: the file was refused with its note).
bool gatherChosen(GameBuffer& b) {
  const shell::State& z = Z();
  records::State& r = R();
  // The buffer is reset first, so TOTAL counts only the games gathered in this call.
  b = GameBuffer{};
  for (int rank = 1; rank <= 10; ++rank) {
    if (z.ZCHOICES[rank] == 0) continue;
    addToBuffer(b, rank);
    // GETGAMEREC takes the rank to read from RN.
    r.RN = static_cast<int16_t>(rank);
    records::GETGAMEREC();
    if (r.MATCHERROR != 0) return false;
    std::memcpy(b.ARRAY.data() + (b.TOTAL - 1) * records::kRecLen, records::gameRecord().data(),
                records::kRecLen);
  }
  return true;
}

// A directory that no longer reads as one: the damaged-file note, and back to the main screen.
[[noreturn]] void refuseSection() {
  records::refuseDamagedFile();
  shell::jumpTo(TOMAINSCREEN);
}

}  // namespace

void SEERECSECTION() {
  plat::setCursor(plat::Cursor::Watch);
  const bool open = records::OPENZCHANGEFILE();
  plat::setCursor(plat::Cursor::Arrow);
  if (!open) shell::jumpTo(TOMAINSCREEN);
  shell::jumpTo(RECSECTIONLIST);
}

// Puts back the standard instructions. COPYRECORDS jumps to SHOWSECTIONLIST directly instead, so
// its own message is what the list then shows.
void RECSECTIONLIST() {
  editMess() =
      "Select one or more records, then select one of the buttons.  "
      "To de-select a selected record, click on it a second time.";
  shell::jumpTo(SHOWSECTIONLIST);
}

// Shows the section's list and waits for an action. The directory is read again every time, and
// the earlier choices are cleared. ZTRACE 2 lets TOREFRESH redraw the header and the highlighted
// choices.
void SHOWSECTIONLIST() {
  shell::State& z = Z();
  State& s = state();
  const int win = z.WINDOWNUM;
  z.ZTRACE = 2;
  clearScreen();
  if (!records::GETDIRREC()) refuseSection();
  records::discardInputAfterWait();   // what was typed while an action waited was not for this list
  plat::setCursor(plat::Cursor::Arrow);
  s.NR = static_cast<int16_t>(countOf(H()));
  shell::CLEARCHOICES();
  RECSECTIONHEADER();
  RECSECTIONBUTTONS();
  // An empty section has nothing to choose, so only Paste can act. The wait lasts until Paste is
  // clicked while pasting is allowed.
  if (s.NR == 0) {
    shell::VALIDATEWINDOW();
    do waitOrLeave(); while (!(z.ZBUTTON == kPaste && pasteAllowed()));
    shell::CLOSEALLBUTTONS();
    openWaitLine();   // the paste may wait for another copy
    shell::jumpTo(PASTERECORDS);
  }
  const Columns c = columns();
  useStyle(Style::Text);
  // The message field fills the space between the two button columns, from the list's bottom row
  // down to the window's foot.
  const int top = baselineY(baseRow() + (z.ZSCREEN == 1 ? 138 : 145)) - plat::fontInfo().ascent;
  plat::addStaticText(win, kMessageField, {c.left.right + 4, top, c.right.left - 4, z.ZWY2 - 2}, editMess());
  shell::writeFont();
  shell::VALIDATEWINDOW();
  int action = 0;
  while (action == 0) {
    waitOrLeave();
    if (z.ZMOUSEZERO != 0) shell::TOGGLECHOICE();
    setActionButtons();
    const int b = z.ZBUTTON;
    // Checking that the button is enabled keeps Change and Delete inert on a locked file, even
    // though ZBUTTON reports the click.
    if (b >= kReplay && b <= kCopy && z.ZCHOICESCOUNT > 0 && plat::controlEnabled(win, b)) action = b;
    if (b == kPaste && pasteAllowed()) action = b;
  }
  // The message field stays while the action runs: a wait for the section's lock shows there.
  shell::CLOSEALLBUTTONS();
  // Any action other than 99 to 102 reaches this switch only through the Paste test above, so
  // default is Paste.
  switch (action) {
    case kReplay: shell::jumpTo(REPLAYRECORDS);
    case kChange: shell::jumpTo(CHANGENAMEDATE);
    case kDelete: shell::jumpTo(DELETERECORDS);
    case kCopy: shell::jumpTo(COPYRECORDS);
    default: shell::jumpTo(PASTERECORDS);
  }
}

// Draws three heading rows, at base, base + 10 and base + 20. With a title, the title takes the
// middle row in the General style and the last row reads, for example, "Plimshot Record Scores --
// Novice Game". Without one, the kind and the level each take a row. An empty section sets
// ZSELECTMAX to 0 and shows a notice instead of the list.
void RECSECTIONHEADER() {
  shell::State& z = Z();
  const State& s = state();
  const plat::MacStr& ns = plims::state().NS;
  const int base = baseRow();
  useStyle(Style::Text);
  centred(base, "File name: " + records::GetLongFileNameFromFSRef(R().ZFSCHANGE));
  if (!s.ZCHANGETITLE.empty()) {
    useStyle(Style::General);
    centred(base + 10, s.ZCHANGETITLE);
    useStyle(Style::Text);
    centred(base + 20, s.T + " Record Scores -- " + ns + " Game");
  } else {
    centred(base + 10, s.T + " Record Scores");
    centred(base + 20, ns + " Game");
  }
  shell::writeFont();
  if (countOf(H()) == 0) {
    z.ZSELECTMAX = 0;
    useStyle(Style::Text);
    centred(base + 60, "No scores have been recorded yet.");
    shell::writeFont();
  } else {
    plims::RECLISTROWS(base + (z.ZSCREEN == 1 ? 30 : 34));
  }
  plat::flush();
}

void RECSECTIONBUTTONS() {
  const shell::State& z = Z();
  const int win = z.WINDOWNUM;
  const Columns c = columns();
  const int ht = z.ZBUTTONHT;
  const char* const right[3] = {"See Replay\rof Game", "Change\rName or Date", "Delete\rRecord"};
  for (int i = 0; i < 3; ++i) {
    const int top = c.right.top + i * (ht + c.rightGap);
    shell::openButton(kReplay + i, {c.right.left, top, c.right.right, top + ht}, right[i], false);
  }
  shell::openButton(kCopy, {c.left.left, c.left.top, c.left.right, c.left.top + ht}, "Copy to\rAnother File", false);
  const int ptop = c.left.top + ht + c.leftGap;
  shell::openButton(kPaste, {c.left.left, ptop, c.left.right, ptop + ht}, "Paste from\rAnother File", false);
  // With no game chosen yet, the first four buttons open disabled. setActionButtons turns them on
  // as games are chosen.
  for (int id = kReplay; id <= kCopy; ++id) plat::enableControl(win, id, false);
  plat::enableControl(win, kPaste, pasteAllowed());
}

// --- The concurrency checks ---------------------------------------------------------------------

bool COMPAREDIRREC() {
  // Compares H2, the directory as shown, with H, the directory just read. It checks the count and
  // threshold, all ten rank and score entries, and then the date, name and id of each slot the
  // current ranks use. Any difference returns true, and the checks stop at the first one found.
  const records::Record& was = R().H2;
  const records::Record& now = H();
  using namespace records::dir;
  bool differ = records::word(was, kCount) != records::word(now, kCount) ||
                records::word(was, kThreshold) != records::word(now, kThreshold);
  for (int i = 1; i <= 10 && !differ; ++i)
    differ = records::wordAt(was, kRanks, i) != records::wordAt(now, kRanks, i) ||
             records::wordAt(was, kScores, i) != records::wordAt(now, kScores, i);
  for (int rank = 1; rank <= countOf(now) && !differ; ++rank) {
    const int slot = slotOf(now, rank);
    differ = dateOf(was, slot) != dateOf(now, slot) || nameOf(was, slot) != nameOf(now, slot) ||
             records::wordAt(was, kIds, slot) != records::wordAt(now, kIds, slot);
  }
  return differ;
}

void CHECKDIRCURRENT() {
  records::State& r = R();
  // The shown copy is saved to H2 before GETDIRREC reads the directory into H again. Reading first
  // would overwrite what is to be compared.
  r.H2 = r.H;
  if (!records::GETDIRREC()) refuseSection();
  if (COMPAREDIRREC()) DIRCONFLICT();
}

void LOCKDIRCHECK(const char* givenUpNote) {
  records::State& r = R();
  // Another file put in place of the one the list was read from (or the file gone): the change
  // would go into a file nobody reads any more. The list is read again from the file now there.
  if (!r.file1.isAtItsName()) {
    READDISKPASSWD();   // the header's title is the new file's
    DIRCONFLICT();
  }
  // The directory as shown is saved before the lock is taken. COMPAREDIRREC then compares it with
  // H as it stands after LOCKDIRREC.
  r.H2 = r.H;
  r.RECID = static_cast<int16_t>(plat::randomInt(records::kMaxRecId));
  if (!records::LOCKDIRREC()) {
    if (r.waitGivenUp) {   // the file is closed, nothing written
      plat::setCursor(plat::Cursor::Arrow);
      records::noteWithName(givenUpNote, r.ZFSCHANGE);
      shell::jumpTo(SEERECSECTION);
    }
    if (!r.file1.isOpen()) shell::jumpTo(SEERECSECTION);   // refused with its note, nothing written
    refuseSection();
  }
  if (COMPAREDIRREC()) {
    // On a conflict the lock is released before the note is shown. If the release fails and the
    // file has closed, the list comes back without the note.
    if (!records::RELEASEDIRREC(false) && !r.file1.isOpen()) shell::jumpTo(SEERECSECTION);
    DIRCONFLICT();
  }
}

// On a successful release the caller simply continues. A failure with the file still open is
// treated as a change by another copy.
void RELEASEORCONFLICT() {
  if (records::RELEASEDIRREC(false)) return;
  // The file refused with its note before the change was written: the list as after Cancel.
  if (!R().file1.isOpen()) shell::jumpTo(SEERECSECTION);
  DIRCONFLICT();
}

// Going through SEERECSECTION opens the file again and shows a fresh list with no choices, so the
// cancelled action can be requested again.
void DIRCONFLICT() {
  plat::setCursor(plat::Cursor::Arrow);
  records::hooks().note(
      "That Records Section was just updated by someone else. "
      "Since the records you were seeing were not current, "
      "your action was cancelled.  You can request it again.\r"
      "Click OK to see the current records.");
  shell::jumpTo(SEERECSECTION);
}

// --- Actions ---------------------------------------------------------------------------------------

void REPLAYRECORDS() {
  State& s = state();
  plat::setCursor(plat::Cursor::Watch);
  CHECKDIRCURRENT();
  const bool read = gatherChosen(s.OTREP);
  plat::setCursor(plat::Cursor::Arrow);
  // MATCHERROR -2 means the file was refused with its note, and the list is shown again. Any other
  // mismatch goes to the game's mismatch screen.
  if (!read) shell::jumpTo(R().MATCHERROR == -2 ? SEERECSECTION : plims::RECMISMATCH);
  s.OTREPINDEX = 0;
  shell::jumpTo(NEXTTOREPLAY);
}

// install registers this in plims::replayHooks next to NEXTTOREPLAY.
bool moreToReplay() { return state().OTREPINDEX < state().OTREP.TOTAL; }

void NEXTTOREPLAY() {
  shell::State& z = Z();
  State& s = state();
  records::State& r = R();
  if (!moreToReplay()) shell::jumpTo(RECSECTIONLIST);
  // The index is incremented before use, so it counts games from 1, as GameBuffer entries do. Game
  // n's record comes from block n - 1.
  const int n = ++s.OTREPINDEX;
  r.RECNAME = s.OTREP.NAME[n];
  r.RECDATE = s.OTREP.DATE[n];
  std::memcpy(records::gameRecord().data(), s.OTREP.ARRAY.data() + (n - 1) * records::kRecLen,
              records::kRecLen);
  clearScreen();
  z.IRP = 1;
  // Parts 0 and 1 are the Plimshot sections. Part 4, both Vorbit sections, uses the VOREPLAY hook
  // if one is set and otherwise goes back to the list.
  if (z.ZPART != 4) shell::jumpTo(plims::PMREPLAYSTART);
  shell::jumpTo(plims::replayHooks().VOREPLAY ? plims::replayHooks().VOREPLAY : RECSECTIONLIST);
}

// Edits the name and date of each chosen game, in rank order, one box at a time. Each Return locks
// and checks the directory, writes that one game's change and releases the lock, so an earlier
// conflict or a Cancel leaves the games already changed as written. Name and date are clipped as
// field classes 1 and 2.
void CHANGENAMEDATE() {
  shell::State& z = Z();
  const int win = z.WINDOWNUM;
  const bool small = z.ZSCREEN == 1;
  useStyle(Style::Text);
  const int lh = lineHeight();
  const int fieldHt = z.ZTEXTHT + 4;
  // The message line, the box and its buttons, kept inside the window.
  const int height = 4 * lh + 14 + 2 * fieldHt + 4 + z.ZBUTTONHALFHT + 2 * z.gqzXFrame;
  int y = baselineY(baseRow() + (small ? 138 : 145)) - plat::fontInfo().ascent - (small ? z.ZBUTTONHALFHT : 0);
  // Moves the box up when needed, so its full height, buttons included, stays inside the window.
  y = std::min(y, z.ZWY2 - height);
  plat::addStaticText(win, kMessageField, {z.ZWX1 + 4, y, z.ZWX2 - 4, y + lh + 2},
                      "Make changes below (click in a box to edit its contents).");
  y += lh + 4;
  const int width = z.MAXEDITWIDTH[1];
  const int left = z.ZCENTERX - width / 2, right = left + width;
  plat::addStaticText(win, kNameLabel, {left, y, right, y + lh + 2}, "");
  y += lh + 2;
  shell::writeFont();
  shell::openClassedField(kNameField, {left, y, right, y + fieldHt}, "", 1);
  y += fieldHt + 2;
  useStyle(Style::Text);
  const int errLeft = right - plat::stringWidth("Character limit reached") - 8;
  plat::addStaticText(win, kDateLabel, {left, y, errLeft - 4, y + lh + 2}, "");
  plat::addStaticText(win, kLimitField, {errLeft, y, right + 8, y + lh + 2}, "");
  z.ERRMESSEF = kLimitField;
  y += lh + 2;
  shell::writeFont();
  shell::openClassedField(kDateField, {left, y, left + z.MAXEDITWIDTH[2] + 4, y + fieldHt}, "", 2);
  const int buttonTop = y + fieldHt + 4;
  shell::EDITITEMSON();

  bool buttonsOpen = false;
  for (int rank = 1; rank <= 10; ++rank) {
    if (z.ZCHOICES[rank] == 0) continue;
    const int slot = slotOf(H(), rank);
    // The labels carry the rank, for example "Name #3:".
    plat::setControlTitle(win, kNameLabel, "Name #" + shell::SINT(static_cast<int16_t>(rank)) + ":");
    plat::setControlTitle(win, kDateLabel, "Date #" + shell::SINT(static_cast<int16_t>(rank)) + ":");
    const plat::MacStr name = nameOf(H(), slot);
    plat::setControlTitle(win, kNameField, name);
    plat::setControlTitle(win, kDateField, dateOf(H(), slot));
    plat::setControlTitle(win, kLimitField, "");
    plat::setFocus(win, kNameField);
    plat::setSelection(win, kNameField, static_cast<int>(name.size()), static_cast<int>(name.size()));
    // The OK and Cancel buttons are opened with the first chosen game and reused for the rest.
    if (!buttonsOpen) {
      button(kChangeOK, {errLeft, buttonTop, errLeft + 60, buttonTop + z.ZBUTTONHALFHT}, "OK", true);
      button(kChangeCancel, {errLeft + 90, buttonTop, errLeft + 150, buttonTop + z.ZBUTTONHALFHT}, "Cancel");
      z.ZBUTTONESC = kChangeCancel;
      buttonsOpen = true;
    }
    shell::VALIDATEWINDOW();
    for (;;) {
      waitOrLeave();
      if (z.ZMENUZERO == shell::kEditMenu) shell::FIELDEDITCOMMAND(plat::focusedField(win), z.ZMENUONE);
      if (z.ZBUTTON == kChangeCancel) shell::jumpTo(RECEDITEXIT);
      if (z.ZK == 13) break;
    }
    shell::writeFont();
    z.A = plat::controlTitle(win, kNameField);
    z.ATEMP = 1;
    shell::CLIPFIELDTEXT();
    const plat::MacStr newName = z.A;
    z.A = plat::controlTitle(win, kDateField);
    z.ATEMP = 2;
    shell::CLIPFIELDTEXT();
    const plat::MacStr newDate = z.A;

    passwordTest();
    LOCKDIRCHECK();
    records::Record& h = H();
    // The slot is taken again from the directory as locked, not from the copy shown when the box
    // was filled.
    const int at = slotOf(h, rank);
    // A name of blanks only keeps the old name, as an emptied one does.
    if (!newName.empty())
      records::setSlotText(h, records::dir::kNames + at * records::dir::kNameLen, records::dir::kNameLen, newName);
    // The date is written as given, even when it is empty.
    records::setSlotText(h, records::dir::kDates + at * records::dir::kDateLen, records::dir::kDateLen, newDate);
    RELEASEORCONFLICT();
    plat::setCursor(plat::Cursor::Arrow);
    records::discardInputAfterWait();   // a Return typed meanwhile is not for the next rank
  }
  shell::jumpTo(RECEDITEXIT);
}

// Only the box's two buttons are removed by id. The list's own buttons were already closed before
// the action began.
void RECEDITEXIT() {
  const int win = Z().WINDOWNUM;
  plat::removeControl(win, kChangeOK);
  plat::removeControl(win, kChangeCancel);
  shell::CLOSEALLFIELDS();
  shell::jumpTo(RECSECTIONLIST);
}

// Deletes the chosen games after a confirmation. ZTRACE 3 keeps the list redrawn under the dialog.
// The message gives the count, for example "You are about to delete 2 records permanently. ".
void DELETERECORDS() {
  shell::State& z = Z();
  z.ZTRACE = 3;
  const int n = z.ZCHOICESCOUNT;
  const bool one = n == 1;
  const plat::MacStr message = "You are about to delete " + shell::SINT(static_cast<int16_t>(n)) +
                               (one ? " record" : " records") + " permanently. ";
  if (shell::CautionAskConfirm(message, "You cannot un-do this deletion.",
                               one ? "Delete Record" : "Delete Records") == 0)
    shell::jumpTo(RECSECTIONLIST);
  passwordTest();
  LOCKDIRCHECK();
  records::Record& h = H();
  using namespace records::dir;
  // Choosing as many games as the directory holds clears it entirely: the count, and every rank,
  // score, id and name.
  if (n >= countOf(h)) {
    records::setWord(h, kCount, 0);
    for (int i = 1; i <= 10; ++i) {
      records::setWordAt(h, kRanks, i, 0);
      records::setWordAt(h, kScores, i, 0);
      records::setWordAt(h, kIds, i, 0);
      records::setSlotText(h, kNames + i * kNameLen, kNameLen, "");
    }
  } else {
    // Ranks are removed from the highest number down. Any renumbering of the ranks after a removed
    // one then only touches ranks already handled. The count is read again each time, because
    // every removal shrinks it.
    for (int rank = 10; rank >= 1; --rank)
      if (z.ZCHOICES[rank] != 0 && rank <= countOf(h)) records::removeRank(h, rank);
  }
  // After any deletion the threshold is 0. PASTEGAMES compares scores with it, so until it is set
  // again, a pasted game is held only if its score is 0 or less.
  records::setWord(h, kThreshold, 0);
  RELEASEORCONFLICT();
  plat::setCursor(plat::Cursor::Arrow);
  shell::jumpTo(RECSECTIONLIST);
}

void COPYRECORDS() {
  State& s = state();
  plat::setCursor(plat::Cursor::Watch);
  // On a writable file the directory stays locked while the games are read, so no other copy can
  // change them in between. A locked file can only be checked for changes.
  if (writable()) LOCKDIRCHECK(kNotCopiedNote); else CHECKDIRCURRENT();
  // Built aside: a copy stopped by a changed game leaves the buffer as it was.
  GameBuffer copy;
  const bool read = gatherChosen(copy);
  if (writable()) RELEASEORCONFLICT();
  plat::setCursor(plat::Cursor::Arrow);
  if (!read) shell::jumpTo(R().MATCHERROR == -2 ? SEERECSECTION : plims::RECMISMATCH);
  // The shared buffer and its kind are replaced only after a complete read. For example, 2 games
  // give "2 records have been selected for copying.", which names the section kind to paste into.
  s.COPY = copy;
  s.COPYKIND = s.HALLKIND;
  const int n = copy.TOTAL;
  editMess() = shell::SINT(static_cast<int16_t>(n)) + (n == 1 ? " record has" : " records have") +
               " been selected for copying.  Now choose the " + s.T + " " + plims::state().NS +
               " Game records display for another records file, and click the Paste button there.";
  shell::jumpTo(SHOWSECTIONLIST);
}

// Writes every game in the copy buffer into the current section. A score at or below the section's
// threshold is held without being written. Each record is put into the byte order of its game kind
// for ADDPUTGAMEREC and turned back afterwards.
void PASTEGAMES() {
  const State& s = state();
  records::State& r = R();
  const bool vorbit = records::isVorbitSection(r.ZDIRREC);
  for (int i = 1; i <= s.COPY.TOTAL; ++i) {
    r.RECNAME = s.COPY.NAME[i];
    r.RECDATE = s.COPY.DATE[i];
    r.RECSCORE = s.COPY.SCORE[i];
    r.RECID = s.COPY.ID[i];
    records::Record& rec = records::gameRecord();
    std::memcpy(rec.data(), s.COPY.ARRAY.data() + (i - 1) * records::kRecLen, records::kRecLen);
    if (vorbit) records::putVOOrder(rec); else records::putPMOrder(rec);
    const records::Hold held = r.RECSCORE <= records::word(H(), records::dir::kThreshold)
                                   ? records::Hold::Held
                                   : records::ADDPUTGAMEREC();
    if (vorbit) records::getVOOrder(rec); else records::getPMOrder(rec);
    // Refused with its note: the list as after Cancel. Lost: nothing more is written, and the
    // paste is cancelled as any action on a section another copy changed.
    if (held == records::Hold::Refused) shell::jumpTo(SEERECSECTION);
    if (held == records::Hold::Lost) {
      records::loseSection();
      DIRCONFLICT();
    }
  }
}

// Order matters: password test, opening the file, lock and check, paste, then release. Every game
// is added under a single directory lock.
void PASTERECORDS() {
  passwordTest();
  if (!records::OPENZCHANGEFILE()) shell::jumpTo(TOMAINSCREEN);
  LOCKDIRCHECK();
  PASTEGAMES();
  RELEASEORCONFLICT();
  plat::setCursor(plat::Cursor::Arrow);
  shell::jumpTo(RECSECTIONLIST);
}

}  // namespace teacher
