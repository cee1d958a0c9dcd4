#include <gtest/gtest.h>

#include <string>

#include "equation/checker.h"
#include "equation/keys.h"
#include "equation/state.h"

namespace {

using equation::KeyResult;
using equation::state;

constexpr int kNovice = 0, kExpert = 1, kMatchplot = 3, kPractice = 5;

// A fresh line of a play mode, as placed by the editor.
void freshLine(int zpart, int qflag = 4) {
  state() = {};
  equation::lineColumns(zpart, 2, state().QSTART, state().QHMAX);
  state().QCXS = 8 * state().QSTART - 2;
  state().QCX = state().QCXS;
  state().QFLAG = qflag;
}

// Types each character as a key; returns the result of the last one.
KeyResult type(const std::string& keys, int zpart) {
  KeyResult r = KeyResult::LoopTop;
  for (unsigned char c : keys) r = equation::handleKey(c, false, zpart);
  return r;
}

KeyResult press(int key, int zpart, bool shift = false) {
  return equation::handleKey(key, shift, zpart);
}

void expectCaret(int left, int right, int sx) {
  EXPECT_EQ(state().QLEFT, left);
  EXPECT_EQ(state().QRIGHT, right);
  EXPECT_EQ(state().QSX, sx);
  EXPECT_EQ(state().QCX, state().QCXS + 8 * left);
}

TEST(Keys, FunctionGetsItsParenthesisWithAReminder) {
  freshLine(kExpert);
  type("y=sin", kExpert);
  EXPECT_EQ(type("x", kExpert), KeyResult::Reenter);
  EXPECT_EQ(state().QS, "Y=SIN(X");
  expectCaret(7, 0, 7);
  EXPECT_EQ(state().QERROR, equation::kMsgParenArgument);
  EXPECT_EQ(state().QMSTATE, 2);

  freshLine(kExpert);
  EXPECT_EQ(type("Y=SIN(", kExpert), KeyResult::LoopTop);
  EXPECT_EQ(state().QS, "Y=SIN(");
  EXPECT_EQ(state().QMSTATE, 0);

  // A squared function takes its "(" after the exponent digit.
  freshLine(kExpert);
  type("Y=SIN^2", kExpert);
  EXPECT_EQ(state().QS, "Y=SIN^2");
  EXPECT_EQ(type("X", kExpert), KeyResult::Reenter);
  EXPECT_EQ(state().QS, "Y=SIN^2(X");
}

TEST(Keys, PiAndExp) {
  freshLine(kExpert);
  type("Y=EXP(X)+P", kExpert);
  EXPECT_EQ(state().QS, "Y=EXP(X)+\xB9");
  freshLine(kExpert);
  type("Y=\xB9X", kExpert);
  EXPECT_EQ(state().QS, "Y=\xB9X");
}

TEST(Keys, ExponentEntry) {
  freshLine(kExpert);
  type("X^", kExpert);
  EXPECT_EQ(state().QS, "X?");
  expectCaret(2, 0, 2);
  EXPECT_EQ(type("0", kExpert), KeyResult::Reenter);  // not a digit 1 to 9
  EXPECT_EQ(state().QS, "X?");
  EXPECT_EQ(state().QERROR, equation::kMsgExponent);
  EXPECT_EQ(state().QMSTATE, 4);
  type("2", kExpert);
  EXPECT_EQ(state().QS, "X^2");
  expectCaret(2, 0, 3);  // "^2" is one column
  EXPECT_EQ(press(30, kExpert), KeyResult::Reenter);  // up arrow is the exponent key
  EXPECT_EQ(state().QS, "X^2");
  EXPECT_EQ(state().QERROR, equation::kMsgExponent);

  // Backspace removes "^2" together, and a pending "?".
  press(8, kExpert);
  EXPECT_EQ(state().QS, "X");
  expectCaret(1, 0, 1);
  type("^", kExpert);
  press(8, kExpert);
  EXPECT_EQ(state().QS, "X");
}

TEST(Keys, BracketsAndOtherKeys) {
  freshLine(kExpert);
  type("[x]{x}!,", kExpert);
  EXPECT_EQ(state().QS, "(X)(X");
}

TEST(Keys, LettersByProgram) {
  freshLine(kMatchplot);
  type("AYX", kMatchplot);
  EXPECT_EQ(state().QS, "YX");
  freshLine(kPractice, 11);
  type("AB", kPractice);
  EXPECT_EQ(state().QS, "AB");
}

TEST(Keys, RoomTest) {
  freshLine(kNovice);  // 25 columns
  type(std::string(24, '1') + "X", kNovice);
  EXPECT_EQ(state().QS.size(), 25u);
  EXPECT_EQ(type("!", kNovice), KeyResult::Reenter);
  EXPECT_EQ(state().QERROR, equation::kMsgNoRoom);
  EXPECT_EQ(state().QMSTATE, 4);

  // With 24 columns used and the line ending in SIN, "X" comes without "(".
  freshLine(kNovice);
  type(std::string(21, '1') + "SIN", kNovice);
  EXPECT_EQ(type("X", kNovice), KeyResult::LoopTop);
  EXPECT_EQ(state().QS, std::string(21, '1') + "SINX");
  // With 23 columns used it gets "(X" and the reminder.
  freshLine(kNovice);
  type(std::string(20, '1') + "SIN", kNovice);
  EXPECT_EQ(type("X", kNovice), KeyResult::Reenter);
  EXPECT_EQ(state().QS, std::string(20, '1') + "SIN(X");

  // An exponent counts one column, a pending "?" one, reused by its digit.
  freshLine(kNovice);
  type(std::string(24, '1') + "^", kNovice);
  EXPECT_EQ(state().QS, std::string(24, '1') + "?");
  EXPECT_EQ(type("2", kNovice), KeyResult::LoopTop);
  EXPECT_EQ(state().QS, std::string(24, '1') + "^2");
}

TEST(Keys, CaretMovesAndForwardDelete) {
  freshLine(kExpert);
  type("X^2+1", kExpert);
  expectCaret(4, 0, 5);
  press(28, kExpert);
  press(28, kExpert);
  expectCaret(2, 2, 3);
  press(28, kExpert);  // over the raised 2 and its "^"
  expectCaret(1, 3, 1);
  press(127, kExpert);  // removes "^2"
  EXPECT_EQ(state().QS, "X+1");
  expectCaret(1, 2, 1);
  press(29, kExpert);
  expectCaret(2, 1, 2);
  press(29, kExpert);
  press(29, kExpert);  // nothing more to the right
  expectCaret(3, 0, 3);
  EXPECT_EQ(press(127, kExpert), KeyResult::LoopTop);
  EXPECT_EQ(state().QS, "X+1");

  // A pending "?" is removed before an arrow key moves the caret.
  freshLine(kExpert);
  type("XY", kExpert);
  press(28, kExpert);
  type("^", kExpert);
  EXPECT_EQ(state().QS, "X?Y");
  press(29, kExpert);
  EXPECT_EQ(state().QS, "XY");
}

TEST(Keys, ReturnAndClearing) {
  freshLine(kExpert);
  EXPECT_EQ(press(13, kExpert), KeyResult::LoopTop);  // empty line: nothing
  type("Y=X", kExpert);
  EXPECT_EQ(press(13, kExpert), KeyResult::Check);
  EXPECT_EQ(press(8, kExpert, true), KeyResult::ClearAll);
  EXPECT_EQ(press(127, kExpert, true), KeyResult::ClearAll);

  freshLine(kPractice, 11);
  type("Y=X", kPractice);
  EXPECT_EQ(press(13, kPractice), KeyResult::PracticeExit);
  EXPECT_EQ(state().QEXIT, 1);
}

TEST(Keys, VorbitNotesAnyKey) {
  freshLine(4);
  state().QDS = 1;
  press(29, 4);
  EXPECT_EQ(state().QDS, 0);
}

TEST(Keys, EndOfTextHasDefinedCaret) {
  freshLine(kExpert);
  state().QS = "X^2+Y^2";
  state().QRIGHT = 17;  // left over from an earlier line
  equation::EQCURSOREND();
  expectCaret(5, 0, 7);
}

}  // namespace
