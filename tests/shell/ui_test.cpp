/*
 * Tests list selection by clicks, toggled choices, button slot positions per class, the game
 * grid's transforms and drawing, the rounding helpers, the score box, number formatting, saving
 * and restoring the grid map, and the caution dialog. The Lists fixture lays out five selectable
 * rows, and clickAt writes a click's position and count into ZMSONE, ZMSTWO and ZMOUSEZERO, where
 * SELECTCLICK and TOGGLECHOICE read them; rows are judged inverted by reading pixels back from
 * window 13.
 */
#include "shell/ui.h"

#include "graph/gamegrid.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "shell/gamescreen.h"
#include "tests/shell/fixture.h"

using shelltest::ShellTest;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Rows are 20 pixels tall from y 100 to 200, x 100 to 300; ZSELECTN -1 means no row is selected.
class Lists : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    plat::setPort(13);
    S().WINDOWNUM = 13;
    plat::eraseRect({0, 0, 641, 441});
    // Five rows of 20 pixels from y 100, x 100..300.
    S().ZSELECTX = 100;
    S().ZSELECTXR = 300;
    S().ZSELECTY = static_cast<int16_t>(100 + S().ZYCORRECTION);
    S().ZSELECTCR = 20;
    S().ZSELECTMAX = 5;
    S().ZSELECTN = -1;
  }
  void clickAt(int x, int y, int clicks = 1) {
    S().ZMSONE = static_cast<int16_t>(x);
    S().ZMSTWO = static_cast<int16_t>(y);
    S().ZMOUSEZERO = static_cast<int16_t>(clicks);
  }
  // Probes the middle of the row's 20 pixels at x 150; any non-white pixel counts as inverted.
  bool rowInverted(int row) { return plat::pixelAt(13, 150, 100 + 20 * (row - 1) + 10) != kWhite; }
};

struct ClickStep {
  const char* name;
  int x, y, clicks;
  int selected, k;
};

// Worked steps: y 125 lies in row 2 (120..140); a second click on the selected row sets ZK to 13;
// a double click at y 165 selects row 4 and also sets ZK 13; x 99 is left of the rows and clears
// the selection; x 300, the right edge, still selects; y 200 is past row 5 and clears it.
TEST_F(Lists, SelectClickFollowsItsSteps) {
  const ClickStep steps[] = {
      {"a single click selects", 150, 125, 1, 2, 0},
      {"a second click on it acts as Return", 150, 130, 1, 2, 13},
      {"another row moves the selection", 150, 145, 1, 3, 0},
      {"a double click selects and acts as Return", 150, 165, 2, 4, 13},
      {"left of the rows removes it", 99, 165, 1, -1, 0},
      {"select again", 300, 105, 1, 1, 0},
      {"below the last row removes it", 150, 200, 1, -1, 0},
  };
  for (const ClickStep& st : steps) {
    clickAt(st.x, st.y, st.clicks);
    shell::SELECTCLICK();
    EXPECT_EQ(S().ZSELECTN, st.selected) << st.name;
    EXPECT_EQ(S().ZK, st.k) << st.name;
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(rowInverted(row), row == st.selected) << st.name << " row " << row;
  }
}

// Clicks at y 105, 145 and 110 choose row 1, choose row 3, then unchoose row 1; ZSELECTN still
// names row 1, the row last clicked, while only row 3 stays chosen and inverted.
TEST_F(Lists, ToggleChoiceChoosesAndUnchoosesRows) {
  shell::CLEARCHOICES();
  for (int y : {105, 145, 110}) {
    clickAt(150, y);
    shell::TOGGLECHOICE();
  }
  EXPECT_EQ(S().ZCHOICES[1], 0);
  EXPECT_EQ(S().ZCHOICES[3], 1);
  EXPECT_EQ(S().ZCHOICESCOUNT, 1);
  EXPECT_EQ(S().ZSELECTN, 1);
  EXPECT_TRUE(rowInverted(3));
  EXPECT_FALSE(rowInverted(1));
  clickAt(150, 185);
  shell::TOGGLECHOICE();
  EXPECT_EQ(S().ZCHOICESCOUNT, 2);
  // A click outside the rows clears every choice and the selection.
  clickAt(350, 145);  // outside: every choice goes
  shell::TOGGLECHOICE();
  EXPECT_EQ(S().ZCHOICESCOUNT, 0);
  EXPECT_EQ(S().ZSELECTN, -1);
  for (int row = 1; row <= 5; ++row) EXPECT_FALSE(rowInverted(row)) << row;
}

struct SlotCase {
  int cls;
  int bottom;
};
class ButtonSlots : public ShellTest, public ::testing::WithParamInterface<SlotCase> {};

// Slot 1's bottom edge is the grid bottom, and each higher slot sits ZBUTTONHT + ZBUTTONBETWEEN
// above; on class 2 (bottom 332, gap 9) slot 1 starts at 299 and slot 2 at 332 − 66 − 9 = 257.
// Zoom slot 4 shares slot 3's y, and zoom slots step by ZBUTTONHTZOOM + ZBUTTONBETWEEN.
TEST_P(ButtonSlots, StackUpFromTheBottomOfTheGrid) {
  startShell(GetParam().cls);
  S().ZPROGRAM = 3;
  shell::SETUPPROGRAM();
  const int bottom = graph::state().QYBOTTOMINT;
  EXPECT_EQ(bottom, GetParam().bottom);
  EXPECT_EQ(shell::BUTTONYLOC(1) + S().ZBUTTONHT, bottom);
  EXPECT_EQ(shell::BUTTONYLOC(2), bottom - 2 * S().ZBUTTONHT - S().ZBUTTONBETWEEN);
  EXPECT_EQ(shell::BUTTONYZOOM(4), shell::BUTTONYLOC(3));
  EXPECT_EQ(shell::BUTTONYZOOM(5), shell::BUTTONYLOC(3) - S().ZBUTTONHTZOOM - S().ZBUTTONBETWEEN);
}

// Class 1's bottom is 245.
INSTANTIATE_TEST_SUITE_P(Classes, ButtonSlots,
                         ::testing::Values(SlotCase{1, 8 - 3 + 240}, SlotCase{2, 332}, SlotCase{3, 488}),
                         [](const auto& i) { return "class" + std::to_string(i.param.cls); });

struct TransformCase {
  int cls;
  float qlf0;
  int qlfint10, qmfint8;
};
class GameGridTransforms : public ShellTest, public ::testing::WithParamInterface<TransformCase> {};

// QLFINT(10) less QLF(0)'s whole part is 150, 200 or 300, ten times the class's ZCRDOTS of 15, 20
// or 30; QMFINT(-8) equals the grid bottom of the same class.
TEST_P(GameGridTransforms, FollowTheClassesGameGrid) {
  startShell(GetParam().cls);
  S().ZPROGRAM = 2;
  shell::SETUPPROGRAM();
  EXPECT_FLOAT_EQ(graph::QLF(0), GetParam().qlf0);
  EXPECT_EQ(graph::QLFINT(10), GetParam().qlfint10);
  EXPECT_EQ(graph::QMFINT(-8), GetParam().qmfint8);
}

INSTANTIATE_TEST_SUITE_P(Classes, GameGridTransforms,
                         ::testing::Values(TransformCase{1, 256.5f, 406, 245},
                                           TransformCase{2, 320.5f, 520, 332},
                                           TransformCase{3, 480.5f, 780, 488}),
                         [](const auto& i) { return "class" + std::to_string(i.param.cls); });

// ROUNDINT rounds halves to the even neighbour (2.5 to 2, 3.5 to 4, −1.5 to −2); GREATESTINT
// rounds down, so −0.25 gives −1.
TEST(Rounding, HalvesGoToEvenAndFloorGoesDown) {
  EXPECT_EQ(graph::ROUNDINT(2.5f), 2);
  EXPECT_EQ(graph::ROUNDINT(3.5f), 4);
  EXPECT_EQ(graph::ROUNDINT(-1.5f), -2);
  EXPECT_EQ(graph::GREATESTINT(-0.25f), -1);
  EXPECT_EQ(graph::GREATESTINT(2.0f), 2);
}

// On the default class 2 the dots run from x 120 to 520 and y 12 to 332 at the grid's steps: 21
// columns by 17 rows, 357 dots. zgridmaprect reaches 2 pixels past the last dot on the right and
// bottom to hold the pen-sized dot.
TEST_F(ShellTest, TheGameGridHas357DotsWithTheOutermostOnItsEdges) {
  S().ZPROGRAM = 3;
  shell::SETUPPROGRAM();
  plat::setPort(13);
  S().WINDOWNUM = 13;
  shell::CLEARWINDOW();
  graph::DRAWGAMEGRID();
  const graph::State& g = graph::state();
  const graph::GridScreenPos p = graph::GRIDSCREENPOS();
  int dots = 0;
  for (int y = p.VF; y <= p.VD; y += g.QYDOTSINT)
    for (int x = p.VA; x <= p.VC; x += g.QXDOTSINT) {
      ++dots;
      EXPECT_NE(plat::pixelAt(13, x, y), kWhite) << x << "," << y;
    }
  EXPECT_EQ(dots, 357);
  EXPECT_EQ(p.VA, 120);
  EXPECT_EQ(p.VC, 520);
  EXPECT_EQ(p.VF, 12);
  EXPECT_EQ(p.VD, 332);
  EXPECT_EQ(S().zgridmaprect, (plat::Rect{120, 12, 522, 334}));
  // Between the dots, away from the axes, nothing is drawn.
  EXPECT_EQ(plat::pixelAt(13, 130, 22), kWhite);
  // The pen-sized dot at the far corner lies inside the grid area.
  EXPECT_NE(plat::pixelAt(13, 521, 333), kWhite);
  plat::test::screenshot(13, "plimkit-game-grid");
}

// With ZPART -1 the 10 × 8 pixel area ending at grid point (−10.7, −0.8) must carry no ink, apart
// from rows 170 to 176, which the check skips.
TEST_F(ShellTest, TheSampleBoardHasNoLabels) {
  S().ZPROGRAM = 3;
  shell::SETUPPROGRAM();
  plat::setPort(13);
  S().WINDOWNUM = 13;
  shell::CLEARWINDOW();
  S().ZPART = -1;
  graph::DRAWGAMEGRID();
  const int x = static_cast<int>(graph::QLF(-10.7f)), y = static_cast<int>(graph::QMF(-0.8f));
  bool ink = false;
  for (int v = y - 8; v <= y; ++v)
    for (int h = x; h < x + 10; ++h)
      if (plat::pixelAt(13, h, v) != kWhite && !(v >= 170 && v <= 176)) ink = true;
  EXPECT_FALSE(ink);
}

// SCOREBOX at ZY 40 opens field 20 showing "0" and inks the corner of ZSHOWSCORERECT;
// CLOSESCOREBOX must remove the field and leave every pixel of that rectangle white.
TEST_F(ShellTest, ScoreBoxOpensItsFieldAndClosingLeavesTheAreaBlank) {
  plat::setPort(13);
  S().WINDOWNUM = 13;
  shell::CLEARWINDOW();
  shell::writeFont();
  S().ZY = 40;
  shell::SCOREBOX();
  EXPECT_EQ(plat::controlTitle(13, 20), "0");
  const plat::Rect r = S().ZSHOWSCORERECT;
  EXPECT_NE(plat::pixelAt(13, r.left, r.top), kWhite);
  shell::CLOSESCOREBOX();
  EXPECT_FALSE(plat::controlExists(13, 20));
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h) ASSERT_EQ(plat::pixelAt(13, h, v), kWhite);
}

// SFLT writes whole values without a point and other values to 10 significant digits of the
// float's exact value, with an E exponent for very small ones; 12345678901 is stored as
// 12345678848, whose 10 digits 1234567885 are padded with a zero. STRNUM puts a blank before a
// non-negative number.
TEST(Numbers, SintAndSflt) {
  EXPECT_EQ(shell::SINT(0), "0");
  EXPECT_EQ(shell::SINT(5), "5");
  EXPECT_EQ(shell::SINT(-5), "-5");
  EXPECT_EQ(shell::SINT(-32768), "-32768");
  EXPECT_EQ(shell::SFLT(3.0f), "3");
  EXPECT_EQ(shell::SFLT(2.5f), "2.5");
  EXPECT_EQ(shell::SFLT(-2.25f), "-2.25");
  EXPECT_EQ(shell::SFLT(0.0f), "0");
  EXPECT_EQ(shell::SFLT(1234567.0f), "1234567");
  EXPECT_EQ(shell::SFLT(0.1f), "0.1000000015");  // the single-precision value, to 10 digits
  EXPECT_EQ(shell::SFLT(0.00001f), "0.000009999999747");
  EXPECT_EQ(shell::SFLT(-1.5e-9f), "-1.500000013E-09");
  EXPECT_EQ(shell::SFLT(12345678901.0f), "12345678850");  // the float is 12345678848
  EXPECT_EQ(shell::STRNUM(10), " 10");
  EXPECT_EQ(shell::STRNUM(-3), "-3");
}

// The fatal-error hook records its arguments and ends the program with code 1, which the test
// expects to throw shell::Quit; the fields are static so the lambda can reach them without a
// capture.
class Pictures : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    plat::setPort(13);
    S().WINDOWNUM = 13;
    shell::services().ZFATALERROR = [](const char* label, int location, int parameter) {
      label_ = label;
      location_ = location;
      parameter_ = parameter;
      shell::endProgram(1);
    };
  }
  static inline std::string label_;
  static inline int location_ = 0, parameter_ = 0;
};

// Without a saved map PUTGRIDMAP is fatal with "PUTGRIDMAP", location 1 and parameter 0.
// GETGRIDMAP then copies window 13's map area while window 1 covers it, PUTGRIDMAP paints it back
// and keeps the picture, and a rectangle wholly outside the window yields no picture.
TEST_F(Pictures, GridMapIsTakenAlsoFromACoveredWindowAndWithoutOneItIsFatal) {
  EXPECT_THROW(shell::PUTGRIDMAP(), shell::Quit);
  EXPECT_EQ(label_, "PUTGRIDMAP");
  EXPECT_EQ(location_, 1);
  EXPECT_EQ(parameter_, 0);
  S().zgridmaprect = {10, 10, 60, 60};
  plat::foreColor(plat::Color::Black);
  plat::paintRect({20, 20, 30, 30});
  plat::openWindow(1, "cover", {0, 0, 641, 441});
  plat::setPort(13);
  shell::GETGRIDMAP();
  ASSERT_TRUE(S().ZGRIDPICTURE.valid());
  plat::eraseRect({0, 0, 100, 100});
  shell::PUTGRIDMAP();
  EXPECT_NE(plat::pixelAt(13, 25, 25), kWhite);
  EXPECT_TRUE(S().ZGRIDPICTURE.valid());  // kept
  S().zgridmaprect = {700, 10, 760, 60};     // wholly outside the window
  shell::GETGRIDMAP();
  EXPECT_FALSE(S().ZGRIDPICTURE.valid());
}

// The dialog answered with Return returns 0; after answerCaution(true) it returns -1.
TEST_F(ShellTest, CautionAskConfirmAnsweredWithReturnIsCancel) {
  EXPECT_EQ(shell::CautionAskConfirm("Are you sure you want to restart this game?",
                                     "You cannot un-do a restart.", "Restart Game"),
            0);
  plat::test::answerCaution(true);
  EXPECT_EQ(shell::CautionAskConfirm("Are you sure?", "", "Forfeit Game"), -1);
}

}  // namespace
