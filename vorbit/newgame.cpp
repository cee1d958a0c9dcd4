// A new Vorbit game: the hidden graphs made by the target generators, each analysed and kept
// for the judge and the probes, and the empty board.
#include <algorithm>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "matchplot/builders.h"
#include "matchplot/decks.h"
#include "matchplot/message.h"
#include "platform/platform.h"
#include "records/state.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/state.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

namespace {

shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }

// A level for `type`: its first level plus a uniform draw over its number of levels; an
// ellipse's level 8 is never drawn (9 is).
int16_t drawLevel(int type) {
  const auto& d = matchplot::decks();
  int level = d.WVO[size_t(type)] + plat::randomInt(d.VVO[size_t(type)]) - 1;
  if (type == 4 && level == 8) level = 9;
  return static_cast<int16_t>(level);
}

}  // namespace

void VONEWGAME() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  graph::State& g = graph::state();
  s.K = KRecord{};
  z.ZTRACE = 1;
  s.VOLOADING = 0;
  s.REPLAY = 0;
  s.NP = 0;
  records::state().NQX = 0;
  s.PL[0] = 1;
  s.PP[0] = z.GTOTAL;
  g.QDRAW = 0;
  s.QVOSW = 1;
  z.IRP = 0;
  s.KSTOPSAVING = 0;
  s.K.setWord(KRecord::kCounts, static_cast<int16_t>(1000 * z.GTOTAL));
  s.PROBESAVEINDEX = s.PROBESAVEINDEXLAST = s.PSXLASTGOTGRID = s.REFRESHVOINDEX = 0;
  for (auto& p : s.REFRESHVORBIT) p.clear();
  shell::setGameRows();
  VORESETGRID();
  VOEQUATIONFIELD();
  s.KQNINDEX = 0;
  for (int n = 1; n <= z.GTOTAL; ++n) {
    int16_t& type = s.PP[size_t(n)];
    if (type == 5) type = static_cast<int16_t>(plat::randomInt(2) + 4);
    int16_t level = drawLevel(type);
    // Graphs from the third on never repeat an earlier graph's type and level.
    auto taken = [&] {
      for (int m = 1; m < n; ++m)
        if (s.PP[size_t(m)] == type && s.HLV[size_t(m)] == level) return true;
      return false;
    };
    while (n >= 3 && taken()) level = drawLevel(type);
    s.HLV[size_t(n)] = level;
    const matchplot::Target target = matchplot::buildTarget(type, level, matchplot::drawCoefficients(type, level));
    matchplot::putSlots(target.slots);
    s.QSTR[size_t(n)] = target.AN.substr(0, KRecord::kEquationLen - 1);
    s.K.setEquation(n, s.QSTR[size_t(n)]);
    e.QXQ = e.QYQ = 0;
    VOANALYZEGRAPH(z.ZGRAPH);
    keepAnalysis(n);
  }
  for (int m = 1; m <= 6; ++m) {
    s.K.setType(m, m <= z.GTOTAL ? s.PP[size_t(m)] : 0);
    s.K.setKind(m, m <= z.GTOTAL ? s.KIND[size_t(m)] : 0);
  }
  e.QS.clear();
  g.QDRAW = -1;
  s.QVOSW = 0;
  showBoardPieces();
  VOBUTTONS();
  VOSHOTKINDLABEL();
  e.EDITMESS = " ";
  shell::VALIDATEWINDOW();
  shell::FLUSHEVENTS();
  shell::jumpTo(equation::EDITLOOPMODE1);
}

}  // namespace vorbit
