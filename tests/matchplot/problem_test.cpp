// Matchplot problems played through the test driver on the medium screen class (grid pixels x
// 120-520, y 12-332): targets, the judge's verdicts, levels, buttons and kept graphs.
#include <cmath>
#include <set>

#include "graph/state.h"
#include "graph/transform.h"
#include "matchplot/judge.h"
#include "tests/matchplot/fixture.h"

namespace {

using namespace matchtest;

constexpr const char* kHint = "  Edit this equation, or enter another.";

class Problem : public MatchplotTest {
 protected:
  // Targets of the tests, made by stacking the decks (and the random signs) before the level's
  // draw.
  bool target(const std::string& answer) {
    if (answer == "Y=3X-2") {  // lines 12: +d0, -d2
      stack(1, 0, {3});
      stack(1, 2, {2});
      return startAt(kLines, 12);
    }
    if (answer == "Y=X") return startAt(kLines, 3);
    if (answer == "Y=-(X-3)^2+2") {  // parabolas 13: -1, +d1, +d1
      stack(2, 1, {3, 2});
      return startAt(kParabolas, 13);
    }
    if (answer == "X^2-Y^2=1") return startHyperbola(3, 1);
    if (answer == "XY=3") {
      stack(6, 0, {3});
      return startHyperbola(4, 1);
    }
    if (answer == "(X-2)Y=3") {  // XY 3: +d1, 0, +d0
      stack(6, 1, {2});
      stack(6, 0, {3});
      return startHyperbola(4, 3);
    }
    if (answer == "(X+2)(Y-3)=-4") {  // XY 10: +d1, +d2, -d0, then a sign for A (-) and B (+)
      stack(6, 1, {2});
      stack(6, 2, {3});
      stack(6, 0, {4});
      scriptRandom({0, 1});
      return startHyperbola(4, 10);
    }
    ADD_FAILURE() << "no target " << answer;
    return false;
  }
  // Hyperbolas of the form of radio `form` (3 the first form, 4 the XY form) from `level`.
  bool startHyperbola(int form, int level) {
    return play({program(), menu(kHyperbolas), button(form), key(13), button(4), key(13),
                 typeString(std::to_string(level)), key(13)});
  }
  bool typeAndEnter(const std::string& text) { return play({enter(text)}, equation::EDITLOOPMODE4); }
};

// --- The judge ----------------------------------------------------------------------------------

TEST_F(Problem, JudgeAsATable) {
  enum Colour { kAny, kBlue, kRed };
  struct Case {
    const char* target;
    const char* typed;
    const char* message;
    Colour colour;
  } cases[] = {
      {"Y=3X-2", "Y=3X-2", "Right!", kBlue},
      {"Y=3X-2", "6X-2Y=4", "Right!", kBlue},
      {"Y=3X-2", "Y=3X-1.9", "Close enough.", kBlue},
      {"Y=3X-2", "Y=3X-1", "Try again.", kRed},
      {"Y=3X-2", "Y=X^2", "Try again.", kRed},
      {"Y=3X-2", "Y=3X+40", "Your graph is not on the screen.", kAny},
      {"Y=3X-2", "X^2+Y^2=-1", "There is no graph for that equation.", kAny},
      {"Y=3X-2", "Y=X^2+X", "This program doesn't understand that form.", kAny},
      {"Y=X", "Y=X+0.009", "Right!", kBlue},
      {"Y=X", "Y=X+0.01", "Close enough.", kBlue},
      {"Y=X", "Y=X+0.21", "Try again.", kRed},
      {"Y=-(X-3)^2+2", "Y=-X^2+6X-7", "This program doesn't understand that form.", kAny},
      {"X^2-Y^2=1", "Y^2-X^2=1", "Try again.", kRed},
      {"X^2-Y^2=1", "XY=1", "Try again.", kRed},
      {"XY=3", "X=3/Y", "Right!", kBlue},
      {"(X-2)Y=3", "(2X-4)Y=6", "Right!", kBlue},
      {"(X-2)Y=3", "Y=6/(2X-4)", "Right!", kBlue},
      {"(X+2)(Y-3)=-4", "X=-4/(Y-3)-2", "Right!", kBlue},
  };
  for (const Case& k : cases) {
    boot(800, 600);
    ASSERT_TRUE(target(k.target));
    ASSERT_EQ(M().AN, k.target);
    ASSERT_TRUE(typeAndEnter(k.typed));
    const bool solved = std::string(k.message) == "Right!" || std::string(k.message) == "Close enough.";
    // A first-try answer raises the level, or completes the top level (XY 10).
    const bool top = M().LV == M().LVTOP;
    const std::string tail = !solved ? kHint : top ? "  Congratulations!  You have completed the top level." : "";
    EXPECT_EQ(message(), k.message + tail) << k.typed;
    EXPECT_EQ(field(48), message()) << k.typed;
    EXPECT_EQ(Z().ZTRACE, !solved ? 4 : top ? 7 : 6) << k.typed;
    if (k.colour == kBlue) {
      EXPECT_GT(gridPixels(Z().ZCORRECT), 200) << k.typed;
      EXPECT_EQ(gridPixels(Z().ZGRAPH), 0) << k.typed;
    } else if (k.colour == kRed) {
      EXPECT_GT(gridPixels(Z().ZGRAPH), 200) << k.typed;
      EXPECT_EQ(gridPixels(Z().ZCORRECT), 0) << k.typed;
    }
    if (!solved) {
      // Return now clears the line for another equation.
      EXPECT_EQ(Z().ZBUTTONRETURN, 2) << k.typed;
      EXPECT_TRUE(plat::test::control(win(), 3).enabled) << k.typed;
    }
  }
}

// A target measure that is not a number matches nothing, at each of the six places the judge
// compares: the target's own equation is "Try again." and is drawn in the graph colour.
TEST_F(Problem, ATargetMeasureThatIsNotANumberMatchesNothing) {
  for (int place = 0; place < 6; ++place) {
    boot(800, 600);
    ASSERT_TRUE(target("Y=3X-2"));
    matchplot::State& m = M();
    float* const measures[6] = {&m.CHR[1], &m.CHS[1], &m.CHR[2], &m.CHS[2], &m.CHR[0], &m.CHS[0]};
    *measures[place] = NAN;
    ASSERT_TRUE(typeAndEnter("Y=3X-2"));
    EXPECT_EQ(message(), std::string("Try again.") + kHint) << "place " << place;
    EXPECT_GT(gridPixels(Z().ZGRAPH), 200) << "place " << place;
    EXPECT_EQ(gridPixels(Z().ZCORRECT), 0) << "place " << place;
  }
}

TEST_F(Problem, TryAgainKeepsEditingAndReturnClearsTheLine) {
  ASSERT_TRUE(target("Y=3X-2"));
  ASSERT_TRUE(typeAndEnter("Y=3X-1"));
  EXPECT_EQ(equation::state().QS, "Y=3X-1");
  EXPECT_EQ(M().MXNTRIES, 1);
  ASSERT_TRUE(play({key(13)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(equation::state().QS, "");
  EXPECT_EQ(field(48), " ");
  EXPECT_EQ(Z().ZBUTTONRETURN, 1);
  // Not at the first try: the level stays.
  ASSERT_TRUE(typeAndEnter("Y=3X-2"));
  EXPECT_EQ(message(), "Right!");
  EXPECT_EQ(Z().ZTRACE, 5);
  EXPECT_EQ(plat::test::control(win(), 1).title, "Another\rProblem");
}

// A syntax message is drawn on the message row; the next key's erase removes it from the canvas.
TEST_F(Problem, SyntaxMessageGoesWithTheNextKey) {
  ASSERT_TRUE(target("Y=3X-2"));
  const plat::Rect row = plat::controlRect(win(), 48);
  ASSERT_TRUE(typeAndEnter("Y=3X+"));
  EXPECT_NE(equation::state().QERROR, 0);
  EXPECT_GT(inkIn(row), 30);
  ASSERT_TRUE(play({key(8)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(equation::state().QERROR, 0);
  EXPECT_EQ(inkIn(row), 0);
}

// --- Levels and practice --------------------------------------------------------------------------

TEST_F(Problem, FirstTryRaisesTheLevelAndTheAnswerDoesNot) {
  ASSERT_TRUE(play({program(), menu(kLines), button(3), key(13)}));
  EXPECT_EQ(M().LV, 1);
  EXPECT_EQ(field(47), "Level 1\rof 20");
  ASSERT_TRUE(typeAndEnter(M().AN));
  EXPECT_EQ(message(), "Right!");
  EXPECT_EQ(plat::test::control(win(), 1).title, "Next\rLevel");
  EXPECT_FALSE(plat::test::control(win(), 3).exists);
  ASSERT_TRUE(play({key(13)}, matchplot::MXWAITNEXT));
  EXPECT_EQ(M().LV, 2);
  EXPECT_EQ(Z().ZTRACE, 4);
  EXPECT_EQ(field(47), "Level 2\rof 20");
  EXPECT_EQ(field(48), " ");

  // See Answer, then the answer: right, but the same level follows.
  ASSERT_TRUE(play({button(4)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(M().MXSHOWANSWER, -1);
  EXPECT_FALSE(plat::test::control(win(), 4).enabled);
  ASSERT_TRUE(typeAndEnter(M().AN));
  EXPECT_EQ(message(), "Right!");
  EXPECT_EQ(plat::test::control(win(), 1).title, "Another\rProblem");
  ASSERT_TRUE(play({key(13)}, matchplot::MXWAITNEXT));
  EXPECT_EQ(M().LV, 2);
  EXPECT_EQ(M().MXSHOWANSWER, 0);
}

TEST_F(Problem, TopLevelCompletedThenOnlyMenusAct) {
  ASSERT_TRUE(startAt(kLines, 20));
  EXPECT_EQ(M().LV, 20);
  ASSERT_TRUE(typeAndEnter(M().AN));
  EXPECT_EQ(Z().ZTRACE, 7);
  EXPECT_EQ(field(48), "Right!  Congratulations!  You have completed the top level.");
  for (int id = 1; id <= 5; ++id) EXPECT_FALSE(plat::test::control(win(), id).exists) << id;
  screenshot("matchplot-top-level");
  ASSERT_TRUE(play({key(13), typeString("Y=2"), key(13)}, matchplot::MXTOPLEVELWAIT));
  EXPECT_EQ(Z().ZTRACE, 7);
  EXPECT_EQ(M().LV, 20);
  EXPECT_EQ(field(48), "Right!  Congratulations!  You have completed the top level.");
  const int before = win();
  ASSERT_TRUE(play({menu(kCircles)}, matchplot::MXTOPLEVELWAIT));
  EXPECT_NE(win(), before);
  EXPECT_EQ(Z().ZTRACE, 2);
}

TEST_F(Problem, PracticeHasNoLevelBoxAndNoNewLevel) {
  ASSERT_TRUE(play({program(), menu(kLines), button(5), key(13)}));
  EXPECT_EQ(M().MXGROUP, 6);
  EXPECT_FALSE(plat::test::control(win(), 47).exists);
  const int level = M().LV;
  ASSERT_TRUE(typeAndEnter(M().AN));
  EXPECT_EQ(message(), "Right!");
  EXPECT_EQ(Z().ZTRACE, 5);
  EXPECT_EQ(plat::test::control(win(), 1).title, "Another\rProblem");
  ASSERT_TRUE(play({key(13)}, matchplot::MXWAITNEXT));
  EXPECT_EQ(Z().ZTRACE, 4);
  EXPECT_NE(M().LV, level);  // the next of the bag, never the same level again in this pass
}

class Practice : public Problem {
 protected:
  // Solves practice problems in turn; the kind and level of each.
  std::vector<std::pair<int, int>> solve(int count) {
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < count; ++i) {
      seen.push_back({M().PAMX, M().LV});
      EXPECT_TRUE(play({enter(M().AN), key(13)}, equation::EDITLOOPMODE4));
      EXPECT_EQ(Z().ZTRACE, 4);
    }
    return seen;
  }
};

TEST_F(Practice, EveryLevelOfAKindComesOnceBeforeAnyRepeats) {
  struct Case {
    int item, kind, first;
  } cases[] = {{kLines, 1, 5}, {kParabolas, 2, 7}};
  for (const Case& k : cases) {
    boot(800, 600);
    ASSERT_TRUE(play({program(), menu(k.item), button(5), key(13)}));
    const int levels = 20 - k.first + 1;
    for (int pass = 0; pass < 2; ++pass) {
      std::set<int> seen;
      for (auto [kind, level] : solve(levels)) {
        EXPECT_EQ(kind, k.kind);
        seen.insert(level);
      }
      EXPECT_EQ(seen.size(), size_t(levels)) << "pass " << pass;
      EXPECT_EQ(*seen.begin(), k.first);
      EXPECT_EQ(*seen.rbegin(), 20);
    }
  }
}

TEST_F(Practice, MixedCirclesAndHyperbolasDealEachKindOncePerPass) {
  ASSERT_TRUE(play({program(), menu(kMixed), button(5), button(7), key(13)}));
  EXPECT_EQ(M().HH[0], 3);
  for (int pass = 0; pass < 3; ++pass) {
    std::multiset<int> kinds;
    for (auto [kind, level] : solve(3)) kinds.insert(kind);
    EXPECT_EQ(kinds, (std::multiset<int>{3, 5, 6})) << "pass " << pass;
  }
}

// --- Choice pages ---------------------------------------------------------------------------------

TEST_F(Problem, StartingLevelFieldRefusesLevelsOutOfRange) {
  const std::vector<Action> page = {program(), menu(kLines), button(4), key(13)};
  ASSERT_TRUE(play(page));
  EXPECT_EQ(field(45), "Choose a starting level, from 1 to 20.");
  EXPECT_EQ(plat::focusedField(win()), 46);
  screenshot("matchplot-level-page");
  EXPECT_GT(inkIn({0, 0, Z().ZWX2, 110}), 100);  // the underlined title and "Select an option:"
  for (const char* typed : {"0", "21", ""}) {
    boot(800, 600);
    std::vector<Action> actions = page;
    actions.push_back(typeString(typed));
    actions.push_back(key(13));
    ASSERT_TRUE(play(actions));
    EXPECT_EQ(Z().ZTRACE, 2) << typed;
    EXPECT_EQ(field(46), " ") << typed;
    EXPECT_EQ(M().LV, 0) << typed;
  }
  boot(800, 600);
  std::vector<Action> actions = page;
  for (Action a : {typeString("21"), key(13), typeString("20"), key(13)}) actions.push_back(a);
  ASSERT_TRUE(play(actions));
  EXPECT_EQ(Z().ZTRACE, 4);
  EXPECT_EQ(M().LV, 20);
  EXPECT_EQ(field(47), "Level 20\rof 20");
}

TEST_F(Problem, CancelShowsTheLevelPageAgain) {
  ASSERT_TRUE(play({program(), menu(kCircles), button(4), key(13), typeString("3"), button(2)}));
  EXPECT_EQ(Z().ZTRACE, 2);
  EXPECT_FALSE(plat::test::control(win(), 45).exists);
  EXPECT_FALSE(plat::test::control(win(), 46).exists);
  EXPECT_FALSE(plat::test::control(win(), 2).exists);
  EXPECT_FALSE(plat::test::control(win(), 1).enabled);
  for (int id = 3; id <= 5; ++id) EXPECT_EQ(plat::test::control(win(), id).value, 0);
}

TEST_F(Problem, XyFormFromEasyProblemsStartsAtLevelOneOfTen) {
  ASSERT_TRUE(play({program(), menu(kHyperbolas)}));
  EXPECT_EQ(Z().ZTRACE, 1);
  EXPECT_FALSE(plat::test::control(win(), 1).enabled);
  screenshot("matchplot-form-page");
  EXPECT_EQ(plat::test::control(win(), 4).title, "  Hyperbolas like  XY=4");
  // The first form's equation is drawn beside its button, exponents raised.
  const plat::Rect first = plat::test::control(win(), 3).rect;
  EXPECT_GT(inkIn({first.right, first.top, first.right + 100, first.bottom}), 30);
  ASSERT_TRUE(play({program(), menu(kHyperbolas), button(4), key(13), button(3), key(13)}));
  EXPECT_EQ(M().PAMX, 6);
  EXPECT_EQ(M().LV, 1);
  EXPECT_EQ(M().LVTOP, 10);
  EXPECT_EQ(field(47), "Level 1\rof 10");
  EXPECT_EQ(M().AN.substr(0, 3), "XY=");
  EXPECT_TRUE(plat::test::control(win(), 5).exists);  // Show Asymptotes
}

// On the hyperbola form page the first form's equation stands where the second form's "XY=4"
// stands, in the same font: their first letters start in the same column and are as tall.
TEST_F(Problem, HyperbolaFormsLineUpInOneFont) {
  for (auto [w, h] : {std::pair{600, 400}, std::pair{800, 600}, std::pair{1100, 760}}) {
    boot(w, h);
    ASSERT_TRUE(play({program(), menu(kHyperbolas)}));
    SCOPED_TRACE(Z().ZSCREEN);
    // The last word of a radio button's row: its first column and the rows its first letter's
    // left stroke spans.
    struct Word { int left = -1, top = 0, bottom = 0; };
    // The window as it shows, its controls included.
    const plat::Picture shown = plat::test::grab(win());
    auto ink = [&shown](int x, int y) {
      return (shown.pixels[size_t(y) * size_t(shown.width) + size_t(x)] & 0xFFFFFFu) != 0xFFFFFFu;
    };
    auto lastWord = [&](plat::Rect row) {
      auto inked = [&](int x) {
        for (int y = row.top; y < row.bottom; ++y)
          if (ink(x, y)) return true;
        return false;
      };
      Word word;
      int x = std::min(row.right + 200, shown.width - 1);
      while (x > row.left && !inked(x)) --x;
      for (int blank = 0; x > row.left && blank < 3; --x) blank = inked(x) ? 0 : blank + 1;
      word.left = x + 4;
      word.top = row.bottom;
      word.bottom = row.top;
      for (int y = row.top - 8; y < row.bottom + 8; ++y)
        for (int dx = 0; dx < 2; ++dx)
          if (ink(word.left + dx, y)) {
            word.top = std::min(word.top, y);
            word.bottom = std::max(word.bottom, y);
          }
      return word;
    };
    const Word first = lastWord(plat::test::control(win(), 3).rect);
    const Word second = lastWord(plat::test::control(win(), 4).rect);
    ASSERT_GT(second.bottom - second.top, 6) << "no XY=4 found";
    EXPECT_EQ(first.left, second.left) << "X^2/4-Y^2/9=1 and XY=4 start in the same column";
    EXPECT_EQ(first.bottom - first.top, second.bottom - second.top) << "their X's are as tall";
    screenshot("matchplot-form-page-class" + std::to_string(Z().ZSCREEN));
  }
}

// The mixed graphs page's header lines are drawn as their fonts draw them: the title's last
// letter in the italic of the others, "(This section does not end.)" with no gap before ")".
TEST_F(Problem, MixedPageHeaderAsItsFontsDrawIt) {
  for (auto [w, h] : {std::pair{600, 400}, std::pair{800, 600}, std::pair{1100, 760}}) {
    boot(w, h);
    ASSERT_TRUE(play({program(), menu(kMixed)}));
    SCOPED_TRACE(Z().ZSCREEN);
    plat::setPort(win());
    // Which columns of the band around the baseline of logical row `row` hold ink, from the
    // first inked one on; and the same of `text` drawn below the page in the font in force.
    auto columns = [](int top, int bottom) {
      std::string c;
      for (int x = 0; x < Z().ZWX2; ++x) {
        bool inked = false;
        for (int y = top; y < bottom; ++y) inked = inked || pixel(x, y) != 0xFFFFFF;
        c += inked ? '#' : '.';
      }
      const auto first = c.find('#'), last = c.rfind('#');
      return first == std::string::npos ? std::string() : c.substr(first, last - first + 1);
    };
    auto asDrawn = [&](int row) {
      const int base = shell::logToPixY(row) + Z().ZYCORRECTION;
      return columns(base - plat::fontInfo().ascent, base + 1);
    };
    auto reference = [&](const plat::MacStr& text) {
      const int base = Z().ZWY2 - 10;
      plat::eraseRect({0, base - 40, Z().ZWX2, Z().ZWY2});
      plat::moveTo(20, base);
      plat::drawString(text);
      return columns(base - plat::fontInfo().ascent, base + 1);
    };
    shell::headerFont();
    const std::string title = asDrawn(37);
    EXPECT_EQ(title, reference("Mixed Graphs"));
    shell::writeFont();
    const std::string line = asDrawn(52);
    EXPECT_EQ(line, reference("(This section does not end.)"));
  }
}

TEST_F(Problem, MixedPageNeedsAMarkedBox) {
  ASSERT_TRUE(play({program(), menu(kMixed)}));
  EXPECT_EQ(Z().ZTRACE, 3);
  screenshot("matchplot-mixed-page");
  for (int id = 3; id <= 7; ++id) EXPECT_EQ(plat::test::control(win(), id).kind, plat::ControlKind::CheckBox);
  EXPECT_EQ(plat::test::control(win(), 3).title, "  Lines");
  EXPECT_GT(inkIn({0, 0, Z().ZWX2, 150}), 200);  // the three header lines
  ASSERT_TRUE(play({program(), menu(kMixed), key(13), button(4), button(4), key(13)}));
  EXPECT_EQ(Z().ZTRACE, 3);
  EXPECT_FALSE(plat::test::control(win(), 1).enabled);
  ASSERT_TRUE(play({program(), menu(kMixed), button(4), button(6), button(6), key(13)}));
  EXPECT_EQ(Z().ZTRACE, 4);
  EXPECT_EQ(M().PAMX, 2);
  EXPECT_EQ(M().HH[0], 1);
}

// --- Buttons and kept graphs ----------------------------------------------------------------------

TEST_F(Problem, EleventhGraphDropsTheOldestAndRemoveOldGraphsBringsBackTheTarget) {
  ASSERT_TRUE(target("X^2-Y^2=1"));
  const plat::Picture clean = plat::copyArea(win(), Z().zgridmaprect);
  ASSERT_TRUE(play({button(5)}, equation::EDITLOOPMODE4));
  const plat::Picture withAsymptotes = plat::copyArea(win(), Z().zgridmaprect);
  EXPECT_NE(withAsymptotes.pixels, clean.pixels);
  for (int i = 1; i <= 11; ++i) {
    ASSERT_TRUE(play({clearLine(), enter("Y=" + std::to_string(i - 6))}, equation::EDITLOOPMODE4));
    EXPECT_EQ(message(), std::string("Try again.") + kHint);
  }
  EXPECT_EQ(M().MXWORKEQX, 10);
  EXPECT_EQ(M().REFRESHMX[1], "Y=-4");
  EXPECT_EQ(M().REFRESHMX[10], "Y=5");
  ASSERT_TRUE(play({button(3)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(M().MXWORKEQX, 0);
  EXPECT_EQ(plat::copyArea(win(), Z().zgridmaprect).pixels, withAsymptotes.pixels);
  EXPECT_EQ(Z().ZBUTTONRETURN, 1);
  EXPECT_EQ(field(48), " ");
  EXPECT_FALSE(plat::test::control(win(), 3).enabled);
}

TEST_F(Problem, ShowAsymptotesDrawsLightGreyLinesThroughTheCorners) {
  ASSERT_TRUE(target("X^2-Y^2=1"));
  const float ends[4][2] = {{8, -8}, {-8, 8}, {-8, -8}, {8, 8}};
  for (int p = 0; p < 4; ++p) {
    EXPECT_FLOAT_EQ(M().CHR[size_t(4 + p)], ends[p][0]);
    EXPECT_FLOAT_EQ(M().CHS[size_t(4 + p)], ends[p][1]);
  }
  ASSERT_TRUE(play({button(5), button(4)}, equation::EDITLOOPMODE4));
  const uint32_t grey = 0xBBBBBB;
  for (auto [h, v] : {std::pair{480, 332}, {160, 12}, {400, 252}, {200, 52}, {160, 332}, {480, 12}, {200, 292},
                      {400, 92}})
    EXPECT_EQ(pixel(h, v), grey) << h << "," << v;
  EXPECT_EQ(M().MXASYMFLAG, 1);
  screenshot("matchplot-hyperbola-asymptotes");
  // The answer line on the readout row, left of the middle.
  const int row = graph::state().MOUSEMESSYSCR;
  EXPECT_GT(inkIn({0, row - 14, 280, row + 4}), 50);
}

TEST_F(Problem, XyAsymptotesComeFromThePlottersCentre) {
  ASSERT_TRUE(target("(X+2)(Y-3)=-4"));
  const float ends[4][2] = {{-10, 3}, {10, 3}, {-2, -8}, {-2, 8}};
  for (int p = 0; p < 4; ++p) {
    EXPECT_FLOAT_EQ(M().CHR[size_t(4 + p)], ends[p][0]);
    EXPECT_FLOAT_EQ(M().CHS[size_t(4 + p)], ends[p][1]);
  }
}

TEST_F(Problem, LineTargetWithACloseEnoughGraph) {
  ASSERT_TRUE(target("Y=3X-2"));
  // The target is solid cyan.
  EXPECT_GT(gridPixels(Z().ZTARGET), 300);
  ASSERT_TRUE(typeAndEnter("Y=3X-1.9"));
  screenshot("matchplot-close-enough");
  EXPECT_EQ(field(48), "Close enough.");
  EXPECT_GT(gridPixels(Z().ZCORRECT), 300);
}

// --- Monochrome flags (never set by this system's own start-up) ---------------------------------

TEST_F(Problem, DashedTargetOnAMonochromeScreen) {
  for (const char* answer : {"Y=3X-2", "Y=X"}) {
    boot(800, 600);
    Z().ZMONO = -1;
    ASSERT_TRUE(target(answer));
    const uint32_t cyan = rgbOf(Z().ZTARGET);
    for (int kk = 0; kk <= 15; ++kk)
      for (int v : {326 - 20 * kk, 318 - 20 * kk})
        for (int h = 120; h <= 521; ++h) EXPECT_NE(pixel(h, v), cyan) << answer << " row " << v;
    EXPECT_GT(gridPixels(Z().ZTARGET), 200) << answer;
  }
}

TEST_F(Problem, DashedHorizontalTargetIsCutAcross) {
  Z().ZMONOGRAY = -1;
  stack(1, 2, {3});
  ASSERT_TRUE(play({program(), menu(kLines), button(3), key(13)}));  // level 1: Y = +d2
  ASSERT_EQ(M().AN, "Y=3");
  const uint32_t cyan = rgbOf(Z().ZTARGET);
  const int v = static_cast<int>(graph::QMF(3));
  for (int kk = 0; kk <= 19; ++kk)
    for (int h : {126 + 20 * kk, 134 + 20 * kk}) EXPECT_NE(pixel(h, v), cyan) << "column " << h;
  EXPECT_EQ(pixel(130, v), cyan);
}

}  // namespace
