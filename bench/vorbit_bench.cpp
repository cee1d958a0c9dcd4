// Vorbit: the rebuild of a parked game when its window returns (52 probes and 3 Vorbits run
// again with their marks and paths), and one probe over six hidden graphs (check, analysis,
// crossings, marks, grid picture, score and message), each up to the next wait for input.
#include <benchmark/benchmark.h>

#include <string>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "records/state.h"
#include "shell/flow.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "tests/support/fresh.h"
#include "tests/support/plimkit.h"
#include "tests/support/script.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace {

// A Plimkit with a Vorbit window open on its practice page.
struct Program {
  testsupport::TempDir home;
  Program() {
    testsupport::freshPlimkit(800, 600);
    testsupport::startPlimkit(home);
    testsupport::playScript({[] { plat::test::chooseMenu(3, 4); }, [] { plat::test::chooseMenu(4, 5); }},
                            shell::MAINLOOP);
  }
};

// Runs the entries from `first` until the program waits for input (and has settled there).
void runToTheWait(shell::Entry first) { testsupport::playScript({}, first); }

vorbit::KRecord gameOf(const std::vector<const char*>& texts, const std::vector<int>& types) {
  vorbit::KRecord K;
  K.setWord(vorbit::KRecord::kStateWord, 1);
  K.setWord(vorbit::KRecord::kCounts, static_cast<int16_t>(1000 * texts.size()));
  for (std::size_t n = 1; n <= texts.size(); ++n) {
    K.setType(int(n), static_cast<int16_t>(types[n - 1]));
    K.setKind(int(n), static_cast<int16_t>(1 + (n - 1) % 2));
    K.setEquation(int(n), texts[n - 1]);
  }
  for (int i = 0; i < 4; ++i) K.setHistory(i, "");
  return K;
}

void RebuildParkedGame(benchmark::State& state) {
  Program program;
  vorbit::KRecord K = gameOf({"(X-3)^2+(Y+2)^2=5^2", "XY=3", "X^2-Y^2=1"}, {3, 6, 5});
  // 52 probes across the grid and 3 Vorbits (one found, one missed, one close), as played.
  std::string history[4];
  int string = 0, shots = 0;
  auto record = [&](const std::string& entry) {
    if (history[string].size() + entry.size() > 209) ++string;
    history[string] += entry;
    ++shots;
  };
  for (int i = 0; i < 52; ++i)
    record(std::string(i % 2 ? "ZY=" : "ZX=") + std::to_string(-9 + (i * 7) % 19) + ",");
  for (const char* v : {"(X-3)^2+(Y+2)^2=25,", "Y=2X+1,", "XY=3.1,"}) record(v);
  for (int i = 0; i < 4; ++i) K.setHistory(i, history[i]);
  K.setWord(vorbit::KRecord::kCounts, static_cast<int16_t>(3000 + shots));
  K.setHistory(3, "Close enough!  There is 1 graph left to find.  Edit this equation, or enter another.");
  K.setWord(vorbit::KRecord::kStateWord, 0x0301);
  for (auto _ : state) {
    vorbit::state().K = K;
    shell::state().ZTRACE = 1;
    shell::state().WG = 2;
    runToTheWait(vorbit::VORESUME);
    benchmark::DoNotOptimize(vorbit::state().NP);
  }
  state.counters["shots"] = records::state().NQX;
  state.counters["marks"] = vorbit::state().PROBESAVEINDEXLAST;
  state.counters["score"] = vorbit::state().NP;
}

void ProbeOverSixGraphs(benchmark::State& state) {
  Program program;
  vorbit::state().K = gameOf({"(X-3)^2+(Y+2)^2=5^2", "X^2/7^2+Y^2/3^2=1", "Y=-(X-3)^2+2", "Y=2X+1",
                              "X^2/2^2-Y^2/3^2=1", "(X+2)(Y-3)=-4"},
                             {3, 4, 2, 1, 5, 6});
  shell::state().ZTRACE = 1;
  shell::state().WG = 3;
  runToTheWait(vorbit::VORESUME);
  vorbit::State& s = vorbit::state();
  for (auto _ : state) {
    s.PROBESAVEINDEX = s.PROBESAVEINDEXLAST = s.PSXLASTGOTGRID = 0;
    records::state().NQX = 0;
    s.KQNINDEX = 0;
    s.K.setHistory(0, "");
    s.QVOSW = 0;
    equation::state().QS = "X=1.5";
    graph::QSERVICE(graph::kEqCheck);
    runToTheWait(vorbit::VOSHOT);
    benchmark::DoNotOptimize(s.U);
  }
  state.counters["marks"] = s.U;
}

BENCHMARK(RebuildParkedGame)->Unit(benchmark::kMillisecond);
BENCHMARK(ProbeOverSixGraphs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
