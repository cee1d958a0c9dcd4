// The Curvelab menu, window titles, help items, the buttons and the program's messages.
#include "tests/curvelab/fixture.h"

namespace {

using namespace curvetest;

TEST_F(CurvelabTest, MenuHasTwelveItemsWithTheListShownAtStart) {
  ASSERT_TRUE(play({program()}));
  const char* const texts[] = {
      "How to Write Equations", "-", "See Instructions", "-",
      "Start Graphing on a Rectangular Grid:  -10 \xB2 X \xB2 10,  -8 \xB2 Y \xB2 8", "-",
      "Start Graphing on a Rectangular Grid:  -2\xB9 \xB2 X \xB2 2\xB9,  -5 \xB2 Y \xB2 5", "-",
      "Start Graphing on a Square Grid:  -8 \xB2 X \xB2 8,  -8 \xB2 Y \xB2 8", "-",
      "Show Equations Beside Grid", "Hide Equations Beside Grid"};
  ASSERT_EQ(plat::countMenuItems(4), 12);
  EXPECT_EQ(plat::menuItemText(4, 0), "Curvelab");
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(plat::menuItemText(4, i), texts[i - 1]) << i;
    EXPECT_EQ(plat::test::menuItem(4, i).enabled, texts[i - 1][0] != '-' || texts[i - 1][1] != 0) << i;
  }
  EXPECT_TRUE(plat::test::menuItem(4, kShowList).checked);
  EXPECT_FALSE(plat::test::menuItem(4, kHideList).checked);
}

TEST_F(CurvelabTest, GridWindowsAreNumberedInTheOrderTheyOpenWhateverTheirGrid) {
  ASSERT_TRUE(play({program(), menu(kTrigGrid)}));
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Grid 1");
  ASSERT_TRUE(play({menu(kInstructions)}));
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Instructions");
  ASSERT_TRUE(play({menu(kRectGrid)}));
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Grid 2");
  EXPECT_TRUE(plat::test::menuItem(4, kRectGrid).checked);
  EXPECT_FALSE(plat::test::menuItem(4, kTrigGrid).checked);
}

// The help items show their pages and no coordinate readout, wherever the mouse goes.
TEST_F(CurvelabTest, HelpItemsShowTheirPagesWithoutTheMouseReadout) {
  startGrid();  // the readout's rectangle is the grid's
  for (int item : {kHowTo, kInstructions}) {
    ASSERT_TRUE(play({menu(item)}));
    EXPECT_EQ(Z().ZTRACE, -1) << item;
    EXPECT_EQ(plat::windowTitle(win()),
              item == kHowTo ? "Curvelab:  How to Write Equations" : "Curvelab:  Instructions");
    const plat::Picture before = plat::copyArea(win(), {320, 400, 640, 441});
    plat::test::setMouse(win(), {330, 162}, false);
    std::vector<Action> wait = idleFor(4);
    wait.insert(wait.begin(), [] { plat::test::setMouse(win(), {340, 170}, false); });
    ASSERT_TRUE(play(wait));
    EXPECT_EQ(plat::copyArea(win(), {320, 400, 640, 441}).pixels, before.pixels) << item;
  }
}

// Curvelab's four instruction pages step forward and back with their two buttons.
TEST_F(CurvelabTest, InstructionsStepThroughTheirFourPages) {
  ASSERT_TRUE(play({program(), menu(kInstructions)}));
  const auto page = [] { return Z().ZPAGE; };
  const auto has = [](int id) { return plat::controlExists(win(), id); };
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(Z().ZLASTPAGE, 4);
  plat::test::screenshot(win(), "plimkit-curvelab-instructions-1");
  EXPECT_EQ(field(1), "Next\rScreen");
  EXPECT_FALSE(has(2));
  EXPECT_EQ(Z().ZBUTTONRETURN, 1);
  ASSERT_TRUE(play({button(1)}));
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(field(2), "Previous\rScreen");
  EXPECT_EQ(Z().ZBUTTONESC, 2);
  plat::test::screenshot(win(), "plimkit-curvelab-instructions-2");
  ASSERT_TRUE(play({key(13)}));
  EXPECT_EQ(page(), 3);
  plat::test::screenshot(win(), "plimkit-curvelab-instructions-3");
  ASSERT_TRUE(play({key(13)}));
  EXPECT_EQ(page(), 4);
  EXPECT_FALSE(has(1));
  plat::test::screenshot(win(), "plimkit-curvelab-instructions-4");
  ASSERT_TRUE(play({key(13)}));  // Return does nothing on the last page
  EXPECT_EQ(page(), 4);
  ASSERT_TRUE(play({button(2)}));
  EXPECT_EQ(page(), 3);
  ASSERT_TRUE(play({key(27)}));  // Esc is not the Previous button
  EXPECT_EQ(page(), 3);
}

}  // namespace
