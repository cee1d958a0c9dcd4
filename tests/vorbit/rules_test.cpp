// The Vorbit rules pages.
#include "shell/pages.h"
#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;

int inkRows(int win) {
  int rows = 0;
  for (int y = 0; y < 440; ++y) {
    bool ink = false;
    for (int x = 0; x < 640 && !ink; x += 2) ink = (plat::pixelAt(win, x, y) & 0xFFFFFF) != 0xFFFFFF;
    rows += ink;
  }
  return rows;
}

// Page 2 draws the marks inside its sentences as the board draws them: two X glyphs and two O
// glyphs of the board's colours and sizes.
TEST_F(VorbitTest, RulesPagesWithTheMarkGlyphs) {
  // One X and one O mark on an empty part of the board: a probe touching two small circles at
  // (3.5, 6.5) and (-3.5, 6.5).
  ASSERT_TRUE(resumeWith({"(X-3.5)^2+(Y-6)^2=0.5^2", "(X+3.5)^2+(Y-6)^2=0.5^2"}, {3, 3}, {1, 2}, {shot("Y=6.5")}));
  ASSERT_EQ(marks(), (Marks{{250, 42}, {390, 42}}));
  const int boardX = count(plat::Color::Green, {378, 30, 403, 55});
  const int boardO = count(plat::Color::Blue, {238, 30, 263, 55});
  ASSERT_GT(boardX, 10);
  ASSERT_GT(boardO, 10);

  ASSERT_TRUE(play({menu(kRules)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shell::state().ZLASTPAGE, 3);
  EXPECT_GT(inkRows(win()), 100);
  EXPECT_EQ(count(plat::Color::Green, {0, 0, 640, 440}), 0);
  ASSERT_TRUE(play({returnKey()}, shell::PAGELOOP));
  EXPECT_EQ(shell::state().ZPAGE, 2);
  EXPECT_EQ(count(plat::Color::Green, {0, 0, 640, 440}), 2 * boardX);
  EXPECT_EQ(count(plat::Color::Blue, {0, 0, 640, 440}), 2 * boardO);
  screenshot("vorbit-rules-page2");
  ASSERT_TRUE(play({returnKey()}, shell::PAGELOOP));
  EXPECT_EQ(shell::state().ZPAGE, 3);
  EXPECT_FALSE(exists(1)) << "the last page";
  EXPECT_GT(inkRows(win()), 100);
  screenshot("vorbit-rules-page3");
}

}  // namespace
