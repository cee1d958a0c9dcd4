/*
 * Exercises the equation line's selection and editing by calling its functions directly, with no
 * input loop. The fixture's line() clears the equation state, lays out the columns for a game
 * part, sets the text and puts the caret at its end. drag() imitates a mouse press and drag by
 * moving the caret to the start column and extending the selection to the end column. The tests
 * check selection bounds, clipboard text after Copy and Cut, how Paste and typing replace a
 * selection, and that odd '^' placements never move indexes outside the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "equation/keys.h"
#include "equation/selection.h"
#include "equation/state.h"
#include "platform/services.h"
#include "platform/testdriver.h"

namespace {

using equation::EditCommand;
using equation::state;

class Selection : public ::testing::Test {
 protected:
  void SetUp() override { plat::test::reset(); }

  void line(int zpart, const std::string& text) {
    state() = {};
    equation::lineColumns(zpart, 2, state().QSTART, state().QHMAX);
    // QCXS is placed 2 logical units left of column QSTART's x; caret-move targets below are
    // measured from it.
    state().QCXS = 8 * state().QSTART - 2;
    state().QS = text;
    equation::EQCURSOREND();
  }
  // A plain drag from one logical x to another.
  void drag(int fromX, int toX) {
    // Kind 1 is used for a plain drag. MBASECPOS and OLDCPOS both start at the pressed column, so
    // dragTo extends from there.
    state().ZDRAGKIND = 1;
    equation::EQCURSORMOVE(state().QCXS + 8 * equation::columnAt(fromX));
    state().MBASECPOS = state().OLDCPOS = equation::columnAt(fromX);
    equation::dragTo(equation::columnAt(toX));
  }
  // Logical x of the boundary before a column: 8 units per column, offset by QSTART.
  int x(int column) { return 8 * (state().QSTART + column); }
};

TEST_F(Selection, DragOverRaisedDigitSelectsItsExponent) {
  line(1, "X^2+1");
  // The drag covers only the raised 2, yet the selection runs from 1 to 2 and Copy gives "^2",
  // because the '^' takes no column of its own; one column is shown.
  drag(x(1) + 1, x(2) - 2);
  EXPECT_EQ(state().INVSTART, 1);
  EXPECT_EQ(state().INVEND, 2);
  EXPECT_EQ(state().QSELSTATE, 1);
  equation::editCommand(EditCommand::Copy);
  EXPECT_EQ(plat::getClipboard(), "^2");
  EXPECT_EQ(state().ZTEXTSHOWLEN, 1);
}

TEST_F(Selection, TypingReplacesTheSelection) {
  line(1, "X^2+1");
  drag(x(1), x(4));
  // Typing over columns 1 to 4 of X^2+1 leaves X followed by 3, with the caret after both and the
  // selection gone.
  EXPECT_EQ(equation::handleKey('3', false, 1), equation::KeyResult::LoopTop);
  EXPECT_EQ(state().QS, "X3");
  EXPECT_EQ(state().QLEFT, 2);
  EXPECT_EQ(state().QRIGHT, 0);
  EXPECT_EQ(state().QSELSTATE, 0);
}

TEST_F(Selection, CutAndClear) {
  line(1, "Y=X+1");
  // Columns 3 to 5 of Y=X+1 are "+1", which Cut moves to the clipboard.
  drag(x(3), x(5));
  equation::editCommand(EditCommand::Cut);
  EXPECT_EQ(state().QS, "Y=X");
  EXPECT_EQ(plat::getClipboard(), "+1");
  EXPECT_EQ(state().QLEFT, 3);
  EXPECT_EQ(state().QRIGHT, 0);
  line(1, "Y=X+1");
  drag(x(0), x(2));
  equation::editCommand(EditCommand::Clear);
  EXPECT_EQ(state().QS, "X+1");
  EXPECT_EQ(state().QLEFT, 0);
  EXPECT_EQ(state().QRIGHT, 3);
  EXPECT_EQ(state().QSX, 0);
}

TEST_F(Selection, PasteFillsOnlyTheFreeColumns) {
  line(0, std::string(20, '1'));  // Novice: 25 columns, 20 used
  plat::putClipboard("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  equation::editCommand(EditCommand::Paste);
  // Five columns are free, so only the first 5 of the 30 pasted characters fit.
  EXPECT_EQ(state().QS, std::string(20, '1') + "ABCDE");
  EXPECT_EQ(state().QLEFT, 25);

  // Pasted text is inserted unchanged, lower case included; exponents take no column.
  line(2, "");
  plat::putClipboard("y=x^2");
  equation::editCommand(EditCommand::Paste);
  EXPECT_EQ(state().QS, "y=x^2");
  // QLEFT counts columns (4) while QSX counts characters (5); the difference is the '^'.
  EXPECT_EQ(state().QLEFT, 4);
  EXPECT_EQ(state().QSX, 5);
}

TEST_F(Selection, PasteReplacesASelection) {
  line(1, "Y=X+1");
  drag(x(2), x(3));
  plat::putClipboard("SIN(X)");
  equation::editCommand(EditCommand::Paste);
  EXPECT_EQ(state().QS, "Y=SIN(X)+1");
  // Replacing column 2's X with SIN(X) leaves 8 columns to the left of the caret and 2 to its
  // right.
  EXPECT_EQ(state().QLEFT, 8);
  EXPECT_EQ(state().QRIGHT, 2);
}

TEST_F(Selection, ShiftClickExtendsFromTheCaret) {
  line(1, "Y=X+1");
  equation::EQCURSORMOVE(state().QCXS + 8 * 1);
  // Kind 2 extends the selection from the caret without moving it, unlike drag(), which uses kind
  // 1.
  state().ZDRAGKIND = 2;
  equation::dragTo(equation::columnAt(x(4)));
  EXPECT_EQ(state().INVSTART, 1);
  EXPECT_EQ(state().INVEND, 4);
  EXPECT_EQ(state().QLEFT, 1) << "the caret stays where it was";
}

TEST_F(Selection, DoubleClickSelectsTheWholeLine) {
  line(1, "X^2+1");
  equation::selectAll();
  equation::EQSELTEXT();
  EXPECT_EQ(state().ZTEXT, "X^2+1");
  EXPECT_EQ(state().ZTEXTSHOWLEN, 4);
}

TEST_F(Selection, BadExponentsNeverReadOutside) {
  // Pasted "^" in odd places: selections and deletions stay inside the text.
  for (const char* text : {"^^", "X^", "^X", "X^^Y", "^", "X^Y^"}) {
    line(2, text);
    equation::selectAll();
    equation::EQSELTEXT();
    EXPECT_LE(state().INVENDCHAR, static_cast<int>(state().QS.size())) << text;
    EXPECT_EQ(equation::handleKey(8, false, 2), equation::KeyResult::LoopTop);
    for (int k = 0; k < 6; ++k) {
      line(2, text);
      // Each round sends codes 28, 127 and 8 to a fresh line, then checks that QSX stays between 0
      // and the text's length.
      equation::handleKey(28, false, 2);
      equation::handleKey(127, false, 2);
      equation::handleKey(8, false, 2);
      EXPECT_GE(state().QSX, 0);
      EXPECT_LE(state().QSX, static_cast<int>(state().QS.size())) << text;
    }
  }
}

TEST_F(Selection, PastedTrailingExponentMarkKeepsTheCaretInStep) {
  line(2, "");
  plat::putClipboard("X^");
  equation::editCommand(EditCommand::Paste);
  EXPECT_EQ(state().QLEFT, 1);
  equation::handleKey('2', false, 2);
  EXPECT_EQ(state().QS, "X^2");
  EXPECT_EQ(state().QLEFT, 2);
  EXPECT_EQ(state().QRIGHT, 0);
  EXPECT_EQ(state().QSX, 3);
  // A Shift-extension after a double click starts from the whole line, never past its end.
  equation::selectAll();
  equation::handleKey(8, false, 2);
  EXPECT_EQ(state().QS, "");
  state().ZDRAGKIND = 2;
  // With the line now empty, the extension cannot end beyond column 0.
  equation::dragTo(equation::columnAt(0));
  EXPECT_LE(state().INVEND, 0);
}

TEST_F(Selection, ColumnOfAPoint) {
  line(1, "X+1");
  EXPECT_EQ(equation::columnAt(0), 0);          // left of the text
  // Three units past boundary 1 is nearer to it than to boundary 2, five away; at four units the
  // two tie and column 2 is chosen.
  EXPECT_EQ(equation::columnAt(x(1) + 3), 1);
  EXPECT_EQ(equation::columnAt(x(1) + 4), 2);   // nearest boundary
  EXPECT_EQ(equation::columnAt(x(30)), 3);      // right of the text
}

}  // namespace
