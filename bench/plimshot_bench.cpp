// One Plimshot shot from Return to the end of its plot and hit test, on a fixed board, without
// the half-second pauses after hits: the check of the typed equation, then the plot that marks
// and scores the plims.
#include <benchmark/benchmark.h>

#include "equation/checker.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "plims/board.h"
#include "plims/sprites.h"
#include "plims/state.h"
#include "shell/state.h"

namespace {

// Three plims on Y = 2 and ten elsewhere.
plims::JRecord fixedBoard() {
  const int points[13][2] = {{-6, 2}, {0, 2}, {6, 2}, {-8, -6}, {-4, -6}, {2, -6}, {8, -6},
                             {-8, 6}, {-3, 6}, {3, 6}, {8, 6}, {-2, -2}, {7, -3}};
  plims::JRecord J;
  for (int i = 0; i < 13; ++i) {
    J.setX(i, static_cast<int16_t>(points[i][0] + 10));
    J.setY(i, static_cast<int16_t>(points[i][1] + 8));
  }
  return J;
}

void shot(benchmark::State& state, const char* text) {
  plat::test::reset();
  shell::resetState();
  equation::state() = {};
  graph::resetState();
  plims::resetState();
  plat::openWindow(1, "bench", {0, 0, 641, 441});
  plat::setPort(1);
  graph::setFixedGrid({0, 20, 2, 1, -4});
  shell::State& z = shell::state();
  z.ZPART = 0;
  z.ZPROGRAM = 3;
  z.ZONSOUND = 0;
  z.ZREFRESHING = -1;  // no pauses
  plims::installLattice();
  plims::State& s = plims::state();
  s.J = fixedBoard();
  for (auto _ : state) {
    plims::PLACEPLIMSFROMRECORD(s.board, s.J, false);
    s.GL = plims::NG;
    s.NP = s.PN = 0;
    s.PLIMHITBYSHOT = 1;
    equation::state().QS = text;
    equation::checkEquation(0);
    graph::QSERVICE(graph::kPlotGraph);
    benchmark::DoNotOptimize(s.NP);
  }
  state.counters["score"] = s.NP;
}

BENCHMARK_CAPTURE(shot, three_hits, "Y=2");
BENCHMARK_CAPTURE(shot, miss, "X=5");
BENCHMARK_CAPTURE(shot, parabola, "Y=X^2/4-6");
BENCHMARK_CAPTURE(shot, general, "Y=X^3/20-X");

}  // namespace

BENCHMARK_MAIN();
