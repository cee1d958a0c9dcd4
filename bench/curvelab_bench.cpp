// Curvelab on the large screen class (961 × 641) with ten graphs: REPLOTALL after a change of
// the grid, and a pending zoom from its deadline to the grid and graphs drawn again (the wait
// that finds the deadline passed polls every 4 ticks, which comes on top).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "curvelab/curvelab.h"
#include "curvelab/state.h"
#include "graph/state.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "tests/support/fresh.h"
#include "tests/support/plimkit.h"
#include "tests/support/script.h"

namespace {

const char* const kGraphs[10] = {"Y=X",          "Y=X^2/4-6",  "X^2+Y^2=49",   "Y=SIN(X)*5",       "Y=1/X",
                                 "X^2/9-Y^2/4=1", "Y=X^3/20-X", "Y=SQR(X+10)", "X=Y^2/8-5", "Y=TAN(X/2)"};

// A Plimkit with a Curvelab window on the default grid of the large class and the ten graphs,
// typed and graphed through the program.
struct Program {
  testsupport::TempDir home;
  Program() {
    testsupport::freshPlimkit(1100, 760);
    testsupport::startPlimkit(home);
    std::vector<testsupport::Action> script{[] { plat::test::chooseMenu(3, 1); },
                                            [] { plat::test::chooseMenu(4, 5); }};
    for (const char* g : kGraphs) {
      script.push_back([] { plat::test::key(8, plat::kShift); });  // the line cleared
      script.push_back([g] {
        for (const char* c = g; *c; ++c) plat::test::key(static_cast<unsigned char>(*c));
        plat::test::key(13);
      });
    }
    testsupport::playScript(script, shell::MAINLOOP);
  }
};

void replotAll(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    curvelab::REPLOTALL();
    benchmark::DoNotOptimize(graph::state().GSAVEDSEGINDEXLAST);
  }
  state.counters["graphs"] = curvelab::state().GRAPHTOT;
}
BENCHMARK(replotAll)->Unit(benchmark::kMillisecond);

// The state three Zoom In clicks around (0, 0) leave, then what the wait runs at the deadline.
void zoomDeadlineToGrid(benchmark::State& state) {
  Program program;
  curvelab::State& s = curvelab::state();
  graph::State& g = graph::state();
  shell::State& z = shell::state();
  g.ZOOMSTATE = 2;
  g.ZOOMPTX = g.ZOOMPTY = 0;
  for (auto _ : state) {
    state.PauseTiming();
    curvelab::SETDEFAULTBOUNDS();
    g.ZOOMSTATE = 2;
    z.ZOOMING = -1;
    s.FZOOMH = 10.0f / 8;
    s.FZOOMV = 8.0f / 8;
    s.FZOOMLX = -s.FZOOMH;
    s.FZOOMUX = s.FZOOMH;
    s.FZOOMLY = -s.FZOOMV;
    s.FZOOMUY = s.FZOOMV;
    z.ZOOMTIMERTARGET = plat::ticks();
    state.ResumeTiming();
    shell::services().APPLYZOOM();
    benchmark::DoNotOptimize(s.JUXF);
  }
  state.counters["graphs"] = s.GRAPHTOT;
}
BENCHMARK(zoomDeadlineToGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
