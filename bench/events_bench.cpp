// Cost of one trip through the input queue: an event queued as a Qt handler would, then taken
// out by the wait, which first lets the toolkit handle what it has.
#include <benchmark/benchmark.h>

#include "platform/events.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

void setUp(bool virtualClock) {
  plat::test::reset();
  plat::openWindow(1, "bench", {0, 0, 400, 300});
  while (plat::waitEvent(0).kind != plat::EventKind::None) {
  }
  plat::test::useVirtualClock(virtualClock);
}

// A key queued and taken out again, on the real clock (the toolkit is pumped every time).
void BM_EventRoundTrip(benchmark::State& state) {
  setUp(false);
  plat::Event key;
  key.kind = plat::EventKind::Key;
  key.window = 1;
  key.key = 'a';
  for (auto _ : state) {
    plat::test::postEvent(key);
    benchmark::DoNotOptimize(plat::waitEvent());
  }
  plat::test::useVirtualClock(true);
}
BENCHMARK(BM_EventRoundTrip);

// A key typed through the driver into the front window's field, with its filter.
void BM_FieldKeyRoundTrip(benchmark::State& state) {
  setUp(false);
  plat::addEditText(1, 1, {10, 10, 200, 30}, "");
  plat::setFocus(1, 1);
  int n = 0;
  for (auto _ : state) {
    plat::test::key(++n % 64 ? int('a') : int(plat::kKeyBackspace));
    benchmark::DoNotOptimize(plat::waitEvent());
    if (n % 200 == 0) plat::setControlTitle(1, 1, "");
  }
  plat::test::useVirtualClock(true);
}
BENCHMARK(BM_FieldKeyRoundTrip);

// A wait that times out at once: what a polling loop pays per call.
void BM_EmptyPoll(benchmark::State& state) {
  setUp(false);
  for (auto _ : state) benchmark::DoNotOptimize(plat::waitEvent(0));
  plat::test::useVirtualClock(true);
}
BENCHMARK(BM_EmptyPoll);

}  // namespace

BENCHMARK_MAIN();
