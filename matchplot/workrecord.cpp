// The Matchplot window's work record ZMX: packing when the window is left, restoring and
// resuming when it returns, and the redraw of an update event.
#include <cstring>

#include "equation/keys.h"
#include "equation/line.h"
#include "equation/state.h"
#include "graph/mouse.h"
#include "graph/service.h"
#include "graph/state.h"
#include "matchplot/message.h"
#include "matchplot/program.h"
#include "matchplot/state.h"
#include "platform/macroman.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace matchplot {

namespace {

using plat::MacStr;

shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }

// Offsets of the record. Words are 16-bit in the machine's order, reals raw single precision,
// texts length-prefixed in slots of the given size; the record stays in memory.
enum Offset : int {
  kTrace = 2, kKind = 4, kGroup = 6, kLevel = 8, kTop = 10, kShowAnswer = 12, kTries = 14,
  kAsymptotes = 16, kButtonReturn = 18, kMessageState = 20, kError = 22, kKept = 24,
  kPP = 26, kHH = 40, kCHK = 54, kCHR = 58, kCHS = 90, kCHC = 122, kCHM = 150, kCHB = 178,
  kAnswer = 206, kMessage = 232, kLine = 372, kKeptTexts = 416
};
constexpr int kAnswerSlot = 26, kMessageSlot = 140, kLineSlot = 44;

// One copier for both directions: `toRecord` packs, otherwise unpacks.
class Record {
 public:
  Record(uint8_t* bytes, bool toRecord) : r_(bytes), pack_(toRecord) {}

  template <class T>
  void value(int offset, T& v) {
    if (pack_)
      std::memcpy(r_ + offset, &v, sizeof v);
    else
      std::memcpy(&v, r_ + offset, sizeof v);
  }
  void word(int offset, int& v) {
    int16_t w = static_cast<int16_t>(v);
    value(offset, w);
    v = w;
  }
  void text(int offset, int size, MacStr& s) {
    if (pack_)
      plat::writeSlot(r_ + offset, size_t(size), s);
    else
      s = plat::readSlot(r_ + offset, size_t(size));
  }

 private:
  uint8_t* r_;
  bool pack_;
};

// What a choice page needs of the record: the kind, the group and the levels.
void copyChoice(Record& r) {
  State& m = state();
  r.value(kKind, m.PAMX);
  r.value(kGroup, m.MXGROUP);
  r.value(kLevel, m.LV);
  r.value(kTop, m.LVTOP);
}

// Every field of the record, between the variables and ZMX.
void copyRecord(bool toRecord) {
  State& m = state();
  shell::State& z = Z();
  equation::State& e = E();
  Record r(m.ZMX.data(), toRecord);
  r.value(kTrace, z.ZTRACE);
  copyChoice(r);
  r.value(kShowAnswer, m.MXSHOWANSWER);
  r.value(kTries, m.MXNTRIES);
  r.value(kAsymptotes, m.MXASYMFLAG);
  r.value(kButtonReturn, z.ZBUTTONRETURN);
  r.word(kMessageState, e.QMSTATE);
  r.word(kError, e.QERROR);
  r.value(kKept, m.MXWORKEQX);
  r.value(kPP, m.PP);
  r.value(kHH, m.HH);
  r.value(kCHK, m.CHK);
  r.value(kCHR, m.CHR);
  r.value(kCHS, m.CHS);
  r.value(kCHC, m.CHC);
  r.value(kCHM, m.CHM);
  r.value(kCHB, m.CHB);
  r.text(kAnswer, kAnswerSlot, m.AN);
  r.text(kMessage, kMessageSlot, e.EDITMESS);
  r.text(kLine, kLineSlot, e.QS);
  for (int i = 1; i <= kKeptGraphs; ++i) r.text(kKeptTexts + kLineSlot * (i - 1), kLineSlot, m.REFRESHMX[size_t(i)]);
}

// Plots kept equation i as it was graphed: red, the last one of a solved problem blue.
void replotKept(int i) {
  State& m = state();
  shell::State& z = Z();
  equation::State& e = E();
  graph::State& g = graph::state();
  e.QS = m.REFRESHMX[size_t(i)];
  const int error = e.QERROR, messageState = e.QMSTATE;
  graph::QSERVICE(graph::kEqCheck);
  const bool accepted = e.QERROR == 0;
  e.QERROR = error;
  e.QMSTATE = messageState;
  if (!accepted) return;
  g.ZLCOLOR = i == m.MXWORKEQX && z.ZTRACE >= kSolved ? z.ZCORRECT : z.ZGRAPH;
  g.ZLMODE = 0;
  graph::QSERVICE(graph::kPlotGraph);
}

}  // namespace

void MXPACKWORK() {
  State& m = state();
  m.ZMX.fill(0);
  copyRecord(true);
}

void MXREDRAWPROBLEM() {
  State& m = state();
  shell::State& z = Z();
  equation::State& e = E();
  const MacStr held = e.QS;
  if (z.ZBUTTONRETURN == 2)
    shell::BUTTONFRAMETWO();
  else
    shell::BUTTONFRAMEONE();
  plims::GAMEFRAME();
  if (m.MXGROUP != 6) MXLEVELBOX();
  MXDRAWTARGET();
  if (m.MXASYMFLAG) MXDRAWASYMPTOTES();
  for (int i = 1; i <= m.MXWORKEQX && i <= kKeptGraphs; ++i) replotKept(i);
  e.QS = held;
  MXEQUATIONPROMPT();
  equation::EQREDRAW();
  if (e.QERROR != 0) equation::EQMESSAGE();
  plat::flush();
}

void MXREFRESH() {
  shell::State& z = Z();
  const State& m = state();
  switch (z.ZTRACE) {
    case kFormPage:
      MXOPTIONHEADER();
      MXHYPERFORMLABEL();
      return;
    case kLevelPage: MXLEVELHEADER(); return;
    case kMixedPage: MXMIXEDHEADER(); return;
    default: break;
  }
  if (z.ZTRACE < kProblem || z.ZTRACE > kTopLevel) return;
  MXREDRAWPROBLEM();
  if (m.MXGROUP != 6) MXSHOWLEVEL();
  if (z.ZTRACE == kTopLevel) return;
  if (z.ZTRACE != kProblem) {
    shell::BUTTONFRAMEONE();
    return;
  }
  if (m.MXSHOWANSWER) MXANSWERLINE();
  E().QEXIT = 0;
  z.ZATEQARROW = -1;
}

void MXRESTORE() {
  shell::State& z = Z();
  State& m = state();
  equation::State& e = E();
  Record r(m.ZMX.data(), false);
  copyChoice(r);
  switch (z.ZTRACE) {
    case kFormPage: shell::jumpTo(MXHYPERFORM);
    case kLevelPage: shell::jumpTo(MXCHOOSELEVEL);
    case kMixedPage: shell::jumpTo(MXCHOOSEGRAPHS);
    default: break;
  }
  if (z.ZTRACE < kProblem || z.ZTRACE > kTopLevel) shell::jumpTo(MXTOPLEVELWAIT);  // nothing to resume
  e.QEXIT = 0;
  shell::setGameRows();
  copyRecord(false);
  shell::writeFont();
  equation::EQLINEPLACE();
  equation::EQCURSOREND();
  z.ZATEQARROW = z.ZTRACE == kProblem ? -1 : 0;
  MXREDRAWPROBLEM();
  z.ZATEQARROW = 0;
  if (m.MXSHOWANSWER) MXANSWERLINE();
  if (m.MXGROUP != 6) MXSHOWLEVEL();
  graph::INITMOUSEREADOUT();
  MXMESSAGEFIELD();
  switch (z.ZTRACE) {
    case kTopLevel:
      SHOWEDITMESS();
      shell::jumpTo(MXTOPLEVELWAIT);
    case kSolved:
    case kNextLevel:
      SHOWEDITMESS();
      if (z.ZTRACE == kSolved) MXANOTHERBUTTON(); else MXNEXTLEVELBUTTON();
      shell::VALIDATEWINDOW();
      shell::jumpTo(MXWAITNEXT);
    default: break;
  }
  MXBUTTONS();
  if (e.QMSTATE >= 2) shell::RETURNISTWO();
  if (e.QERROR < 1 && e.QMSTATE != 0) {
    // The rest of Try again, with the message as it was.
    SHOWEDITMESS();
    plat::enableControl(z.WINDOWNUM, 3, true);
    shell::FLUSHKEYS();
  }
  shell::VALIDATEWINDOW();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

}  // namespace matchplot
