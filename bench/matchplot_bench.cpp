// A Matchplot problem on the fixed grid (screen class 2): from Return on a typed equation to the
// verdict shown, and from Return on "Next" / "Level" to the new target drawn with its screen.
// Each runs the program's own entries up to the jump that follows them.
#include <benchmark/benchmark.h>

#include "apps/plimkit/install.h"
#include "equation/checker.h"
#include "equation/line.h"
#include "equation/state.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "matchplot/program.h"
#include "matchplot/state.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "plims/state.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace {

// Runs an entry until it jumps on; returns where to.
shell::Entry runUntilJump(shell::Entry entry) {
  try {
    entry();
  } catch (const shell::Jump& j) {
    return j.next;
  }
  return nullptr;
}

// The next card of deck k of `kind` will be `card`.
void stack(int kind, int k, int card) {
  matchplot::DeckStore& d = matchplot::decks();
  const int V = d.JMX[size_t(d.IMX[size_t(kind)] + k)];
  d.KMX[size_t(V)] = 1;
  d.KMX[size_t(V + 2)] = static_cast<int16_t>(card);
}

// The targets: "Y=3X-2" (lines 12) and "XY=3" (XY hyperbolas 1).
void stackTarget(int kind) {
  if (kind == 1) {
    stack(1, 0, 3);
    stack(1, 2, 2);
  } else {
    stack(6, 0, 3);
  }
}

// A fresh program with a Matchplot window on a problem of `kind` and `level`.
void setUp(int kind, int level) {
  plat::test::reset(800, 600);
  plat::test::forceScreenSize(800, 600);
  shell::resetState();
  graph::resetState();
  equation::state() = {};
  plims::resetState();
  matchplot::resetState();
  matchplot::resetDecks();
  // Start-up makes its default records file in the bench's own folder (tests/support/places).
  shell::resetHooks();
  plimkit::install();
  shell::startupSequence();
  shell::State& z = shell::state();
  z.ZPROGRAM = 2;
  matchplot::MXMENU();
  plat::openWindow(1, "Matchplot", {0, 0, z.ZWX2, z.ZWY2});
  plat::setPort(1);
  z.WINDOWNUM = 1;
  matchplot::State& m = matchplot::state();
  m.PAMX = static_cast<int16_t>(kind);
  m.MXGROUP = 0;
  m.LV = static_cast<int16_t>(level);
  m.LVTOP = kind <= 2 ? 20 : 10;
  runUntilJump(matchplot::MXNEWPROBLEM);
}

// Return on a typed equation: the check, both analyses, the graph and the verdict's message.
void verdict(benchmark::State& state, int kind, const char* typed) {
  setUp(kind, kind == 1 ? 12 : 1);
  for (auto _ : state) {
    state.PauseTiming();
    stackTarget(kind);
    runUntilJump(matchplot::MXNEWPROBLEM);
    equation::state().QS = typed;
    state.ResumeTiming();
    equation::checkEquation(3);
    shell::Entry next = runUntilJump(matchplot::MXGRAPHEQUATION);
    if (next == matchplot::MXTRYAGAIN) runUntilJump(next);
    benchmark::DoNotOptimize(equation::state().EDITMESS);
  }
  state.SetLabel(equation::state().EDITMESS);
}
BENCHMARK_CAPTURE(verdict, close_line, 1, "Y=3X-1.9")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(verdict, wrong_line, 1, "Y=3X-1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(verdict, not_understood, 1, "Y=X^2+X")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(verdict, xy_hyperbola_right, 6, "X=3/Y")->Unit(benchmark::kMicrosecond);

// Return on "Next" / "Level": the wait ends, the window is cleared and the next level's target is
// dealt, built and drawn with the buttons, level box and message field.
void nextLevel(benchmark::State& state) {
  setUp(1, 1);
  matchplot::State& m = matchplot::state();
  for (auto _ : state) {
    state.PauseTiming();
    if (m.LV >= 19) m.LV = 1;
    shell::state().ZTRACE = matchplot::kNextLevel;
    shell::state().ZBUTTONSTR = "Next\rLevel";
    shell::RETURNBUTTON();
    plat::test::key(13);
    state.ResumeTiming();
    runUntilJump(runUntilJump(matchplot::MXWAITNEXT));
    benchmark::DoNotOptimize(m.AN);
  }
}
BENCHMARK(nextLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
