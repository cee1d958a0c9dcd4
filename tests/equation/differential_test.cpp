// The compiler and evaluator against the reference evaluator on generated expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "equation/compiler.h"
#include "equation/state.h"
#include "tests/equation/reference.h"

namespace {

using equation::state;

// Builds random texts the compiler must accept: each expression is one to three signed factors
// joined by random operators.
class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  std::string expression(int depth) {
    std::string s = signedFactor(depth);
    const int n = static_cast<int>(rng_() % 3);
    for (int i = 0; i < n; ++i) s += "+-*/"[rng_() % 4] + signedFactor(depth);
    return s;
  }

 private:
  std::string signedFactor(int depth) {
    // One factor in five gets a sign, "-" or "--" with equal odds.
    std::string sign = rng_() % 5 == 0 ? (rng_() % 2 ? "-" : "--") : "";
    return sign + factor(depth);
  }
  std::string factor(int depth) {
    std::string f;
    // At depth 0 only leaves are drawn (a number, X, Y or pi), so recursion ends. Above it, picks
    // 4 and 5 give a parenthesised subexpression and 6 and 7 a function call, each one level
    // shallower.
    const int pick = depth <= 0 ? static_cast<int>(rng_() % 4) : static_cast<int>(rng_() % 8);
    static const char* numbers[] = {"1", "2", "3", ".5", "2.5", "10", "0.1", "7.", "4"};
    static const char* functions[] = {"SIN(", "COS(", "ATN(", "ABS(", "SQR(", "LOG(", "EXP(",
                                      "TAN(", "SEC(", "CSC(", "COT("};
    switch (pick) {
      case 0: f = numbers[rng_() % 9]; break;
      case 1: f = "X"; break;
      case 2: f = "Y"; break;
      case 3: f = "\xB9"; break;
      case 4: case 5: f = "(" + expression(depth - 1) + ")"; break;
      default: f = std::string(functions[rng_() % 11]) + expression(depth - 1) + ")"; break;
    }
    // One factor in five gets an exponent digit from 0 to 3, so texts like "0^0" can appear and
    // must be undefined.
    if (rng_() % 5 == 0) f += "^" + std::to_string(rng_() % 4);
    return f;
  }
  std::mt19937 rng_;
};

TEST(Differential, AgreesWithTheReference) {
  // Fixed seeds make the 3000 expressions and their points the same on every run.
  Generator gen(4242);
  std::mt19937 pts(7);
  std::uniform_real_distribution<float> d(-5, 5);
  int compared = 0;
  for (int n = 0; n < 3000; ++n) {
    const std::string text = gen.expression(2);
    state() = {};
    state().QXX = text;
    equation::COMPILE();
    ASSERT_EQ(state().ZE, 0) << text;
    for (int k = 0; k < 3; ++k) {
      const float x = d(pts), y = d(pts);
      state().X = x;
      state().Y = y;
      equation::EVALUATE();
      const auto ref = reftest::evaluate(text, x, y);
      // Points the reference flags as near a boundary, or where its magnitude exceeds 1e6, are
      // skipped; there float rounding could decide definedness or swamp the tolerance.
      if (ref.near || ref.magnitude > 1e6) continue;
      ASSERT_EQ(state().ZE == 0, ref.value.has_value()) << text << " at " << x << "," << y;
      if (!ref.value) continue;
      // The tolerance grows with size: a magnitude of 100 allows 0.101.
      EXPECT_NEAR(state().QX, *ref.value, 1e-3 * (1 + ref.magnitude)) << text << " at " << x << "," << y;
      ++compared;
    }
  }
  // Of the 9000 points at most, over 4000 must actually be compared, so the skips cannot hide a
  // regression.
  EXPECT_GT(compared, 4000);
}

}  // namespace
