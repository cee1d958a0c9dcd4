// The rules pages: five Novice pages, the first with a live sample board, one Expert page.
#include "shell/pages.h"
#include "tests/plims/fixture.h"

namespace {

using namespace plimstest;
using plims::state;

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
  for (int c = 0; c <= 20; ++c)
    for (int r = 0; r <= 16; ++r) {
      plimsOn += state().board.at(c, r) == plims::kPlim;
      absorbers += state().board.at(c, r) == plims::kAbsorber;
    }
  EXPECT_EQ(plimsOn, 13);
  EXPECT_EQ(absorbers, 0);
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
