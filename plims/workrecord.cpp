// The game work record: packing the live game into J, replotting its shots, resuming and
// redrawing a Plimshot window, and the saved-game checks and conversions.
#include <algorithm>

#include "equation/keys.h"
#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/sprites.h"
#include "plims/state.h"
#include "records/byteorder.h"
#include "records/recfile.h"
#include "records/scrambler.h"
#include "records/state.h"
#include "records/validate.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace plims {

namespace {

shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }

// Packs four nibbles: version, subversion, program, checked menu item; version 2, subversion 1,
// program 3 and item 4 give 0x2134. Loading reads the program back from bits 4–7.
int16_t versionWord() {
  const shell::State& z = Z();
  return static_cast<int16_t>((z.ZLATESTVERSION & 15) << 12 | (z.ZLATESTSUBVERSION & 15) << 8 |
                              (z.ZPROGRAM & 15) << 4 | (z.ZMENUCHECKED & 15));
}

// Checks and plots shot n of J as it was made.
void replotShot(int n) {
  State& s = state();
  E().QS = s.J.shot(n);
  graph::QSERVICE(graph::kEqCheck);
  // PN is cleared so it counts only this shot's hits.
  s.PN = 0;
  graph::state().ZLCOLOR = Z().ZGRAPH;
  s.PLIMHITBYSHOT = static_cast<int16_t>(n);
  // A shot that fails the check is not plotted, and its error is cleared so the next shot starts
  // clean.
  if (E().QERROR == 0) graph::QSERVICE(graph::kPlotGraph);
  E().QERROR = 0;
}

}  // namespace

void PMPACKWORK() {
  JRecord& J = state().J;
  const equation::State& e = E();
  J.setWord(JRecord::kButtonReturn, Z().ZBUTTONRETURN);
  J.setWord(JRecord::kMessageState, static_cast<int16_t>(e.QMSTATE));
  J.setWord(JRecord::kError, static_cast<int16_t>(e.QERROR));
  J.setWord(JRecord::kPostMessage, static_cast<int16_t>(e.POSTQMESS));
  // Only the first 57 characters of the typed line are kept.
  J.setTyped(e.QS.substr(0, 57));
  J.setWord(JRecord::kVersion, versionWord());
  // The check text is made last, after every word has been written.
  records::makeCheckText(J.bytes);
}

void PMREPLOTSHOTS() {
  State& s = state();
  rebuildBoard();
  s.NP = 0;
  s.NOHITTER = 0;
  SHOWSCORE();
  // The shot count is clamped to 0..kShotSlots−1.
  const int count = std::clamp<int>(s.J.shotCount(), 0, JRecord::kShotSlots - 1);
  for (int n = 1; n <= count; ++n) {
    if (n == count) {
      // The undo snapshot is taken just before the last shot is replotted, so Undo removes that
      // shot; PMHOLDNQ counts the shots before it.
      PMSAVEUNDO();
      s.PMHOLDNQ = static_cast<int16_t>(n - 1);
    }
    replotShot(n);
    // A last shot that hit nothing is marked as such, as in live play.
    if (n == count && s.PN == 0) s.NOHITTER = -1;
  }
  SHOWSCORE();
}

void PMRESTORE() {
  shell::State& z = Z();
  // Traces −2 and −3 are the records screens: the part is set up again, then the file chooser or
  // the list is reopened.
  if (z.ZTRACE == -2 || z.ZTRACE == -3) {
    if (z.ZPART == 1) PMSETEXPERT(); else PMSETNOVICE();
    shell::jumpTo(z.ZTRACE == -2 ? CHOOSERECFILE : SEERECORDS);
  }
  if (z.ZTRACE < 0) {
    // The other negative traces are replays; they need the records file reopened, or only the
    // menus remain.
    if (!records::OPENZREADFILE()) shell::jumpTo(PMMENUWAIT);
    z.IRP = 1;
    if (z.ZTRACE == -10) shell::jumpTo(PMREPLAYSTART);
    z.VT = 178;
    z.WT = 189;
    E().QS = state().J.typed();
    equation::EQLINEPLACE();
    E().QEDITON = 0;
    // The refresh runs with ZREFRESHING at −1.
    z.ZREFRESHING = -1;
    PMREFRESH();
    z.ZREFRESHING = 0;
    REPLAYBUTTONS();
    shell::jumpTo(REPLAYWAIT);
  }
  shell::jumpTo(PMCONTINUE);
}

void PMCONTINUE() {
  shell::State& z = Z();
  State& s = state();
  JRecord& J = s.J;
  z.ZTRACE = 1;
  shell::FILESAVEON();
  s.NOHITTER = 0;
  shell::setGameRows();
  shell::CLEARWINDOW();
  if (J.isExpert()) PMSETEXPERT(); else PMSETNOVICE();
  z.ZREFRESHING = -1;
  PMREPLOTSHOTS();
  z.ZREFRESHING = 0;
  s.PMLOADING = 0;
  // A game with no plims left opens at the game-over screen.
  if (s.GL <= 0) shell::jumpTo(PMGAMEOVER);
  // Return maps to button 2 only when 2 was saved; any other value gives 1.
  z.ZBUTTONRETURN = J.word(JRecord::kButtonReturn) == 2 ? 2 : 1;
  PMDRAWBUTTONS();
  E().QS = J.typed();
  PMSHOTPROMPT();
  equation::EQLINEPLACE();
  equation::EQCURSOREND();
  equation::EQREDRAW();
  E().QMSTATE = J.word(JRecord::kMessageState);
  E().QERROR = J.word(JRecord::kError);
  E().POSTQMESS = J.word(JRecord::kPostMessage);
  if (E().QERROR >= 1) equation::EQMESSAGE();
  if (E().POSTQMESS >= 1) PMSHOTMESSAGE();
  plat::flush();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

void PMREFRESH() {
  shell::State& z = Z();
  State& s = state();
  const int t = z.ZTRACE;
  if (t == 3 || t == 5 || t == 6) shell::CLEARWINDOW();
  if (t == 5) RECNAMEBOX();
  // QS is held because replotting puts each shot's text into QS; it is restored at the end.
  s.HOLDREFRESH = E().QS;
  if ((t >= 1 && t <= 6) || t == 8) PMREPLOTSHOTS();
  if (t == 1 || t == 2 || t == 8) {
    PMSHOTPROMPT();
    E().QS = s.HOLDREFRESH;
    equation::EQREDRAW();
    if (E().QERROR >= 1) equation::EQMESSAGE();
    if (E().POSTQMESS >= 1) PMSHOTMESSAGE();
    z.ZPROP = 0;
    z.ZATEQARROW = -1;
    E().QEXIT = 0;
  }
  if (t < -9) {
    // NQX is kept across rebuildBoard and put back afterwards.
    const int16_t nqx = records::state().NQX;
    rebuildBoard();
    records::state().NQX = nqx;
    s.NP = 0;
    SHOWSCORE();
    // Traces −11 and −12 replot the shots shown so far, capped at J's shot count; −10 shows no
    // shots and no shot number.
    if (t == -11 || t == -12)
      for (int n = 1; n <= std::min<int>(nqx, s.J.shotCount()); ++n) replotShot(n);
    E().QS = s.HOLDREFRESH;
    equation::EQFRAMEDRAW();
    if (t != -10) SHOWSHOTNUMBER();
  }
  E().QS = s.HOLDREFRESH;
  plat::flush();
}

bool checkSavedGame(uint8_t* record) {
  records::Record r;
  std::copy(record, record + r.size(), r.begin());
  // Saved work of another program is no Plimshot game, whatever its check text says.
  const auto word0 = static_cast<uint16_t>(records::word(r, 0));
  // Bits 4–7 of word 0 must give program 3.
  if (((word0 >> 4) & 15) != 3) return false;
  // A board or shot count out of range is no game of ours, whatever its check text says.
  records::clampPMTexts(r);
  if (!records::pmValid(r)) return false;
  if (!records::checkTextMatches(r)) return false;
  std::copy(r.begin(), r.end(), record);
  return true;
}

void savedGameToHostOrder(uint8_t* record) {
  records::Record r;
  std::copy(record, record + r.size(), r.begin());
  records::getPMOrder(r);
  std::copy(r.begin(), r.end(), record);
}

void PMLOADSAVED() {
  State& s = state();
  // The added word is cleared and PMLOADING set to −1 before the game continues.
  s.J.setWord(JRecord::kAdded, 0);
  s.PMLOADING = -1;
  Z().IRP = 0;
  shell::jumpTo(PMCONTINUE);
}

JRecordBytes savedGameBytes() {
  PMPACKWORK();
  // A copy is put into file byte order, so J itself stays in host order.
  records::Record r = state().J.bytes;
  records::putPMOrder(r);
  return r;
}

}  // namespace plims
