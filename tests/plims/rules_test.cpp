// The rules pages: five Novice pages, the first with a live sample board, one Expert page.
#include "shell/draw.h"
#include "shell/pages.h"
#include "tests/plims/fixture.h"

namespace {

using namespace plimstest;
using plims::state;

// Lists the (X, Y) of the first NG items of the game record, so two boards can be compared by
// value.
std::vector<std::pair<int, int>> plimPoints() {
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < plims::NG; ++i) v.emplace_back(state().J.X(i), state().J.Y(i));
  return v;
}

TEST_F(PlimshotTest, NoviceRulesHaveFivePagesTheFirstWithASampleBoard) {
  ASSERT_TRUE(play({program(), menu(kNoviceRules)}));
  const shell::State& z = shell::state();
  EXPECT_EQ(z.ZTRACE, -1);
  EXPECT_EQ(z.ZPAGE, 1);
  EXPECT_EQ(z.ZLASTPAGE, 5);
  EXPECT_EQ(z.ZPART, -1);
  int plimsOn = 0, absorbers = 0;
  // Scans every board cell, columns 0–20 and rows 0–16 inclusive; the sample board must hold 13
  // plims and no absorbers.
  for (int c = 0; c <= 20; ++c)
    for (int r = 0; r <= 16; ++r) {
      plimsOn += state().board.at(c, r) == plims::kPlim;
      absorbers += state().board.at(c, r) == plims::kAbsorber;
    }
  EXPECT_EQ(plimsOn, 13);
  EXPECT_EQ(absorbers, 0);
  // The page frame's lines are broken behind the title: no row of the title's box is inked
  // from end to end as a line through it would be.
  {
    const plat::Picture page = plat::test::grab(win());
    shell::useFont(z.ZHEADERSIZE, z.ZHEADERFACE);
    const int w = plat::stringWidth("Novice Game Rules");
    const int left = z.ZCENTERX - plat::stringWidth("Novice Game Rules  ") / 2;
    const plat::FontInfo f = plat::fontInfo();
    // The title's baseline is taken from the header font's height centred on ZYOFF, raised 3
    // pixels except when ZSCREEN is 1.
    const int baseline = z.ZYOFF + (f.ascent + f.descent + f.leading) / 2 - (z.ZSCREEN == 1 ? 0 : 3);
    int crossed = 0;
    // The paper colour is sampled 3 pixels inside the frame's top-left corner, where no frame line
    // or text lies.
    const uint32_t paper = page.pixels[size_t(z.ZBY1 + z.ZPA + 3) * size_t(page.width) + size_t(z.ZBX1 + z.ZPA + 3)];
    // Each of these rows must carry a frame line at column ZBX1 + ZPA + 2. Only rows inside the
    // title's vertical span are then checked for a run of ink longer than a third of the title's
    // width.
    for (const int row : {int(z.ZBY1), z.ZBY1 + 1, z.ZBY1 + z.ZPA}) {
      ASSERT_NE(page.pixels[size_t(row) * size_t(page.width) + size_t(z.ZBX1 + z.ZPA + 2)], paper) << "no frame line on row " << row;
      if (row < baseline - f.ascent || row > baseline + f.descent) continue;
      ++crossed;
      int run = 0, longest = 0;
      for (int x = left; x < left + w; ++x) {
        run = page.pixels[size_t(row) * size_t(page.width) + size_t(x)] != paper ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      EXPECT_LT(longest, w / 3) << "a frame line runs through the title on row " << row;
    }
    EXPECT_GT(crossed, 0) << "the title no longer sits on the frame: the check checks nothing";
  }
  screenshot("plimshot-rules-page1");
  const auto first = plimPoints();

  for (int page = 2; page <= 5; ++page) {
    ASSERT_TRUE(play({key(13)}, shell::PAGELOOP));
    EXPECT_EQ(z.ZPAGE, page);
    if (page < 5) screenshot("plimshot-rules-page" + std::to_string(page));
  }
  EXPECT_FALSE(plat::test::control(win(), 1).exists);  // no next page
  screenshot("plimshot-rules-page5");

  // Back to page 1: a fresh random board.
  shell::state().ZPAGE = 2;
  ASSERT_TRUE(play({button(2)}, shell::PAGELOOP));
  EXPECT_EQ(z.ZPAGE, 1);
  EXPECT_NE(plimPoints(), first);
}

TEST_F(PlimshotTest, ExpertRulesHaveOnePage) {
  ASSERT_TRUE(play({program(), menu(kExpertRules)}));
  EXPECT_EQ(shell::state().ZTRACE, -1);
  EXPECT_EQ(shell::state().ZLASTPAGE, 1);
  EXPECT_FALSE(plat::test::control(win(), 1).exists);
  screenshot("plimshot-rules-expert");
}

}  // namespace
