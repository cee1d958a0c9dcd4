// The Set Bounds panel: bound texts with pi, the checks and their messages, the caret moves,
// Cancel, the panel's place on each screen class, and a window left while it is open.
#include "tests/curvelab/fixture.h"

namespace {

using namespace curvetest;

constexpr plat::MacStr kPi = "\xB9";

// Checks run inside a script: the panel lives only while its loop runs.
Action check(std::function<void()> f) { return [f] { f(); }; }

struct ExpressionCase {
  const char* text;
  const char* expression;
  int16_t pi;
};

class BoundExpressions : public ::testing::TestWithParam<ExpressionCase> {};

// One "*" between pi and a digit, point or pi beside it; nothing else changes.
TEST_P(BoundExpressions, PutAProductBesidePi) {
  int16_t pi = -1;
  EXPECT_EQ(curvelab::boundExpression(GetParam().text, pi), GetParam().expression);
  EXPECT_EQ(pi, GetParam().pi);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoundExpressions,
    ::testing::Values(ExpressionCase{"2\xB9", "2*\xB9", 1}, ExpressionCase{"\xB9" "2", "\xB9*2", 1},
                      ExpressionCase{"\xB9\xB9", "\xB9*\xB9", 1}, ExpressionCase{".5\xB9", ".5*\xB9", 1},
                      ExpressionCase{"-\xB9", "-\xB9", 1}, ExpressionCase{"\xB9/2", "\xB9/2", 1},
                      ExpressionCase{"3\xB9\xB9" "2", "3*\xB9*\xB9*2", 1}, ExpressionCase{"-2.5", "-2.5", 0}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(CurvelabTest, OrderAndEvaluationAreCheckedBoxByBox) {
  startGrid();
  graphAll({"Y=X"});
  std::vector<Action> a = {button(kSetBounds),
                           check([] {
                             EXPECT_EQ(Z().ZTRACE, 2);
                             EXPECT_EQ(field(kOK), "OK");
                             EXPECT_EQ(field(44), "(Click in a box to change it.)");
                             EXPECT_EQ(field(31), "-10");
                             EXPECT_EQ(plat::focusedField(win()), 31);
                           }),
                           fillBox("2p"), fillBox("p"), key(13),
                           check([] {
                             EXPECT_EQ(field(44), "Lower X must be less than Upper X.");
                             EXPECT_EQ(Z().ZTRACE, 2);
                           }),
                           // From box 33 back to 31: lower X -pi, then Y from 3 to 3.
                           key(plat::kKeyTab, plat::kShift), key(plat::kKeyTab, plat::kShift), fillBox("-p"),
                           key(plat::kKeyTab), fillBox("3"), fillBox("3"), key(13),
                           check([] { EXPECT_EQ(field(44), "Lower Y must be less than Upper Y."); }),
                           // Two boxes fail at once; every box is checked in the same pass.
                           key(plat::kKeyTab), fillBox("1/0"), key(plat::kKeyTab), fillBox("2//"), key(13),
                           check([] {
                             EXPECT_EQ(field(35), "");
                             EXPECT_EQ(field(36), "no");
                             EXPECT_EQ(field(37), "");
                             EXPECT_EQ(field(38), "no");
                             EXPECT_EQ(C().TEMPBOUNDSSTRING[1], "-" + kPi);
                             EXPECT_EQ(C().TEMPBOUNDSSTRING[3], "3");
                             EXPECT_EQ(C().JLXF, -10);  // nothing taken yet
                           }),
                           // pi times pi is a bound.
                           key(plat::kKeyTab), fillBox("pp"), key(plat::kKeyTab), fillBox("5"), key(13)};
  ASSERT_TRUE(play(a));
  EXPECT_EQ(Z().ZTRACE, 1);
  EXPECT_NEAR(C().JUXF, 9.8696f, 0.0001f);
  EXPECT_EQ(C().UXS, kPi + kPi);
  EXPECT_FLOAT_EQ(C().JLXF, -3.1415927f);
  EXPECT_EQ(C().JLYF, 3);
  EXPECT_EQ(C().JUYF, 5);
  EXPECT_EQ((C().PA[1]), 1);
  EXPECT_EQ(C().GRAPHTOT, 1);
  EXPECT_EQ(E().QS, "Y=X");  // the line keeps its equation
  EXPECT_FALSE(plat::controlExists(win(), 31));
  EXPECT_TRUE(plat::controlExists(win(), kGraph));
}

// The arrows move the caret once, down the columns and up again; Tab and Shift-Tab go through
// the boxes in number order. The box the caret comes to loses its "no", as does the message.
TEST_F(CurvelabTest, ArrowsAndTabMoveTheCaretOnce) {
  startGrid();
  const auto at = [](int box) { return check([box] { EXPECT_EQ(plat::focusedField(win()), box); }); };
  std::vector<Action> a = {button(kSetBounds),
                           key(plat::kKeyDown), at(33), key(plat::kKeyDown), at(32), key(plat::kKeyDown), at(34),
                           key(plat::kKeyDown), at(31), key(plat::kKeyUp), at(34), key(plat::kKeyUp), at(32),
                           key(plat::kKeyTab), at(33), key(plat::kKeyTab, plat::kShift), at(32),
                           key(plat::kKeyTab, plat::kShift), at(31), key(plat::kKeyTab, plat::kShift), at(34),
                           // Marks on 31, 32 and 33; Up from 34 lands on 32 and clears only the
                           // marks of the box it left and of the box it came to.
                           key(plat::kKeyTab), fillBox("/"), fillBox("/"), fillBox("/"), key(13),
                           check([] {
                             EXPECT_EQ(field(35), "no");
                             EXPECT_EQ(field(36), "no");
                             EXPECT_EQ(field(37), "no");
                             EXPECT_EQ(plat::focusedField(win()), 34);
                           }),
                           key(plat::kKeyUp), at(32),
                           check([] {
                             EXPECT_EQ(field(35), "no");
                             EXPECT_EQ(field(36), "");
                             EXPECT_EQ(field(37), "no");
                             EXPECT_EQ(field(44), "");
                           }),
                           // A box changed without typing keeps its "no" until the caret comes back.
                           key(plat::kKeyUp), key(plat::kKeyUp), at(31), key(13),
                           check([] { EXPECT_EQ(field(35), "no"); }),
                           [] { plat::setSelection(win(), 31, 0, 1); }, menu(2, Z().ZMENUCLEAR),
                           check([] {
                             EXPECT_EQ(field(31), "");
                             EXPECT_EQ(field(35), "no");
                           }),
                           button(kCancel)};
  ASSERT_TRUE(play(a));
  EXPECT_EQ(Z().ZTRACE, 1);
  EXPECT_EQ(C().JLXF, -10);
}

// Cancel leaves the bounds, the grid, the equation line and the Return button as they were.
TEST_F(CurvelabTest, CancelLeavesEverythingAsItWas) {
  startGrid();
  graphAll({"Y=X"});
  ASSERT_TRUE(play({type("+1")}));
  const plat::Picture grid = plat::copyArea(win(), {120, 12, 521, 333});
  ASSERT_TRUE(play({button(kSetBounds), fillBox("0"), fillBox("1"), button(kCancel)}));
  EXPECT_EQ(C().JLXF, -10);
  EXPECT_EQ(C().LXS, "-10");
  EXPECT_EQ(E().QS, "Y=X+1");
  EXPECT_EQ(plat::copyArea(win(), {120, 12, 521, 333}).pixels, grid.pixels);
  EXPECT_EQ(Z().ZBUTTONRETURN, 1);
  EXPECT_TRUE(plat::controlExists(win(), kSetBounds));
  // The line is back and takes the next Return.
  ASSERT_TRUE(play({key(13)}));
  EXPECT_EQ(C().GRAPHTOT, 2);
  EXPECT_EQ(C().GRAPHSHOW[2], "Y=X+1");
}

// The panel lies inside the window, its boxes inside the panel and clear of its buttons, on
// every screen class (the medium class as wide as the small one).
TEST_F(CurvelabTest, ThePanelFitsEveryScreenClass) {
  for (int cls : {1, 2, 3}) {
    boot(cls);
    startGrid();
    graphAll({"Y=X^2-4"});
    ASSERT_TRUE(play({button(kSetBounds), check([cls] {
                        const curvelab::State& s = curvelab::state();
                        const plat::Rect panel{s.ZSETBX1, s.ZSETBY1, s.ZSETBX2, s.ZSETBY2};
                        const int inset = cls == 3 ? 200 : 10;
                        EXPECT_EQ(panel.left, inset) << cls;
                        EXPECT_EQ(panel.right, Z().ZWX2 - inset) << cls;
                        EXPECT_LE(panel.bottom, Z().ZWY2) << cls;
                        const plat::Rect ok = plat::controlRect(win(), kOK), cancel = plat::controlRect(win(), kCancel);
                        for (int id = 31; id <= 44; ++id) {
                          const plat::Rect r = plat::controlRect(win(), id);
                          EXPECT_GE(r.left, panel.left) << cls << " field " << id;
                          EXPECT_LE(r.right, panel.right) << cls << " field " << id;
                          EXPECT_LE(r.right, std::min(ok.left, cancel.left)) << cls << " field " << id;
                          EXPECT_GE(r.top, panel.top) << cls << " field " << id;
                          EXPECT_LE(r.bottom, panel.bottom) << cls << " field " << id;
                        }
                        EXPECT_GT(cancel.top, panel.top);
                        EXPECT_GT(ok.top, cancel.bottom);
                        EXPECT_LT(ok.bottom, panel.bottom);
                        // The frame is drawn.
                        EXPECT_FALSE(blank(panel.left, (panel.top + panel.bottom) / 2));
                        EXPECT_FALSE(blank(panel.right - 1, (panel.top + panel.bottom) / 2));
                        plat::test::screenshot(win(), "curvelab-set-bounds-" + std::to_string(cls));
                      }),
                      button(kCancel)}));
  }
}

}  // namespace
