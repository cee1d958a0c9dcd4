/*
 * Shows the mouse position as grid-unit X and Y numbers under the grid, and switches the cursor to
 * an I-beam over the equation line. INITMOUSEREADOUT sets the readout's active area, formats,
 * number widths and text row for the fixed grid. SHOWMOUSEXY draws the labels once per showing,
 * then rewrites only the coordinate whose pixel changed, keeping the last pixels in
 * HOLDZMSONE/HOLDZMSTWO. ERASEMOUSEXY clears the readout and sets those to -1000, so the next
 * showing writes both numbers. A value goes from pixel through axisValue to readoutText, which
 * keeps the text within its format's width.
 */
#include "graph/mouse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "graph/state.h"
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/macroman.h"
#include "platform/window.h"
#include "shell/draw.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace graph {

namespace {

constexpr float kPi = 3.14159265f;

// The position is also left in the shell's ZMSONE/ZMSTWO.
plat::Point mouse() {
  plat::Point p = plat::mouseLocal(plat::port());
  shell::State& sh = shell::state();
  sh.ZMSONE = static_cast<int16_t>(p.h);
  sh.ZMSTWO = static_cast<int16_t>(p.v);
  return p;
}

// Callers switch back to the text font with shell::useFont afterwards.
void readoutFont() {
  const shell::State& sh = shell::state();
  shell::useFont(sh.ZSHOWMOUSESIZE, sh.ZSHOWMOUSEFACE);
}

// A number in a "###.##" style format: right-justified in the format's width, its decimals
// rounded; a number too wide for the format is written whole.
std::string formatted(float value, const std::string& format) {
  size_t point = format.find('.');
  // The count of characters after the point: "###.##" gives 2 decimals, and a format with no point
  // gives 0.
  int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
  char buf[64];
  // to_chars rounds to that many decimals: 3.14159 becomes "3.14", which is padded to "  3.14" for
  // the six-character format.
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed, decimals);
  std::string text(buf, r.ptr);
  if (text.size() < format.size()) text.insert(0, format.size() - text.size(), ' ');
  return text;
}

// A magnitude too wide for its format in at most `room` characters, so that a readout never
// runs into what follows it: fewer decimals while its whole digits fit, else the exponent form
// with as many digits as fit.
std::string withinRoom(double magnitude, std::size_t room) {
  char buf[64];
  // Counts the digits of the magnitude rounded to a whole number.
  const auto whole = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 0);
  const std::size_t digits = static_cast<std::size_t>(whole.ptr - buf);
  if (digits <= room) {
    // Whatever room is left after the digits and the point goes to decimals: 1234.5 with room 6
    // gives 1 decimal, "1234.5".
    const int decimals = digits + 1 < room ? static_cast<int>(room - digits - 1) : 0;
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    // The length is checked again because the rounded text, not the digit estimate, decides
    // whether it fits.
    if (static_cast<std::size_t>(r.ptr - buf) <= room) return std::string(buf, r.ptr);
  }
  int mantissa = std::max(0, static_cast<int>(room) - 6);  // "d." and "E+dd" around them
  std::string t = shell::exponentText(magnitude, mantissa);
  while (t.size() > room && mantissa > 0) t = shell::exponentText(magnitude, --mantissa);
  return t;
}

void eraseTo(int fromH, int lastH) {
  const State& s = state();
  // An empty or reversed span erases nothing.
  if (lastH < fromH) return;
  // Spans the readout band from ZMSERASEY1 to ZMSERASEY2, set by INITMOUSEREADOUT.
  plat::eraseRect({fromH, s.ZMSERASEY1, lastH + 1, s.ZMSERASEY2 + 1});
}

void drawText(const std::string& t) { plat::drawString(t); }

struct ZoomPoint {
  bool on;
  int16_t pixel;
  float value;
};

// The grid value under a pixel: exact at the zoom point, the two edges and the zero line;
// `direction` is 1 where pixels grow with the value, -1 where they run against it.
float axisValue(int pixel, ZoomPoint zoom, int firstPixel, float firstValue, int lastPixel, float lastValue,
                int zeroPixel, float unitsPerLogical, int direction) {
  // The pinned pixels return stored values exactly, so the edges read as the window bounds rather
  // than drifted floats.
  if (zoom.on && pixel == zoom.pixel) return zoom.value;
  if (pixel == firstPixel) return firstValue;
  if (pixel == lastPixel) return lastValue;
  if (pixel == zeroPixel) return 0;
  const float pixelsPerUnit = unitsPerLogical * shell::state().ZSCALE;
  // Example: firstValue -10, FX 10, ZSCALE 1, 25 pixels in: -10 + 25/10 = -7.5; with direction -1
  // and firstValue 8 it is 5.5.
  return firstValue + static_cast<float>(direction) * static_cast<float>(pixel - firstPixel) / pixelsPerUnit;
}

// The number at `at`, what follows it, and the rest of its room erased up to `lastH`.
void writeNumber(int at, const std::string& number, const std::string& after, int lastH) {
  plat::moveTo(at, state().MOUSEMESSYSCR);
  drawText(number);
  if (!after.empty()) drawText(after);
  // Erasing from where the text ended clears digits left by a longer earlier number.
  eraseTo(plat::penPosition().h, lastH);
}

}  // namespace

std::string readoutText(float value, float tolerance, const std::string& format, bool pi) {
  // Values within the axis tolerance show as "0", which hides rounding noise such as -0.00001.
  if (std::abs(value) < tolerance) return "0";
  std::string t = formatted(value, format);
  size_t first = t.find_first_not_of(' ');
  t = first == std::string::npos ? std::string() : t.substr(first);
  std::string sign;
  if (!t.empty() && t[0] == '-') {
    sign = "-";
    t.erase(0, 1);
  }
  // Only when more than one character remains, so a lone "0" is kept.
  if (t.size() > 1 && t[0] == '0') t.erase(0, 1);
  // The sign is not counted against the width: 1234.6 in "##.##" gives "1234.60", too long, and
  // withinRoom makes it "1235".
  if (t.size() > format.size()) t = withinRoom(std::fabs(static_cast<double>(value)), format.size());
  t = sign + t;
  if (pi) t += static_cast<char>(plat::kPi);
  return t;
}

void INITMOUSEREADOUT() {
  State& s = state();
  const shell::State& sh = shell::state();
  s.ZOOMSTATE = 0;
  s.ZOOMPTON = 0;
  s.LABELXPI = s.LABELYPI = 0;
  shell::state().ZMOUSESHOWN = 0;
  // No pixel equals -1000, so both numbers are written on the next showing.
  s.HOLDZMSONE = s.HOLDZMSTWO = -1000;
  s.FX = s.FY = 10;
  // The readout is active only over the fixed grid's pixel rectangle.
  s.ZMSLX = s.QXLEFTINT;
  s.ZMSUX = s.QXRIGHTINT;
  s.ZMSLY = s.QYTOPINT;
  s.ZMSUY = s.QYBOTTOMINT;
  s.PRINTX = "###.##";
  s.PRINTY = "##.##";
  readoutFont();
  // Widths are measured in the readout font, selected just above, and give each number its fixed
  // room.
  s.ZOOMPRINTXLEN = static_cast<int16_t>(plat::stringWidth("000.00"));
  s.ZOOMPRINTYLEN = static_cast<int16_t>(plat::stringWidth("00.00"));
  // The label starts 20 scaled pixels right of the window's horizontal middle.
  s.MOUSEMESSXSCR = static_cast<int16_t>((sh.ZWX2 - sh.ZWX1) / 2 + shell::scaled(20));
  s.MOUSEMESSYSCR = sh.ZSCREEN == 1 ? 300 : sh.ZSCREEN == 3 ? 625 : 425;
  // The erase band runs from ZYCORRECTION above the baseline to one full line height below that
  // top.
  s.ZMSERASEY1 = static_cast<int16_t>(s.MOUSEMESSYSCR - sh.ZYCORRECTION);
  plat::FontInfo fi = plat::fontInfo();
  s.ZMSERASEY2 = static_cast<int16_t>(s.ZMSERASEY1 + fi.ascent + fi.descent + fi.leading - 1);
  shell::useFont(sh.ZTEXTSIZE, sh.ZTEXTFACE);
}

void CHECKCURSOR() {
  State& s = state();
  plat::Point p = mouse();
  bool overLine = p.h >= s.ZCURSLX && p.h <= s.ZCURSUX && p.v >= s.ZCURSLY && p.v <= s.ZCURSUY;
  // ZCURSORTYPE keeps the current shape, so setCursor is called only when it changes.
  if (overLine && shell::state().ZCURSORTYPE != 1) {
    plat::setCursor(plat::Cursor::IBeam);
    shell::state().ZCURSORTYPE = 1;
  } else if (!overLine && shell::state().ZCURSORTYPE != 0) {
    plat::setCursor(plat::Cursor::Arrow);
    shell::state().ZCURSORTYPE = 0;
  }
}

void ERASEMOUSEXY() {
  State& s = state();
  // Clears from the X label through the end of the Y number's room.
  if (shell::state().ZMOUSESHOWN) eraseTo(s.MOUSEMESSXSCR, s.ZMSYPRLOC + s.ZOOMPRINTYLEN);
  shell::state().ZMOUSESHOWN = 0;
  s.HOLDZMSONE = s.HOLDZMSTWO = -1000;
}

void ARROWCURSOR() {
  plat::setCursor(plat::Cursor::Arrow);
  shell::state().ZCURSORTYPE = 0;
  shell::state().ZCHECKCURSOR = 0;
}

void SHOWMOUSEXY() {
  State& s = state();
  const shell::State& sh = shell::state();
  plat::Point p = mouse();
  if (p.h < s.ZMSLX || p.h > s.ZMSUX || p.v < s.ZMSLY || p.v > s.ZMSUY) {
    ERASEMOUSEXY();
    return;
  }
  // An unchanged pixel redraws nothing, which keeps the readout from flickering on each idle call.
  if (p.h == s.HOLDZMSONE && p.v == s.HOLDZMSTWO) return;

  readoutFont();
  const int commaWidth = plat::stringWidth(",");
  if (!shell::state().ZMOUSESHOWN) {
    // On screen 1 the readout row can hold a zoom message, which is cleared first.
    if (sh.ZSCREEN == 1 && s.ZOOMSTATE == 1) {
      plat::eraseRect({sh.ZWX1, s.MOUSEMESSYSCR - 13, sh.ZWX2, s.MOUSEMESSYSCR + 4});
      s.ZOOMSTATE = 0;
    }
    plat::textMode(plat::Mode::Or);
    plat::moveTo(s.MOUSEMESSXSCR, s.MOUSEMESSYSCR);
    drawText("Mouse is at X");
    plat::move(0, -2);
    drawText("=");
    plat::move(0, 2);
    // The X number starts 3 scaled pixels after the raised "=".
    s.ZMSXPRLOC = static_cast<int16_t>(plat::penPosition().h + shell::scaled(3));
    // The Y label stands after the X number's fixed room and a comma, so it never moves as the
    // numbers change.
    plat::moveTo(s.ZMSXPRLOC + s.ZOOMPRINTXLEN + commaWidth, s.MOUSEMESSYSCR);
    drawText("Y");
    plat::move(0, -2);
    drawText("=");
    plat::move(0, 2);
    s.ZMSYPRLOC = static_cast<int16_t>(plat::penPosition().h + shell::scaled(3));
    shell::state().ZMOUSESHOWN = -1;
    s.HOLDZMSONE = s.HOLDZMSTWO = -1000;
  }

  // Copy mode lets new digits overwrite old ones in place.
  plat::textMode(plat::Mode::Copy);
  if (p.h != s.HOLDZMSONE) {
    s.ZMSXVAL = axisValue(p.h, {s.ZOOMPTON != 0, s.ZOOMSCRX, s.ZOOMPTX}, s.ZMSLX, s.QLX, s.ZMSUX, s.QUX,
                          sh.ZEROSCRX, s.FX, 1);
    // In pi-labelled axes the value is shown in multiples of pi, and readoutText appends the
    // symbol.
    s.ZSHOWVAL = s.LABELXPI ? s.ZMSXVAL / kPi : s.ZMSXVAL;
    writeNumber(s.ZMSXPRLOC, readoutText(s.ZSHOWVAL, s.QTX, s.PRINTX, s.LABELXPI != 0), ",",
                s.ZMSXPRLOC + s.ZOOMPRINTXLEN + commaWidth - 1);
    s.HOLDZMSONE = static_cast<int16_t>(p.h);
  }
  if (p.v != s.HOLDZMSTWO) {
    // The top pixel maps to QUY and the bottom one to QLY, and direction -1 because rows grow
    // downward.
    s.ZMSYVAL = axisValue(p.v, {s.ZOOMPTON != 0, s.ZOOMSCRY, s.ZOOMPTY}, s.ZMSLY, s.QUY, s.ZMSUY, s.QLY,
                          sh.ZEROSCRY, s.FY, -1);
    s.ZSHOWVAL = s.LABELYPI ? s.ZMSYVAL / kPi : s.ZMSYVAL;
    writeNumber(s.ZMSYPRLOC, readoutText(s.ZSHOWVAL, s.QTY, s.PRINTY, s.LABELYPI != 0), "",
                s.ZMSYPRLOC + s.ZOOMPRINTYLEN - 1);
    s.HOLDZMSTWO = static_cast<int16_t>(p.v);
  }
  shell::useFont(sh.ZTEXTSIZE, sh.ZTEXTFACE);
}

}  // namespace graph
