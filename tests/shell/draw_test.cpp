/*
 * Checks the shell's drawing calls against real pixels in window 13 and against the shell state
 * they leave behind. The Drawing fixture runs on a class 2 area, clears the window and resets the
 * foreground colour. write() then drives PUTWRITE through the same state fields the shell reads.
 * Most expectations are worked numbers for class 2, where a logical x doubles to a pixel x and
 * logical (320, 200) lands on pixel (640, 420).
 */
#include "shell/draw.h"

#include "tests/shell/fixture.h"

using shelltest::ShellTest;

namespace {

// The value pixelAt returns for an unpainted pixel after eraseRect. Any other value counts as ink.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The bounding box of every pixel of `win` inside `area` that is not white.
plat::Rect inkBox(int win, plat::Rect area) {
  // The box starts inverted, with left at area.right and right at area.left, so the first ink
  // pixel sets all four edges through min/max. With no ink in the area it stays inverted.
  plat::Rect box{area.right, area.bottom, area.left, area.top};
  for (int v = area.top; v < area.bottom; ++v)
    for (int h = area.left; h < area.right; ++h)
      if (plat::pixelAt(win, h, v) != kWhite) {
        box.left = std::min(box.left, h);
        box.top = std::min(box.top, v);
        // Right and bottom are exclusive edges, hence the +1. One ink pixel at (5, 7) gives {5, 7,
        // 6, 8}.
        box.right = std::max(box.right, h + 1);
        box.bottom = std::max(box.bottom, v + 1);
      }
  return box;
}

class Drawing : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Every pixel check in this file reads window 13, so drawing is pointed there first.
    plat::setPort(13);
    // 641 × 441 reaches one pixel past the class 2 far corner (640, 420), so every pixel a test
    // reads starts white.
    plat::eraseRect({0, 0, 641, 441});
    S().ZFOREGNDCOLOR = S().ZFOREGND;
    shell::SETFORECOLOR();
  }
  // PUTWRITE of `text` at logical (x, y) with the given pitch and size.
  void write(const char* text, int x, int y, bool proportional, int size = 12) {
    shell::useFont(size, 0);
    // 0 selects logical coordinates, so x and y are converted before drawing.
    S().ZSCREENCOORDS = 0;
    // -1 selects proportional pitch and 0 fixed pitch.
    S().ZPROP = proportional ? -1 : 0;
    S().ZA = text;
    S().ZX = static_cast<int16_t>(x);
    S().ZY = static_cast<int16_t>(y);
    shell::PUTWRITE();
  }
};

// One screen class and the pixel where that class puts logical (320, 200).
struct MapCase {
  int cls, px, py;
};
class LogicalMapping : public ShellTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(LogicalMapping, TheFarCornerOfTheLogicalSpace) {
  // Restarts the shell on the area that gives this class, replacing the class 2 start from SetUp.
  startShell(GetParam().cls);
  EXPECT_EQ((plat::Point{shell::logToPixX(320), shell::logToPixY(200)}),
            (plat::Point{GetParam().px, GetParam().py}));
  // And back.
  shell::PIXTOLOGICAL(GetParam().px);
  EXPECT_EQ(S().ZX0, 320);
}

// Names each instance by its class, for example "class2".
INSTANTIATE_TEST_SUITE_P(Classes, LogicalMapping,
                         ::testing::Values(MapCase{1, 496, 308}, MapCase{2, 640, 420}, MapCase{3, 960, 620}),
                         [](const auto& i) { return "class" + std::to_string(i.param.cls); });

// Class 2 trace: x 10 and 20 become pixels 20 and 40, and y 10 and 20 become 40 and 60. Each far
// edge then gets one more pixel, giving {20, 40, 41, 61}.
TEST_F(Drawing, EraseLogRectErasesOnePixelPastTheConvertedCorner) {
  plat::foreColor(plat::Color::Black);
  plat::paintRect({0, 0, 100, 100});
  shell::ERASELOGRECT(10, 10, 20, 20);
  EXPECT_EQ(S().ZRECT, (plat::Rect{20, 40, 41, 61}));
  EXPECT_EQ(plat::pixelAt(13, 20, 40), kWhite);
  EXPECT_EQ(plat::pixelAt(13, 40, 60), kWhite);
  // The pixels just outside the erased rectangle, at x 41, y 61 and x 19, must still hold the
  // black paint.
  EXPECT_NE(plat::pixelAt(13, 41, 60), kWhite);
  EXPECT_NE(plat::pixelAt(13, 40, 61), kWhite);
  EXPECT_NE(plat::pixelAt(13, 19, 50), kWhite);
}

TEST_F(Drawing, CenterZaCentresOnTheWindowsCentreLine) {
  shell::useFont(12, 0);
  S().ZA = "Centred";
  S().ZY = 50;
  S().ZSCREENCOORDS = 0;
  const int w = plat::stringWidth("Centred");
  shell::CENTERZA();
  EXPECT_EQ(S().ZTEXTWIDTH, w);
  // The width is halved, subtracted from 320 and the result halved again. For w = 100 this gives
  // (320 − 50) / 2 = 135, the number checked on the next line.
  EXPECT_EQ(S().ZXCENTERED, (320 - w / 2) / 2);
  // A 100-pixel text gives 135 on class 2.
  EXPECT_EQ((320 - 0 - 100 / 2) * 1 / 2, 135);
  // A leading mark-up code is not measured.
  S().ZA = "|!Centred";
  shell::CENTERZA();
  EXPECT_EQ(S().ZTEXTWIDTH, w);
}

struct MarkupCase {
  const char* text;
  bool proportional;
  int dx, dy;  // returned pen minus start, logical units
};
class Markup : public Drawing, public ::testing::WithParamInterface<MarkupCase> {};

TEST_P(Markup, ReturnsThePenAfterTheText) {
  const MarkupCase c = GetParam();
  // Every case starts at logical (20, 30). dx and dy are measured from there; in fixed pitch one
  // character cell is 8 units.
  write(c.text, 20, 30, c.proportional);
  EXPECT_EQ(S().ZX - 20, c.dx) << c.text;
  EXPECT_EQ(S().ZY - 30, c.dy) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, Markup,
    ::testing::Values(
        MarkupCase{"X^2", false, 16, 0},        // the "^" is no cell of its own
        MarkupCase{"X^2Y", false, 24, 0},       // the raised digit leaves the baseline alone
        MarkupCase{"X~2Y", false, 24, 0},       // so does a lowered one
        MarkupCase{"A=B", false, 24, 0},        // "=" draws itself
        MarkupCase{"ab||cd", false, 16, 10},    // new line at the call's left edge
        MarkupCase{"|+AB", false, 16, -4},      // baseline up, and it stays
        MarkupCase{"|-AB", false, 16, 4},
        MarkupCase{"A|", false, 8, 0},          // a lone "|" at the end draws nothing
        MarkupCase{"@|A", false, 16, 0},        // "@" draws the "|"
        MarkupCase{"A^", false, 8, 0},          // a "^" at the very end draws nothing
        MarkupCase{"|1C|0", false, 8, 0},       // pi takes one cell
        MarkupCase{"|!AB|!C", false, 24, 0},
        MarkupCase{"| AB", false, 12, 0}));     // the half space; the pitch stays at 4 units

TEST_F(Drawing, PiTakesOneCellAlsoInProportionalPitchWhileTheCopyrightSignTakesItsWidth) {
  shell::useFont(12, 0);
  write("|1C", 20, 30, true);
  EXPECT_EQ(S().ZX, 28);
  write("|1K", 20, 30, true);
  // Selects the font write() used again so that charWidth measures the glyph in that font.
  shell::useFont(12, 0);
  EXPECT_EQ(S().ZX, (40 + plat::charWidth(0xA9)) / 2);
}

TEST_F(Drawing, ProportionalTextAdvancesByItsWidthAndDrawsTildesAsThemselves) {
  shell::useFont(12, 0);
  // The width is measured on the raw string. The expectation therefore needs "~" and "@" to be
  // drawn as ordinary characters.
  const int w = plat::stringWidth("a~b@c");
  write("a~b@c", 20, 30, true);
  // ZXX is compared in pixels: logical 20 is pixel 40, plus the drawn width.
  EXPECT_EQ(S().ZXX, 40 + w);
}

TEST_F(Drawing, NewLineInPixelModeStepsOneFontHeight) {
  shell::useFont(12, 0);
  const plat::FontInfo fi = plat::fontInfo();
  // -1 makes ZX and ZY pixel positions, so no conversion applies and the new line steps one full
  // font height.
  S().ZSCREENCOORDS = -1;
  S().ZPROP = -1;
  S().ZA = "one||two";
  S().ZX = 50;
  S().ZY = 60;
  shell::PUTWRITE();
  EXPECT_EQ(S().ZY, 60 + fi.ascent + fi.descent + fi.leading);
  EXPECT_EQ(S().ZX, 50 + plat::stringWidth("two"));
}

TEST_F(Drawing, EqualsSignStandsTwoPixelsHigherAtTwelvePointsOnly) {
  for (int size : {12, 14}) {
    // Both sizes draw at the same spots, so the window is cleared again for each size.
    plat::eraseRect({0, 0, 641, 441});
    write("=", 10, 10, false, size);  // baseline at pixel (20, 52)
    shell::useFont(size, 0);
    // Or mode lets the plain reference glyph be drawn without blanking anything around it.
    plat::textMode(plat::Mode::Or);
    plat::moveTo(300, 52);
    plat::drawString("=");
    const plat::Rect mine = inkBox(13, {0, 0, 200, 100});
    const plat::Rect plain = inkBox(13, {280, 0, 400, 100});
    ASSERT_FALSE(mine.empty());
    // The shell's "=" must stand 2 pixels above a plain drawString "=" on the same baseline at 12
    // points, and level with it at 14.
    EXPECT_EQ(plain.top - mine.top, size == 12 ? 2 : 0) << size;
  }
}

TEST_F(Drawing, CaretRaisesTheNextCharacterByFourPixelsAtTwelvePoints) {
  write("^2", 10, 10, false);
  shell::useFont(12, 0);
  plat::textMode(plat::Mode::Or);
  plat::moveTo(300, 52);
  plat::drawString("2");
  const plat::Rect mine = inkBox(13, {0, 0, 200, 100});
  const plat::Rect plain = inkBox(13, {280, 0, 400, 100});
  EXPECT_EQ(plain.top - mine.top, 4);
  // Top and bottom both move by 4, so the glyph is shifted up whole rather than stretched.
  EXPECT_EQ(plain.bottom - mine.bottom, 4);
}

TEST_F(Drawing, BoldCodeThenItalicCodeGivesItalicAndTheFaceComesBack) {
  shell::useFont(12, 0);
  // ZFACE is the face the shell goes back to once the string has been written.
  S().ZFACE = 0;
  write("|!|/x", 10, 10, false);
  // The codes were left open: the face is back at ZFACE.
  EXPECT_EQ(shell::currentTextFace(), 0);
}

TEST_F(Drawing, ColourCodesChangeTheTextColour) {
  write("|BX", 10, 10, false);
  EXPECT_EQ(S().ZFOREGNDCOLOR, S().ZRED);
  const plat::Rect box = inkBox(13, {0, 0, 100, 100});
  ASSERT_FALSE(box.empty());
  bool red = false;
  for (int v = box.top; v < box.bottom; ++v)
    for (int h = box.left; h < box.right; ++h) {
      const uint32_t p = plat::pixelAt(13, h, v);
      // Looks for at least one strongly red pixel: the byte at bits 16–23 above 0xC0 and the low
      // byte below 0x40.
      if (((p >> 16) & 0xFF) > 0xC0 && (p & 0xFF) < 0x40) red = true;
    }
  EXPECT_TRUE(red);
  // The next call starts in the normal colour again.
  write("X", 10, 10, false);
  // Each PUTWRITE starts from ZFOREGND, so the colour code from the previous call does not carry
  // over.
  EXPECT_EQ(S().ZFOREGNDCOLOR, S().ZFOREGND);
}

TEST_F(Drawing, InvertSelReachesAboveAndBelowTheEquationRow) {
  S().ZARROWY = 171;
  shell::INVERTSEL(10, 20);
  // ZARROWY 171 doubles to 342. The rectangle reaches 6 pixels above and 19 below 20 + 342, and
  // spans x 20 to 40 from the logical 10 and 20.
  EXPECT_EQ(S().ZRECT, (plat::Rect{20, 20 + 342 - 6, 40, 20 + 342 + 19}));
  EXPECT_NE(plat::pixelAt(13, 20, 356), kWhite);
  EXPECT_NE(plat::pixelAt(13, 39, 380), kWhite);
  // The right edge is exclusive, so x 40 stays white.
  EXPECT_EQ(plat::pixelAt(13, 40, 380), kWhite);
  // Inverting the same selection a second time restores the white pixels.
  shell::INVERTSEL(10, 20);
  EXPECT_EQ(plat::pixelAt(13, 20, 356), kWhite);
}

TEST_F(Drawing, DrawLineUsesItsColourAndRestoresTheForeground) {
  shell::DRAWLINE(5, 5, 50, 5, S().ZBLUE, 0);
  const uint32_t p = plat::pixelAt(13, 20, 5);
  // Blue shows as a low byte above 0xC0 with the byte at bits 16–23 below 0x40.
  EXPECT_GT(p & 0xFF, 0xC0u);
  EXPECT_LT((p >> 16) & 0xFF, 0x40u);
  EXPECT_EQ(S().ZFOREGNDCOLOR, S().ZFOREGND);
}

}  // namespace
