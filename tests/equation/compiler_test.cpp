/*
 * Tests COMPILE and EVALUATE through the shared state. compile() puts a text in QXX, compiles it
 * and reports success as ZE == 0. code() reads the postfix program from ZL, and at() evaluates it
 * at one point. Tests check exact postfix output, rejected texts, computed values, points where
 * the result is undefined, numbers beyond single precision, and table limits. Each compile resets
 * the whole state, so parameters such as QQA must be set after it, or COMPILE must be called
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "equation/compiler.h"
#include "equation/state.h"

namespace {

using equation::state;

// Resets all state first, so a program or fault left by an earlier case cannot make this one pass.
bool compile(const std::string& text) {
  state() = {};
  state().QXX = text;
  equation::COMPILE();
  return state().ZE == 0;
}

// ZL is read from index 1, so slot 0 is skipped; ZN is the number of codes the compiler wrote.
std::vector<int> code() {
  return {state().ZL.begin() + 1, state().ZL.begin() + 1 + state().ZN};
}

// Evaluates the compiled program; nullopt when undefined.
std::optional<float> at(float x, float y) {
  state().X = x;
  state().Y = y;
  // QX is seeded with a sentinel so the test can tell whether a failed evaluation wrote to it.
  state().QX = 12345.0f;
  equation::EVALUATE();
  if (state().ZE != 0) {
    EXPECT_EQ(state().QX, 12345.0f) << "an undefined point leaves QX alone";
    return std::nullopt;
  }
  return state().QX;
}

TEST(Compiler, ExactPostfix) {
  ASSERT_TRUE(compile("2*X+1"));
  // Negative codes name constant slots in ZKF: -10 is ZKF[10] = 2 and -11 is ZKF[11] = 1, numbered
  // in order of appearance.
  EXPECT_EQ(code(), (std::vector<int>{-10, 5, 2, -11, 0}));
  EXPECT_FLOAT_EQ(state().ZKF[10], 2.0f);
  EXPECT_FLOAT_EQ(state().ZKF[11], 1.0f);

  ASSERT_TRUE(compile("Y=X^2"));
  EXPECT_EQ(code(), (std::vector<int>{7, 5, -10, 4, 9}));
  // An equation compiles to a comparison: with Y = 9 = 3^2 the result is -1, with Y = 8 it is 0.
  EXPECT_EQ(at(3, 9), -1.0f);
  EXPECT_EQ(at(3, 8), 0.0f);

  ASSERT_TRUE(compile("SIN(X)^2"));
  EXPECT_EQ(code(), (std::vector<int>{5, 8, 2, -10, 4}));
  ASSERT_TRUE(compile("X-Y-2"));
  // Postfix X, Y, op, 2, op shows left association: (X-Y)-2.
  EXPECT_EQ(code(), (std::vector<int>{5, 7, 1, -10, 1}));
  ASSERT_TRUE(compile("QA*X+\xB9"));
  EXPECT_EQ(code(), (std::vector<int>{-1, 5, 2, -9, 0}));
}

TEST(Compiler, Faults) {
  for (const char* text : {"X^23", "X^(2)", "X^A", "(X", "X)", "X+", "()", "2(X)", "", ".", "1.2.3",
                           "X Y", "x", "SIN X", "SINE(X)", "IN(X)", "QI", "Q", "*X", "X**2",
                           "X=", "X^", "(X)(X)", "X2", "N(X)", "2X", "X^2.5"}) {
    EXPECT_FALSE(compile(text)) << '"' << text << '"';
    // After a failed compile ZE stays nonzero, so EVALUATE must refuse to run the partial program.
    EXPECT_FALSE(at(1, 1).has_value()) << "a faulty program is never run: " << text;
  }
  // A function name is one of the eleven four-character entries, not any four characters in it.
  EXPECT_FALSE(compile("N(COS(X))"));
  EXPECT_FALSE(compile("(SIN(X)"));
}

TEST(Compiler, ExponentDigitMayEndTheText) {
  // The single exponent digit may be the last character of the text, or followed by ")" or "=".
  EXPECT_TRUE(compile("X^2"));
  EXPECT_TRUE(compile("(X^2)"));
  EXPECT_TRUE(compile("X^2=Y"));
}

struct Value { const char* text; float x; float expected; };

TEST(Evaluator, Values) {
  // "-X^2" = -9 and "-2^2" = -4 show the exponent binding tighter than a leading minus. "8/2/2" =
  // 2 shows left association. "X^0" at 5 gives 1, while "0^0" is undefined.
  const Value cases[] = {
      {"--X", 3, 3},        {"-X^2", 3, -9},     {"0^2", 0, 0},      {"(-2)^3", 0, -8},
      {"X^0", 5, 1},        {"X^1", 3, 3},   {"-(-X)", 2, 2},    {"ABS(-X)", 2, 2},
      {"SQR(X)", 4, 2},     {"LOG(X)", 1, 0},    {"EXP(0)", 0, 1},   {"ATN(1)*4", 0, 3.1415927f},
      {"COS(0)", 0, 1},     {"SEC(0)", 0, 1},    {"COT(1)", 0, std::cos(1.0f) / std::sin(1.0f)},
      {"CSC(1)", 0, 1.0f / std::sin(1.0f)},      {"5.+.5", 0, 5.5f}, {"X-1-1", 5, 3},
      {"2*3^2", 0, 18},     {"8/2/2", 0, 2},     {"1+2*3", 0, 7},    {"-2^2", 0, -4},
      {"(1+2)*3", 0, 9},    {"SIN(\xB9)", 0, std::sin(3.1415927f)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(compile(c.text)) << c.text;
    auto v = at(c.x, 0);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_FLOAT_EQ(*v, c.expected) << c.text;
  }
}

TEST(Evaluator, UndefinedPoints) {
  // e^88 is about 1.65e38, under the single-precision maximum of about 3.4e38, but its square and
  // e^89 overflow. Overflow therefore counts as undefined, like a domain fault or a division by
  // zero.
  for (const char* text : {"0^0", "LOG(0)", "LOG(-1)", "SQR(-1)", "EXP(89)", "1/0", "1/(X-X)",
                           "COT(0)", "CSC(0)", "((9^9)^9)^9", "EXP(88)*EXP(88)",
                           "-EXP(88)*EXP(88)-EXP(88)*EXP(88)"}) {
    ASSERT_TRUE(compile(text)) << text;
    EXPECT_FALSE(at(0, 0).has_value()) << text;
  }
  ASSERT_TRUE(compile("EXP(88)"));
  EXPECT_TRUE(at(0, 0).has_value());
  // The cosine of the single-precision pi/2 is not zero: a large finite value.
  ASSERT_TRUE(compile("TAN(X)"));
  auto v = at(1.5707964f, 0);
  ASSERT_TRUE(v.has_value());
  EXPECT_GT(std::fabs(*v), 1e6f);
}

// The compiler takes any number the checker accepts: one too small for single precision is 0,
// one too large is an infinite constant, and a step that uses it is undefined.
TEST(Compiler, NumbersBeyondSinglePrecision) {
  // Sixty 9s overflow single precision; a 1 after fifty zeros underflows to 0.
  const std::string huge(60, '9'), tiny = "." + std::string(50, '0') + "1";
  ASSERT_TRUE(compile(huge));
  EXPECT_TRUE(std::isinf(state().ZKF[10]));
  // ZBEYOND records that a constant could not be held, whether it overflowed or underflowed.
  EXPECT_TRUE(state().ZBEYOND);
  ASSERT_TRUE(compile(tiny));
  EXPECT_EQ(state().ZKF[10], 0.0f);
  EXPECT_TRUE(state().ZBEYOND);
  ASSERT_TRUE(compile("0" + tiny + "5"));
  EXPECT_EQ(state().ZKF[10], 0.0f);
  ASSERT_TRUE(compile("X+1.5"));
  EXPECT_FALSE(state().ZBEYOND);

  struct Case { std::string text; float x; std::optional<float> value; };
  const Case cases[] = {
      {"X+" + huge, 1, std::nullopt}, {huge + "*X", 0, std::nullopt}, {"X+" + tiny, 3, 3.0f},
      {tiny + "*X+2", 5, 2.0f},       {"X/" + tiny, 1, std::nullopt}, {"X/" + huge, 4, 0.0f},
      {"340282356779733661637539395458142568448", 0, std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(compile(c.text)) << c.text;
    // The last case expects a lone infinite constant to evaluate to infinity, since no operation
    // uses it; the first two are undefined because a sum or product does.
    EXPECT_EQ(at(c.x, 0), c.value) << c.text;
  }
}

TEST(Evaluator, ParametersAreReadAtCompilation) {
  state() = {};
  state().QQA = 2;
  state().QH = 5;
  state().QXX = "QA*X+QH";
  equation::COMPILE();
  ASSERT_EQ(state().ZE, 0);
  // Parameters are copied into constant slots by COMPILE, so 2*3+5 = 11 still holds after QQA
  // changes.
  state().QQA = 100;  // too late for this program
  EXPECT_EQ(at(3, 0), 11.0f);
}

TEST(Compiler, LimitsAreFaultsNotOverruns) {
  std::string many = "X";
  // Each failure here must be a compile fault rather than writing past a table. The constant table
  // overflows at 60 constants, the parenthesis stack at depth 60, function nesting at 11 and the
  // value stack at 60 right-nested sums; ten nested functions still fit.
  for (int i = 0; i < 60; ++i) many += "+1";  // 60 constants: more than the table holds
  EXPECT_FALSE(compile(many));
  std::string deep;
  for (int i = 0; i < 60; ++i) deep += "(";
  deep += "X";
  for (int i = 0; i < 60; ++i) deep += ")";
  EXPECT_FALSE(compile(deep));
  std::string nested;
  for (int i = 0; i < 11; ++i) nested += "ABS(";
  nested += "X";
  for (int i = 0; i < 11; ++i) nested += ")";
  EXPECT_FALSE(compile(nested));
  std::string values = "X";
  for (int i = 0; i < 60; ++i) values = "X+(" + values + ")";
  EXPECT_FALSE(compile(values));
  // Within the limits all is well.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "ABS(";
  ten += "X";
  for (int i = 0; i < 10; ++i) ten += ")";
  EXPECT_TRUE(compile(ten));
}

}  // namespace
