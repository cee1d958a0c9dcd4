// The introduction, step by step through the test driver.
#include "storygraph/common/style.h"
#include "storygraph/lesson.h"
#include "storygraph/practice.h"
#include "tests/storygraph/fixture.h"

namespace storygraph::testing {
namespace {

// Packs the high byte of each 16-bit channel into 0xRRGGBB, the form `pixel` returns, so a channel
// of 0xFFFF becomes 0xFF and full red gives 0xFF0000.
uint32_t rgb24(plat::RGB c) { return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8); }

class Intro : public StorygraphTest {
 protected:
  // Item 1 of the Programs menu is the introduction; the test below checks the window title it
  // opens.
  void open() { menu(kProgramsMenu, 1); }
  // Scans the rectangle as half-open, rows top to bottom-1 and columns left to right-1, and stops
  // at the first pixel of the colour; an empty rectangle finds nothing and returns false.
  bool inkIn(plat::Rect r, uint32_t colour) {
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h)
        if (pixel(kIntroWindow, h, v) == colour) return true;
    return false;
  }
};

TEST_F(Intro, OpensAtTheHeightGraph) {
  open();
  EXPECT_EQ(plat::windowTitle(kIntroWindow), "Storygraph -- Introduction");
  // The introduction sets QI to -1; the practice window sets it to 0.
  EXPECT_EQ(s.QI, -1);
  EXPECT_EQ(field(7),
            "Here is a graph showing the height of something over a certain period of time.\r"
            "Does the graph show something getting taller or getting shorter?");
  EXPECT_EQ(field(11), "time");
  // The vertical axis label stacks one letter per line, with `\r` between the letters.
  EXPECT_EQ(field(6), "h\re\ri\rg\rh\rt");
  EXPECT_TRUE(ctl(kBtnTaller).visible);
  EXPECT_TRUE(ctl(kBtnShorter).visible);
  EXPECT_FALSE(ctl(kBtnContinue).visible);
  EXPECT_EQ(ctl(kBtnTaller).value, 0);
  // Shape 11 in the custom green, both passes.
  const uint32_t green = rgb24(sgcommon::kCustomGreen);
  EXPECT_EQ(pixel(kIntroWindow, 550, 36), green);
  EXPECT_EQ(pixel(kIntroWindow, 551, 38), green);
  key('1');  // numbers are off
  key(plat::kKeyReturn);
  // With numbers off and Continue hidden, neither the digit nor Return moves the step: trace keeps
  // 12, the value a fresh opening sets.
  EXPECT_EQ(s.trace, 12);
  EXPECT_EQ(field(9), "");
}

TEST_F(Intro, TallerAndShorterRules) {
  open();
  // Letters are taken in either case: 's' acts as Shorter here and 'T' acts as Taller below.
  key('s');
  EXPECT_EQ(s.trace, 7);
  EXPECT_EQ(ctl(kBtnShorter).value, 1);
  EXPECT_EQ(field(9), "Read from left to right. The height gets bigger.");
  // A wrong reply leaves Continue hidden; only the right one shows it.
  EXPECT_FALSE(ctl(kBtnContinue).visible);
  key('T');
  EXPECT_EQ(s.trace, 6);
  EXPECT_EQ(ctl(kBtnTaller).value, 1);
  EXPECT_EQ(ctl(kBtnShorter).value, 0);
  EXPECT_EQ(field(9), "Right. The height gets bigger over time.");
  EXPECT_TRUE(ctl(kBtnContinue).visible);
  // The right reply makes Continue the default, so Return presses it.
  EXPECT_EQ(s.returnkey, kBtnContinue);
  // After the right reply the letter keys and the Shorter button no longer move the step or set a
  // value: trace stays 6.
  for (int k : {'s', 'S', 't', 'T'}) key(k);
  button(kBtnShorter);
  EXPECT_EQ(s.trace, 6);
  EXPECT_EQ(ctl(kBtnShorter).value, 0);
  button(kBtnTaller);  // the button still answers, repeating the reply
  EXPECT_EQ(field(9), "Right. The height gets bigger over time.");
}

TEST_F(Intro, WholeIntroductionIntoPractice) {
  open();
  key('t');
  key(plat::kKeyReturn);  // Continue: three graphs
  EXPECT_FALSE(ctl(kBtnTaller).visible);
  EXPECT_FALSE(ctl(kBtnContinue).visible);
  EXPECT_EQ(field(7),
            "Which of the three graphs shows something getting shorter?\r"
            "Click on the number of the correct graph, or type it.");
  const uint32_t red = rgb24(plat::colorRGB(plat::Color::Red));
  const uint32_t blue = rgb24(plat::colorRGB(plat::Color::Blue));
  const uint32_t green = rgb24(sgcommon::kCustomGreen);
  // Labels 1, 2 and 3 sit at the three graphs in red, blue and the custom green; the number row
  // below starts with a red 1 at x 370 and a green 2 at x 418.
  EXPECT_TRUE(inkIn({121, 50, 146, 70}, red));
  EXPECT_TRUE(inkIn({121, 186, 146, 206}, blue));
  EXPECT_TRUE(inkIn({121, 319, 146, 339}, green));
  EXPECT_TRUE(inkIn({370, 475, 394, 491}, red));
  EXPECT_TRUE(inkIn({418, 475, 442, 491}, rgb24(plat::colorRGB(plat::Color::Green))));
  plat::test::screenshot(kIntroWindow, "storygraph-introduction");
  key('t');  // the letters act only at the first question
  key('S');
  // After both letters trace reads 8, and Taller stays hidden.
  EXPECT_EQ(s.trace, 8);
  EXPECT_FALSE(ctl(kBtnTaller).visible);
  key('2');
  EXPECT_EQ(s.trace, 10);
  // The "no" mark for number n goes in field 60+n and "Right!" in field 50+n.
  EXPECT_EQ(field(62), "no");
  EXPECT_EQ(field(9), "That graph doesn't show the height getting smaller.");
  click(kIntroWindow, 121, 50);  // the corner of label 1
  // The right pick clears the earlier "no" marks.
  EXPECT_EQ(field(62), "");
  EXPECT_EQ(field(51), "Right!");
  EXPECT_EQ(field(9), "Right. It shows the height getting smaller.");
  EXPECT_FALSE(s.EnableNumbers);
  key('3');
  // After the right pick numbers are off, so '3' leaves field 63 empty.
  EXPECT_EQ(field(63), "");

  key(plat::kKeyReturn);  // the same graphs, another question
  EXPECT_EQ(field(7), "Which graph shows the height staying the same?");
  EXPECT_EQ(field(51), "");
  key('1');
  EXPECT_EQ(field(9), "That graph shows the height getting smaller.");
  key('2');
  EXPECT_EQ(field(9), "That graph shows the height getting bigger.");
  EXPECT_EQ(field(61), "");
  // The click lands inside the box of number 3 in the row, the digit that starts at x 466.
  click(kIntroWindow, 480, 490);  // number 3 of the row
  EXPECT_EQ(field(53), "Right!");
  // This question gives no reply text on the right pick, unlike the first question.
  EXPECT_EQ(field(9), "");
  EXPECT_EQ(field(62), "");

  key(plat::kKeyReturn);  // the speed graph
  EXPECT_EQ(field(7), "Here is a graph showing the speed of a car over a certain period of time.");
  EXPECT_EQ(field(6), "s\rp\re\re\rd");
  EXPECT_EQ(field(53), "");
  EXPECT_FALSE(inkIn({121, 50, 146, 70}, red));  // cleared
  EXPECT_EQ(pixel(kIntroWindow, 395, 386), green);   // the zero part, first pass
  EXPECT_EQ(pixel(kIntroWindow, 395, 388), green);   // second pass
  EXPECT_EQ(pixel(kIntroWindow, 685, 221), green);   // the rise ends past the axis
  EXPECT_EQ(pixel(kIntroWindow, 686, 223), green);
  EXPECT_EQ(pixel(kIntroWindow, 96, 221), green);    // the fall starts 164.5 above the axis
  EXPECT_TRUE(ctl(kBtnContinue).visible);
  // The speed graph asks nothing, so the digit is ignored and field 61 stays empty.
  key('1');
  EXPECT_EQ(field(61), "");

  key(plat::kKeyReturn);  // speeding up?
  EXPECT_EQ(field(7), "What part of the graph shows the car speeding up?");
  // The three part labels and the number row are now inked in black.
  EXPECT_TRUE(inkIn({176, 281, 201, 301}, kBlack));
  EXPECT_TRUE(inkIn({391, 351, 416, 371}, kBlack));
  EXPECT_TRUE(inkIn({370, 475, 394, 491}, kBlack));
  key('1');
  EXPECT_EQ(field(9), "That part shows it slowing down.");
  click(kIntroWindow, 400, 360);  // label 2, the zero part
  EXPECT_EQ(field(9), "That part shows it sitting still.");
  EXPECT_EQ(field(62), "no");
  click(kIntroWindow, 621, 301);  // far corner of label 3
  EXPECT_EQ(field(53), "Right!");
  EXPECT_EQ(field(9), "");

  key(plat::kKeyReturn);  // sitting still?
  EXPECT_EQ(field(7), "What part of the graph shows the car sitting still?");
  EXPECT_EQ(field(53), "");
  key('3');
  EXPECT_EQ(field(9), "That part shows it speeding up.");
  EXPECT_EQ(field(63), "no");
  key('2');
  EXPECT_EQ(field(52), "Right!");
  EXPECT_EQ(field(9), "Right. When the speed is zero, the car is sitting still.");

  key(plat::kKeyReturn);  // slowing down?
  EXPECT_EQ(field(7), "What part of the graph shows the car slowing down?");
  EXPECT_EQ(field(52), "");
  EXPECT_EQ(field(9), "");
  key('2');
  EXPECT_EQ(field(9), "That part shows it sitting still.");
  key('1');
  EXPECT_EQ(field(51), "Right!");
  EXPECT_EQ(field(9), "You have completed the introduction.\rClick Continue to start practice problems.");
  // This flag marks the last step, where Continue leaves the introduction.
  EXPECT_EQ(s.buttoncontinueflag, 7);

  key(plat::kKeyReturn);  // into the practice problems
  // Continue at the last step closes the introduction and opens practice with numbers on and
  // IntroAnswerflag at 5.
  EXPECT_FALSE(plat::windowExists(kIntroWindow));
  EXPECT_EQ(plat::frontWindow(), kPracticeWindow);
  EXPECT_EQ(s.QI, 0);
  EXPECT_EQ(s.trace, 0);
  EXPECT_EQ(field(10), "Which graph?");
  EXPECT_TRUE(s.EnableNumbers);
  EXPECT_EQ(s.IntroAnswerflag, 5);
}

TEST_F(Intro, ReopeningStartsOverAtTheHeightGraph) {
  open();
  key('t');
  key(plat::kKeyReturn);
  // Continue at the first step turns numbers on for the three-graph question.
  ASSERT_TRUE(s.EnableNumbers);
  plat::test::closeBox(kIntroWindow);
  // The close-box event reaches the lesson only once the loop is pumped.
  pump();
  // Closing the window turns numbers off.
  EXPECT_FALSE(s.EnableNumbers);
  open();
  EXPECT_FALSE(ctl(kBtnContinue).visible);
  EXPECT_TRUE(ctl(kBtnTaller).visible);
  EXPECT_FALSE(s.EnableNumbers);
  // With numbers off, '1' leaves trace at the 12 set by opening.
  key('1');
  EXPECT_EQ(s.trace, 12);
  // Opened again in the middle of a numbered question: numbers are off again.
  key('t');
  key(plat::kKeyReturn);
  // Opening again while at the numbered question resets to the first step, so '2' is ignored and
  // no "no" mark appears.
  open();
  key('2');
  EXPECT_EQ(s.trace, 12);
  EXPECT_EQ(field(62), "");
}

}  // namespace
}  // namespace storygraph::testing
