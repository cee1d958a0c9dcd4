// Cost of the raster primitives on a program-sized window.
#include <benchmark/benchmark.h>

#include "platform/canvas.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

// Each benchmark starts from a reset driver and draws into window 1; the loops keep x within
// 0..640 and y within 0..440.
void setUpWindow() {
  plat::test::reset();
  plat::openWindow(1, "bench", {0, 0, 641, 441});
  plat::setPort(1);
}

void BM_LineThin(benchmark::State& state) {
  setUpWindow();
  int i = 0;
  for (auto _ : state) {
    // The start walks down the left edge as the end climbs the right, so each line's slope
    // differs; i = 0 gives (0, 0) to (640, 440).
    plat::moveTo(0, i % 441);
    plat::lineTo(640, 440 - i % 441);
    ++i;
  }
}
BENCHMARK(BM_LineThin);

void BM_LineThickXor(benchmark::State& state) {
  setUpWindow();
  // The same sweep as BM_LineThin, with a 2 × 2 pen in Xor mode.
  plat::penSize(2, 2);
  plat::penMode(plat::Mode::Xor);
  int i = 0;
  for (auto _ : state) {
    plat::moveTo(0, i % 441);
    plat::lineTo(640, 440 - i % 441);
    ++i;
  }
}
BENCHMARK(BM_LineThickXor);

void BM_ShortSegments(benchmark::State& state) {
  // A plotted graph is many short segments.
  setUpWindow();
  for (auto _ : state) {
    plat::moveTo(0, 200);
    // Each pass draws 320 segments, h = 1, 3, … 639, with y from 200 to 222.
    for (int h = 1; h < 640; h += 2) plat::lineTo(h, 200 + (h * 7) % 23);
  }
}
BENCHMARK(BM_ShortSegments);

void BM_PaintRect(benchmark::State& state) {
  setUpWindow();
  // The square's side comes from Arg below: 16 or 400.
  const int size = int(state.range(0));
  for (auto _ : state) plat::paintRect({10, 10, 10 + size, 10 + size});
}
BENCHMARK(BM_PaintRect)->Arg(16)->Arg(400);

void BM_DrawString(benchmark::State& state) {
  setUpWindow();
  plat::textFont(plat::kApplFont);
  plat::textSize(12);
  for (auto _ : state) {
    plat::moveTo(10, 100);
    plat::drawString("Y = 2X^2 - 3X + 1");
  }
}
BENCHMARK(BM_DrawString);

}  // namespace

BENCHMARK_MAIN();
