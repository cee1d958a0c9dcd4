// Pixel rules of the canvas: pens, rectangles, modes, clipping, text and fonts.
#include <gtest/gtest.h>

#include <QFontInfo>

#include <set>
#include <utility>

#include "platform/canvas.h"
#include "platform/port.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

using namespace plat;

// Pixels read back as 32-bit ARGB with full alpha, the same form that the px lambda below builds.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Each test starts from a reset driver and one window whose content is 40 by 40, the area that
// inked() scans.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset();
    openWindow(1, "canvas", {20, 20, 60, 60});
    setPort(1);
  }
  uint32_t at(int h, int v) { return pixelAt(1, h, v); }
  // The set of pixels that differ from white.
  std::set<std::pair<int, int>> inked() {
    std::set<std::pair<int, int>> s;
    for (int v = 0; v < 40; ++v)
      for (int h = 0; h < 40; ++h)
        if (at(h, v) != kWhite) s.insert({h, v});
    return s;
  }
  // Half-open like the canvas rectangles, with right and bottom excluded. So box(1, 1, 5, 3) is
  // the 8 pixels at h 1 to 4 and v 1 to 2.
  static std::set<std::pair<int, int>> box(int l, int t, int r, int b) {
    std::set<std::pair<int, int>> s;
    for (int v = t; v < b; ++v)
      for (int h = l; h < r; ++h) s.insert({h, v});
    return s;
  }
};

struct LineCase {
  const char* name;
  int penW, penH, h0, v0, h1, v1;
  std::set<std::pair<int, int>> expected;
};

TEST_F(Canvas, LinesIncludeBothEndsAndThePenHangsRightAndDown) {
  // Both end points are inked, and a wider pen extends right and down from each point. The 2x2 pen
  // from (1, 1) to (3, 1) covers h 1 to 4 and v 1 to 2.
  const LineCase cases[] = {
      {"point 1x1", 1, 1, 5, 5, 5, 5, {{5, 5}}},
      {"horizontal 1x1", 1, 1, 2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"vertical 1x1 drawn upward", 1, 1, 7, 6, 7, 4, {{7, 4}, {7, 5}, {7, 6}}},
      {"diagonal 1x1", 1, 1, 0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
      {"point 2x2", 2, 2, 5, 5, 5, 5, {{5, 5}, {6, 5}, {5, 6}, {6, 6}}},
      {"horizontal 2x2", 2, 2, 1, 1, 3, 1, box(1, 1, 5, 3)},
      {"vertical 3x1", 3, 1, 10, 0, 10, 2, box(10, 0, 13, 3)},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Erased each time so that a case sees only its own line.
    eraseRect({0, 0, 40, 40});
    penSize(c.penW, c.penH);
    moveTo(c.h0, c.v0);
    lineTo(c.h1, c.v1);
    EXPECT_EQ(inked(), c.expected);
    // lineTo leaves the pen on the end point, not past it.
    EXPECT_EQ(penPosition(), (Point{c.h1, c.v1}));
  }
}

TEST_F(Canvas, RectanglesCoverLeftToRightMinusOne) {
  const Rect r{3, 4, 7, 9};
  // {3, 4, 7, 9} fills h 3 to 6 and v 4 to 8; pixel (7, 9) stays white, as the last check shows.
  paintRect(r);
  EXPECT_EQ(inked(), box(3, 4, 7, 9));
  eraseRect({4, 5, 6, 8});
  auto ring = box(3, 4, 7, 9);
  for (auto p : box(4, 5, 6, 8)) ring.erase(p);
  EXPECT_EQ(inked(), ring);
  eraseRect({0, 0, 40, 40});
  // Inverting white gives black, so the same box is inked again.
  invertRect(r);
  EXPECT_EQ(inked(), box(3, 4, 7, 9));
  EXPECT_EQ(at(3, 4), kBlack);
  EXPECT_TRUE(inked().count({7, 9}) == 0);
}

TEST_F(Canvas, FrameLiesInsideItsRectangle) {
  penSize(3, 3);
  // A 3-pixel pen inside {2, 2, 12, 12} leaves a hole from 5 to 8 in each direction.
  frameRect({2, 2, 12, 12});
  auto expected = box(2, 2, 12, 12);
  for (auto p : box(5, 5, 9, 9)) expected.erase(p);
  EXPECT_EQ(inked(), expected);
  // A frame too small for its pen fills the rectangle.
  eraseRect({0, 0, 40, 40});
  // {20, 20, 24, 23} is 4 by 3, less than twice the pen in each direction, so the frame fills it.
  frameRect({20, 20, 24, 23});
  EXPECT_EQ(inked(), box(20, 20, 24, 23));
}

TEST_F(Canvas, ModesOnColouredPixels) {
  const RGB red = colorRGB(Color::Red), blue = colorRGB(Color::Blue);
  // Colour channels are 16-bit; the top byte of each goes into the ARGB word.
  auto px = [](RGB c) {
    return 0xFF000000u | (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8);
  };
  rgbForeColor(red);
  paintRect({0, 0, 10, 10});
  ASSERT_EQ(at(1, 1), px(red));

  struct Case { Mode mode; uint32_t expected; };
  rgbBackColor(blue);
  // A black 1-pixel line goes over red, with blue as the back colour. Copy and or give black, xor
  // flips red's colour bits, and bic paints the back colour.
  const Case cases[] = {
      {Mode::Copy, kBlack},
      {Mode::Or, kBlack},
      {Mode::Xor, px(red) ^ 0x00FFFFFFu},
      {Mode::Bic, px(blue)},
  };
  int v = 0;
  for (const Case& c : cases) {
    foreColor(Color::Black);
    penMode(c.mode);
    moveTo(0, v);
    lineTo(9, v);
    EXPECT_EQ(at(4, v), c.expected) << int(c.mode);
    // The row below stays red, so the pen touched only one row; each line is drawn two rows below
    // the last.
    EXPECT_EQ(at(4, v + 1), px(red));
    v += 2;
  }
}

TEST_F(Canvas, XorTwiceRestoresAndClipStopsDrawing) {
  foreColor(Color::Green);
  paintRect({0, 0, 30, 20});
  const Picture before = copyArea(1, {0, 0, 40, 40});
  penMode(Mode::Xor);
  penSize(2, 3);
  moveTo(1, 1);
  lineTo(30, 17);
  // The frame crosses the line, so some pixels flip twice in each pass; two passes still restore
  // every pixel.
  frameRect({5, 5, 25, 25});
  EXPECT_NE(copyArea(1, {0, 0, 40, 40}).pixels, before.pixels);
  moveTo(1, 1);
  lineTo(30, 17);
  frameRect({5, 5, 25, 25});
  EXPECT_EQ(copyArea(1, {0, 0, 40, 40}).pixels, before.pixels);

  eraseRect({0, 0, 40, 40});
  penSize(1, 1);
  penMode(Mode::Copy);
  foreColor(Color::Black);
  // Both the paint and the line are cut to {10, 10, 20, 20}.
  clipRect({10, 10, 20, 20});
  paintRect({0, 0, 40, 40});
  moveTo(0, 15);
  lineTo(39, 15);
  EXPECT_EQ(inked(), box(10, 10, 20, 20));
  clipRect({-1, -1, 41, 41});  // the whole window again, and one pixel round it
  paintRect({30, 30, 31, 31});
  EXPECT_EQ(at(30, 30), kBlack);
}

TEST_F(Canvas, FarAwayLinesDrawTheirVisiblePart) {
  // End points far outside the window are clipped, not dropped: all of row 10 is inked and row 11
  // is not.
  moveTo(-100000, 10);
  lineTo(100000, 10);
  EXPECT_EQ(at(0, 10), kBlack);
  EXPECT_EQ(at(39, 10), kBlack);
  EXPECT_EQ(at(20, 11), kWhite);
}

TEST_F(Canvas, TextAdvancesThePenAndXorTwiceRestores) {
  closeWindow(1);
  // Reopened wider, at 200 by 40, to leave room for the text.
  openWindow(1, "text", {20, 20, 220, 60});
  setPort(1);
  textFont(kApplFont);
  textSize(12);
  const Picture blank = copyArea(1, {0, 0, 200, 40});
  moveTo(5, 20);
  drawString("Plimora y=x^2");
  // The pen advances by exactly the string's width.
  EXPECT_EQ(penPosition().h, 5 + stringWidth("Plimora y=x^2"));
  const Picture drawn = copyArea(1, {0, 0, 200, 40});
  EXPECT_NE(drawn.pixels, blank.pixels);

  // Or mode leaves the background alone; xor over it twice restores it.
  textMode(Mode::Xor);
  moveTo(8, 22);
  drawString("xor text");
  moveTo(8, 22);
  drawString("xor text");
  EXPECT_EQ(copyArea(1, {0, 0, 200, 40}).pixels, drawn.pixels);

  // Copy mode paints the cells' background.
  eraseRect({0, 0, 200, 40});
  // In copy mode the glyph cells are filled with the yellow back colour. So the top of the cell at
  // the start of the text is not white, while the pixel 3 past the text's width is white.
  rgbBackColor(colorRGB(Color::Yellow));
  textMode(Mode::Copy);
  moveTo(5, 20);
  drawString("MM");
  const FontInfo fi = fontInfo();
  EXPECT_NE(pixelAt(1, 5, 20 - fi.ascent), kWhite);
  EXPECT_EQ(pixelAt(1, 5 + stringWidth("MM") + 3, 20), kWhite);
}

// Widths are layout: they must not depend on the machine's fonts. These numbers are recorded
// from the Liberation fonts that the set-up script installs.
TEST(Fonts, ResolveToTheInstalledFamiliesWithStableWidths) {
  test::reset();
  // QFontInfo reports the family that was actually resolved, not the one requested.
  EXPECT_EQ(QFontInfo(detail::qfontFor(kSystemFont, 12, 0)).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(detail::qfontFor(kApplFont, 12, kBold)).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(detail::qfontFor(kMonoFont, 9, 0)).family(), "Liberation Mono");
  EXPECT_EQ(QFontInfo(detail::qfontFor(kSerifFont, 12, 0)).family(), "Liberation Serif");

  openWindow(1, "fonts", {0, 0, 100, 100});
  setPort(1);
  struct Case { int font, size, face; const char* text; int width; };
  const Case cases[] = {
      {kApplFont, 12, 0, "Plimora", 43},
      {kApplFont, 12, kBold, "Plimora", 44},
      {kSystemFont, 16, kBold, " 3", 13},
      {kMonoFont, 9, 0, "Y=2X+1", 30},
      {kApplFont, 9, 0, "Try again.", 42},
      {kApplFont, 16, 0, "Which graph?", 96},
  };
  // Font, size and face are all set for each case, so a bold face does not carry over to the next
  // case.
  for (const Case& c : cases) {
    textFont(c.font);
    textSize(c.size);
    textFace(c.face);
    const int w = stringWidth(c.text);
    EXPECT_EQ(w, c.width) << c.text << " font " << c.font << " size " << c.size << " face " << c.face;
  }
}

}  // namespace
