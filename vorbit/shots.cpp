// Vorbit shots: probes and Vorbits, the judge and the score, the Switch and Forfeit buttons,
// showing the hidden graphs, the end of a won game with the records offer, and the wait for a
// new game.
#include <algorithm>
#include <cmath>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/mouse.h"
#include "graph/service.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "matchplot/judge.h"
#include "matchplot/message.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "records/recfile.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

namespace {

shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }
graph::State& G() { return graph::state(); }

// Control numbers of the right-hand buttons; Switch sits in slot 2, between Graph and Forfeit.
constexpr int kGraphButton = 1, kForfeitButton = 3, kSwitchButton = 4;

// Clamps to the 16-bit range instead of wrapping: an NP of -32768 less 5 stays -32768.
int16_t saturated(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

bool replaying() { return state().REPLAY != 0; }

// A refused shot: its message shown, the same text edited again; nothing counted.
[[noreturn]] void refuse(const plat::MacStr& message) {
  // A refused shot is not counted, recorded or scored; during a replay it goes through VOSHOTDONE,
  // which passes straight on to VOSHOTREPLAYED.
  E().EDITMESS = message;
  state().MESSLINES = 2;
  if (replaying()) shell::jumpTo(VOSHOTDONE);
  E().QMSTATE = 3;
  matchplot::SHOWEDITMESS();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

// The count of hidden graphs as the messages say it.
plat::MacStr leftToFind(int left) {
  return left == 1 ? plat::MacStr("There is 1 graph left to find.")
                   : "There are " + shell::SINT(static_cast<int16_t>(left)) + " graphs left to find.";
}

}  // namespace

// --- Score ---------------------------------------------------------------------------------------

void SCOREPROBE() {
  State& s = state();
  // Each probe costs its number: the first takes 1 and PL[0] becomes 2, so from NP 0 two probes
  // give -1 then -3.
  s.NP = saturated(s.NP - s.PL[0]);
  s.PL[0] = saturated(s.PL[0] + 1);
  SHOWVOSCORE();
}

void SCOREVORBIT(int n) {
  State& s = state();
  // Points depend on the graph's type, clamped to 0..6 before indexing PG; PP[n] must still hold
  // that type, so VOSHOT calls this before marking the graph found.
  s.NP = saturated(s.NP + matchplot::decks().PG[size_t(std::clamp<int>(s.PP[size_t(n)], 0, 6))]);
  SHOWVOSCORE();
}

void SCOREWRONGVORBIT() {
  State& s = state();
  s.NP = saturated(s.NP - s.PL[1]);
  SHOWVOSCORE();
}

// --- Judge ---------------------------------------------------------------------------------------

int judge(bool& right) {
  const State& s = state();
  const matchplot::Measures shot = matchplot::measuresOfAnalysis();
  // Found graphs have PP[n] 0 and are skipped, so a second Vorbit at a found graph misses.
  for (int n = 1; n <= Z().GTOTAL; ++n) {
    if (s.PP[size_t(n)] == 0) continue;
    const auto& R = s.KQR[size_t(n)];
    const auto& S = s.KQS[size_t(n)];
    matchplot::Measures hidden;
    // The kept analysis is unpacked: slot 3 of KQR holds the graph type, slots 1 and 2 of KQR and
    // KQS the R and S measures, and slot 0 of each FP and FQ.
    hidden.QGT = static_cast<int16_t>(R[3]);
    hidden.R1 = R[1];
    hidden.S1 = S[1];
    hidden.R2 = R[2];
    hidden.S2 = S[2];
    hidden.FP = R[0];
    hidden.FQ = S[0];
    const matchplot::Judgement j = matchplot::judge(shot, hidden);
    // The first close graph wins; right is written only then, and a return of 0 means no graph was
    // close.
    if (j.close) {
      right = j.right;
      return n;
    }
  }
  return 0;
}

// --- A shot --------------------------------------------------------------------------------------

void VOSHOT() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  graph::State& g = G();
  // QDS becomes 1 only once a probe is scored or a Vorbit reaches the judge; VOBUTTONHIT reads it
  // to decide whether to clear the edit line.
  e.EDITMESS = " ";
  s.MESSLINES = 0;
  e.QDS = 0;
  z.ZY = z.WT;
  // A form the analyser marks as general is turned away without being counted, recorded or scored.
  if (e.ZGENERAL) {
    e.EDITMESS = "This program doesn't understand that form.";
    shell::jumpTo(VOSHOTDONE);
  }
  // Sampled along X as the hidden graphs were, so that an xy-hyperbola typed as X = f(Y)
  // meets the window's edges in the same order as theirs.
  e.QXQ = e.QYQ = 0;
  VOANALYZEGRAPH(z.ZGRAPH);
  if (!replaying()) matchplot::MXCLEARMESSAGE();
  // QVOSW 1 is Vorbit mode and 0 Probe mode; QGT 1 and 2 are the horizontal and vertical lines,
  // refused as Vorbits and required as Probes.
  if (s.QVOSW == 1 && g.QGT < 3)
    refuse("Horizontal and vertical lines are Probes.  For a Probe, click the 'Switch' button.");
  if (s.QVOSW == 0) {
    if (g.QGT != 1 && g.QGT != 2)
      refuse("Probes are horizontal or vertical. If you meant Vorbit, click the 'Switch' button.");
    // The text is copied before PROBEHITS runs, and it is recorded with a leading Z that sets
    // probes apart from Vorbits.
    const plat::MacStr shot = e.QS;
    PROBEHITS();
    // Replays run stored shots, so only live shots add to NQX and to the record.
    if (!replaying()) {
      ++records::state().NQX;
      VORECORDSHOT("Z" + shot + ",");
    }
    // While a missed Vorbit's path is showing, the grid picture is not retaken; ERASEWRONGVORBIT
    // takes it once the path is gone.
    if (!s.WRONGVORBITON) takeGridPicture();
    e.QDS = 1;
    SCOREPROBE();
    shell::jumpTo(VOSHOTDONE);
  }
  if (!replaying()) {
    ++records::state().NQX;
    VORECORDSHOT(e.QS + ",");
  }
  // QANY -1 means no graph and 0 a graph off the screen; both cost a wrong Vorbit but leave no
  // path on the board.
  if (g.QANY == -1 || g.QANY == 0) {
    e.EDITMESS = g.QANY == -1 ? "There is no graph for that equation." : "This graph is not on the screen.";
    SCOREWRONGVORBIT();
    shell::jumpTo(VOSHOTDONE);
  }
  e.QDS = 1;
  bool right = false;
  const int n = judge(right);
  // -1 marks an exact hit; VOGAMEWON reads it to rebuild its verdict when a won game resumes.
  s.ZVORBITRIGHT = n != 0 && right ? -1 : 0;
  if (n == 0) {
    // The missed path stays flagged and its text stays in REFRESHVORBIT[0] until ERASEWRONGVORBIT
    // clears both.
    s.WRONGVORBITON = -1;
    s.REFRESHVORBIT[0] = e.QS;
    e.EDITMESS = "Vorbit missed.";
    SCOREWRONGVORBIT();
    shell::jumpTo(VOSHOTDONE);
  }
  // Found paths fill slots 1 to 6, with the index capped at 6, the most graphs a game has; slot 0,
  // the missed path, is emptied.
  s.REFRESHVOINDEX = static_cast<int16_t>(std::min(s.REFRESHVOINDEX + 1, 6));
  s.REFRESHVORBIT[size_t(s.REFRESHVOINDEX)] = e.QS;
  s.REFRESHVORBIT[0].clear();
  // PP[0] still counts this graph, so the picture is taken only while others remain; finding the
  // last one takes none.
  if (s.PP[0] > 1) takeGridPicture();
  s.AB = right ? (replaying() ? "Vorbit correct." : "Right!") : "Close enough!";
  SCOREVORBIT(n);
  // Order matters: score first, then PP[n] zeroed to mark the graph found and PP[0] reduced, so
  // with 3 left a hit leaves 2.
  s.PP[size_t(n)] = 0;
  s.PP[0] = static_cast<int16_t>(s.PP[0] - 1);
  UPDATEHIDDENBOX();
  if (replaying()) {
    e.EDITMESS = s.AB;
    // In a replay, finding the last graph ends it unless the game is still being loaded or opened.
    if (s.PP[0] == 0 && !s.VOLOADING && !s.VOOPEN) shell::jumpTo(VOREPLAYDONE);
    shell::jumpTo(VOSHOTREPLAYED);
  }
  s.AB += "  ";
  if (s.PP[0] == 0) shell::jumpTo(VOGAMEWON);
  // With 2 left the message reads "Right!  There are 2 graphs left to find."
  e.EDITMESS = s.AB + leftToFind(s.PP[0]);
  s.MESSLINES = 1;
  shell::jumpTo(VOSHOTDONE);
}

void VOSHOTDONE() {
  State& s = state();
  equation::State& e = E();
  if (replaying()) shell::jumpTo(VOSHOTREPLAYED);
  e.QMSTATE = 1;
  shell::FLUSHKEYS();
  // A message set with MESSLINES 2 is shown as it is; any other gets the edit prompt appended and
  // QMSTATE 3.
  if (s.MESSLINES != 2) {
    e.EDITMESS += "  Edit this equation, or enter another.";
    e.QMSTATE = 3;
  }
  shell::RETURNISTWO();
  matchplot::SHOWEDITMESS();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

// --- Buttons -------------------------------------------------------------------------------------

void VOBUTTONS() {
  shell::openRightButton(kGraphButton, shell::BUTTONYLOC(1), "Graph\rEquation", true);
  VOSWITCHBUTTON();
  shell::openRightButton(kForfeitButton, shell::BUTTONYLOC(3), "Forfeit", true);
  shell::RETURNISONE();
  plat::flush();
}

void VOSWITCHBUTTON() {
  // The label names the mode the button switches to, not the current one.
  shell::openRightButton(kSwitchButton, shell::BUTTONYLOC(2),
                         state().QVOSW == 1 ? "Switch to\rProbe" : "Switch to\rVorbit", true);
}

void VOSHOTKINDLABEL() {
  shell::State& z = Z();
  // The label area spans from x to logical 52 and from VT - 4 to VT + 10; it is erased first so
  // the other label leaves no trace.
  const int x = z.ZSCREEN == 1 ? 4 : 20;
  graph::State& g = G();
  g.ZX1 = static_cast<int16_t>(x);
  g.ZY1 = static_cast<int16_t>(z.VT - 4);
  g.ZX2 = static_cast<int16_t>(8 * 7 - 4);
  g.ZY2 = static_cast<int16_t>(z.VT + 10);
  shell::ERASELOGRECT(g.ZX1, g.ZY1, g.ZX2, g.ZY2);
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  z.ZSCREENCOORDS = 0;
  z.ZPROP = -1;
  z.ZX = static_cast<int16_t>(x);
  z.ZY = z.VT;
  z.ZA = state().QVOSW == 1 ? "Vorbit:" : "   Probe:";
  shell::PUTWRITE();
  shell::writeFont();
  plat::flush();
}

void VOBUTTONHIT() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  // Forfeit is handled first; any other button that reaches here switches the shot kind.
  if (z.ZBUTTON == kForfeitButton) shell::jumpTo(VOFORFEIT);
  matchplot::MXCLEARMESSAGE();
  e.QMSTATE = 0;
  // The Switch button is removed and reopened because its title follows the mode; QVOSW flips
  // between 0 and 1.
  plat::removeControl(z.WINDOWNUM, kSwitchButton);
  s.QVOSW = static_cast<int16_t>(1 - s.QVOSW);
  VOSHOTKINDLABEL();
  VOSWITCHBUTTON();
  // After a judged shot the frame and text are cleared and editing restarts empty; otherwise the
  // text being edited is kept.
  if (e.QDS != 0) {
    equation::EQFRAMECLEAR();
    e.QDS = 0;
    e.QS.clear();
    shell::jumpTo(equation::EDITLOOPMODE2);
  }
  shell::jumpTo(equation::EDITLOOPMODE4);
}

// --- Forfeit and the hidden graphs shown ---------------------------------------------------------

void VOFORFEIT() {
  shell::State& z = Z();
  // ZTRACE 8 marks the confirmation and 9 the revealed game; declining puts back 1 and returns to
  // editing.
  z.ZTRACE = 8;
  equation::CARETOFF();
  // The alert leaves the window's image as it was; nothing needs drawing back.
  const bool confirmed = shell::CautionAskConfirm("Are you sure you want to forfeit this game?",
                                                  "You cannot un-do a forfeit.", "Forfeit Game") != 0;
  if (!confirmed) {
    z.ZTRACE = 1;
    shell::VALIDATEWINDOW();
    shell::jumpTo(equation::EDITLOOPMODE4);
  }
  z.ZTRACE = 9;
  const equation::State& e = E();
  plat::eraseRect({0, e.ZEQFRAMEY1, z.ZWX2, z.ZWY2});
  graph::ARROWCURSOR();
  shell::CLOSEALLBUTTONS();
  shell::CLOSESCOREBOX();
  // Field 28, the message under the equation line, is removed with the buttons and boxes before
  // the hidden graphs are shown.
  plat::removeControl(z.WINDOWNUM, 28);
  CLOSEHIDDENBOX();
  VOREVEALALL();
  shell::jumpTo(VONEWGAMEWAIT);
}

void VOREVEALALL() {
  shell::State& z = Z();
  State& s = state();
  graph::State& g = G();
  // Equations are listed upward from WT, 16 units per graph, starting 10 units lower on screens
  // other than 1.
  int row = z.WT + (z.ZSCREEN == 1 ? 0 : 10);
  // The wrong path goes first, so that each graph keeps its own colour.
  if (s.WRONGVORBITON) ERASEWRONGVORBIT();
  const int16_t mode = s.QVOSW;
  // Each graph is drawn in Vorbit mode, and the player's mode is restored after the loop.
  s.QVOSW = 1;
  for (int n = 1; n <= z.GTOTAL; ++n) {
    // Only graphs still hidden are shown; kind 1 uses the X-mark colour and any other kind the
    // O-mark colour.
    if (s.PP[size_t(n)] == 0) continue;
    const int16_t color = s.KIND[size_t(n)] == 1 ? z.ZMARKXCOLOR : z.ZMARKOCOLOR;
    g.ZLCOLOR = color;
    z.PUTWRITEZLCOLOR = -1;
    z.PUTWRITECOLOR = color;
    shell::useFont(z.ZEQARROWSIZE, z.ZEQARROWFACE);
    z.ZSCREENCOORDS = 0;
    z.ZPROP = -1;
    z.ZX = 2;
    z.ZY = static_cast<int16_t>(row);
    z.ZA = s.QSTR[size_t(n)] + " ";
    shell::PUTWRITE();
    z.PUTWRITEZLCOLOR = 0;
    row -= 16;
    // The graph's kept analysis is loaded and drawn in the same colour as its equation.
    loadAnalysis(n);
    g.QDRAW = -1;
    VOANALYZEGRAPH(color);
  }
  s.QVOSW = mode;
  shell::SETFORECOLOR();
  shell::writeFont();
  plat::flush();
}

void ERASEWRONGVORBIT() {
  State& s = state();
  // The grid picture is put back, which removes the path; marks kept since that picture, from
  // PSXLASTGOTGRID + 1 to PROBESAVEINDEXLAST, are redrawn and a new picture taken.
  shell::PUTGRIDMAP();
  drawKeptMarks(s.PSXLASTGOTGRID + 1, s.PROBESAVEINDEXLAST);
  G().ZLCOLOR = Z().ZGRAPH;
  takeGridPicture();
  s.WRONGVORBITON = 0;
  s.REFRESHVORBIT[0].clear();
}

// --- End of a won game ---------------------------------------------------------------------------

void VOGAMEWON() {
  shell::State& z = Z();
  State& s = state();
  // A won game comes back through here when its window returns; one whose name entry has
  // ended is not offered to the records again, and each comes back with its own message.
  const bool resumed = s.RESUMEDWIN != 0;
  s.RESUMEDWIN = 0;
  // ZTRACE 6 marks a game whose name entry has ended, 2 one still open to the records offer.
  const bool entered = resumed && s.SAVEDMODE == 6;
  z.ZTRACE = static_cast<int16_t>(entered ? 6 : 2);
  // A rebuilt game keeps the count it was won with (its rebuild runs only the shots stored).
  if (!resumed)
    s.K.setWord(KRecord::kCounts, static_cast<int16_t>(std::min<int>(records::state().NQX, 999) + 1000 * z.GTOTAL));
  const plat::MacStr kept = s.SAVEDMESS;
  // A kept message of one blank, or none at all, counts as no message.
  if (resumed && !kept.empty() && kept != " ") {
    E().EDITMESS = kept;
  } else {
    // AB is not rebuilt on resume, so the verdict is taken from ZVORBITRIGHT instead.
    const plat::MacStr verdict = resumed ? plat::MacStr(s.ZVORBITRIGHT ? "Right!  " : "Close enough!  ") : s.AB;
    E().EDITMESS = verdict + " You found " + (z.GTOTAL == 1 ? "it!" : "them all!");
  }
  graph::ERASEMOUSEXY();
  graph::ARROWCURSOR();
  shell::CLOSEALLBUTTONS();
  const records::State& r = records::state();
  // The offer goes only to Novice and Expert games not yet entered, with an unlocked records file
  // and a score beating the threshold; the watch cursor shows while the threshold is checked.
  if (!entered && (z.WG == 2 || z.WG == 3) && r.ZLOCKEDRECFILE == 0) {
    plat::setCursor(plat::Cursor::Watch);
    const bool beats = records::scoreBeatsThreshold(s.NP);
    plat::setCursor(plat::Cursor::Arrow);
    if (beats) {
      // Field 28 and the area below the equation frame are cleared before the records prompt.
      plat::removeControl(z.WINDOWNUM, 28);
      plat::eraseRect({0, E().ZEQFRAMEY1, z.ZWX2, z.ZWY2});
      shell::VALIDATEWINDOW();
      shell::FLUSHEVENTS();
      shell::jumpTo(VORECORDSPROMPT);
    }
  }
  matchplot::SHOWEDITMESS();
  shell::VALIDATEWINDOW();
  shell::FLUSHEVENTS();
  shell::jumpTo(VONEWGAMEWAIT);
}

void VORECORDSPROMPT() {
  shell::State& z = Z();
  z.ZTRACE = 3;
  plims::RECORDSPROMPTFIELD();
  // Field 26, opened by RECORDSPROMPTFIELD, shows the win message with the Return prompt; it is
  // removed before name entry.
  plat::setControlTitle(z.WINDOWNUM, 26, E().EDITMESS + "\rTo add your game to the Records, press RETURN.");
  z.ZBUTTONSTR = "Add to\rRecords";
  shell::RETURNBUTTON();
  shell::VALIDATEWINDOW();
  shell::waitForReturn(true);
  shell::CLOSERETURNBUTTON();
  plat::removeControl(z.WINDOWNUM, 26);
  shell::jumpTo(plims::RECNAMEENTRY);
}

// The score as the replay code reads it, through the hook set in install.
int16_t vorbitScore() { return state().NP; }

void VONEWGAMEWAIT() {
  shell::State& z = Z();
  z.ZBUTTONSTR = "New\rGame";
  shell::RETURNBUTTON();
  shell::VALIDATEWINDOW();
  shell::FLUSHEVENTS();
  shell::waitForReturn(true);
  shell::CLOSEALLFIELDS();
  shell::CLOSERETURNBUTTON();
  // The next game repeats the last group's set-up; any group other than 1 and 3 restarts as
  // Novice.
  switch (z.WG) {
    case 1: VOPRACTICEINIT(); shell::jumpTo(VOPRACTICESETUP);
    case 3: VOEXPERTINIT(); shell::jumpTo(VOEXPERTSETUP);
    default: VONOVICEINIT(); shell::jumpTo(VOCHOOSETYPES);
  }
}

}  // namespace vorbit
