// The evaluator runs its own translation of the postfix code. These tests hold it to the plain
// stack machine that runs ZL one code at a time, bit for bit: the same value, and undefined at
// the same points, for generated expressions, extreme values and every one-digit power.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "equation/compiler.h"
#include "equation/state.h"
#include "equation/tables.h"

namespace {

using equation::state;

// The plain machine: each code in turn on a value stack, and a point is undefined as soon as
// one step is undefined or gives a value that is not finite.
std::optional<float> stepwise(float x, float y) {
  const equation::State& s = state();
  if (!s.ZLREADY) return std::nullopt;
  float st[equation::kMaxValues + 2];
  int w = 0;
  for (int k = 1; k <= s.ZN; ++k) {
    const int code = s.ZL[size_t(k)];
    if (code < 0) {
      st[++w] = s.ZKF[size_t(-code)];
      continue;
    }
    if (code == equation::kPushX || code == equation::kPushY) {
      st[++w] = code == equation::kPushX ? x : y;
      continue;
    }
    float& t = st[w];
    switch (code) {
      case equation::kNeg: t = -t; break;
      case equation::kAdd: st[w - 1] += t; --w; break;
      case equation::kSub: st[w - 1] -= t; --w; break;
      case equation::kMul: st[w - 1] *= t; --w; break;
      case equation::kDiv:
        if (t == 0.0f) return std::nullopt;
        st[w - 1] /= t;
        --w;
        break;
      case equation::kPow: {
        const float a = st[w - 1], b = t;
        float r;
        if (std::fabs(b) <= 1e-10f && std::fabs(a) > 1e-10f) {
          r = 1.0f;
        } else if (std::fabs(a) > 1e-10f) {
          if (a < 0 && b != std::floor(b)) return std::nullopt;
          r = std::pow(a, b);
        } else {
          if (std::fabs(b) < 1e-10f) return std::nullopt;
          r = 0.0f;
        }
        st[--w] = r;
        break;
      }
      case equation::kEquals:
        st[w - 1] = std::fabs(st[w - 1] - t) < 1e-6f ? -1.0f : 0.0f;
        --w;
        break;
      case equation::kFunc:
        switch (s.ZL[size_t(++k)]) {
          case 1: if (t < 0) return std::nullopt; t = std::sqrt(t); break;
          case 2: t = std::sin(t); break;
          case 3: t = std::cos(t); break;
          case 4: { const float c = std::cos(t); if (c == 0.0f) return std::nullopt; t = std::sin(t) / c; break; }
          case 5: { const float n = std::sin(t); if (n == 0.0f) return std::nullopt; t = std::cos(t) / n; break; }
          case 6: { const float c = std::cos(t); if (c == 0.0f) return std::nullopt; t = 1.0f / c; break; }
          case 7: { const float n = std::sin(t); if (n == 0.0f) return std::nullopt; t = 1.0f / n; break; }
          case 8: t = std::atan(t); break;
          case 9: if (t > 88.0f) return std::nullopt; t = std::exp(t); break;
          case 10: t = std::fabs(t); break;
          case 11: if (t <= 0) return std::nullopt; t = std::log(t); break;
          default: return std::nullopt;
        }
        break;
      default: return std::nullopt;
    }
    if (!std::isfinite(st[w])) return std::nullopt;
  }
  return st[w];
}

std::optional<float> evaluate(float x, float y) {
  state().X = x;
  state().Y = y;
  equation::EVALUATE();
  if (state().ZE != 0) return std::nullopt;
  return state().QX;
}

bool compile(const std::string& text) {
  const float qa = state().QQA;
  state() = {};
  state().QQA = qa;
  state().QXX = text;
  equation::COMPILE();
  return state().ZE == 0;
}

// Same definedness, same bits.
::testing::AssertionResult sameAt(const std::string& text, float x, float y) {
  const auto want = stepwise(x, y);
  const auto got = evaluate(x, y);
  if (want.has_value() != got.has_value() ||
      (want && std::bit_cast<uint32_t>(*want) != std::bit_cast<uint32_t>(*got)))
    return ::testing::AssertionFailure()
           << text << " at (" << x << ", " << y << "): stepwise "
           << (want ? std::to_string(*want) : "undefined") << ", evaluator "
           << (got ? std::to_string(*got) : "undefined");
  return ::testing::AssertionSuccess();
}

// Expressions that reach the corners: huge and tiny numbers, every operator and function,
// exponents 0 to 9, "=", parameters, and non-finite steps that a later step could hide.
class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  std::string equation() {
    std::string e = expression(3);
    if (pick(4) == 0) e += "=" + expression(2);
    return e;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

  std::string expression(int depth) {
    std::string s = signedFactor(depth);
    for (int i = pick(4); i > 0; --i) s += "+-*/"[pick(4)] + signedFactor(depth);
    return s;
  }
  std::string signedFactor(int depth) {
    static const char* signs[] = {"", "", "", "-", "--", "+-"};
    return signs[pick(6)] + factor(depth);
  }
  std::string factor(int depth) {
    static const char* numbers[] = {"0", "1", "2", ".5", "3.25", "10", "0.001", "7.", "88",
                                    "1000000000000000000000", "99999999999999999999", ".0000000000000000001"};
    static const char* names[] = {"SQR(", "SIN(", "COS(", "TAN(", "COT(", "SEC(", "CSC(", "ATN(",
                                  "EXP(", "ABS(", "LOG("};
    std::string f;
    switch (depth <= 0 ? pick(5) : pick(9)) {
      case 0: f = numbers[pick(12)]; break;
      case 1: f = "X"; break;
      case 2: f = "Y"; break;
      case 3: f = "\xB9"; break;
      case 4: f = "QA"; break;
      case 5: case 6: f = "(" + expression(depth - 1) + ")"; break;
      default: f = std::string(names[pick(11)]) + expression(depth - 1) + ")"; break;
    }
    if (pick(4) == 0) f += "^" + std::to_string(pick(10));
    return f;
  }
  std::mt19937 rng_;
};

TEST(Machine, MatchesTheStepwiseMachineOnGeneratedExpressions) {
  Generator gen(1313);
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> near(-12, 12);
  const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 1e-30f, -1e-30f, 1e30f, -1e30f,
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
  int compiled = 0, defined = 0, undefined = 0;
  for (int n = 0; n < 6000; ++n) {
    const std::string text = gen.equation();
    state().QQA = near(rng);
    if (!compile(text)) continue;
    ++compiled;
    for (int k = 0; k < 6; ++k) {
      const float x = near(rng), y = near(rng);
      ASSERT_TRUE(sameAt(text, x, y));
      (stepwise(x, y) ? defined : undefined)++;
    }
    for (int k = 0; k < 4; ++k) {
      const float x = special[rng() % std::size(special)], y = special[rng() % std::size(special)];
      ASSERT_TRUE(sameAt(text, x, y));
    }
  }
  // The generator must reach both outcomes often, or the comparison proves little.
  EXPECT_GT(compiled, 5000);
  EXPECT_GT(defined, 8000);
  EXPECT_GT(undefined, 4000);
}

// Non-finite steps that a later step turns finite again: the point stays undefined, as it is
// when each step is tested; a non-finite value pushed as it stands is not a step.
TEST(Machine, NonFiniteStepsStayUndefinedWhereLaterStepsWouldHideThem) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case { const char* text; float x; };
  const Case cases[] = {
      {"1/(X*X)", 1e30f},        {"ATN(X*X)", 1e30f},     {"EXP(-X*X)", 1e30f},
      {"(X*X)^0", 1e30f},        {"(X*X-X*X)^2", 1e30f},  {"(X*X)=(X*X)", 1e30f},
      {"1/X", inf},              {"ATN(X)", inf},         {"EXP(-X)", inf},
      {"X^0", inf},              {"X=X", inf},            {"X", inf},
      {"ATN(99999999999999999999*99999999999999999999)", 0},
      {"2/(X*99999999999999999999*99999999999999999999)", 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(compile(c.text)) << c.text;
    EXPECT_TRUE(sameAt(c.text, c.x, 0)) << c.text;
  }
}

// One-digit powers are products, not calls of the library's power: still the same bits for
// every base, including those whose exact power lies on a rounding boundary.
TEST(Machine, OneDigitPowersMatchTheLibraryBitForBit) {
  std::mt19937 rng(5);
  for (int n = 0; n <= 9; ++n) {
    const std::string text = "X^" + std::to_string(n);
    ASSERT_TRUE(compile(text));
    for (int k = 0; k < 300000; ++k) {
      // Random bit patterns cover every exponent; short mantissas give exact powers that sit
      // on a boundary between two floats.
      uint32_t bits = static_cast<uint32_t>(rng());
      if (k % 2 == 1) bits &= 0xFFFFF000u | (bits & 1);
      const float x = std::bit_cast<float>(bits);
      ASSERT_TRUE(sameAt(text, x, 0));
    }
    for (float x : {1.000244140625f, 1.0004882812f, 3.0f, -1.5f, 1e-10f, 1.0000001e-10f, 0.0f})
      ASSERT_TRUE(sameAt(text, x, 0));
  }
}

}  // namespace
