// The Plimshot controller: menu, set-up, new game, shots, undo, remove old graphs, restart and
// game over with the records offer.
#include "plims/game.h"

#include <algorithm>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/mouse.h"
#include "graph/service.h"
#include "graph/gamegrid.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/platform.h"
#include "plims/sprites.h"
#include "plims/state.h"
#include "records/recfile.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace plims {

namespace {

// Short accessors for the shell, equation and graph state shared by every entry here.
shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }
graph::State& Gr() { return graph::state(); }

// Appended to a non-empty result message; the two leading spaces separate it from the result text.
constexpr const char* kEditOrEnter = "  Edit this equation, or enter another.";

// Slots count down the right side: BUTTONYLOC turns slot 1..5 into the button's vertical position.
void openGameButton(int id, int slot, const plat::MacStr& title, bool enabled) {
  shell::openRightButton(id, shell::BUTTONYLOC(slot), title, enabled);
}

// Clears slots 1..13 only, since slot 0 of the shot table is unused, and sets the shot count to
// zero.
void dropShots() {
  JRecord& J = state().J;
  for (int n = 1; n < JRecord::kShotSlots; ++n) J.setShot(n, "");
  J.setShotCount(0);
}

// A new game, a restart and game over leave nothing to undo.
void forgetUndo() {
  // MANUALUNDO -1 means no snapshot is usable, so PMUNDO takes its redraw path; the emptied
  // picture keeps PMSHOTDONE and PMUNDO from pasting back a stale grid image, as both test valid()
  // first.
  state().MANUALUNDO = -1;
  state().PMHOLDMAP = {};
  shell::CANTUNDO();
}

}  // namespace

// --- Set-up and screen pieces ------------------------------------------------------------------

void PMSETNOVICE() {
  // ZPART 0 is the Novice game and 1 the Expert; the two records numbers select this game's
  // sections of the records file.
  shell::State& z = Z();
  z.ZPART = 0;
  z.IRP = 0;
  state().NS = "Novice";
  records::state().ZDIRREC = 1;
  records::state().ZGAMESTREC = 2;
}

void PMSETEXPERT() {
  shell::State& z = Z();
  z.ZPART = 1;
  z.IRP = 0;
  state().NS = "Expert";
  records::state().ZDIRREC = 12;
  records::state().ZGAMESTREC = 13;
}

void GAMEFRAME() {
  shell::State& z = Z();
  // A refresh (ZREFRESHING nonzero) redraws over the window without clearing it first.
  if (z.ZPART >= 0 && z.ZREFRESHING == 0) shell::CLEARWINDOW();
  // A recorded game is replayed on a grid 8 units lower, under the player's name.
  const bool lowered = z.IRP != 0 && state().PMLOADING == 0;
  graph::setFixedGrid({z.ZXOFF, z.ZYOFF, z.ZSCALEN, z.ZSCALED,
                       static_cast<int>(z.ZYGRIDTOP + (lowered ? 8 : 0))});
  // The name row depends on the screen size, clamped to 0..3: for example ZSCREEN 1 puts it at row
  // -6 and ZSCREEN 3 at row -4.
  if (lowered && z.ZPART >= 0 && z.ZTRACE <= -10) {
    static constexpr int kNameRow[4] = {-9, -6, -9, -4};
    z.ZSCREENCOORDS = 0;
    z.ZPROP = -1;
    z.ZX = 48;
    z.ZY = static_cast<int16_t>(kNameRow[std::clamp<int>(z.ZSCREEN, 0, 3)]);
    z.ZA = records::state().RECNAME;
    shell::PUTWRITE();
  }
  graph::DRAWGAMEGRID();
  // Only the two Plimshot games (ZPART 0 or 1) get the score box.
  if (z.ZPART == 0 || z.ZPART == 1) {
    z.ZY = 19;
    shell::SCOREBOX();
    SHOWSCORE();
  }
  graph::INITMOUSEREADOUT();
}

// The score text is cut to 9 characters and kept in SHOWSCORESTRING; control 20 is retitled only
// when it already exists.
void SHOWSCORE() {
  shell::State& z = Z();
  plat::MacStr text = shell::SINT(state().NP);
  if (text.size() > 9) text.resize(9);
  z.SHOWSCORESTRING = text;
  if (plat::controlExists(z.WINDOWNUM, 20)) plat::setControlTitle(z.WINDOWNUM, 20, text);
}

void PMSHOTPROMPT() {
  shell::State& z = Z();
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  z.ZSCREENCOORDS = 0;
  z.ZPROP = -1;
  // The Expert prompt sits 14 rows above VT, the Novice prompt on VT itself, and the column
  // depends on the screen size.
  if (z.ZPART == 1) {
    z.ZX = static_cast<int16_t>(z.ZSCREEN == 1 ? 3 : 5);
    z.ZY = static_cast<int16_t>(z.VT - 14);
  } else {
    z.ZX = static_cast<int16_t>(z.ZSCREEN == 1 ? 22 : 36);
    z.ZY = z.VT;
  }
  z.ZA = "Your Shot:";
  shell::PUTWRITE();
  shell::writeFont();
}

void PMDRAWBUTTONS() {
  // Enablement is read from J's button word rather than from the controls, so the same buttons
  // come back after J is packed and restored. Ids 1, 5, 3 and 4 go in slots 1 to 4, and Graph
  // Equation is always enabled.
  const bool on = state().J.word(JRecord::kButtons) != 0;
  openGameButton(1, 1, "Graph\rEquation", true);
  openGameButton(5, 2, "Undo\rLast Shot", on);
  openGameButton(3, 3, "Remove\rOld Graphs", on);
  openGameButton(4, 4, "Restart\rGame", on);
  if (on) shell::UNDOSHOTON(); else shell::CANTUNDO();
  if (Z().ZBUTTONRETURN == 2) shell::RETURNISTWO(); else shell::RETURNISONE();
  plat::flush();
}

void PLIMBUTTONS() {
  // Clearing the flag first makes the three shot buttons start disabled.
  state().J.setWord(JRecord::kButtons, 0);
  shell::RETURNISONE();
  PMDRAWBUTTONS();
}

void PMBUTTONSON() {
  const int win = Z().WINDOWNUM;
  // Ids 3, 4 and 5 are Remove, Restart and Undo; the flag in J keeps PMDRAWBUTTONS in step with
  // them.
  for (int id : {3, 4, 5}) plat::enableControl(win, id, true);
  shell::UNDOSHOTON();
  state().J.setWord(JRecord::kButtons, 1);
}

void PMBUTTONSOFF() {
  const int win = Z().WINDOWNUM;
  for (int id : {3, 4, 5}) plat::enableControl(win, id, false);
  shell::CANTUNDO();
  state().J.setWord(JRecord::kButtons, 0);
}

plat::MacStr resultMessage(int postqmess) {
  // The codes follow PMSHOTDONE's mapping of QANY: 1 drawn, 2 for QANY -1, 3 for QANY -2, and 4
  // for anything else.
  switch (postqmess) {
    case 1: return "Graphing completed.";
    case 2: return "That is false for all points.";
    case 3: return "Good idea, but not allowed here.";
    case 4: return "Your graph is not on the screen.";
    default: return "";
  }
}

plat::MacStr shotMessage(int postqmess) {
  const plat::MacStr text = resultMessage(postqmess);
  // No result means no message at all, so the invitation is never shown alone.
  return text.empty() ? text : text + kEditOrEnter;
}

void PMSHOTMESSAGE() {
  shell::State& z = Z();
  const plat::MacStr text = shotMessage(E().POSTQMESS);
  if (text.empty()) return;
  shell::writeFont();
  // ZPROP is saved and restored around the centred write so the caller's setting survives.
  const int16_t prop = z.ZPROP;
  z.ZPROP = -1;
  z.ZSCREENCOORDS = 0;
  z.ZA = text;
  z.ZY = z.WT;
  shell::CENTERZA();
  z.ZPROP = prop;
  plat::flush();
}

void PMSAVEUNDO() {
  State& s = state();
  // The snapshot covers the board, all 18 item positions, targets left, score, shot count and a
  // picture of the grid area. MANUALUNDO 0 marks it good for exactly one undo.
  s.PMHOLD = s.board;
  for (int i = 0; i < JRecord::kItems; ++i) {
    s.PMHOLDHX[size_t(i)] = s.J.X(i);
    s.PMHOLDHY[size_t(i)] = s.J.Y(i);
  }
  s.PMHOLDGL = s.GL;
  s.PMHOLDNP = s.NP;
  s.PMHOLDNQ = s.J.shotCount();
  s.PMHOLDMAP = plat::copyArea(plat::port(), Z().zgridmaprect);
  s.MANUALUNDO = 0;
}

bool PMCONFIRMRESTART() {
  const int answer = shell::CautionAskConfirm("Are you sure you want to restart this game?",
                                              "You cannot un-do a restart.", "Restart Game");
  // ZBUTTON becomes 1 on confirm and 2 on refusal.
  Z().ZBUTTON = static_cast<int16_t>(answer != 0 ? 1 : 2);
  return answer != 0;
}

void rebuildBoard() {
  State& s = state();
  // PLACEPLIMSFROMRECORD draws every item unhit, so targets left and score must restart at all 13
  // and 0 to agree with it.
  s.GL = NG;
  s.NP = 0;
  GAMEFRAME();
  records::state().NQX = 0;
  PLACEPLIMSFROMRECORD(s.board, s.J, Z().ZPART >= 1, drawItem);
  plat::flush();
}

// --- Menu and new game -------------------------------------------------------------------------

void PMMENUCHOICE() {
  shell::State& z = Z();
  shell::RETITLEWINDOW();
  COPYSAVESPEC();
  z.IRP = 0;
  state().PMLOADING = 0;
  // Item numbers follow the menu's positions, counted from 1 and including separators. Each case
  // ends in jumpTo, which leaves this entry, so the cases need no break.
  switch (z.ZMENUONE) {
    case 1: shell::jumpTo(shell::HOWTOHELP);
    case 3:
    case 8:
      z.ZPART = static_cast<int16_t>(z.ZMENUONE == 8 ? 1 : 0);
      z.ZINSTRUCT = 3;
      shell::jumpTo(shell::SHOWINSTRUCTIONS);
    case 4: PMSETNOVICE(); shell::jumpTo(NEWPLIMGAME);
    case 9: PMSETEXPERT(); shell::jumpTo(NEWPLIMGAME);
    case 5: PMSETNOVICE(); shell::jumpTo(SEERECORDS);
    case 10: PMSETEXPERT(); shell::jumpTo(SEERECORDS);
    case 6: PMSETNOVICE(); shell::jumpTo(CHOOSERECFILE);
    case 11: PMSETEXPERT(); shell::jumpTo(CHOOSERECFILE);
    default: shell::jumpTo(PMMENUWAIT);
  }
}

void PMMENUWAIT() {
  // The loop has no exit of its own: control leaves only from within waitOrLeave.
  for (;;) shell::waitOrLeave(true);
}

void NEWPLIMGAME() {
  shell::State& z = Z();
  State& s = state();
  z.ZTRACE = 1;
  s.NOHITTER = 0;
  shell::FILESAVEON();
  z.IRP = 0;
  s.PMLOADING = 0;
  // J is reset before placement because PMPLACEPLIMS stores the new items in it, and the lattice
  // is cleared because placement expects an empty board.
  s.J = JRecord{};
  s.GL = NG;
  s.NP = 0;
  CLEARPLIMLATTICE(s.board);
  dropShots();
  E().QERROR = E().POSTQMESS = E().QMSTATE = 0;
  // The frame and grid are drawn before placement so the drawItem hook draws each item on top of
  // them.
  GAMEFRAME();
  PMPLACEPLIMS(s.board, s.J, z.ZPART == 1, drawItem);
  PMDRAWABSORBERS();
  shell::setGameRows();
  PMSHOTPROMPT();
  // A fresh game has nothing to undo, and PLIMBUTTONS then disables the shot buttons.
  forgetUndo();
  PLIMBUTTONS();
  shell::VALIDATEWINDOW();
  shell::jumpTo(equation::EDITLOOPMODE1);
}

// --- A shot --------------------------------------------------------------------------------------

void PMSHOTDONE() {
  shell::State& z = Z();
  State& s = state();
  JRecord& J = s.J;
  // IRP 0 is live play; a replay skips the bookkeeping for missed shots and the undo snapshot.
  if (z.IRP == 0) {
    // The shot before, which hit nothing, goes: its graph with it unless already erased.
    if (s.NOHITTER != 0) {
      // NOHITTER -1 means the earlier miss is still drawn; the picture saved before it erases its
      // graph. At -2 the graphs were already removed, so only the count drops, and this shot then
      // reuses the missed shot's slot.
      if (s.NOHITTER == -1 && s.PMHOLDMAP.valid()) {
        plat::drawPicture(s.PMHOLDMAP, z.zgridmaprect);
        plat::flush();
      }
      J.setShotCount(static_cast<int16_t>(std::max(0, J.shotCount() - 1)));
      s.NOHITTER = 0;
    }
    PMSAVEUNDO();
  }
  if (E().ZGENERAL) plat::setCursor(plat::Cursor::Watch);
  s.PN = 0;
  Gr().ZLCOLOR = z.ZGRAPH;
  // Plims hit by this shot are marked -n: with 2 shots recorded, the new shot is 3 and its hits
  // become -3. A replay takes n from NQX instead.
  s.PLIMHITBYSHOT = static_cast<int16_t>(z.IRP != 0 ? records::state().NQX : J.shotCount() + 1);
  graph::QSERVICE(graph::kPlotGraph);
  plat::setCursor(plat::Cursor::Arrow);
  z.ZPROP = -1;
  shell::FLUSHKEYS();
  // A replay leaves here; the rest records and scores only live shots.
  if (z.IRP != 0) shell::jumpTo(REPLAYWAIT);

  const int drawn = Gr().QANY;
  if (drawn >= 1) {
    // The count is capped at 13: with 13 shots recorded, n stays 13 and the newest shot overwrites
    // slot 13.
    const int n = std::min(J.shotCount() + 1, JRecord::kShotSlots - 1);
    J.setShotCount(static_cast<int16_t>(n));
    J.setShot(n, E().QS);
    if (s.PN >= 1) {
      s.NOHITTER = 0;
      // GL 0 or less means every plim is hit, which ends the game.
      if (s.GL <= 0) shell::jumpTo(PMGAMEOVER);
    } else {
      // A drawn shot that hit nothing is marked so the next shot drops it.
      s.NOHITTER = -1;
    }
    if (J.word(JRecord::kButtons) == 0) PMBUTTONSON();
  } else {
    // The shot is not recorded, so the snapshot just taken does not describe the state before the
    // last recorded shot; undo must redraw instead.
    s.MANUALUNDO = -1;
  }
  E().POSTQMESS = drawn >= 1 ? 1 : drawn == -1 ? 2 : drawn == -2 ? 3 : 4;
  PMSHOTMESSAGE();
  // QMSTATE 1 records that a message is showing, which PMUNDO later erases.
  E().QMSTATE = 1;
  shell::jumpTo(equation::EDITLOOPMODE5);
}

// --- Buttons -------------------------------------------------------------------------------------

void PMBUTTONCLICK() {
  switch (Z().ZBUTTON) {
    case 5: shell::jumpTo(PMUNDO);
    case 3: shell::jumpTo(PMREMOVEGRAPHS);
    case 4: shell::jumpTo(PMRESTART);
    // Button 1 (Graph Equation) and any other id simply return to the editor.
    default: shell::jumpTo(equation::EDITLOOPMODE4);
  }
}

void PMUNDO() {
  shell::State& z = Z();
  State& s = state();
  JRecord& J = s.J;
  // With no recorded shot, undo does nothing.
  if (J.shotCount() <= 0) shell::jumpTo(equation::EDITLOOPMODE4);
  if (s.MANUALUNDO == 0) {
    // The snapshot is spent here, so a second undo in a row takes the redraw path.
    s.MANUALUNDO = -1;
    if (s.PMHOLDMAP.valid()) plat::drawPicture(s.PMHOLDMAP, z.zgridmaprect);
    s.board = s.PMHOLD;
    for (int i = 0; i < JRecord::kItems; ++i) {
      J.setX(i, s.PMHOLDHX[size_t(i)]);
      J.setY(i, s.PMHOLDHY[size_t(i)]);
    }
    s.GL = s.PMHOLDGL;
    s.NP = s.PMHOLDNP;
    J.setShotCount(std::max<int16_t>(0, s.PMHOLDNQ));
  } else {
    // No picture of the state before: erase the last shot by drawing it in the background.
    plat::setCursor(plat::Cursor::Watch);
    // The typed equation is held and restored at the end, because QS is borrowed to replay stored
    // shots.
    const plat::MacStr held = E().QS;
    const int last = J.shotCount();
    s.PLIMHITBYSHOT = static_cast<int16_t>(last);
    E().QS = J.shot(last);
    J.setShotCount(static_cast<int16_t>(last - 1));
    z.ZREFRESHING = -1;
    graph::QSERVICE(graph::kEqCheck);
    s.PN = 0;
    Gr().ZLCOLOR = z.ZBACKGNDCOLOR;
    // The last shot is replotted in the background colour to erase it, and only if it still checks
    // without error.
    if (E().QERROR == 0) graph::QSERVICE(graph::kPlotGraph);
    s.PN = 0;
    for (int i = 0; i < NG; ++i) {
      const int c = J.X(i), r = J.Y(i);
      int16_t& cell = s.board.G[size_t(c)][size_t(r)];
      // Only plims marked by the undone shot are restored, along with their column and row counts.
      if (cell != -s.PLIMHITBYSHOT) continue;
      cell = kPlim;
      ++s.board.NX[size_t(c)];
      ++s.board.NY[size_t(r)];
      // Scoring doubles per plim within one shot, so this subtracts 1, 2, 4 and so on, with the
      // exponent capped at 14. A shot that hit 3 plims takes away 1+2+4 = 7.
      s.NP = static_cast<int16_t>(s.NP - (1 << std::min<int>(s.PN, 14)));
      ++s.PN;
      ++s.GL;
      penToPoint(c, r);
      DRAWHITPLIM(plat::Mode::Bic);
      DRAWPLIM();
    }
    // Erasing in the background colour also wipes axes, plims and lattice points, so all of them
    // are redrawn. For an empty point, a zero-length line marks the point again.
    graph::GRIDAXES();
    for (int c = 0; c <= 20; ++c)
      for (int r = 0; r <= 16; ++r) {
        const int16_t cell = s.board.at(c, r);
        penToPoint(c, r);
        if (cell == kPlim) {
          DRAWPLIM();
        } else if (cell == kEmpty) {
          const plat::Point p = plat::penPosition();
          plat::lineTo(p.h, p.v);
        }
      }
    PMDRAWABSORBERS();
    // Each remaining shot is replotted in the graph colour to mend lines the erase cut through.
    // PN, NP and GL are saved and restored around each plot so the replot does not score again.
    for (int n = 1; n <= J.shotCount(); ++n) {
      E().QS = J.shot(n);
      graph::QSERVICE(graph::kEqCheck);
      if (E().QERROR != 0) continue;
      const int16_t pn = s.PN, np = s.NP, gl = s.GL;
      s.PN = 0;
      s.PLIMHITBYSHOT = static_cast<int16_t>(n);
      Gr().ZLCOLOR = z.ZGRAPH;
      graph::QSERVICE(graph::kPlotGraph);
      s.PN = pn;
      s.NP = np;
      s.GL = gl;
    }
    PMDRAWABSORBERS();
    z.ZREFRESHING = 0;
    E().QERROR = 0;
    plat::setCursor(plat::Cursor::Arrow);
    E().QS = held;
  }
  s.NOHITTER = 0;
  SHOWSCORE();
  // With no shots left, the shot buttons go off.
  if (J.shotCount() == 0) PMBUTTONSOFF();
  // Any shown result or error message is erased, and a Return key moved to button 2 goes back to
  // button 1.
  if (E().QMSTATE >= 1 || E().QERROR >= 1 || E().POSTQMESS >= 1) {
    equation::EQMSGERASE();
    if (z.ZBUTTONRETURN == 2) shell::RETURNISONE();
    E().QMSTATE = 0;
  }
  shell::FLUSHKEYS();
  plat::flush();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

void PMREMOVEGRAPHS() {
  State& s = state();
  // Redrawing the grid wipes every graph; each plim is then redrawn as unhit (cell 1 or more) or
  // as hit (negative mark).
  graph::DRAWGAMEGRID();
  for (int i = 0; i < NG; ++i) {
    const int c = s.J.X(i), r = s.J.Y(i);
    penToPoint(c, r);
    if (s.board.at(c, r) >= 1) {
      DRAWPLIM();
    } else {
      ERASEPLIM();
      DRAWHITPLIM();
    }
  }
  PMDRAWABSORBERS();
  // A pending miss is moved to -2 so the next shot only drops it from the count. Pasting the saved
  // picture back would restore the removed graphs.
  if (s.NOHITTER != 0) s.NOHITTER = -2;
  plat::flush();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

void PMRESTART() {
  shell::State& z = Z();
  z.ZTRACE = 8;
  // The confirmation is asked only while targets remain; after all are hit the restart goes
  // straight through.
  if (state().GL >= 1) {
    equation::CARETOFF();
    const bool confirmed = PMCONFIRMRESTART();
    z.ZTRACE = 1;
    if (!confirmed) {
      shell::VALIDATEWINDOW();
      shell::jumpTo(equation::EDITLOOPMODE4);
    }
  }
  shell::jumpTo(PMRESTARTGAME);
}

void PMRESTARTGAME() {
  shell::State& z = Z();
  State& s = state();
  z.ZTRACE = 1;
  // The item positions in J are kept, so the same board comes back. Clearing the added flag lets
  // the replayed game be offered to the records again.
  dropShots();
  s.J.setWord(JRecord::kAdded, 0);
  E().QERROR = E().POSTQMESS = E().QMSTATE = 0;
  s.NOHITTER = 0;
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
  rebuildBoard();
  shell::setGameRows();
  PMSHOTPROMPT();
  forgetUndo();
  PLIMBUTTONS();
  shell::FILESAVEON();
  shell::VALIDATEWINDOW();
  shell::jumpTo(equation::EDITLOOPMODE1);
}

// --- Game over -----------------------------------------------------------------------------------

void PMGAMEOVER() {
  State& s = state();
  records::State& r = records::state();
  graph::ERASEMOUSEXY();
  graph::ARROWCURSOR();
  forgetUndo();
  // The offer needs an unlocked records file, a score above the section's threshold, and a game
  // not already added from this J.
  if (r.ZLOCKEDRECFILE == 0) {
    // Only the section's threshold is read: the file is opened for reading.
    plat::setCursor(plat::Cursor::Watch);
    const bool offer = records::scoreBeatsThreshold(s.NP) && s.J.word(JRecord::kAdded) == 0;
    plat::setCursor(plat::Cursor::Arrow);
    if (offer) shell::jumpTo(PMCONGRATS);
  }
  shell::jumpTo(PMGAMEOVERNOREC);
}

void PMGAMEOVERNOREC() {
  shell::State& z = Z();
  z.ZTRACE = 2;
  shell::writeFont();
  const plat::MacStr text = "Game's over! ";
  // The message is centred on ZCENTERX at row WT, 8 pixels wider than its text.
  const int top = shell::logToPixY(z.WT) + z.ZYCORRECTION - z.ZTEXTHT + 2;
  const int w = plat::stringWidth(text) + 8;
  plat::addStaticText(z.WINDOWNUM, 24, {z.ZCENTERX - w / 2, top, z.ZCENTERX + w / 2, top + z.ZTEXTHT + 2}, text);
  shell::CLOSEALLBUTTONS();
  shell::jumpTo(PMNEWGAMEWAIT);
}

void PMNEWGAMEWAIT() {
  shell::State& z = Z();
  // Only Restart (id 4, slot 5) and the Return button labelled New Game remain.
  openGameButton(4, 5, "Restart\rGame", true);
  z.ZBUTTONSTR = "New\rGame";
  shell::RETURNBUTTON();
  shell::VALIDATEWINDOW();
  for (;;) {
    shell::waitOrLeave();
    if (z.ZBUTTON == 4) {
      // A confirmed restart removes the game-over text (24) and the records prompt (26), either of
      // which may be showing. A refused restart keeps waiting.
      if (PMCONFIRMRESTART()) {
        shell::CLOSERETURNBUTTON();
        plat::removeControl(z.WINDOWNUM, 24);
        plat::removeControl(z.WINDOWNUM, 26);
        shell::jumpTo(PMRESTARTGAME);
      }
      continue;
    }
    // Return (key 13) ends the wait and starts a new game.
    if (z.ZK == 13) break;
  }
  plat::removeControl(z.WINDOWNUM, 4);
  shell::CLOSERETURNBUTTON();
  shell::CLOSEALLFIELDS();
  shell::jumpTo(NEWPLIMGAME);
}

void PMCONGRATS() {
  shell::State& z = Z();
  z.ZTRACE = 3;
  PMSHOTPROMPT();
  graph::State& g = Gr();
  g.ZX1 = 0;
  // Everything from row VT-5 to the bottom of the 320 by 200 logical screen is erased to make room
  // for the records prompt.
  g.ZY1 = static_cast<int16_t>(z.VT - 5);
  g.ZX2 = 319;
  g.ZY2 = 199;
  shell::ERASELOGRECT(g.ZX1, g.ZY1, g.ZX2, g.ZY2);
  RECORDSPROMPTFIELD();
  plat::setControlTitle(z.WINDOWNUM, 26, "Congratulations!\rTo add your game to the Records, press RETURN.");
  // Restart (id 4) stays, so the player can still restart instead of adding the game.
  for (int id : {1, 2, 3, 5}) plat::removeControl(z.WINDOWNUM, id);
  z.ZBUTTONSTR = "Add to\rRecords";
  shell::RETURNBUTTON();
  shell::VALIDATEWINDOW();
  shell::FLUSHEVENTS();
  for (;;) {
    shell::waitOrLeave();
    if (z.ZBUTTON == 4) {
      if (PMCONFIRMRESTART()) {
        shell::CLOSERETURNBUTTON();
        plat::removeControl(z.WINDOWNUM, 26);
        shell::jumpTo(PMRESTARTGAME);
      }
      continue;
    }
    if (z.ZK == 13) break;
  }
  shell::CLOSERETURNBUTTON();
  plat::removeControl(z.WINDOWNUM, 4);
  plat::removeControl(z.WINDOWNUM, 26);
  shell::jumpTo(RECNAMEENTRY);
}

}  // namespace plims
