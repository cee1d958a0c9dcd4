// The Vorbit menu and set-up pages: practice, the two type pages, the Expert page, and the
// games they start.
#include <set>
#include <utility>

#include "shell/draw.h"
#include "shell/pages.h"
#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;

// Helpers that read the set-up page controls of the window returned by `win()`; rows are counted
// from 1, and the type constants such as `kLine` and `kCircle` are used as row numbers.
class Setup : public VorbitTest {
 protected:
  // A choice control's value is 1 when its row is chosen and 0 otherwise, as the type-page checks
  // expect.
  static int value(int id) { return plat::test::control(win(), id).value; }
  // Row 1 maps to `kFirstChoice`; for example, row 3 maps to `kFirstChoice + 2`.
  static int choiceId(int row) { return int{kFirstChoice} + row - 1; }
  static bool enabled(int id) { return plat::test::control(win(), id).enabled; }
  // The glyph strip left of choice row `row`.
  static plat::Rect glyphStrip(int row) {
    const shell::State& z = shell::state();
    const int top = z.ZSELECTY + (row - 1) * z.ZSELECTCR;
    return {z.ZSELECTX - shell::scaled(16), top, z.ZSELECTX, top + z.ZSELECTCR};
  }
  static std::vector<plat::MacStr> choiceTitles(int n) {
    std::vector<plat::MacStr> t;
    for (int row = 1; row <= n; ++row) t.push_back(title(kFirstChoice + row - 1));
    return t;
  }
};

// With one graph chosen, exactly one type page (trace 21) comes between the practice page (20) and
// the game (trace 1).
TEST_F(Setup, PracticeOfOneGraphAsksOnlyForTheXType) {
  ASSERT_TRUE(play({vorbit(), menu(kPractice)}));
  EXPECT_EQ(shell::state().ZTRACE, 20);
  EXPECT_EQ(choiceTitles(2), (std::vector<plat::MacStr>{"Practice finding one graph", "Practice finding two graphs"}));
  EXPECT_FALSE(enabled(kOK));
  EXPECT_FALSE(exists(kCancelButton));
  screenshot("vorbit-practice-page");

  std::vector<std::pair<int, bool>> seen;
  // `look` runs once, at its place in the script, and records the trace and whether Cancel is
  // present right after the practice page's Return.
  auto look = [&seen] { seen.emplace_back(shell::state().ZTRACE, exists(kCancelButton)); };
  ASSERT_TRUE(play({choose(1), returnKey(), look, choose(kEllipse), returnKey()}, vorbit::VOPRACTICESETUP));
  ASSERT_EQ(seen, (std::vector<std::pair<int, bool>>{{21, true}}));
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(shell::state().GTOTAL, 1);
  EXPECT_EQ(vo().PP[1], kEllipse);
  EXPECT_EQ(vo().ZOXMESS1, "Ellipse");
  EXPECT_EQ(vo().ZOXMESS2, "");
  // The legend's first row carries a green X glyph at about (20, 120). The blue O glyph of a
  // second row would sit 25 pixels lower.
  EXPECT_GT(count(plat::Color::Green, {20, 120, 40, 140}), 10);
  EXPECT_EQ(count(plat::Color::Blue, {20, 145, 40, 165}), 0) << "one line of legend";
  EXPECT_FALSE(exists(kScoreField)) << "no score in practice";
  EXPECT_EQ(field(kHiddenBox), "1 graph\rhidden");
}

TEST_F(Setup, TypePagesOfANoviceGame) {
  ASSERT_TRUE(play({vorbit(), menu(kNoviceGame)}));
  EXPECT_EQ(shell::state().ZTRACE, 21);
  EXPECT_EQ(choiceTitles(5), (std::vector<plat::MacStr>{"Line", "Parabola", "Circle", "Ellipse", "Hyperbola (two kinds)"}));
  EXPECT_FALSE(exists(kCancelButton)) << "the Novice game's first page has no Cancel";
  // "There will be 3 graphs to find." centred on row 25.
  shell::writeFont();
  const int width = plat::stringWidth("There will be 3 graphs to find.");
  const int row = shell::logToPixY(25) + shell::state().ZYCORRECTION;
  int left = 9999, right = -1;
  // Rows `row - 8` to `row` of the whole width are scanned for non-white pixels. The leftmost and
  // rightmost ink give the text's extent, assuming nothing else is drawn on those rows.
  for (int y = row - 8; y <= row; ++y)
    for (int x = 0; x < 640; ++x)
      if (pixel(x, y) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_NEAR(right - left, width, 6);  // the ink within the advance width
  EXPECT_NEAR((left + right) / 2, shell::state().ZCENTERX, 3);
  EXPECT_FALSE(enabled(kOK));

  // Choosing a row marks it with the page's glyph; another choice moves the glyph.
  ASSERT_TRUE(play({choose(kLine), choose(kCircle)}, vorbit::VOCHOOSETYPES));
  EXPECT_EQ(value(choiceId(kCircle)), 1);
  EXPECT_EQ(value(choiceId(kLine)), 0);
  EXPECT_GT(count(plat::Color::Green, glyphStrip(kCircle)), 5);
  EXPECT_EQ(count(plat::Color::Green, glyphStrip(kLine)), 0);
  EXPECT_TRUE(enabled(kOK));

  // Page 2: the first page's row cannot be chosen and keeps its X.
  ASSERT_TRUE(play({choose(kCircle), returnKey(), choose(kCircle)}, vorbit::VOCHOOSETYPES));
  EXPECT_EQ(shell::state().ZTRACE, 22);
  EXPECT_EQ(shell::state().ZSELECTN, -1);
  EXPECT_EQ(value(choiceId(kCircle)), 0);
  EXPECT_FALSE(enabled(kOK));
  EXPECT_GT(count(plat::Color::Green, glyphStrip(kCircle)), 5);
  EXPECT_TRUE(exists(kCancelButton));
  // The cover and uncover forces an update redraw; both pages' glyphs must come back, green on the
  // circle row and blue on the hyperbola row.
  ASSERT_TRUE(play({choose(kCircle), returnKey(), choose(kHyperbola), coverAndUncover()}, vorbit::VOCHOOSETYPES));
  EXPECT_GT(count(plat::Color::Green, glyphStrip(kCircle)), 5) << "redrawn after an update";
  EXPECT_GT(count(plat::Color::Blue, glyphStrip(kHyperbola)), 5);
  screenshot("vorbit-type-page-2");

  // Cancel on page 2 starts the type pages again.
  ASSERT_TRUE(play({choose(kCircle), returnKey(), button(kCancelButton)}, vorbit::VOCHOOSETYPES));
  // Cancel returns to type page 1 with no row selected.
  EXPECT_EQ(shell::state().ZTRACE, 21);
  EXPECT_EQ(shell::state().ZSELECTN, -1);
}

// In practice with two graphs, Cancel on the second type page goes back to the practice page (20)
// rather than to type page 1.
TEST_F(Setup, PracticeOfTwoGraphsCancelsBackToThePracticePage) {
  ASSERT_TRUE(play({vorbit(), menu(kPractice), choose(2), returnKey(), choose(kLine), returnKey(), button(kCancelButton)}));
  EXPECT_EQ(shell::state().ZTRACE, 20);
  ASSERT_TRUE(play({choose(2), returnKey(), choose(kLine), returnKey(), choose(kParabola), returnKey()},
                   vorbit::VOPRACTICESETUP));
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(shell::state().GTOTAL, 2);
  EXPECT_EQ(vo().ZOXMESS1, "Line");
  EXPECT_EQ(vo().ZOXMESS2, "Parabola");
  EXPECT_FALSE(exists(kScoreField));
  // Types and kinds are kept for the game's graphs only.
  EXPECT_EQ(vo().K.type(3), 0);
  EXPECT_EQ(vo().K.kind(3), 0);
}

TEST_F(Setup, ExpertPageChoosesTheCountAndTheProgramTheTypes) {
  ASSERT_TRUE(play({vorbit(), menu(kExpertGame)}));
  EXPECT_EQ(shell::state().ZTRACE, 23);
  EXPECT_EQ(choiceTitles(4), (std::vector<plat::MacStr>{"Three hidden graphs", "Four hidden graphs",
                                                        "Five hidden graphs", "Six hidden graphs"}));
  EXPECT_FALSE(exists(kCancelButton));
  screenshot("vorbit-expert-page");
  // Row 2 gives four graphs, so row r asks for r + 1 graphs.
  ASSERT_TRUE(play({choose(2), returnKey()}, vorbit::VOEXPERTSETUP));
  EXPECT_EQ(shell::state().GTOTAL, 4);
  EXPECT_EQ(field(kHiddenBox), "4 graphs\rhidden");
  EXPECT_EQ(vo().ZOXMESS1, "");
  EXPECT_EQ(count(plat::Color::Green, {0, 100, 110, 180}), 0) << "no legend";
  EXPECT_EQ(field(kScoreField), "0");
  // 34 is the record directory that the Expert records item also selects.
  EXPECT_EQ(records::state().ZDIRREC, 34);
}

// Over many games: the Expert game's two types differ; no two graphs of a game share type and
// level; the hyperbola type gives both forms; later graphs take the type of their mark kind.
TEST_F(Setup, GamesOverManySeeds) {
  std::set<int> hyperbolaForms;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    scriptRandom({}, seed);
    // Even seeds play an Expert game of six graphs (row 4); odd seeds play a Novice game of
    // ellipse and hyperbola plus one graph the program adds.
    const bool expert = seed % 2 == 0;
    std::vector<Action> a = {vorbit()};
    if (expert) {
      a.insert(a.end(), {menu(kExpertGame), choose(4), returnKey()});
    } else {
      a.insert(a.end(), {menu(kNoviceGame), choose(kEllipse), returnKey(), choose(kHyperbola), returnKey()});
    }
    ASSERT_TRUE(play(a));
    const vorbit::State& s = vo();
    const int total = shell::state().GTOTAL;
    ASSERT_EQ(total, expert ? 6 : 3);
    EXPECT_EQ(s.KIND[1], 1);
    EXPECT_EQ(s.KIND[2], 2);
    // Types 5 and 6 are the two hyperbola forms, so `base` folds 6 into 5 before types are
    // compared.
    auto base = [](int type) { return type == 6 ? 5 : type; };
    EXPECT_NE(base(s.PP[1]), base(s.PP[2])) << "seed " << seed;
    std::set<std::pair<int, int>> seen;
    for (int n = 1; n <= total; ++n) {
      // Each graph's base type must equal that of graph 1 or graph 2, whichever its `KIND` names.
      EXPECT_EQ(base(s.PP[size_t(n)]), base(s.PP[size_t(s.KIND[size_t(n)])])) << "seed " << seed;
      // A repeated (type, `HLV`) pair makes `insert` return false, which fails the check.
      EXPECT_TRUE(seen.insert({s.PP[size_t(n)], s.HLV[size_t(n)]}).second) << "seed " << seed << " graph " << n;
      // The packed record must mirror the live type, kind and equation of each graph.
      EXPECT_EQ(s.K.type(n), s.PP[size_t(n)]);
      EXPECT_EQ(s.K.kind(n), s.KIND[size_t(n)]);
      EXPECT_EQ(s.K.equation(n), s.QSTR[size_t(n)]);
      if (base(s.PP[size_t(n)]) == 5) hyperbolaForms.insert(s.PP[size_t(n)]);
    }
    // The next game goes into a new window; twelve at the most.
    ASSERT_TRUE(play({[] { plat::test::closeBox(win()); }}, equation::EDITLOOPMODE4));
  }
  // Across all 40 seeds, both hyperbola forms must have appeared at least once.
  EXPECT_EQ(hyperbolaForms, (std::set<int>{5, 6}));
}

TEST_F(Setup, RecordsItemsListTheirSection) {
  // The records items set trace -3 and select a directory: 34 for Expert, 23 for Novice. The
  // second choice is made from the records menu loop.
  ASSERT_TRUE(play({vorbit(), menu(kExpertRecords)}));
  EXPECT_EQ(shell::state().ZTRACE, -3);
  EXPECT_EQ(records::state().ZDIRREC, 34);
  EXPECT_EQ(plims::state().NS, "Expert");
  ASSERT_TRUE(play({menu(kNoviceRecords)}, plims::PMMENUWAIT));
  EXPECT_EQ(records::state().ZDIRREC, 23);
  EXPECT_EQ(plims::state().NS, "Novice");
}

// A window left on a set-up page starts that page afresh when it returns.
TEST_F(Setup, ASetUpPageLeftStartsAfresh) {
  ASSERT_TRUE(play({vorbit(), menu(kNoviceGame), choose(kLine), returnKey(), choose(kCircle)}));
  ASSERT_EQ(shell::state().ZTRACE, 22);
  // The rules item is chosen from the type-page loop, leaving the window on page 2.
  ASSERT_TRUE(play({menu(kRules)}, vorbit::VOCHOOSETYPES));
  ASSERT_TRUE(play({windowItem(1)}, shell::PAGELOOP));
  EXPECT_EQ(shell::state().ZTRACE, 21);
  EXPECT_EQ(shell::state().ZSELECTN, -1);
  EXPECT_FALSE(enabled(kOK));
}

}  // namespace
