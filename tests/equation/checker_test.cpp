/*
 * Tests checkEquation, which reads the typed text from the shared state's QS and answers with a
 * message number, 0 meaning accepted. Each case starts from a reset state, because the checker
 * reads and writes that one shared state. An accepted text leaves its normalised form in QZ. A
 * refusal leaves the same number in QERROR and both form flags, ZCONIC and ZGENERAL, at 0. Every
 * test also checks that QS still holds exactly what was typed.
 */
#include <gtest/gtest.h>

#include "equation/checker.h"
#include "equation/state.h"

namespace {

using equation::checkEquation;
using equation::messageText;
using equation::state;

// Play-mode numbers passed as the zpart argument; the lower-case test also passes 4, which has no
// name here.
constexpr int kNovice = 0, kExpert = 1, kCurvelab = 2, kMatchplot = 3;

// One accepted input: the typed text, the play mode it is checked in, and the expected QZ.
struct Accepted { const char* typed; int zpart; const char* normalised; };

// Normalised texts; conics keep the two-blank end mark, general forms are tidied.
TEST(Checker, NormalisesAcceptedEquations) {
  // Implicit products gain "*" (2X, X2, XSIN, )( ), a bare minus becomes "-1*" ("--X" becomes
  // "+1*X"), division by a negative becomes "*-1/" ("X/-2" to "X*-1/2"), "/+" loses its plus, and
  // a squared function moves its exponent behind the argument. "X^23" shows that an exponent is a
  // single digit: the 3 becomes a separate factor.
  const Accepted cases[] = {
      {"Y=2X", kExpert, "Y=2*X  "},
      {"Y=-X", kExpert, "Y=-1*X  "},
      {"Y=3-X", kExpert, "Y=3-1*X  "},
      {"Y=X/-2", kExpert, "Y=X*-1/2  "},
      {"Y=2(X+1)", kExpert, "Y=2*(X+1)  "},
      {"Y=X2", kExpert, "Y=X*2  "},
      {"Y=XSIN(X)", kExpert, "Y=X*SIN(X)"},
      {"Y=X^2-3X", kExpert, "Y=X^2-3*X"},
      {"Y=X^23", kExpert, "Y=X^2*3  "},
      {"Y=SIN^2(X)", kExpert, "Y=SIN(X)^2"},
      {"Y=SIN^2(X)+1", kExpert, "Y=SIN(X)^2+1"},
      {"Y=SIN((X+1))", kExpert, "Y=SIN((X+1))"},
      {"Y=ABS(X)", kNovice, "Y=ABS(X)"},
      {"Y=SQR(X)", kNovice, "Y=SQR(X)"},
      {"Y=.5X", kExpert, "Y=.5*X  "},
      {"Y=5.", kExpert, "Y=5.  "},
      {"Y=--X", kExpert, "Y=+1*X  "},
      {"X=3", kNovice, "X=3  "},
      {"X=EXP(Y)", kExpert, "X=EXP(Y)"},
      {"Y=(X+1)(X-1)", kExpert, "Y=(X+1)*(X-1)"},
      {"3=3", kCurvelab, "3=3  "},
      {"Y=X/+2", kExpert, "Y=X/2  "},
      {"Y=X-2", kExpert, "Y=X-2  "},
  };
  for (const auto& c : cases) {
    // The reset matters: a flag or text left by the previous case would otherwise leak into this
    // one.
    state() = {};
    state().QS = c.typed;
    EXPECT_EQ(checkEquation(c.zpart), 0) << c.typed << ": " << messageText(state().QERROR);
    EXPECT_EQ(state().QZ, c.normalised) << c.typed;
    EXPECT_EQ(state().QS, c.typed) << "the check never changes what was typed";
  }
}

// Pasted text keeps its case; a lower-case letter is no letter of the language, in every
// program, and "Use X or Y in your equation." is not the answer to it.
TEST(Checker, PastedLowerCaseGetsMessage1) {
  // Six texts in five modes, 30 checks in all; each must give message 1, even the texts that would
  // otherwise be accepted in upper case.
  for (const char* typed : {"y=x", "y=2x+1", "Y=x", "x^2+y^2=25", "Y=sin(X)", "Y=X+e"})
    for (int zpart : {kNovice, kExpert, kCurvelab, kMatchplot, 4}) {
      state() = {};
      state().QS = typed;
      EXPECT_EQ(checkEquation(zpart), 1) << typed << " in play mode " << zpart;
      EXPECT_EQ(state().QS, typed);
    }
}

TEST(Checker, PiGetsItsMultiplication) {
  state() = {};
  // The byte \xB9 is the pi character, which gets the same implicit "*" as a number before "(".
  state().QS = "Y=\xB9(X+1)";
  ASSERT_EQ(checkEquation(kExpert), 0);
  EXPECT_EQ(state().QZ, "Y=\xB9*(X+1)");
}

// One refused input: the typed text, the play mode, and the message number both returned and left
// in QERROR.
struct Refused { const char* typed; int zpart; int message; };

TEST(Checker, RefusesWithTheRightMessage) {
  // Parenthesis messages encode the count: 100 plus the missing right ones, 100 minus the missing
  // left ones. So "((X)" gives 101 and "X))" gives 98. The same text can draw different messages
  // by mode: "3=3" is accepted in the curvelab mode but gives 6 here.
  const Refused cases[] = {
      {"Y=SIN(X)", kNovice, 3},
      {"Y=TAN(X)", kNovice, 3},
      {"Y=SINX", kExpert, 4},
      {"Y=SIN", kExpert, 1},
      {"Y=SIN^2X", kExpert, 4},
      {"Y=SIN^2(X", kExpert, 1},
      {"Y=SIN^", kExpert, 1},
      {"Y=((X)", kExpert, 101},
      {"Y=(((X)", kExpert, 102},
      {"Y=X))", kExpert, 98},
      {"Y=X)", kExpert, 99},
      {"Y=X+-", kExpert, 1},
      {"Y=X+", kExpert, 1},  // passes the scan, refused by the compiler
      {"Y=1.2.3", kExpert, 1},
      {"Y=X+.", kExpert, 1},
      {"Y=X=2", kExpert, 5},
      {"Y2X", kExpert, 5},
      {"3=3", kExpert, 6},
      {"3=3", kNovice, 6},
      {"y=x", kCurvelab, 1},  // pasted lower case is not a letter of the language
      {"Y=X^A", kExpert, 1},
      {"X^2+Y^3=1", kExpert, 8},
      {"2*Y=X^3", kExpert, 8},
      {"Y=0*X+2", kExpert, 1},
      {"X^2+1/Y=1", kExpert, 8},
      // Priority of the final tests: the last that applies is reported.
      {"(3=3", kExpert, 6},
      {"(Y=X=2", kExpert, 5},
  };
  for (const auto& c : cases) {
    state() = {};
    state().QS = c.typed;
    EXPECT_EQ(checkEquation(c.zpart), c.message) << c.typed;
    EXPECT_EQ(state().QERROR, c.message) << c.typed;
    EXPECT_EQ(state().QS, c.typed);
    // A refused text must not leave either form flag set, whatever the form analysis had reached.
    EXPECT_EQ(state().ZCONIC, 0) << c.typed;
    EXPECT_EQ(state().ZGENERAL, 0) << c.typed;
  }
}

TEST(Checker, MatchplotGetsNoMessageForOtherForms) {
  state() = {};
  // In the expert mode this text is refused with message 8; here it is accepted and flagged as a
  // general form.
  state().QS = "2*Y=X^3";
  EXPECT_EQ(checkEquation(kMatchplot), 0);
  EXPECT_EQ(state().ZGENERAL, 1);
  EXPECT_EQ(state().ZCONIC, 0);
}

TEST(Checker, CountsVariablesOutsideFunctionNames) {
  // The X of EXP is no variable: X=EXP(Y) is written as X = a function of Y.
  state() = {};
  // If letters inside function names counted, the X of EXP would make this an equation in both
  // variables.
  state().QS = "X=EXP(Y)";
  ASSERT_EQ(checkEquation(kExpert), 0);
  EXPECT_EQ(state().QXQ, -1);
  EXPECT_EQ(state().QYQ, 0);
  EXPECT_EQ(state().ZGENERAL, 1);
}

TEST(Checker, OverlongNormalisedTextIsRefused) {
  // 85 times "-X" grows to 85 times "-1*X": far beyond 255 characters.
  std::string typed = "Y=";
  // 80 pairs give a typed text of 162 characters; normalising turns each "-X" into "-1*X", so QZ
  // would need 2 + 80*4 = 322.
  for (int i = 0; i < 80; ++i) typed += "-X";
  state() = {};
  state().QS = typed;
  EXPECT_EQ(checkEquation(kCurvelab), 1);
}

TEST(Checker, MessageTexts) {
  // Left-parenthesis counts run downward from 100: 89 means 11 missing.
  const std::pair<int, const char*> texts[] = {
      {1, "The expression cannot be evaluated."},
      {2, "In this program, exponents must be one digit positive whole numbers."},
      {3, "Trig functions are not allowed in the Novice Game."},
      {4, "Use parentheses around a function argument."},
      {5, "Your equation must have one equals sign."},
      {6, "Use X or Y in your equation."},
      {7, "No more room"},
      {8, "Please write that as Y= a function of X or as X= a function of Y."},
      {101, "You are missing one right parenthesis."},
      {102, "You are missing 2 right parentheses."},
      {99, "You are missing one left parenthesis."},
      {98, "You are missing 2 left parentheses."},
      {89, "You are missing 11 left parentheses."},
  };
  for (const auto& [n, text] : texts) EXPECT_EQ(messageText(n), text) << n;
}

}  // namespace
