// Cost of plotting: a fixed set of equations on a Curvelab-sized grid into the canvas, and one
// Plimshot shot's plot and hit test without its pauses.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "equation/checker.h"
#include "equation/state.h"
#include "graph/hooks.h"
#include "graph/service.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/events.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "shell/state.h"

namespace {

void setUp(int zpart, int program) {
  plat::test::reset();
  shell::resetState();
  equation::state() = {};
  graph::resetState();
  graph::hooks() = {};
  plat::openWindow(1, "bench", {0, 0, 641, 441});
  plat::setPort(1);
  graph::setFixedGrid({0, 20, 2, 1, -4});
  shell::state().ZPART = static_cast<int16_t>(zpart);
  shell::state().ZPROGRAM = static_cast<int16_t>(program);
}

// The equation is checked once; each round plots it again from a fresh analysis.
void plotEquation(benchmark::State& state, const char* text) {
  setUp(2, 1);
  equation::state().QS = text;
  equation::checkEquation(2);
  const equation::State analysed = equation::state();
  graph::State& g = graph::state();
  for (auto _ : state) {
    equation::state() = analysed;
    g.GSAVEDSEGINDEX = g.GSAVEDSEGINDEXLAST = 0;
    g.GSAVEDXLIMIT = graph::kGraphSlotSize;
    graph::QSERVICE(graph::kPlotGraph);
    benchmark::DoNotOptimize(g.QANY);
  }
}

BENCHMARK_CAPTURE(plotEquation, line, "Y=2X+1");
BENCHMARK_CAPTURE(plotEquation, parabola, "Y=X^2-3");
BENCHMARK_CAPTURE(plotEquation, circle, "X^2+Y^2=25");
BENCHMARK_CAPTURE(plotEquation, hyperbola, "X^2-Y^2=4");
BENCHMARK_CAPTURE(plotEquation, tangent, "Y=TAN(X)");
BENCHMARK_CAPTURE(plotEquation, sine_of_reciprocal, "Y=SIN(1/X)");

// Ten graphs drawn one after another in Curvelab's way (each segment drawn and recorded) on a
// window of the largest screen class, on the real clock: the plot's poll every 2 ticks lets
// the screen catch up with what was drawn, and after each graph its last repaint is waited
// for. CPU time counts the drawing and the repaints, not the waiting.
void tenGraphsLargestScreen(benchmark::State& state) {
  plat::test::reset(1280, 1024);
  shell::resetState();
  graph::resetState();
  graph::hooks() = {};
  plat::test::useVirtualClock(false);
  plat::openWindow(1, "bench", {0, 0, 961, 641});
  plat::setPort(1);
  graph::setFixedGrid({0, 20, 3, 1, -4});
  shell::state().ZPART = 2;
  shell::state().ZPROGRAM = 1;
  const char* const texts[] = {"Y=2X+1",    "Y=X^2-3",    "X^2+Y^2=25", "X^2-Y^2=4",  "Y=TAN(X)",
                               "Y=SIN(3X)", "XY=6",       "X=Y^2-5",    "Y=-.5X+2", "Y=ABS(X)-4"};
  std::vector<equation::State> analysed;
  for (const char* text : texts) {
    equation::state() = {};
    equation::state().QS = text;
    if (equation::checkEquation(2) != 0) state.SkipWithError(text);
    analysed.push_back(equation::state());
  }
  graph::State& g = graph::state();
  for (auto _ : state) {
    for (size_t k = 0; k < analysed.size(); ++k) {
      equation::state() = analysed[k];
      g.GSAVEDSEGINDEX = g.GSAVEDSEGINDEXLAST = static_cast<int>(k) * 3000;
      g.GSAVEDXLIMIT = g.GSAVEDSEGINDEX + graph::kGraphSlotSize;
      graph::QSERVICE(graph::kPlotGraph);
      plat::waitEvent(2);  // the screen catches up
    }
  }
  plat::test::useVirtualClock(true);
}
BENCHMARK(tenGraphsLargestScreen)->Unit(benchmark::kMillisecond);

class Board : public graph::Lattice {
 public:
  int16_t LX() const override { return -10; }
  int16_t LY() const override { return -8; }
  int16_t& G(int c, int r) override { return g[size_t(c)][size_t(r)]; }
  int16_t& NX(int c) override { return nx[size_t(c)]; }
  int16_t& NY(int r) override { return ny[size_t(r)]; }
  int16_t& NP() override { return np; }
  int16_t& PN() override { return pn; }
  int16_t& GL() override { return gl; }
  int16_t PLIMHITBYSHOT() const override { return 1; }
  void drawHitPlim() override {}
  void drawHitAbsorber() override {}
  void SHOWSCORE() override {}
  void put(int x, int y) {
    g[size_t(x + 10)][size_t(y + 8)] = 1;
    ++nx[size_t(x + 10)];
    ++ny[size_t(y + 8)];
    ++gl;
  }
  std::array<std::array<int16_t, 21>, 21> g{};
  std::array<int16_t, 21> nx{}, ny{};
  int16_t np = 0, pn = 0, gl = 0;
};

// A parabola through five of thirteen plims, replotted as a refresh would (no sounds, no pauses).
void plimshotShot(benchmark::State& state) {
  setUp(1, 3);
  shell::state().ZREFRESHING = -1;
  equation::state().QS = "Y=.1X^2-3";
  equation::checkEquation(1);
  const equation::State analysed = equation::state();
  Board fresh;
  const int plims[13][2] = {{-7, 2}, {-5, -1}, {0, -3}, {5, -1}, {7, 2}, {-8, 5}, {-3, 4},
                            {2, 6},  {8, -6},  {-9, -7}, {4, 3}, {-1, 7}, {6, -4}};
  for (const auto& p : plims) fresh.put(p[0], p[1]);
  for (auto _ : state) {
    Board board = fresh;
    graph::hooks().lattice = &board;
    equation::state() = analysed;
    graph::QSERVICE(graph::kPlotGraph);
    benchmark::DoNotOptimize(board.np);
  }
  graph::hooks().lattice = nullptr;
}
BENCHMARK(plimshotShot);

}  // namespace

BENCHMARK_MAIN();
