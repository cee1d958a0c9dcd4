// Practice problems: choice of events, numbering rules, drawing, judging and completion.
#include <algorithm>
#include <set>

#include "storygraph/common/style.h"
#include "storygraph/lesson.h"
#include "storygraph/practice.h"
#include "tests/storygraph/fixture.h"

namespace storygraph::testing {
namespace {

uint32_t rgb24(plat::RGB c) { return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8); }

class Practice : public StorygraphTest {
 protected:
  void open() { menu(kProgramsMenu, 3); }
  void answerRight() { key('0' + s.C[1]); }
  // Makes `event` the next problem and moves on to it.
  void nextIs(int event) {
    s.NE = 1;
    s.EASYPOOL[1] = static_cast<int16_t>(event);
    key(plat::kKeyReturn);
    ASSERT_EQ(s.K, event);
  }
  int count(uint32_t colour, int top, int bottom) {
    return StorygraphTest::count(kPracticeWindow, plat::Rect{0, top, kLessonWidth, bottom}, colour);
  }
  // Pixels of `colour` in the graph area outside the 24×20 neighbourhood of every label point.
  int countAwayFromLabels(uint32_t colour) {
    const plat::Picture p = plat::copyArea(kPracticeWindow, plat::Rect{0, 0, kLessonWidth, 470});
    int c = 0;
    for (int v = 0; v < 470; ++v)
      for (int h = 0; h < kLessonWidth; ++h) {
        bool nearLabel = false;
        for (int q = 1; q <= 3; ++q) {
          const plat::Point at = labelPoint(s, s.ev.a[q], s.ev.b[q]);
          nearLabel |= h >= at.h && h < at.h + 24 && v >= at.v && v < at.v + 20;
        }
        c += !nearLabel && (p.pixels[v * p.width + h] & 0xFFFFFF) == colour;
      }
    return c;
  }
};

TEST_F(Practice, EventsComeEasyThenMediumThenHard) {
  const std::set<int> easy{2, 12, 13, 19, 20}, medium{1, 7, 8, 10, 11, 14, 16, 18}, hard{3, 4, 5, 6, 9, 15, 17};
  uint32_t x = 0;
  for (uint32_t seed : {1u, 7u, 12345u}) {
    x = seed;
    plat::setRandomSource([&x] { return x = x * 1103515245u + 12345u; });
    open();
    std::set<int> seen;
    for (int p = 1; p <= 20; ++p) {
      const std::set<int>& pool = p <= 5 ? easy : p <= 13 ? medium : hard;
      EXPECT_TRUE(pool.count(s.K)) << "problem " << p << " is event " << s.K;
      seen.insert(s.K);
      answerRight();
      if (p < 20) key(plat::kKeyReturn);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(s.trace, -1);
  }
}

TEST_F(Practice, FirstProblemFromTheScriptedSource) {
  scriptRandom({4, 1, 2, 1, 1});  // the 4th easy event, C = 1 2 3
  open();
  EXPECT_EQ(s.K, 19);
  EXPECT_EQ(s.NE, 4);
  EXPECT_EQ(s.EASYPOOL[4], 20);  // the last member moved into the slot taken
  // Event 19 exchanges the numbers of positions 1 and 2 after the repeat memory.
  EXPECT_EQ(s.RC, 1);
  EXPECT_EQ(s.C[1], 2);
  EXPECT_EQ(s.C[2], 1);
}

// Two problems in a row whose fitting graph drew 2: the third one gets another number.
TEST_F(Practice, RuleAgainstRepeats) {
  // Per problem: the pool draw, then two shuffles of two draws each (a draw from 1 takes no
  // number); 2 1 numbers C = 2 1 3.
  scriptRandom({1, 2, 1, 1, 1,    // event 2, C 2 1 3
                2, 2, 1, 1, 1,    // event 12, C 2 1 3
                3, 2, 1, 1, 1});  // event 13: 2 again, exchanged
  open();
  EXPECT_EQ(s.K, 2);
  EXPECT_EQ(s.C[1], 2);
  EXPECT_EQ(s.LK, 0);
  answerRight();
  key(plat::kKeyReturn);
  EXPECT_EQ(s.K, 12);
  EXPECT_EQ(s.C[1], 2);
  EXPECT_EQ(s.LK, 2);
  answerRight();
  key(plat::kKeyReturn);
  EXPECT_EQ(s.K, 13);
  EXPECT_EQ(s.C[1], 1);
  EXPECT_EQ(s.C[2], 2);
  EXPECT_EQ(s.LK, 0);
  EXPECT_EQ(s.RC, 1);
  // The label of number 1 is at position 1's point: the box belongs to the number.
  const plat::Point at = labelPoint(s, s.ev.a[1], s.ev.b[1]);
  EXPECT_EQ(s.efx1[1], at.h);
  EXPECT_EQ(s.efy1[1], at.v);
}

TEST_F(Practice, RepeatExchangeIsUndoneForEvents15_16_19) {
  scriptRandom({1, 2, 1, 1, 1,    // event 2
                2, 2, 1, 1, 1,    // event 12 (pool now 20 19 13)
                2, 2, 1, 1, 1});  // event 19
  open();
  answerRight();
  key(plat::kKeyReturn);
  answerRight();
  key(plat::kKeyReturn);
  ASSERT_EQ(s.K, 19);
  EXPECT_EQ(s.C[1], 2);  // the third time in a row
  EXPECT_EQ(s.LK, 0);
  EXPECT_EQ(s.RC, 1);
}

TEST_F(Practice, Event5KeepsItsNumberingAndDrawsItsFittingGraphLast) {
  open();
  answerRight();
  s.LK = 1;  // even a repeat memory of 1 leaves event 5 alone
  nextIs(5);
  EXPECT_EQ(s.C[1], 1);
  EXPECT_EQ(s.C[2], 3);
  EXPECT_EQ(s.C[3], 2);
  EXPECT_EQ(s.R[1], 2);
  EXPECT_EQ(s.R[2], 3);
  EXPECT_EQ(s.R[3], 1);
  const uint32_t red = rgb24(plat::colorRGB(plat::Color::Red));
  EXPECT_EQ(pixel(kPracticeWindow, 500, 386), red);  // on the axis, drawn last
  key('3');
  EXPECT_EQ(field(9), "Graph 3 shows something getting\rconstantly faster.");
  key('2');
  EXPECT_EQ(field(9), "Graph 2 shows something moving\rto a stop.");
  key('1');
  EXPECT_EQ(pixel(kPracticeWindow, 500, 386), red);  // the axis is not redrawn over it
  EXPECT_EQ(pixel(kPracticeWindow, 500, 387), red);
  EXPECT_EQ(s.NB, 1);
  EXPECT_EQ(s.RB[1], 5);
}

TEST_F(Practice, WrongThenRightPicks) {
  open();
  answerRight();
  EXPECT_EQ(s.TRIES, 1);
  EXPECT_EQ(s.NB, 0);
  scriptRandom({1, 1, 1, 1});  // a pool of one takes no draw; C = 1 3 2
  nextIs(1);
  ASSERT_EQ(s.C[2], 3);
  key('3');
  EXPECT_EQ(field(9), "Graph 3 shows something speeding up\rthen slowing down.");
  EXPECT_EQ(field(63), "no");
  key('3');
  EXPECT_EQ(s.TRIES, 2);
  EXPECT_EQ(field(63), "no");
  key('2');
  EXPECT_EQ(field(9), "Graph 2 shows something getting\rconstantly faster.");
  EXPECT_EQ(field(63), "");
  EXPECT_EQ(field(62), "no");
  EXPECT_TRUE(s.EnableNumbers);
  EXPECT_FALSE(ctl(kBtnNextProblem).visible);
  key('1');
  EXPECT_EQ(field(51), "Right!");
  EXPECT_EQ(field(9), "");
  EXPECT_EQ(field(62), "");
  EXPECT_EQ(s.NB, 1);
  EXPECT_EQ(s.RB[1], 1);
  EXPECT_FALSE(s.EnableNumbers);
  key('2');
  EXPECT_EQ(s.TRIES, 4);  // unchanged: picks are ignored now
  EXPECT_EQ(s.trace, 1);
}

// The right pick leaves no pixel of the other graphs; the axes stay.
TEST_F(Practice, RightPickErasesTheOtherGraphs) {
  open();
  for (int event = 1; event <= 20; ++event) {
    if (event > 1 || s.K != 1) {
      answerRight();
      nextIs(event);
    }
    if (event == 7) plat::test::screenshot(kPracticeWindow, "storygraph-practice");
    if (s.ev.VLS == "total income") {
      // The vertical label shows all its twelve lines, one line height each: the last letter
      // is inked in the lower half of the last line's band.
      const plat::Rect r = plat::controlRect(kPracticeWindow, 6);
      const plat::Picture pic = plat::test::grab(kPracticeWindow);
      const int lh = r.height() / 12;
      int ink = 0;
      for (int y = r.top + 11 * lh + lh / 2; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += (pic.pixels[size_t(y * pic.width + x)] & 0xFFFFFF) == 0;
      int edge = 0;  // a letter cut off by the field's bottom leaves ink on its last row
      for (int x = r.left; x < r.right; ++x) edge += (pic.pixels[size_t((r.bottom - 1) * pic.width + x)] & 0xFFFFFF) == 0;
      EXPECT_EQ(r.height() % 12, 0);
      EXPECT_GT(ink, 3) << "no last letter of \"total income\"";
      EXPECT_EQ(edge, 0) << "the last letter of \"total income\" is cut off";
      plat::test::screenshot(kPracticeWindow, "storygraph-total-income");
    }
    const uint32_t other2 = rgb24(sgcommon::setColorRGB(s.n[s.C[2]]));
    const uint32_t other3 = rgb24(sgcommon::setColorRGB(s.n[s.C[3]]));
    ASSERT_GT(countAwayFromLabels(other2), 0) << "event " << event;
    answerRight();
    EXPECT_EQ(countAwayFromLabels(other2), 0) << "event " << event;
    EXPECT_EQ(countAwayFromLabels(other3), 0) << "event " << event;
    EXPECT_GT(count(rgb24(sgcommon::setColorRGB(s.n[s.C[1]])), 0, 470), 0) << "event " << event;
    EXPECT_EQ(pixel(kPracticeWindow, 95, 200), kBlack) << "event " << event;  // vertical axis
    EXPECT_EQ(pixel(kPracticeWindow, 96, 200), kBlack);
    if (event != 5) {
      EXPECT_EQ(pixel(kPracticeWindow, 300, 388), kBlack) << "event " << event;
    }
  }
}

// The right pick leaves no pixel of any number label either.
TEST_F(Practice, RightPickErasesEveryLabel) {
  open();
  for (int event = 1; event <= 20; ++event) {
    if (event > 1 || s.K != 1) {
      answerRight();
      nextIs(event);
    }
    const uint32_t other2 = rgb24(sgcommon::setColorRGB(s.n[s.C[2]]));
    const uint32_t other3 = rgb24(sgcommon::setColorRGB(s.n[s.C[3]]));
    answerRight();
    EXPECT_EQ(count(other2, 0, 470), 0) << "event " << event;
    EXPECT_EQ(count(other3, 0, 470), 0) << "event " << event;
    const plat::Point at = labelPoint(s, s.ev.a[1], s.ev.b[1]);
    for (int v = at.v; v < at.v + 16; ++v)
      for (int h = at.h; h < at.h + 16; ++h)
        ASSERT_EQ(pixel(kPracticeWindow, h, v), kWhite) << "event " << event << " label at " << h << "," << v;
  }
}

TEST_F(Practice, LabelPointsAndNumberRow) {
  open();
  EXPECT_EQ(labelPoint(s, 5, 56), (plat::Point{124, 190}));
  EXPECT_EQ(labelPoint(s, 95, 14), (plat::Point{635, 337}));
  // The row of numbers: plain red, green, blue digits starting at x 370, 418, 466, above 491.
  const uint32_t colours[4] = {0, rgb24(plat::colorRGB(plat::Color::Red)),
                               rgb24(plat::colorRGB(plat::Color::Green)), rgb24(plat::colorRGB(plat::Color::Blue))};
  for (int F = 1; F <= 3; ++F) {
    const int x = 322 + 48 * F;
    int ink = 0, left = 999, bottom = 0;
    for (int v = 470; v < 500; ++v)
      for (int h = x - 6; h < x + 24; ++h)
        if (pixel(kPracticeWindow, h, v) == colours[F]) {
          ++ink;
          left = std::min(left, h);
          bottom = std::max(bottom, v);
        }
    EXPECT_GT(ink, 10) << F;
    EXPECT_GE(left, x + 2) << F;  // a blank comes first
    EXPECT_EQ(bottom, 490) << F;  // digits sit on the baseline 491
  }
}

TEST_F(Practice, AxesPaths) {
  plat::openWindow(kPracticeWindow, "t", plat::Rect{0, 0, kLessonWidth, kLessonHeight});
  plat::setPort(kPracticeWindow);
  s.lessonWin = kPracticeWindow;
  InitializeWindow(s);
  DRAWAXES(s);
  for (auto [h, v] : {std::pair{95, 36}, {96, 36}, {97, 36}, {97, 386}, {665, 386}, {665, 388}, {95, 388}})
    EXPECT_EQ(pixel(kPracticeWindow, h, v), kBlack) << h << "," << v;
  for (auto [h, v] : {std::pair{94, 200}, {98, 200}, {96, 35}, {666, 387}, {300, 389}, {300, 385}})
    EXPECT_EQ(pixel(kPracticeWindow, h, v), kWhite) << h << "," << v;
}

TEST_F(Practice, AxisLabelsStackedAndCentred) {
  open();
  answerRight();
  nextIs(12);
  EXPECT_EQ(field(11), "hours worked");
  const plat::MacStr v = field(6);
  EXPECT_EQ(std::count(v.begin(), v.end(), '\r'), 11);
  EXPECT_EQ(v.substr(0, 3), "t\ro");
  EXPECT_EQ(v.substr(9, 3), "\r \r");  // the sixth line is the blank
  const plat::Rect r = ctl(6).rect;
  EXPECT_EQ(r.left, 64);
  EXPECT_EQ(r.right, 84);
  EXPECT_NEAR((r.top + r.bottom) / 2.0, 386 - 175, 1.0);
  answerRight();
  nextIs(6);
  EXPECT_EQ(field(11), "time");
  EXPECT_EQ(field(6), "h\re\ri\rg\rh\rt");
  answerRight();
  nextIs(9);
  EXPECT_EQ(field(11), "length of side");
  answerRight();
  nextIs(1);
  EXPECT_EQ(field(11), "time");
  EXPECT_EQ(field(6), "s\rp\re\re\rd");
  EXPECT_EQ(s.ev.M, 1);
}

// The whole practice, headless: misses come back as a review set, then it completes.
TEST_F(Practice, WholePracticeWithReviewToCompletion) {
  open();
  EXPECT_EQ(field(10), "Which graph?");
  std::vector<int> missed;
  int problems = 0;
  while (s.trace != -1 && problems < 60) {
    ++problems;
    ASSERT_TRUE(s.EnableNumbers);
    ASSERT_FALSE(ctl(kBtnNextProblem).visible);
    const bool firstSet = problems <= 20;
    if (firstSet && problems % 4 == 0) {  // a wrong pick first
      const int wrong = s.C[3];
      key('0' + wrong);
      EXPECT_EQ(field(9).substr(0, 8), plat::MacStr("Graph ") + char('0' + wrong) + ' ');
      EXPECT_EQ(field(60 + wrong), "no");
      missed.push_back(s.K);
    }
    // Right answers by key, by the graph's label and by the number row in turn.
    const int fit = s.C[1];
    if (problems % 3 == 0) key('0' + fit);
    else if (problems % 3 == 1) click(kPracticeWindow, s.efx1[fit] + 1, s.efy1[fit] + 1);
    else click(kPracticeWindow, s.ffx1[fit] + 12, s.ffy1[fit] + 10);
    ASSERT_EQ(field(50 + fit), "Right!") << "problem " << problems;
    if (s.trace == -1) break;
    if (problems == 20) {
      EXPECT_FALSE(ctl(kBtnNextProblem).visible);
      EXPECT_TRUE(ctl(kBtnReviewMissed).visible);
      EXPECT_EQ(s.returnkey, kBtnReviewMissed);
      button(kBtnReviewMissed);
      EXPECT_FALSE(ctl(kBtnReviewMissed).visible);
      EXPECT_TRUE(std::count(missed.begin(), missed.end(), s.K));
    } else {
      key(plat::kKeyReturn);
    }
  }
  EXPECT_EQ(problems, 20 + static_cast<int>(missed.size()));
  EXPECT_EQ(s.trace, -1);
  EXPECT_EQ(field(9), "Congratulations! You have completed this program.\rSelect from the menus at the top of the screen.");
  EXPECT_EQ(s.returnkey, 0);
}

}  // namespace
}  // namespace storygraph::testing
