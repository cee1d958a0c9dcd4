// Plimshot games played through the test driver on boards of the tests' own.
#include <algorithm>

#include "graph/state.h"
#include "plims/sprites.h"
#include "tests/plims/fixture.h"

namespace {

using namespace plimstest;
using plims::state;

TEST_F(PlimshotTest, NewNoviceGameShowsBoardButtonsAndScore) {
  startGame();
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(shell::state().ZPART, 0);
  EXPECT_EQ(state().GL, 13);
  EXPECT_EQ(scoreShown(), "0");
  EXPECT_FALSE(state().J.isExpert());
  for (int id : {1, 3, 4, 5}) EXPECT_TRUE(plat::test::control(win(), id).exists) << id;
  for (int id : {3, 4, 5}) EXPECT_FALSE(plat::test::control(win(), id).enabled) << id;
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");
  screenshot("plimshot-novice-board");
}

TEST_F(PlimshotTest, NewExpertGameHasFiveAbsorbers) {
  startGame(kExpertGame);
  EXPECT_EQ(shell::state().ZPART, 1);
  EXPECT_TRUE(state().J.isExpert());
  int absorbers = 0;
  for (int c = 0; c <= 20; ++c)
    for (int r = 0; r <= 16; ++r) absorbers += state().board.at(c, r) == plims::kAbsorber;
  EXPECT_EQ(absorbers, 5);
  screenshot("plimshot-expert-board");
}

}  // namespace
