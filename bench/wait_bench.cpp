// An idle wait on the real clock with the repeating timer set: the wait blocks until the timer
// is due, so the CPU time per wait stays far below its real time (a spinning wait would use
// both alike).
#include <benchmark/benchmark.h>

#include "platform/events.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

void BM_IdleWaitWithTimerOnTheRealClock(benchmark::State& state) {
  plat::test::reset();
  plat::openWindow(1, "bench", {10, 10, 110, 110});
  while (plat::waitEvent(0).kind != plat::EventKind::None) {
  }
  plat::test::useVirtualClock(false);
  int fired = 0;
  plat::setTimer(0.05, [&] { ++fired; });  // every 3 ticks, run from inside the wait
  for (auto _ : state) benchmark::DoNotOptimize(plat::waitEvent(12));  // 200 ms
  plat::setTimer(0);
  plat::test::useVirtualClock(true);
  state.counters["timer_runs_per_wait"] =
      benchmark::Counter(fired, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleWaitWithTimerOnTheRealClock)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
