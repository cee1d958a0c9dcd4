// Compile once, evaluate many: the equation machine against the same expressions compiled by
// the C++ compiler, in single precision.
#include <benchmark/benchmark.h>

#include <cmath>

#include "equation/compiler.h"
#include "equation/state.h"

namespace {

const char* const kTexts[] = {"2*X+1", "2+SQR(25-(X-1)^2)", "3*SIN(X)+COS(2*X)"};

void Machine(benchmark::State& st) {
  equation::State& s = equation::state();
  s = {};
  s.QXX = kTexts[st.range(0)];
  equation::COMPILE();
  float x = -10.0f, sum = 0.0f;
  for (auto _ : st) {
    s.X = x;
    equation::EVALUATE();
    if (s.ZE == 0) sum += s.QX;
    x = x > 10.0f ? -10.0f : x + 0.01f;
  }
  benchmark::DoNotOptimize(sum);
}

float native(int which, float x) {
  switch (which) {
    case 0: return 2.0f * x + 1.0f;
    case 1: return 2.0f + std::sqrt(25.0f - (x - 1.0f) * (x - 1.0f));
    default: return 3.0f * std::sin(x) + std::cos(2.0f * x);
  }
}

void Native(benchmark::State& st) {
  const int which = static_cast<int>(st.range(0));
  float x = -10.0f, sum = 0.0f;
  for (auto _ : st) {
    benchmark::DoNotOptimize(x);
    const float v = native(which, x);
    if (std::isfinite(v)) sum += v;
    x = x > 10.0f ? -10.0f : x + 0.01f;
  }
  benchmark::DoNotOptimize(sum);
}

}  // namespace

BENCHMARK(Machine)->DenseRange(0, 2);
BENCHMARK(Native)->DenseRange(0, 2);
BENCHMARK_MAIN();
