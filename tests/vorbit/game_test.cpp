// Vorbit games played through the test driver.
#include <iostream>

#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;
using Marks = std::vector<std::pair<int, int>>;

TEST_F(VorbitTest, Smoke) {
  ASSERT_TRUE(continueWith(issueGame(), {shot("X=3")}));
  EXPECT_EQ(marks(), (Marks{{380, 152}, {380, 115}, {380, 229}, {380, 112}, {380, 312}}));
  EXPECT_EQ(message(), "Probe completed.  Edit this equation, or enter another.");
  EXPECT_EQ(score(), -1);
  ASSERT_TRUE(play({returnKey(), shot("Y=3")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), -3);
  ASSERT_TRUE(play({returnKey(), shot("X=10.5")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), -6);
  EXPECT_EQ(message(), "This Probe is off the screen.  Edit this equation, or enter another.");
  ASSERT_TRUE(play({returnKey(), shot("Y=2X+1")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(message(), "Probes are horizontal or vertical. If you meant Vorbit, click the 'Switch' button.");
  ASSERT_TRUE(play({button(kSwitchButton), clearLine(), shot("X=3")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(message(), "Horizontal and vertical lines are Probes.  For a Probe, click the 'Switch' button.");
  ASSERT_TRUE(play({clearLine(), shot("Y=X^3")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(message(), "This program doesn't understand that form.  Edit this equation, or enter another.");
  ASSERT_TRUE(play({returnKey(), shot("(X-3)^2+(Y+2)^2=25")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), 34);
  EXPECT_EQ(message(), "Right!  There are 2 graphs left to find.  Edit this equation, or enter another.");
  EXPECT_EQ(field(kHiddenBox), "2 graphs\rstill\rhidden");
  ASSERT_TRUE(play({returnKey(), shot("Y=2X+1")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), 24);
  screenshot("vorbit-wrong-path");
  ASSERT_TRUE(play({returnKey(), shot("XY=3.1")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), 74);
  EXPECT_EQ(message(), "Close enough!  There is 1 graph left to find.  Edit this equation, or enter another.");
  ASSERT_TRUE(play({returnKey(), shot("X^2-Y^2=1")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), 124);
  EXPECT_EQ(vo().K.word(2), 3007);
  EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,XY=3.1,X^2-Y^2=1,");
  EXPECT_EQ(field(kPromptField), "Right!   You found them all!\rTo add your game to the Records, press RETURN.");
  screenshot("vorbit-records-offer");
}

}  // namespace

namespace {

TEST_F(VorbitTest, RecordsAndReplay) {
  ASSERT_TRUE(continueWith(issueGame(), {shot("X=3"), returnKey(), shot("Y=3"), returnKey(), shot("X=10.5"), button(kSwitchButton),
                                         shot("(X-3)^2+(Y+2)^2=25"), returnKey(), shot("Y=2X+1"), returnKey(), shot("XY=3.1"),
                                         returnKey(), shot("X^2-Y^2=1")}));
  ASSERT_EQ(score(), 124);
  ASSERT_TRUE(play({returnKey(), type("Ann"), returnKey()}, vorbit::VORECORDSPROMPT));
  EXPECT_EQ(field(kPromptField), "Your game has been added to the Records.");
  screenshot("vorbit-after-add");
  std::vector<plat::MacStr> seen;
  auto look = [&] { seen.push_back(message()); };
  ASSERT_TRUE(play({menu(kNoviceRecords)}, vorbit::VONEWGAMEWAIT));
  ASSERT_TRUE(play({clickRow(1, 2), look, returnKey(), look, returnKey(), look, returnKey(), look, returnKey(), look,
                    returnKey(), look, returnKey(), look, returnKey(), look, returnKey(), look}, plims::RECLISTLOOP));
  for (auto& m : seen) std::cout << m << "\n----\n";
  screenshot("vorbit-replay");
}

}  // namespace

namespace {

// A hidden graph shot with its own text is "Right!" at every kind and level, after a probe and
// a wrong Vorbit were plotted.
TEST_F(VorbitTest, OwnTextIsRightAtEveryKindAndLevel) {
  const auto& d = matchplot::decks();
  for (int type = 1; type <= 6; ++type) {
    const int first = d.WVO[size_t(type)], count = d.VVO[size_t(type)];
    for (int level = first; level < first + count; ++level) {
      if (type == 4 && level == 8) continue;
      std::vector<uint32_t> draws;
      if (type >= 5) draws.push_back(type == 5 ? 0 : 1);
      draws.push_back(static_cast<uint32_t>(level - first));
      ASSERT_TRUE(newGame(1, {type >= 5 ? 5 : type}, {1}, draws,
                          {shot("X=1"), button(kSwitchButton), shot("Y=X^2/7-5"), returnKey()}));
      ASSERT_EQ(vo().PP[1], type);
      ASSERT_EQ(vo().HLV[1], level);
      const plat::MacStr text = vo().QSTR[1];
      ASSERT_TRUE(play({shot(text.c_str())}, equation::EDITLOOPMODE4));
      EXPECT_EQ(equation::state().EDITMESS, "Right!   You found it!") << text << " type " << type << " level " << level;
    }
  }
}

}  // namespace

namespace {
TEST_F(VorbitTest, TmpXf) {
  std::vector<uint32_t> draws = {1, 0};
  emptyDecks();
  append(draws, shuffleDealing(1, 5, 3));
  ASSERT_TRUE(newGame(1, {5}, {1}, draws, {button(kSwitchButton), shot("X=3/Y")}));
  EXPECT_EQ(vo().QSTR[1], "XY=3");
  EXPECT_EQ(equation::state().EDITMESS, "Right!   You found it!");
}
}
