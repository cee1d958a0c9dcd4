// The game record at work: recording shots, packing a parked game, rebuilding it by running its
// shots again when its window returns, and the step replay of a recorded game.
#include <algorithm>

#include "equation/checker.h"
#include "equation/keys.h"
#include "equation/line.h"
#include "equation/state.h"
#include "graph/mouse.h"
#include "graph/service.h"
#include "graph/state.h"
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
int16_t& NQX() { return records::state().NQX; }

bool blank(const plat::MacStr& m) { return m.empty() || m == " "; }

void setReplayRows() {
  shell::State& z = Z();
  z.VT = static_cast<int16_t>(z.ZSCREEN == 1 ? 175 : 178);
  z.WT = static_cast<int16_t>(z.ZSCREEN == 1 ? 186 : 193);
}

// The next entry of the history from QMARKER in string KQNINDEX, or false when none is left
// there.
bool peekEntry(plat::MacStr& entry, std::size_t& comma) {
  const State& s = state();
  const plat::MacStr text = s.K.history(s.KQNINDEX);
  const std::size_t from = static_cast<std::size_t>(std::max(s.QMARKER, 1) - 1);
  if (from >= text.size()) return false;
  comma = text.find(',', from);
  if (comma == plat::MacStr::npos) return false;
  entry = text.substr(from, comma - from);
  return true;
}

// The text typed but not shot when the window was left: the rest of string KQNINDEX from
// QMARKER, the shots being run. It ends at the string's last ",": a comma pasted into it is
// its own.
bool pendingEntry(plat::MacStr& entry) {
  const State& s = state();
  const plat::MacStr text = s.K.history(s.KQNINDEX);
  const std::size_t from = static_cast<std::size_t>(std::max(s.QMARKER, 1) - 1);
  const std::size_t comma = text.rfind(',');
  if (from >= text.size() || comma == plat::MacStr::npos || comma < from) return false;
  entry = text.substr(from, comma - from);
  return true;
}

// Sets the shot mode of an entry and gives its equation text.
plat::MacStr takeMode(const plat::MacStr& entry) {
  State& s = state();
  if (!entry.empty() && entry[0] == 'Z') {
    s.QVOSW = 0;
    return entry.substr(1);
  }
  s.QVOSW = 1;
  return entry;
}

bool showingReplay() {
  const State& s = state();
  return s.REPLAY != 0 && s.VOLOADING == 0 && s.VOOPEN == 0;
}

// The shot-kind label and the equation line with the shot in hand, editing off.
void showShotLine() {
  VOSHOTKINDLABEL();
  E().QEDITON = 0;
  equation::EQREDRAW();
  plat::flush();
}

void replayMessage() {
  matchplot::SHOWEDITMESS();
  plat::flush();
}

// Adds `line` to the replay's message: after two blanks on the small screen class, on a line
// of its own otherwise.
void addLine(const plat::MacStr& line) {
  E().EDITMESS += (Z().ZSCREEN == 1 ? "  " : "\r") + line;
}

}  // namespace

// --- Recording -----------------------------------------------------------------------------------

void VORECORDSHOT(const plat::MacStr& entry) {
  State& s = state();
  if (s.KQNINDEX == 0) s.KSTOPSAVING = 0;
  if (s.KSTOPSAVING) return;
  s.K.setWord(KRecord::kCounts, static_cast<int16_t>(std::min<int>(NQX(), 999) + 1000 * Z().GTOTAL));
  const plat::MacStr current = s.K.history(s.KQNINDEX);
  if (current.size() + entry.size() <= KRecord::kStringMax) {
    s.K.setHistory(s.KQNINDEX, current + entry);
  } else if (s.KQNINDEX < 3 && entry.size() <= KRecord::kStringMax) {
    ++s.KQNINDEX;
    s.K.setHistory(s.KQNINDEX, entry);
  } else {
    s.KSTOPSAVING = -1;
  }
}

void VOSAVESTATE() {
  const shell::State& z = Z();
  State& s = state();
  const equation::State& e = E();
  // Only a game in a window is packed; a replay's record is the recorded game's, and the
  // set-up pages and lists start afresh.
  if (z.ZTRACE < 1 || z.ZTRACE > 9) return;
  if (z.ZTRACE == 1 && !e.QS.empty()) {
    const plat::MacStr pending = (s.QVOSW == 0 ? "Z" : "") + e.QS + ",";
    if (pending.size() <= KRecord::kStringMax) VORECORDSHOT(pending);
  }
  if (s.KQNINDEX < 3) s.K.setHistory(3, e.EDITMESS);
  // The state word keeps 4 bits for the syntax message. Leaving the window erases a syntax
  // message first (the equation line's first event does), so none is kept in practice; a
  // number that does not fit is not let spill into the other fields.
  const int error = std::clamp(e.QERROR, 0, 15);
  s.K.setWord(KRecord::kStateWord, static_cast<int16_t>(s.KQNINDEX * 4096 + (e.QMSTATE & 15) * 256 + error * 16 +
                                                        (z.ZTRACE & 15)));
}

// --- Resuming ------------------------------------------------------------------------------------

void VORESUME() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  if (z.ZTRACE >= 20 && z.ZTRACE <= 23) resumeSetup();
  if (z.ZTRACE == -2 || z.ZTRACE == -3) {
    setSection(z.WG);
    shell::jumpTo(z.ZTRACE == -2 ? plims::CHOOSERECFILE : plims::SEERECORDS);
  }
  if (z.ZTRACE <= -10 && z.ZTRACE >= -12) {
    if (!records::OPENZREADFILE()) shell::jumpTo(plims::PMMENUWAIT);
    z.IRP = 1;
    setSection(z.WG);
    s.REPLAYMODE = z.ZTRACE;
    if (z.ZTRACE == -10 || NQX() == 0) shell::jumpTo(VOREPLAY);
    s.VOOPEN = -1;
    shell::jumpTo(VOREPLAYRESUME);
  }
  if (z.ZTRACE < 1 || z.ZTRACE > 9) shell::jumpTo(plims::PMMENUWAIT);
  z.ZTRACE = 1;
  s.REPLAY = -1;
  z.IRP = 0;
  s.VOLOADING = -1;
  s.KSTOPSAVING = 0;   // the window's own game: closed again only if its history ran short
  s.VOOPEN = 0;
  e.QEXIT = 0;
  shell::setGameRows();
  const uint16_t word0 = static_cast<uint16_t>(s.K.word(KRecord::kStateWord));
  s.KQNINDEX = static_cast<int16_t>(word0 >> 12);
  s.SAVEDQMSTATE = static_cast<int16_t>((word0 >> 8) & 15);
  s.SAVEDQERROR = static_cast<int16_t>((word0 >> 4) & 15);
  s.SAVEDMODE = static_cast<int16_t>(word0 & 15);
  if (s.KQNINDEX < 3) {
    s.SAVEDMESS = s.K.history(3);
    s.K.blankHistory(3);
  } else {
    s.SAVEDMESS = " ";
    s.SAVEDQMSTATE = s.SAVEDQERROR = 0;
  }
  VORESTOREGAME();
  s.QMARKER = 1;
  s.QVOSW = 0;
  if (s.VOSHOTTOTAL > 0) shell::jumpTo(VONEXTSHOT);
  shell::jumpTo(VOLOADDONE);
}

bool VORESTOREGAME() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  graph::State& g = G();
  s.PROBESAVEINDEX = s.PROBESAVEINDEXLAST = s.PSXLASTGOTGRID = s.REFRESHVOINDEX = 0;
  for (auto& p : s.REFRESHVORBIT) p.clear();
  plat::setCursor(plat::Cursor::Watch);
  VORESETGRID();
  s.NP = 0;
  NQX() = 0;
  s.PL[0] = 1;
  g.QDRAW = 0;
  s.QVOSW = 1;
  s.HISTORYENDS = 0;
  const int counts = s.K.word(KRecord::kCounts);
  z.GTOTAL = static_cast<int16_t>(std::clamp(counts / 1000, 0, 6));
  s.PP[0] = z.GTOTAL;
  s.VOSHOTTOTAL = static_cast<int16_t>(std::max(0, counts - 1000 * (counts / 1000)));
  bool sound = true;
  for (int n = 1; n <= 6; ++n) {
    s.PP[size_t(n)] = s.K.type(n);
    s.KIND[size_t(n)] = s.K.kind(n);
  }
  for (int n = 1; n <= z.GTOTAL; ++n) {
    s.QSTR[size_t(n)] = e.QS = s.K.equation(n);
    graph::QSERVICE(graph::kEqCheck);
    // A text that is no graph of the game (only a damaged record holds one) is refused.
    if (e.QERROR != 0 || e.ZGENERAL || !e.ZCONIC) {
      e.QERROR = 0;
      sound = false;
      continue;
    }
    e.QXQ = e.QYQ = 0;
    VOANALYZEGRAPH(z.ZGRAPH);
    keepAnalysis(static_cast<int>(n));
  }
  e.QS.clear();
  s.KQNINDEX = 0;
  g.QDRAW = -1;
  s.QVOSW = 0;
  showBoardPieces();
  plat::setCursor(plat::Cursor::Arrow);
  return sound;
}

// --- Running the recorded shots ------------------------------------------------------------------

void VONEXTSHOT() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  if (showingReplay()) z.ZTRACE = -11;
  ++NQX();
  plat::MacStr entry;
  std::size_t comma = 0;
  if (!peekEntry(entry, comma)) shell::jumpTo(VOHISTORYSHORT);
  s.QMARKER = static_cast<int>(comma) + 2;
  if (static_cast<std::size_t>(s.QMARKER) > s.K.history(s.KQNINDEX).size()) {
    if (s.KQNINDEX < 3) {
      ++s.KQNINDEX;
      s.QMARKER = 1;
    } else if (NQX() < s.VOSHOTTOTAL) {
      // The last stored shot still runs; the history is short after it.
      s.HISTORYENDS = -1;
    }
  }
  e.QS = takeMode(entry);
  if (showingReplay()) showShotLine();
  graph::QSERVICE(graph::kEqCheck);
  if (e.QERROR != 0) {
    // A recorded shot that no longer passes the check shows its message; the replay goes on.
    e.EDITMESS = equation::messageText(e.QERROR);
    e.QERROR = 0;
    shell::jumpTo(VOSHOTREPLAYED);
  }
  e.QEXIT = 0;
  shell::jumpTo(VOSHOT);
}

void VOSHOTREPLAYED() {
  State& s = state();
  if (NQX() >= s.VOSHOTTOTAL) {
    if (s.VOOPEN) {
      s.VOOPEN = 0;
      s.VOSHOTTOTAL = s.HOLDVOSHOTTOTAL;
      showShotLine();
      if (s.PP[0] == 0) shell::jumpTo(VOREPLAYDONE);
      if (s.REPLAYMODE == -12 || s.HISTORYENDS) shell::jumpTo(VOHISTORYSHORT);
    } else if (s.VOLOADING) {
      shell::jumpTo(VOLOADDONE);
    } else {
      shell::jumpTo(VOREPLAYDONE);
    }
  }
  if (s.HISTORYENDS) shell::jumpTo(VOHISTORYSHORT);
  if (s.VOLOADING || s.VOOPEN) shell::jumpTo(VONEXTSHOT);
  plat::MacStr next;
  std::size_t comma = 0;
  if (!peekEntry(next, comma)) shell::jumpTo(VOHISTORYSHORT);
  if (!next.empty() && next[0] == 'Z')
    addLine("The next shot is a Probe.");
  else
    addLine(plat::MacStr("The next shot is ") + (s.QVOSW == 1 ? "another" : "a") + " Vorbit.");
  VOREPLAYWAIT();
}

void VOHISTORYSHORT() {
  State& s = state();
  s.HISTORYENDS = 0;
  if (s.VOLOADING) {
    s.KSTOPSAVING = -1;
    shell::jumpTo(VOLOADDONE);
  }
  if (s.VOOPEN) {
    s.VOOPEN = 0;
    s.VOSHOTTOTAL = s.HOLDVOSHOTTOTAL;
    showShotLine();
  }
  E().EDITMESS = "There was not enough room to save the rest of this game";
  shell::jumpTo(VOREPLAYDONE);
}

void VOREPLAYDONE() {
  addLine("All hidden graphs were found.");
  replayMessage();
  shell::jumpTo(plims::REPLAYEND);
}

void VOLOADDONE() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  s.REPLAY = 0;
  z.IRP = 0;
  s.VOLOADING = 0;
  s.HISTORYENDS = 0;
  if (s.SAVEDMODE == 9) {
    z.ZTRACE = 9;
    shell::CLOSESCOREBOX();
    CLOSEHIDDENBOX();
    VOREVEALALL();
    shell::jumpTo(VONEWGAMEWAIT);
  }
  VOEQUATIONFIELD();
  if (s.SAVEDMODE >= 2 && s.SAVEDMODE <= 6) {
    s.RESUMEDWIN = -1;
    shell::jumpTo(VOGAMEWON);
  }
  // The text typed but not shot when the window was left.
  plat::MacStr entry;
  if (pendingEntry(entry)) {
    e.QS = takeMode(entry);
    const plat::MacStr text = s.K.history(s.KQNINDEX);
    s.K.setHistory(s.KQNINDEX, text.substr(0, static_cast<std::size_t>(std::max(s.QMARKER, 1) - 1)));
  } else {
    e.QS.clear();
    s.QVOSW = 0;
  }
  // Shots go on in the last string that holds one.
  while (s.KQNINDEX > 0 && s.K.history(s.KQNINDEX).empty()) --s.KQNINDEX;
  VOBUTTONS();
  VOSHOTKINDLABEL();
  e.EDITMESS = s.SAVEDMESS;
  s.SAVEDMESS.clear();
  if (blank(e.EDITMESS) && s.SAVEDQERROR == 0) {
    e.EDITMESS = " ";
    shell::jumpTo(equation::EDITLOOPMODE12);
  }
  equation::EQLINEPLACE();
  equation::EQCURSOREND();
  equation::EQREDRAW();
  e.QERROR = s.SAVEDQERROR;
  e.QMSTATE = s.SAVEDQMSTATE;
  if (e.QERROR != 0) {
    matchplot::SHOWEDITMESS();
    equation::EQMESSAGE();
    e.QMSTATE = std::max(e.QMSTATE, 2);
  } else {
    matchplot::SHOWEDITMESS();
  }
  if (e.QMSTATE >= 2) shell::RETURNISTWO();
  plat::flush();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

// --- Replays -------------------------------------------------------------------------------------

void VOREPLAY() {
  Z().ZTRACE = -10;
  state().VOOPEN = 0;
  shell::jumpTo(VOREPLAYRESUME);
}

void VOREPLAYRESUME() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  const int16_t shown = NQX();
  s.REPLAY = -1;
  e.QEXIT = 0;
  s.VOLOADING = 0;
  z.IRP = 1;
  if (!VORESTOREGAME()) {
    s.REPLAY = 0;
    shell::jumpTo(plims::RECMISMATCH);
  }
  s.QMARKER = 1;
  plims::REPLAYBUTTONS();
  setReplayRows();
  e.QS.clear();
  e.QMSTATE = e.QERROR = e.POSTQMESS = 0;
  equation::EQLINEPLACE();
  e.QEDITON = 0;
  equation::EQFRAMEDRAW();
  VOEQUATIONFIELD(2);
  if (s.VOOPEN) {
    s.HOLDVOSHOTTOTAL = s.VOSHOTTOTAL;
    s.VOSHOTTOTAL = std::min(shown, s.VOSHOTTOTAL);
    shell::jumpTo(VONEXTSHOT);
  }
  e.EDITMESS = "To watch the replay, click the 'See Next Shot' button.";
  replayMessage();
  VOREPLAYWAIT();
}

void VOREPLAYWAIT() {
  shell::State& z = Z();
  State& s = state();
  replayMessage();
  shell::VALIDATEWINDOW();
  do shell::waitOrLeave(true);
  while (z.ZK != 13 && z.ZK != 27);
  if (z.ZK == 27) {
    s.REPLAY = 0;
    plims::REPLAYBUTTONSOFF();
    shell::CLOSEALLFIELDS();
    shell::jumpTo(plims::backToList());
  }
  equation::EQFRAMECLEAR();
  E().EDITMESS = " ";
  replayMessage();
  shell::jumpTo(VONEXTSHOT);
}

}  // namespace vorbit
