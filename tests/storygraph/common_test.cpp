// What Storygraph shares with Fleeton: colours, text presets, welcome window and about box;
// and the fit of a number label inside its 16×16 erase.
#include "storygraph/common/style.h"
#include "storygraph/common/welcome.h"
#include "tests/storygraph/fixture.h"

namespace storygraph::testing {
namespace {

// Keeps the high byte of each 16-bit channel and packs them as 0xRRGGBB to match masked pixels;
// 0xFFFF in all three channels gives 0xFFFFFF.
uint32_t rgb24(plat::RGB c) { return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8); }

class Common : public StorygraphTest {};

TEST_F(Common, SetColorUsesTheCustomGreenOnlyThroughTheColourVariable) {
  // Indexes 2 and 10 both give the custom green, 6 gives red, and both 7 and -1 give black.
  EXPECT_EQ(sgcommon::setColorRGB(2), sgcommon::kCustomGreen);
  EXPECT_EQ(sgcommon::setColorRGB(10), sgcommon::kCustomGreen);  // modulo 8
  EXPECT_EQ(sgcommon::setColorRGB(6), plat::colorRGB(plat::Color::Red));
  EXPECT_EQ(sgcommon::setColorRGB(7), plat::colorRGB(plat::Color::Black));
  EXPECT_EQ(sgcommon::setColorRGB(-1), plat::colorRGB(plat::Color::Black));
  // plainColor gives the standard colours: 2 is the ordinary green, not the custom one.
  EXPECT_EQ(sgcommon::plainColor(2), plat::colorRGB(plat::Color::Green));
  EXPECT_EQ(sgcommon::plainColor(1), plat::colorRGB(plat::Color::Yellow));

  plat::openWindow(9, "t", plat::Rect{0, 0, 40, 40});
  plat::setPort(9);
  plat::penSize(2, 2);
  // setColor(2) paints the custom green but foreIndex(2) paints standard green. The three 10-pixel
  // squares side by side are sampled at their centres.
  sgcommon::setColor(2);
  plat::paintRect(plat::Rect{0, 0, 10, 10});
  sgcommon::setColor(6);
  plat::paintRect(plat::Rect{10, 0, 20, 10});
  sgcommon::foreIndex(2);
  plat::paintRect(plat::Rect{20, 0, 30, 10});
  EXPECT_EQ(pixel(9, 5, 5), rgb24(sgcommon::kCustomGreen));
  EXPECT_EQ(pixel(9, 15, 5), rgb24(plat::colorRGB(plat::Color::Red)));
  EXPECT_EQ(pixel(9, 25, 5), rgb24(plat::colorRGB(plat::Color::Green)));
}

TEST_F(Common, FieldsKeepTheStyleTheyWereMadeWith) {
  plat::openWindow(9, "t", plat::Rect{0, 0, 200, 100});
  plat::setPort(9);
  sgcommon::showStory();
  // Field 10 is made under the showStory style and field 11 under showNumbers. Setting field 10's
  // text after the style change must still draw it in the style it was made with.
  plat::addStaticText(9, 10, plat::Rect{0, 0, 200, 30}, "");
  sgcommon::showNumbers();
  plat::setControlTitle(9, 10, "Which graph?");
  plat::addStaticText(9, 11, plat::Rect{0, 40, 200, 70}, "Which graph?");
  // The 16-point plain field and the 16-point bold one differ.
  const plat::Picture p = plat::test::grab(9);
  int plainInk = 0, boldInk = 0;
  for (int v = 0; v < 30; ++v)
    for (int h = 0; h < 200; ++h) {
      // Rows 0 to 29 cover field 10; the same rows shifted down by 40 cover field 11.
      plainInk += (p.pixels[v * p.width + h] & 0xFFFFFF) != kWhite;
      boldInk += (p.pixels[(v + 40) * p.width + h] & 0xFFFFFF) != kWhite;
    }
  EXPECT_GT(plainInk, 0);
  // The same string leaves more ink in the bold field than in the plain one.
  EXPECT_GT(boldInk, plainInk);
}

TEST_F(Common, WelcomeWindow) {
  EXPECT_EQ(plat::windowTitle(kWelcomeWindow), "Welcome");
  EXPECT_EQ(plat::contentRect(kWelcomeWindow).width(), 960);
  EXPECT_EQ(plat::contentRect(kWelcomeWindow).height(), 575);
  EXPECT_EQ(plat::test::control(kWelcomeWindow, 72).title,
            "Select from the Programs menu at the top of the screen.");
  EXPECT_EQ(sgcommon::helloTitleX(201), 379);  // 480 - 100.5, truncated
  EXPECT_EQ(sgcommon::helloTitleX(200), 380);
  // The title is drawn in the custom green above its baseline, centred.
  int green = 0, below = 0, left = 960, right = 0;
  // Rows 100 to 214 are scanned for the custom green. Fewer than a tenth of the green pixels may
  // lie below row 195, and the midpoint of the green span must be within 12 of 480, half the
  // 960-pixel width.
  for (int v = 100; v < 215; ++v)
    for (int h = 0; h < 960; ++h)
      if (pixel(kWelcomeWindow, h, v) == rgb24(sgcommon::kCustomGreen)) {
        ++green;
        if (v > 195) ++below;
        left = std::min(left, h);
        right = std::max(right, h);
      }
  EXPECT_GT(green, 500);
  EXPECT_LT(below, green / 10);
  EXPECT_NEAR((left + right) / 2, 480, 12);
  plat::test::screenshot(kWelcomeWindow, "storygraph-welcome");
}

TEST_F(Common, AboutBoxOpensOnceAndIsRefilled) {
  menu(kAppMenu, 1);
  EXPECT_EQ(plat::frontWindow(), kAboutWindow);
  EXPECT_EQ(plat::windowTitle(kAboutWindow), "About \"Storygraph\"");
  EXPECT_EQ(plat::test::control(kAboutWindow, 1).title, "About \"Storygraph\"");
  EXPECT_EQ(plat::test::control(kAboutWindow, 2).title, "This is version 3.1");
  EXPECT_EQ(plat::test::control(kAboutWindow, 2).rect, (plat::Rect{0, 110, 600, 150}));
  EXPECT_EQ(plat::contentRect(kAboutWindow).width(), 600);
  EXPECT_EQ(plat::contentRect(kAboutWindow).height(), 634);
  plat::test::screenshot(kAboutWindow, "storygraph-about");
  // With the welcome window in front, About brings the existing box forward instead of opening a
  // second one, so exactly two windows remain.
  plat::selectWindow(kWelcomeWindow);
  menu(kAppMenu, 1);
  EXPECT_EQ(plat::frontWindow(), kAboutWindow);
  EXPECT_EQ(plat::windowOrder().size(), 2u);
  // Fleeton's variant: its own window number and title.
  sgcommon::aboutBox(7, "Fleeton");
  EXPECT_EQ(plat::windowTitle(7), "About \"Fleeton\"");
}

// A graph's number label " n" (showNumbers, pen at the label point + (2, 16)) lies wholly inside
// the 16×16 square that erases it.
TEST_F(Common, NumberLabelFitsItsErase) {
  // Returns 0 when no label ink escapes the erasing square.
  EXPECT_EQ(labelInkOutsideErase(), 0);
}

}  // namespace

// Opens its own window 99 so it draws on a known 80×80 white area, apart from the fixture's
// windows.
int labelInkOutsideErase() {
  const int win = 99;
  plat::openWindow(win, "label", plat::Rect{0, 0, 80, 80});
  plat::setPort(win);
  int outside = 0;
  // Each digit starts on a freshly erased window, so no ink carries over from the previous digit.
  for (int digit = 1; digit <= 3; ++digit) {
    plat::eraseRect(plat::Rect{0, 0, 80, 80});
    sgcommon::setColor(7);
    sgcommon::showNumbers();
    // The label point is (20, 20); the pen sits at +(2, 16), as showNumbers labels are drawn.
    plat::moveTo(20 + 2, 20 + 16);
    plat::drawString(plat::MacStr(" ") + char('0' + digit));
    sgcommon::foreIndex(0);
    // Paints the 16×16 square from (20, 20) to (36, 36) with index 0. Any pixel still not white
    // afterwards lies outside the square.
    plat::paintRect(plat::Rect{20, 20, 36, 36});
    const plat::Picture p = plat::copyArea(win, plat::Rect{0, 0, 80, 80});
    for (uint32_t px : p.pixels) outside += (px & 0xFFFFFF) != kWhite;
  }
  // Closing window 99 leaves the fixture's window set as it found it.
  plat::closeWindow(win);
  return outside;
}

}  // namespace storygraph::testing
