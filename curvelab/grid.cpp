// The grid: its type and bounds, the scale the engine plots with, the readout formats, and the
// drawing of frame, axes, ticks, dots and bound labels, recorded so it can be drawn again.
#include <algorithm>
#include <cmath>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "curvelab/state.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/platform.h"
#include "equation/state.h"
#include "shell/draw.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace curvelab {

namespace {

// A pixel from a real position: truncated toward zero, inside 16 bits.
int px(float v) {
  // NaN fails v > 0 and so goes to -32768 like negative infinity; a finite value is clamped and
  // then truncated, so -40000.7 becomes -32768 and 12.9 becomes 12.
  if (!std::isfinite(v)) return v > 0 ? 32767 : -32768;
  return static_cast<int>(std::clamp(v, -32768.0f, 32767.0f));
}

// Default bounds of one grid type: the four reals, their label texts and pi flags, each in the
// order lower X, upper X, lower Y, upper Y, which SETDEFAULTBOUNDS copies to LXS..UYS and
// PA[1..4].
struct Defaults {
  float lx, ux, ly, uy;
  const char* texts[4];
  int16_t pa[4];
};

// Type 2 spans ±2·FPI on X, with both X pi flags set, and ±5 on Y; type 3 is ±8 both ways; every
// other type gets X ±10 and Y ±8.
Defaults defaultsOf(int gridType) {
  const float twoPi = static_cast<float>(2 * state().FPI);
  switch (gridType) {
    case 2: return {-twoPi, twoPi, -5, 5, {"-2\xB9", "2\xB9", "-5", "5"}, {1, 1, 0, 0}};
    case 3: return {-8, 8, -8, 8, {"-8", "8", "-8", "8"}, {0, 0, 0, 0}};
    default: return {-10, 10, -8, 8, {"-10", "10", "-8", "8"}, {0, 0, 0, 0}};
  }
}

void textFont() { shell::useFont(Z().ZTEXTSIZE, Z().ZTEXTFACE); }
void readoutFont() { shell::useFont(Z().ZSHOWMOUSESIZE, Z().ZSHOWMOUSEFACE); }

// The readout format of one axis: "#" digits, and the room of its widest value: the shape in
// "0", with pi, and with a minus sign when the axis has negative values.
void readoutFormat(float lower, float upper, bool pi, int dots, int minRight, std::string& format,
                   int16_t& width) {
  // On a pi axis the bounds are divided by FPI first, so the digit counts describe multiples of
  // pi. For example, NDIGLEFT 2 and NDIGRIGHT 1 give format "##.#", and with a negative lower
  // bound the measured shadow is "-00.0" plus the pi character. The width uses the current font,
  // so the caller sets the readout font first.
  State& s = state();
  if (pi) {
    lower = static_cast<float>(static_cast<double>(lower) / s.FPI);
    upper = static_cast<float>(static_cast<double>(upper) / s.FPI);
  }
  LABELDIGITS(lower, upper, dots, minRight);
  // At least one "#" stays before the point even when LABELDIGITS leaves NDIGLEFT at 0.
  format.assign(static_cast<std::size_t>(std::max<int>(1, s.NDIGLEFT)), '#');
  if (s.NDIGRIGHT >= 1) format += "." + std::string(static_cast<std::size_t>(s.NDIGRIGHT), '#');
  std::string shadow = format;
  std::replace(shadow.begin(), shadow.end(), '#', '0');
  if (pi) shadow += kPiChar;
  // Room for the minus sign of a negative value, so that it never runs into what follows.
  if (lower < 0) shadow.insert(0, "-");
  width = static_cast<int16_t>(plat::stringWidth(shadow));
}

// The tick step along one axis in pixels: 1, 2 or 5 times a power of ten of the half range
// (of pi on a pi axis), so an axis carries at most 21 marks.
float tickStep(float lower, float upper, float tolerance, bool pi, float unitsPerLogical) {
  const State& s = state();
  // Default X bounds -10..10 give rz 10. Subtracting the tolerance puts log10 just below 1, so w
  // is 0 and the step is 1, which stays because 10 > 2. With rz 1.5, w is also 0, but 1.5 <= 2, so
  // the step becomes 0.5. The tolerance keeps an exact power of ten from moving to the next
  // exponent.
  float rz = (upper - lower) / 2;
  if (pi) rz = static_cast<float>(static_cast<double>(rz) / s.FPI);
  const int w = graph::GREATESTINTDBL(std::log10(static_cast<double>(rz - tolerance)));
  float step = static_cast<float>(std::pow(10.0, w));
  if (rz <= 2 * step) step = static_cast<float>(5 * std::pow(10.0, w - 1));
  if (pi) step = static_cast<float>(static_cast<double>(step) * s.FPI);
  // Units times logical units per unit times ZSCALE gives pixels: with FX 10, a step of 1 is
  // 10·ZSCALE pixels.
  return step * unitsPerLogical * Z().ZSCALE;
}

// Appends one segment to GRIDLINES for REDRAWGRID. Once the array cannot take four more values,
// gridLine still draws the segment but it is no longer recorded.
void recordLine(int x1, int y1, int x2, int y2) {
  State& s = state();
  if (s.GRIDLINESINDEX + 4 > static_cast<int>(s.GRIDLINES.size())) return;
  for (int v : {x1, y1, x2, y2}) s.GRIDLINES[static_cast<std::size_t>(s.GRIDLINESINDEX++)] = static_cast<int16_t>(v);
}

void gridLine(float x1, float y1, float x2, float y2) {
  plat::moveTo(px(x1), px(y1));
  plat::lineTo(px(x2), px(y2));
  recordLine(px(x1), px(y1), px(x2), px(y2));
}

// A zero-length line leaves one pen-sized dot. As with lines, dots past the array's capacity are
// drawn but not recorded.
void gridDot(float x, float y) {
  State& s = state();
  plat::moveTo(px(x), px(y));
  plat::lineTo(px(x), px(y));
  if (s.GRIDDOTSINDEX + 2 > static_cast<int>(s.GRIDDOTS.size())) return;
  s.GRIDDOTS[static_cast<std::size_t>(s.GRIDDOTSINDEX++)] = static_cast<int16_t>(px(x));
  s.GRIDDOTS[static_cast<std::size_t>(s.GRIDDOTSINDEX++)] = static_cast<int16_t>(px(y));
}

// ZGRIDY1 is the row of the lower Y bound, below ZGRIDY2, so the outline starts at the bottom-left
// corner.
void frameOutline() {
  const State& s = state();
  shell::DARKGRAY();
  plat::moveTo(s.ZGRIDX1, s.ZGRIDY1);
  plat::lineTo(s.ZGRIDX2, s.ZGRIDY1);
  plat::lineTo(s.ZGRIDX2, s.ZGRIDY2);
  plat::lineTo(s.ZGRIDX1, s.ZGRIDY2);
  plat::lineTo(s.ZGRIDX1, s.ZGRIDY1);
}

void gridColour() { penColour(Z().ZGRID); }

// The first and last lattice index along an axis whose marks fall inside [first, last] pixels,
// counted from the axis position `zero`, at most 50 apart whatever the rounding.
void markRange(float first, float zero, float last, float step, int32_t& from, int32_t& to) {
  // Takes the floor of the offset in steps, moving up one when that mark lies before `first`. It
  // then moves back one when the earlier mark rounds onto or past first's screen location, so a
  // mark that rounds onto the edge is kept. `to` is found the same way from the other end. Default
  // X: offsets of -10 and 10 steps give marks -10..10, 21 in all.
  from = graph::GREATESTLONG((first - zero) / step);
  if (zero + step * static_cast<float>(from) < first) ++from;
  if (graph::FLOATTOSCREENLOC(zero + step * static_cast<float>(from - 1)) >= graph::FLOATTOSCREENLOC(first)) --from;
  to = graph::GREATESTLONG((last - zero) / step);
  if (graph::FLOATTOSCREENLOC(zero + static_cast<float>(to + 1) * step) <= graph::FLOATTOSCREENLOC(last)) ++to;
  // Limits each range to 51 marks, and so the dot lattice of DRAWGRIDMARKS to 51 by 51.
  to = std::min(to, from + 50);
}

struct Frame {
  float AFL, BFL, CFL, DFL, EFL, FFL;  // columns of lower X, 0, upper X; rows of lower Y, 0, upper Y
  float FC, FD, FE, FF;                // extents of the ticks on the Y axis and on the X axis
  float TEMPA;                         // tick half-length
  bool WX, WY;                         // the X axis, the Y axis is drawn
};

// Ticks go only on drawn axes, in the current colour, while lattice dots in grid colour fill every
// pair of marks across the frame.
void DRAWGRIDMARKS(const Frame& f) {
  State& s = state();
  // AX and BX come from tickStep in DRAWGRID; a step that is not a positive, finite pixel count
  // leaves the grid without ticks or dots.
  if (!(s.AX > 0) || !(s.BX > 0) || !std::isfinite(s.AX) || !std::isfinite(s.BX)) return;
  int32_t VX1, VX2, VY1, VY2;
  markRange(f.AFL, f.BFL, f.CFL, s.AX, VX1, VX2);
  // Rows run downward, so the Y range starts at FFL, the row of the upper bound, and ends at DFL.
  markRange(f.FFL, f.EFL, f.DFL, s.BX, VY1, VY2);
  if (f.WX)
    for (int32_t j = VX1; j <= VX2; ++j) {
      const float FA = f.BFL + static_cast<float>(j) * s.AX;
      gridLine(FA, f.FE, FA, f.FF);
    }
  if (f.WY)
    for (int32_t k = VY1; k <= VY2; ++k) {
      const float FB = f.EFL + static_cast<float>(k) * s.BX;
      gridLine(f.FC, FB, f.FD, FB);
    }
  gridColour();
  for (int32_t j = VX1; j <= VX2; ++j)
    for (int32_t k = VY1; k <= VY2; ++k)
      gridDot(f.BFL + static_cast<float>(j) * s.AX, f.EFL + static_cast<float>(k) * s.BX);
  foregroundColour();
  // The default rectangular grid marks the middle of each half-axis with a longer tick.
  if (s.JLXF == -10 && s.JUXF == 10 && s.JLYF == -8 && s.JUYF == 8) {
    gridColour();
    for (float x : {-5.0f, 5.0f}) {
      const float c = graph::QLF(x);
      gridLine(c, f.FE - f.TEMPA, c, f.FF + f.TEMPA);
    }
    for (float y : {-5.0f, 5.0f}) {
      const float r = graph::QMF(y);
      gridLine(f.FC - f.TEMPA, r, f.FD + f.TEMPA, r);
    }
    foregroundColour();
  }
  // REDRAWGRID replays only up to these indices.
  s.GRIDLINESINDEXLAST = s.GRIDLINESINDEX;
  s.GRIDDOTSINDEXLAST = s.GRIDDOTSINDEX;
}

void writeAt(int logicalX, int logicalY, const MacStr& text) {
  shell::State& z = Z();
  z.ZA = text;
  z.ZX = static_cast<int16_t>(logicalX);
  z.ZY = static_cast<int16_t>(logicalY);
  shell::PUTWRITE();
}

void dropLeadingBlank(MacStr& t) {
  if (!t.empty() && t[0] == ' ') t.erase(0, 1);
}

// Labels are written with ZMODE 1 and ZPROP -1, and both are restored afterwards. The lower bounds
// go at logical row 136, ending 3 units left of the grid's left edge. leftEnd is that pixel less
// the wider of the two lower labels, converted back to logical units.
void GRIDBOUNDLABELS() {
  State& s = state();
  shell::State& z = Z();
  textFont();
  const int16_t mode = z.ZMODE, prop = z.ZPROP;
  z.ZMODE = 1;
  z.ZPROP = -1;
  const int leftEnd = z.ZXOFF + z.ZSCALEN * (s.LEDGE - 3) / z.ZSCALED - std::max(s.PLEP[1], s.PLEP[3]);
  writeAt((leftEnd - z.ZXOFF) * z.ZSCALED / z.ZSCALEN, 136, "X= " + s.LXS + "||Y= " + s.LYS);
  int column = s.LEDGE + s.PH + 4;
  // When the upper labels would pass the window's right edge, they move 3 units left and lose a
  // leading blank. The blank is removed from UXS and UYS in state, not from a copy.
  if (shell::logToPixX(column) + std::max(s.PLEP[2], s.PLEP[4]) > z.ZWX2) {
    column -= 3;
    dropLeadingBlank(s.UXS);
    dropLeadingBlank(s.UYS);
  }
  writeAt(column, -2, "X= " + s.UXS + "||Y= " + s.UYS);
  z.ZMODE = mode;
  z.ZPROP = prop;
  shell::writeFont();
}

// A grid of logical width `ph` centred on the window, on its type's default bounds.
void gridSetUp(int16_t ph) {
  State& s = state();
  s.PH = ph;
  s.LEDGE = static_cast<int16_t>(160 - ph / 2);
  SETDEFAULTBOUNDS();
  Z().WG = s.PH;
}

}  // namespace

void RECTGRIDSETUP() { gridSetUp(200); }

void SQUAREGRIDSETUP() { gridSetUp(160); }

void SETDEFAULTBOUNDS() {
  State& s = state();
  graph::State& g = G();
  const Defaults d = defaultsOf(s.GRIDTYPE);
  s.JLXF = d.lx;
  s.JUXF = d.ux;
  s.JLYF = d.ly;
  s.JUYF = d.uy;
  s.LXS = d.texts[0];
  s.UXS = d.texts[1];
  s.LYS = d.texts[2];
  s.UYS = d.texts[3];
  for (int i = 1; i <= 4; ++i) s.PA[static_cast<std::size_t>(i)] = d.pa[i - 1];
  BOUNDLABELWIDTHS();
  // Default bounds carry no minimum decimal places, so readouts use only what LABELDIGITS chooses.
  // SETGRIDSCALE comes last because it reads the bounds, PA and these minimums.
  s.NDIGRMINX = s.NDIGRMINY = 0;
  s.ZOOMINOK = s.ZOOMOUTOK = 1;
  g.ZOOMSTATE = g.ZOOMPTON = 0;
  s.ZOOMUNDOSTATE = 0;
  SETGRIDSCALE();
}

// Measured in the text font that GRIDBOUNDLABELS writes with, so its fit test uses the real
// widths; PLEP is indexed 1..4 like PA.
void BOUNDLABELWIDTHS() {
  State& s = state();
  textFont();
  s.PLEP[1] = static_cast<int16_t>(plat::stringWidth("X= " + s.LXS));
  s.PLEP[2] = static_cast<int16_t>(plat::stringWidth("X= " + s.UXS));
  s.PLEP[3] = static_cast<int16_t>(plat::stringWidth("Y= " + s.LYS));
  s.PLEP[4] = static_cast<int16_t>(plat::stringWidth("Y= " + s.UYS));
  shell::writeFont();
}

// The count includes the point: "0.25" gives 3, "1.5" followed by the pi character gives 2, and
// "-8" gives 0.
int COUNTDECIMALS(const MacStr& text) {
  const std::size_t point = text.find('.');
  if (point == MacStr::npos) return 0;
  int n = static_cast<int>(text.size() - point);
  if (!text.empty() && text.back() == kPiChar) --n;
  return n;
}

// The larger count from each axis's bound texts becomes that axis's minRight in SETGRIDSCALE.
void BOUNDLABELINFO() {
  State& s = state();
  BOUNDLABELWIDTHS();
  s.NDIGRMINX = static_cast<int16_t>(std::max(COUNTDECIMALS(s.LXS), COUNTDECIMALS(s.UXS)));
  s.NDIGRMINY = static_cast<int16_t>(std::max(COUNTDECIMALS(s.LYS), COUNTDECIMALS(s.UYS)));
}

void LABELDIGITS(float lower, float upper, int dots, int minRight) {
  State& s = state();
  // Truncating a positive log gives its floor: 10 gives 1, 8 gives 0, and any magnitude up to 1
  // gives -1, so left becomes 2, 1 and 0.
  auto digits = [](float v) {
    const double a = std::fabs(static_cast<double>(v));
    return a > 1 ? static_cast<int>(std::log10(a)) : -1;
  };
  int left = std::max(digits(lower), digits(upper)) + 1;
  // Units per pixel: the default X axis, 20 units over 200 logical units at ZSCALE 1, gives 0.1,
  // so lg is -1 and one decimal is kept.
  const float perPixel = (upper - lower) / (static_cast<float>(dots) * Z().ZSCALE);
  const double lg = std::log10(static_cast<double>(perPixel));
  int right;
  if (lg < 0) {
    // 0.05 per pixel (lg -1.30) gives 2. 0.2 (lg -0.70) gives 1, which is raised to 2 because only
    // an exact tenth keeps a single place.
    right = static_cast<int>(std::fabs(lg) + 0.999);
    if (right == 1 && lg != -1) right = 2;
  } else {
    // A whole number per pixel needs no decimals; otherwise 2.5 (lg 0.40) gives 2, 25.5 gives 1,
    // and values from 100 up give 0.
    right = perPixel == std::trunc(perPixel) ? 0 : std::max(0, 2 - static_cast<int>(lg));
  }
  right = std::max(right, minRight);
  left = std::clamp(left, 0, 10);
  // At most 10 digits in all, with the left part kept first.
  if (left + right > 10) right = 10 - left;
  s.NDIGLEFT = static_cast<int16_t>(left);
  s.NDIGRIGHT = static_cast<int16_t>(right);
}

void SETGRIDSCALE() {
  State& s = state();
  shell::State& z = Z();
  graph::State& g = G();
  textFont();
  const double rx = static_cast<double>(s.JUXF) - static_cast<double>(s.JLXF);
  const double ry = static_cast<double>(s.JUYF) - static_cast<double>(s.JLYF);
  // Logical units per unit: 200/20 and 160/16 give FX and FY of 10 on the default rectangular
  // grid. TX and TY are a ten-thousandth of a logical unit in axis units, the tolerance that
  // tickStep uses.
  g.FX = static_cast<float>(s.PH / rx);
  g.FY = static_cast<float>(160 / ry);
  s.TX = static_cast<float>(0.0001 * rx / s.PH);
  s.TY = static_cast<float>(0.0001 * ry / 160);
  g.QLX = s.JLXF;
  g.QUX = s.JUXF;
  g.QLY = s.JLYF;
  g.QUY = s.JUYF;
  // Pixel origin and pixels per unit for the engine; QXN and QYN are their reciprocals, units per
  // pixel.
  g.QXLEFT = static_cast<float>(z.ZXOFF + static_cast<double>(z.ZSCALEN) * s.LEDGE / z.ZSCALED);
  g.QXDOTS = static_cast<float>(static_cast<double>(g.FX) * static_cast<double>(z.ZSCALE));
  g.QYTOP = static_cast<float>(z.ZYOFF + static_cast<double>(z.ZSCALEN) * z.ZYGRIDTOP / z.ZSCALED);
  g.QYDOTS = static_cast<float>(static_cast<double>(g.FY) * static_cast<double>(z.ZSCALE));
  g.QXN = static_cast<float>(1.0 / static_cast<double>(g.QXDOTS));
  g.QYN = static_cast<float>(1.0 / static_cast<double>(g.QYDOTS));
  g.QTX = s.TX;
  g.QTY = s.TY;
  // A readout is in multiples of pi (-1) when the lower bound has pi, or when the lower bound is 0
  // and the upper one has pi.
  g.LABELXPI = static_cast<int16_t>(s.PA[1] == 1 || (s.JLXF == 0 && s.PA[2] == 1) ? -1 : 0);
  g.LABELYPI = static_cast<int16_t>(s.PA[3] == 1 || (s.JLYF == 0 && s.PA[4] == 1) ? -1 : 0);
  g.ZMSLX = static_cast<int16_t>(g.QXLEFT);
  // ZMS* is the grid's pixel rectangle, its sizes scaled from PH and 160 logical units with
  // integer division.
  g.ZMSUX = static_cast<int16_t>(g.ZMSLX + z.ZSCALEN * s.PH / z.ZSCALED);
  g.ZMSLY = static_cast<int16_t>(g.QYTOP);
  g.ZMSUY = static_cast<int16_t>(g.ZMSLY + z.ZSCALEN * 160 / z.ZSCALED);
  // The readout font must be current here: readoutFormat measures widths with it, and the font
  // metrics below size the readout's erase band from it.
  readoutFont();
  readoutFormat(s.JLXF, s.JUXF, g.LABELXPI != 0, s.PH, s.NDIGRMINX, g.PRINTX, g.ZOOMPRINTXLEN);
  readoutFormat(s.JLYF, s.JUYF, g.LABELYPI != 0, 160, s.NDIGRMINY, g.PRINTY, g.ZOOMPRINTYLEN);
  g.MOUSEMESSXSCR = static_cast<int16_t>(z.ZWX1 + (z.ZWX2 - z.ZWX1) / 2);
  s.MOUSEMESSXSCRORIG = g.MOUSEMESSXSCR;
  g.MOUSEMESSYSCR = static_cast<int16_t>(z.ZWY2 - 4);
  g.ZMSERASEY1 = static_cast<int16_t>(g.MOUSEMESSYSCR - z.ZYCORRECTION);
  const plat::FontInfo fi = plat::fontInfo();
  g.ZMSERASEY2 = static_cast<int16_t>(g.ZMSERASEY1 + fi.ascent + fi.descent + fi.leading);
  s.ZOOMSHOWXSCR = static_cast<int16_t>(z.ZSCREEN == 1 ? 4 : 8);
  s.ZOOMSHOWYSCR = g.MOUSEMESSYSCR;
  s.ZOOMSHOWSERAY1 = static_cast<int16_t>(s.ZOOMSHOWYSCR - z.ZYCORRECTION + 1);
  s.ZOOMSHOWSERAY2 = static_cast<int16_t>(s.ZOOMSHOWSERAY1 + 8 * z.ZSCALEN / z.ZSCALED + 2);
  shell::writeFont();
}

void DRAWGRID() {
  State& s = state();
  shell::State& z = Z();
  // Unless zooming or refreshing, the window is cleared and QMSTATE is reset; in every case the
  // recording restarts at index 0.
  z.ZSHELLNEEDED = -1;
  if (!z.ZOOMING && !z.ZREFRESHING) {
    shell::CLEARWINDOW();
    equation::state().QMSTATE = 0;
  }
  s.GRIDLINESINDEX = s.GRIDDOTSINDEX = 0;
  shell::penSizeNormal();
  plat::penMode(plat::Mode::Copy);
  Frame f{};
  f.AFL = graph::QLF(s.JLXF);
  f.BFL = graph::QLF(0);
  f.CFL = graph::QLF(s.JUXF);
  f.DFL = graph::QMF(s.JLYF);
  f.EFL = graph::QMF(0);
  f.FFL = graph::QMF(s.JUYF);
  // The Y axis is drawn only when 0 lies between the X bounds, and the X axis only when 0 lies
  // between the Y bounds, where the upper bound's row FFL is the smaller. ZEROSCRX and ZEROSCRY
  // are -1 for an axis that is not drawn.
  f.WY = f.AFL <= f.BFL && f.BFL <= f.CFL;
  f.WX = f.FFL <= f.EFL && f.EFL <= f.DFL;
  z.ZEROSCRX = static_cast<int16_t>(f.WY ? px(f.BFL) : -1);
  z.ZEROSCRY = static_cast<int16_t>(f.WX ? px(f.EFL) : -1);
  f.TEMPA = 2 * z.ZSCALE;
  // Ticks reach TEMPA, 2·ZSCALE pixels, on each side of an axis, but only inward when the axis
  // lies on the frame: with lower X 0, BFL equals AFL and the Y-axis ticks run right only.
  f.FC = f.BFL == f.AFL ? f.BFL : f.BFL - f.TEMPA;
  f.FD = f.BFL == f.CFL ? f.BFL : f.BFL + f.TEMPA;
  f.FE = f.EFL == f.FFL ? f.EFL : f.EFL - f.TEMPA;
  f.FF = f.EFL == f.DFL ? f.EFL : f.EFL + f.TEMPA;

  plat::eraseRect({px(f.AFL), px(f.FFL), px(f.CFL) + 1, px(f.DFL) + 1});
  // ZGRIDY1 holds the lower-bound row, the bottom, and ZGRIDY2 the top; frameOutline,
  // CLEARGRIDBORDER and the list read these.
  s.ZGRIDX1 = static_cast<int16_t>(px(f.AFL));
  s.ZGRIDY1 = static_cast<int16_t>(px(f.DFL));
  s.ZGRIDX2 = static_cast<int16_t>(px(f.CFL));
  s.ZGRIDY2 = static_cast<int16_t>(px(f.FFL));
  frameOutline();
  foregroundColour();

  const graph::State& g = G();
  // AX and BX are stored in state because DRAWGRIDMARKS reads them from there.
  s.AX = tickStep(s.JLXF, s.JUXF, s.TX, g.LABELXPI != 0, g.FX);
  if (f.WX) {
    gridColour();
    gridLine(f.AFL, f.EFL, f.CFL, f.EFL);
    foregroundColour();
  }
  s.BX = tickStep(s.JLYF, s.JUYF, s.TY, g.LABELYPI != 0, g.FY);
  if (f.WY) {
    gridColour();
    gridLine(f.BFL, f.FFL, f.BFL, f.DFL);
    foregroundColour();
  }
  DRAWGRIDMARKS(f);
  GRIDBOUNDLABELS();
  plat::flush();
}

// Replays the frame and the recorded lines and dots without erasing, relabelling or recomputing.
// Recorded ticks are redrawn in grid colour too, and only whole segments and dot pairs are used.
void REDRAWGRID() {
  const State& s = state();
  shell::penSizeNormal();
  plat::penMode(plat::Mode::Copy);
  frameOutline();
  gridColour();
  for (int i = 0; i + 3 < s.GRIDLINESINDEXLAST; i += 4) {
    const auto at = [&](int k) { return s.GRIDLINES[static_cast<std::size_t>(i + k)]; };
    plat::moveTo(at(0), at(1));
    plat::lineTo(at(2), at(3));
  }
  for (int i = 0; i + 1 < s.GRIDDOTSINDEXLAST; i += 2) {
    const int x = s.GRIDDOTS[static_cast<std::size_t>(i)], y = s.GRIDDOTS[static_cast<std::size_t>(i + 1)];
    plat::moveTo(x, y);
    plat::lineTo(x, y);
  }
  foregroundColour();
  plat::flush();
}

// Draws, in Bic mode, rings p, 2p and 3p pixels outside the frame, where p is ZPENSIZEX. ZGRIDY2
// is the top row, so -d goes up and +d goes down.
void CLEARGRIDBORDER() {
  const State& s = state();
  const int p = Z().ZPENSIZEX;
  shell::penSizeNormal();
  plat::penMode(plat::Mode::Bic);
  for (int d = p; d <= 3 * p; d += p) {
    plat::moveTo(s.ZGRIDX1 - d, s.ZGRIDY2 - d);
    plat::lineTo(s.ZGRIDX2 + d, s.ZGRIDY2 - d);
    plat::lineTo(s.ZGRIDX2 + d, s.ZGRIDY1 + d);
    plat::lineTo(s.ZGRIDX1 - d, s.ZGRIDY1 + d);
    plat::lineTo(s.ZGRIDX1 - d, s.ZGRIDY2 - d);
  }
  plat::penMode(plat::Mode::Copy);
  plat::flush();
}

}  // namespace curvelab
