// Compile once, evaluate many: the equation machine against a general-purpose expression
// library (muparser) and against the same expressions compiled by the C++ compiler behind a
// function call. Each expression runs over a million x values; the table at the end gives
// ns per evaluation and the machine's ratios to the other two.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "equation/compiler.h"
#include "equation/state.h"

namespace {

struct Expr {
  const char* name;     // as a student writes it
  const char* machine;  // the machine's text
  const char* library;  // muparser's text
};

const Expr kExprs[] = {
    {"2*x+1", "2*X+1", "2*x+1"},
    {"sqrt(25-x^2)", "SQR(25-X^2)", "sqrt(25-x^2)"},
    {"x*sin(x)", "X*SIN(X)", "x*sin(x)"},
    {"1/(x-2)+3", "1/(X-2)+3", "1/(x-2)+3"},
    {"x^2-3*x+2", "X^2-3*X+2", "x^2-3*x+2"},
};
constexpr int kCount = 1'000'000;

// A million points across the game grid's x range, the same for all three.
const std::vector<float>& points() {
  static const std::vector<float> xs = [] {
    std::vector<float> v(kCount);
    for (int i = 0; i < kCount; ++i) v[size_t(i)] = -10.0f + 20.0f * static_cast<float>(i) / kCount;
    return v;
  }();
  return xs;
}

// The native versions, kept out of line as the machine is: a value, or false where undefined.
using Native = bool (*)(float, float&);
__attribute__((noinline)) bool line(float x, float& v) { v = 2 * x + 1; return std::isfinite(v); }
__attribute__((noinline)) bool halfCircle(float x, float& v) {
  const float t = 25 - x * x;
  if (t < 0) return false;
  v = std::sqrt(t);
  return std::isfinite(v);
}
__attribute__((noinline)) bool xSinX(float x, float& v) { v = x * std::sin(x); return std::isfinite(v); }
__attribute__((noinline)) bool reciprocal(float x, float& v) {
  const float d = x - 2;
  if (d == 0) return false;
  v = 1 / d + 3;
  return std::isfinite(v);
}
__attribute__((noinline)) bool quadratic(float x, float& v) { v = x * x - 3 * x + 2; return std::isfinite(v); }
const Native kNative[] = {line, halfCircle, xSinX, reciprocal, quadratic};

void Machine(benchmark::State& st) {
  const Expr& e = kExprs[st.range(0)];
  equation::State& s = equation::state();
  s = {};
  s.QXX = e.machine;
  equation::COMPILE();
  if (s.ZE != 0) st.SkipWithError("does not compile");
  const std::vector<float>& xs = points();
  for (auto _ : st) {
    float sum = 0;
    for (float x : xs) {
      s.X = x;
      s.Y = x;
      equation::EVALUATE();
      if (s.ZE == 0) sum += s.QX;
    }
    benchmark::DoNotOptimize(sum);
  }
  st.SetLabel(e.name);
}

void Library(benchmark::State& st) {
  const Expr& e = kExprs[st.range(0)];
  double x = 0;
  mu::Parser p;
  p.DefineVar("x", &x);
  p.SetExpr(e.library);
  p.Eval();
  const std::vector<float>& xs = points();
  for (auto _ : st) {
    double sum = 0;
    for (float v : xs) {
      x = v;
      const double r = p.Eval();
      if (std::isfinite(r)) sum += r;
    }
    benchmark::DoNotOptimize(sum);
  }
  st.SetLabel(e.name);
}

void NativeCode(benchmark::State& st) {
  const Expr& e = kExprs[st.range(0)];
  Native volatile chosen = kNative[st.range(0)];
  const Native f = chosen;
  const std::vector<float>& xs = points();
  for (auto _ : st) {
    float sum = 0;
    for (float x : xs) {
      float v;
      if (f(x, v)) sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  st.SetLabel(e.name);
}

BENCHMARK(Machine)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(Library)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeCode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Collects ns per evaluation of every run, for the table of ratios.
class Table : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const std::string family = r.run_name.function_name;
      const double ns = r.GetAdjustedRealTime() * unitScale(r.time_unit) / kCount;
      auto& slot = ns_[{family, r.report_label}];
      slot = slot == 0 ? ns : std::min(slot, ns);  // the best of any repetitions
    }
  }

  void print() const {
    std::printf("\n%-14s %9s %9s %9s %12s %12s\n", "expression", "machine", "muparser", "native",
                "vs muparser", "vs native");
    for (const Expr& e : kExprs) {
      const double m = at("Machine", e.name), l = at("Library", e.name), n = at("NativeCode", e.name);
      std::printf("%-14s %8.2fns %8.2fns %8.2fns %11.2fx %11.2fx\n", e.name, m, l, n, m / l, m / n);
    }
  }

 private:
  static double unitScale(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
  double at(const std::string& family, const std::string& label) const {
    auto it = ns_.find({family, label});
    return it == ns_.end() ? 0 : it->second;
  }
  std::map<std::pair<std::string, std::string>, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Table table;
  benchmark::RunSpecifiedBenchmarks(&table);
  table.print();
  benchmark::Shutdown();
  return 0;
}
