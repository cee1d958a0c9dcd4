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

Action update() {
  return [] {
    plat::Event e;
    e.kind = plat::EventKind::Update;
    e.window = shell::state().WINDOWNUM;
    plat::test::postEvent(e);
  };
}

// What the desktop does to a window it asks to be redrawn: its content erased.
Action erased() {
  return [] {
    plat::setPort(shell::state().WINDOWNUM);
    plat::eraseRect({0, 0, 641, 441});
  };
}

// An update redraws the whole window from the program's state: grid, graphs, the list with its
// highlighted entries, the equation line and the message.
TEST_F(CurvelabTest, AnUpdateRedrawsTheWindowFromItsState) {
  startGrid();
  graphAll({"Y=X", "Y=-X"});
  ASSERT_TRUE(play({clearLine(), type("Y=3"),
                    [] { plat::test::click(win(), {shell::logToPixX(20), shell::logToPixY(C().GSAVELOCMOUSE + 7)}); }}));
  ASSERT_EQ(C().GRAPHSELECTED[1], 1);
  // All but the line's inside, where the caret blinks.
  const plat::Rect above{0, 0, 641, E().ZEQFRAMEY1 + 1}, below{0, E().ZEQFRAMEY2, 641, 441};
  const plat::Picture top = plat::copyArea(win(), above), bottom = plat::copyArea(win(), below);
  ASSERT_FALSE(blank(10, 26));  // the highlight
  ASSERT_TRUE(play({erased(), update()}));
  EXPECT_EQ(plat::copyArea(win(), above).pixels, top.pixels);
  EXPECT_EQ(plat::copyArea(win(), below).pixels, bottom.pixels);
  EXPECT_EQ(E().QS, "Y=3");
  // A message on its row comes back too.
  ASSERT_TRUE(play({key(13)}));
  ASSERT_EQ(E().POSTQMESS, 1);
  const plat::Picture withMessage = plat::copyArea(win(), below);
  ASSERT_TRUE(play({erased(), update()}));
  EXPECT_EQ(plat::copyArea(win(), below).pixels, withMessage.pixels);
  EXPECT_EQ(E().QMSTATE, 1);
}

// With the Set Bounds panel open an update redraws the grid, the graphs and the panel's frame;
// the boxes keep what was typed in them.
TEST_F(CurvelabTest, AnUpdateUnderThePanelKeepsWhatWasTyped) {
  startGrid();
  graphAll({"Y=X"});
  std::vector<Action> a{button(kSetBounds), type("5"), erased(), update(),
                        [] {
                          EXPECT_EQ(plat::controlTitle(win(), 31), "-105");
                          EXPECT_NE(pixel(360, 132), 0xFFFFFFu);             // the red line at (2, 2)
                          EXPECT_FALSE(blank(C().ZSETBX1, C().ZSETBY1 + 5));  // the panel's frame
                          EXPECT_TRUE(blank(C().ZSETBX1 + 3, C().ZSETBY1 + 3));
                          EXPECT_FALSE(blank(320, 100));                      // the Y axis
                        },
                        button(kCancel)};
  ASSERT_TRUE(play(a));
  EXPECT_EQ(C().JLXF, -10);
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
