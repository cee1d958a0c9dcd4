// Zooming: the buttons beside the grid, the zoom centre and its readout, Zoom In and Zoom Out
// clicks that gather until they stop, the redraw with bounds rounded to five significant
// digits, Undo All Zooms and Exit Zoom, and the regrid after any change of the bounds.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "curvelab/workrecord.h"
#include "equation/line.h"
#include "equation/selection.h"
#include "graph/mouse.h"
#include "graph/transform.h"
#include "platform/platform.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/ui.h"

namespace curvelab {

namespace {

// Calls the platform only when the control exists and its enabled state differs, so callers may
// ask for buttons 4 to 7 whether or not they are in the window.
void enable(int id, bool on) {
  const int win = Z().WINDOWNUM;
  if (plat::controlExists(win, id) && plat::controlEnabled(win, id) != on) plat::enableControl(win, id, on);
}

// Half widths of the drawn bounds, the base that zoom clicks scale; bounds -10 to 10 give FZOOMH
// 10.
void halfRanges() {
  State& s = state();
  s.FZOOMH = (s.JUXF - s.JLXF) / 2;
  s.FZOOMV = (s.JUYF - s.JLYF) / 2;
}

// The bounds a pending zoom would draw, centred on the zoom centre: centre 3 with half 5 gives -2
// to 8.
void pendingBounds() {
  State& s = state();
  const graph::State& g = G();
  s.FZOOMLX = g.ZOOMPTX - s.FZOOMH;
  s.FZOOMUX = g.ZOOMPTX + s.FZOOMH;
  s.FZOOMLY = g.ZOOMPTY - s.FZOOMV;
  s.FZOOMUY = g.ZOOMPTY + s.FZOOMV;
}

// Clamped to the int16 range so that a centre far off the grid still casts to a representable
// pixel.
void centrePixel() {
  graph::State& g = G();
  g.ZOOMSCRX = static_cast<int16_t>(std::clamp(graph::QLF(g.ZOOMPTX), -32768.0f, 32767.0f));
  g.ZOOMSCRY = static_cast<int16_t>(std::clamp(graph::QMF(g.ZOOMPTY), -32768.0f, 32767.0f));
}

// Decimals that a five-digit label of `v` can show.
int labelDecimals(double v) {
  // Five significant digits: 123.4 has log10 2.09, so 4 - 2 = 2 decimals; any value below 1 gets
  // 5.
  const double a = std::fabs(v);
  if (a == 0) return 5;
  const double lg = std::log10(a);
  return lg >= 0 ? 4 - static_cast<int>(lg) : 5;
}

// One more halving of the range around `centre` still leaves two units of the last digit.
bool canHalve(float centre, float half, bool pi) {
  // Computes the bounds of the next Zoom In (half divided by ZOOMFACTOR), in units of π for π
  // labels, and requires their span to reach two units of the coarser label's last decimal. Centre
  // 1, half 0.0001, factor 2 gives 0.99995 to 1.00005: decimals 5 and 4, 2e-4 > 1e-4, so no.
  const State& s = state();
  const float h = half / static_cast<float>(Z().ZOOMFACTOR);
  float lower = centre - h, upper = centre + h;
  if (pi) {
    lower = static_cast<float>(static_cast<double>(lower) / s.FPI);
    upper = static_cast<float>(static_cast<double>(upper) / s.FPI);
  }
  const int d = std::min(labelDecimals(static_cast<double>(lower)),
                         labelDecimals(static_cast<double>(upper)));
  return !(2 * std::pow(10.0, -d) > static_cast<double>(upper - lower));
}

bool canDouble(float centre, float half, bool pi) {
  // The bounds with the half range doubled must keep five integer digits: centre 50000 and half
  // 30000 reach 110000 > 99999, so no.
  const double limit = pi ? 99999 * state().FPI : 99999;
  const double c = static_cast<double>(centre), h = static_cast<double>(half);
  return !(c + 2 * h > limit || c - 2 * h < -limit);
}

// The digits a rounded bound asks of the readout.
int roundedDigits(bool pi) {
  // Reads the NDIGRIGHT that ROUNDBOUND just set and asks one decimal more below 7 (6 for π): 3
  // gives 4, 7 stays 7, and 0 or less gives 0.
  const int right = state().NDIGRIGHT;
  if (right <= 0) return 0;
  return right < (pi ? 6 : 7) ? right + 1 : right;
}

// One axis of a drawn zoom: both bounds rounded, their texts, the readout's least decimals.
void roundAxis(float& lower, float& upper, MacStr& lowerText, MacStr& upperText, int16_t& minDigits,
               bool pi) {
  float l = lower, u = upper;
  const MacStr lt = ROUNDBOUND(l, pi);
  // Read before the next ROUNDBOUND call, which overwrites NDIGRIGHT.
  const int ld = roundedDigits(pi);
  const MacStr ut = ROUNDBOUND(u, pi);
  const int ud = roundedDigits(pi);
  if (!(l < u)) return;  // rounding never merges bounds that the zoom-in check let through
  lower = l;
  upper = u;
  lowerText = lt;
  upperText = ut;
  // The readout takes the larger decimal count of the two bounds.
  minDigits = static_cast<int16_t>(std::max(ld, ud));
}

// shell::jumpTo does not return to the caller, so nothing after a call to these helpers runs.
[[noreturn]] void continueEditing() { shell::jumpTo(equation::EDITLOOPMODE4); }

// Edit mode 1 when the equation text QS is empty, else mode 3.
[[noreturn]] void continueWithLine() {
  shell::jumpTo(E().QS.empty() ? equation::EDITLOOPMODE1 : equation::EDITLOOPMODE3);
}

// Zoom (button 5 outside the zoom mode): the prompt to click on the centre.
[[noreturn]] void zoomPrompt() {
  plat::textMode(plat::Mode::Copy);
  E().POSTQMESS = 10;
  POSTMESSAGE();
  E().QMSTATE = 4;
  // Zoom state 1 is what SETZOOMCENTER reads as a pending prompt to erase.
  G().ZOOMSTATE = 1;
  continueEditing();
}

// The grid's inside, its labels and the list are blank while a zoom is pending.
void blankForZoom() {
  State& s = state();
  shell::State& z = Z();
  equation::State& e = E();
  if (e.QMSTATE != 0) {
    plat::eraseRect({shell::logToPixX(0), shell::logToPixY(z.WT), shell::logToPixX(319) + 1,
                     shell::logToPixY(s.ZOOMESSY - 1) + 1});
    // Message state 3 is kept; any other nonzero state is reset.
    if (e.QMSTATE != 3) e.QMSTATE = 0;
  }
  plat::eraseRect({s.ZGRIDX1, s.ZGRIDY2, s.ZGRIDX2 + z.ZPENSIZEX, s.ZGRIDY1 + z.ZPENSIZEY});
  CLEARGRIDBORDER();
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  const plat::FontInfo fi = plat::fontInfo();
  shell::writeFont();
  // Both label rectangles end one pixel below the font's descent, so descenders are erased too.
  const int lowerLabel = shell::logToPixY(136) + z.ZYCORRECTION + z.ZCRDOTS + fi.descent + 1;
  plat::eraseRect({0, 0, s.ZGRIDX1, lowerLabel});
  const int upperLabel = shell::logToPixY(-2) + z.ZYCORRECTION + z.ZCRDOTS + fi.descent + 1;
  plat::eraseRect({shell::logToPixX(s.PH + s.LEDGE + 1), 0, z.ZWX2, upperLabel});
  plat::flush();
}

[[noreturn]] void zoomClick(bool in) {
  State& s = state();
  shell::State& z = Z();
  // Only the first click of a burst blanks the grid and takes the half ranges from the drawn
  // bounds; later clicks compound on the pending halves, so two Zoom In clicks at factor 2 turn
  // half 10 into 2.5.
  if (!z.ZOOMING) {
    z.ZOOMING = -1;
    blankForZoom();
    halfRanges();
  }
  // Each click restarts the deadline 60 ticks from now.
  z.ZOOMTIMERTARGET = plat::ticks() + 60;
  const float factor = static_cast<float>(z.ZOOMFACTOR);
  s.FZOOMH = in ? s.FZOOMH / factor : s.FZOOMH * factor;
  s.FZOOMV = in ? s.FZOOMV / factor : s.FZOOMV * factor;
  pendingBounds();
  // The way just zoomed may be closed for the next click; the other way is open again.
  int16_t& ok = in ? s.ZOOMINOK : s.ZOOMOUTOK;
  int16_t& other = in ? s.ZOOMOUTOK : s.ZOOMINOK;
  // The checks see the halves already scaled, so they judge the next click; button 7 is Zoom In
  // and 6 is Zoom Out.
  if (in) ZOOMINCHECK(); else ZOOMOUTCHECK();
  if (!ok) enable(in ? 7 : 6, false);
  if (!other) {
    other = 1;
    enable(in ? 6 : 7, true);
  }
  continueEditing();
}

[[noreturn]] void exitZoom() {
  State& s = state();
  shell::State& z = Z();
  graph::State& g = G();
  // Setting ZOOMPTON to 0 makes ZOOMCENTERMARK erase the mark instead of drawing it.
  plat::eraseRect({z.ZWX1, shell::logToPixY(z.WT), z.ZWX2, z.ZWY2});
  Z().ZMOUSESHOWN = 0;
  g.ZOOMPTON = 0;
  ZOOMCENTERMARK();
  s.ZOOMUNDOSTATE = 0;
  g.MOUSEMESSXSCR = s.MOUSEMESSXSCRORIG;
  for (int id : {7, 6, 5, 4}) plat::removeControl(z.WINDOWNUM, id);
  ZOOMBUTTON();
  g.ZOOMSTATE = 0;
  // A column of -1 makes the next SHOWZOOMCENTER erase its row.
  s.zoomReadoutColumn = -1;
  REDRAWGRID();
  REDRAWGRAPHS();
  SHOWEQLIST();
  shell::VALIDATEWINDOW();
  continueEditing();
}

[[noreturn]] void undoAllZooms() {
  State& s = state();
  graph::State& g = G();
  // Without saved bounds there is nothing to undo, and the jump leaves at once.
  if (!s.ZOOMUNDOSTATE) continueEditing();
  s.PA = s.PAMEM;
  // Undo copies (reals from cu::kLXMem, texts from 4) back to the grid's own.
  copyBounds(cu::kLXMem, 4, cu::kLX, 0);
  g.ZOOMPTX = s.ZOOMPTXMEM;
  g.ZOOMPTY = s.ZOOMPTYMEM;
  s.ZOOMUNDOSTATE = 0;
  plat::setCursor(plat::Cursor::Watch);
  BOUNDLABELINFO();
  REGRIDREPLOT();
  CUBUTTONS();
  plat::setCursor(plat::Cursor::Arrow);
  continueWithLine();
}

// The lattice dot nearest a pixel by |dx| + |dy|; the first found wins a tie.
plat::Point nearestDot(int x, int y) {
  const State& s = state();
  plat::Point best{x, y};
  // Dots at a distance of 1000 or more never win; with none nearer, the pixel is kept as is.
  int limit = 1000;
  // GRIDDOTS holds x, y pairs; only pairs lying wholly below GRIDDOTSINDEXLAST are read.
  for (int i = 0; i + 1 < s.GRIDDOTSINDEXLAST; i += 2) {
    const int dx = s.GRIDDOTS[static_cast<std::size_t>(i)], dy = s.GRIDDOTS[static_cast<std::size_t>(i + 1)];
    const int d = std::abs(dx - x) + std::abs(dy - y);
    if (d < limit) {
      limit = d;
      best = {dx, dy};
    }
  }
  return best;
}

}  // namespace

void CUBUTTONCLICK() {
  const int button = Z().ZBUTTON;
  // A pending zoom is drawn before any button other than Zoom In or Out, so the later action sees
  // the new bounds.
  if (Z().ZOOMING && button != 6 && button != 7) APPLYZOOM();
  // Every case ends in a call that does not return, so no case falls into the next.
  switch (button) {
    case 7: zoomClick(true);
    case 6: zoomClick(false);
    case 5:
      if (G().ZOOMSTATE == 2) exitZoom();
      zoomPrompt();
    case 4: undoAllZooms();
    case 3: shell::jumpTo(SETBOUNDS);
    default: continueEditing();
  }
}

bool onGrid(int x, int y) {
  const graph::State& g = G();
  // Inclusive on all four edges.
  return x >= g.ZMSLX && x <= g.ZMSUX && y >= g.ZMSLY && y <= g.ZMSUY;
}

void SETZOOMCENTER() {
  State& s = state();
  shell::State& z = Z();
  graph::State& g = G();
  equation::State& e = E();
  if (z.ZOOMING) APPLYZOOM();
  int x = z.ZMSONE, y = z.ZMSTWO;
  equation::SELCLEAR();
  const int before = g.ZOOMSTATE;
  // A centre already shown is erased and the grid, graphs and list are redrawn before the new one
  // is marked.
  if (before == 2) {
    g.ZOOMPTON = 0;
    ZOOMCENTERMARK();
    REDRAWGRID();
    REDRAWGRAPHS();
    SHOWEQLIST();
  }
  // With Shift, the centre snaps to the nearest lattice dot.
  if (z.ZSHIFTKEY) {
    const plat::Point dot = nearestDot(x, y);
    x = dot.h;
    y = dot.v;
  }
  g.ZOOMSCRX = static_cast<int16_t>(x);
  g.ZOOMSCRY = static_cast<int16_t>(y);
  // Pixel to grid units: with ZMSLX 10, x 60, FX·ZSCALE 25 and QLX -5, the centre is 50/25 - 5 =
  // -3. Y is taken down from QUY because screen rows grow downwards.
  g.ZOOMPTX = static_cast<float>(x - g.ZMSLX) / (g.FX * z.ZSCALE) + g.QLX;
  g.ZOOMPTY = g.QUY - static_cast<float>(y - g.ZMSLY) / (g.FY * z.ZSCALE);
  g.ZOOMPTON = -1;
  ZOOMCENTERMARK();
  if (before == 1) {
    plat::eraseRect({z.ZWX1, shell::logToPixY(z.WT), z.ZWX2, g.MOUSEMESSYSCR});
    e.QMSTATE = 3;
  }
  // A moved centre is checked anew: the next zoom either way must still fit the labels.
  halfRanges();
  ZOOMINCHECK();
  ZOOMOUTCHECK();
  // The first centre replaces button 5 with the zoom buttons and posts message 11; a later centre
  // only updates the enabled states.
  if (before < 2) {
    plat::removeControl(z.WINDOWNUM, 5);
    ZOOMBUTTONS();
    e.POSTQMESS = 11;
    POSTMESSAGE();
    e.QMSTATE = 4;
    g.ZOOMSTATE = 2;
  } else {
    enable(7, s.ZOOMINOK != 0);
    enable(6, s.ZOOMOUTOK != 0);
  }
  SHOWZOOMCENTER();
  shell::FLUSHKEYS();
}

void ZOOMINCHECK() {
  State& s = state();
  const graph::State& g = G();
  s.ZOOMINOK = canHalve(g.ZOOMPTX, s.FZOOMH, g.LABELXPI != 0) && canHalve(g.ZOOMPTY, s.FZOOMV, g.LABELYPI != 0);
}

void ZOOMOUTCHECK() {
  State& s = state();
  const graph::State& g = G();
  s.ZOOMOUTOK = canDouble(g.ZOOMPTX, s.FZOOMH, g.LABELXPI != 0) && canDouble(g.ZOOMPTY, s.FZOOMV, g.LABELYPI != 0);
}

// Values below 0.000005 become exactly 0. Otherwise the value is put in π units for π labels,
// written with 5 minus its integer-digit count as decimals (none when it is whole), and parsed
// back, so the stored bound equals its text. 123.456789 gives "123.46" with NDIGLEFT 3 and
// NDIGRIGHT 2; 0.25 gives ".25000", trimmed to ".25" with 2.
MacStr ROUNDBOUND(float& value, bool pi) {
  State& s = state();
  if (std::fabs(value) < 0.000005f) {
    value = 0;
    s.NDIGLEFT = 1;
    s.NDIGRIGHT = 0;
    return "0";
  }
  const float v = pi ? static_cast<float>(static_cast<double>(value) / s.FPI) : value;
  const int left = std::fabs(v) >= 1 ? static_cast<int>(std::log10(std::fabs(static_cast<double>(v)))) + 1 : 0;
  int right = v == std::trunc(v) ? 0 : 5 - left;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed,
                               std::max(right, 0));
  MacStr text(buf, r.ptr);
  const double back = std::strtod(text.c_str(), nullptr);
  value = static_cast<float>(pi ? back * s.FPI : back);
  // The leading zero is dropped: "0.25" becomes ".25" and "-0.25" becomes "-.25".
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  // Beyond five integer digits, right is negative and stays so, and no zeros are trimmed.
  if (right >= 1) {
    while (!text.empty() && text.back() == '0') {
      text.pop_back();
      --right;
    }
    if (!text.empty() && text.back() == '.') {
      text.pop_back();
      --right;
    }
  }
  if (pi) {
    // A π coefficient of 1 or -1 shows as π or -π alone.
    if (text == "1") text = MacStr(1, kPiChar);
    else if (text == "-1") text = MacStr("-") + kPiChar;
    else text += kPiChar;
  }
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  s.NDIGLEFT = static_cast<int16_t>(left);
  s.NDIGRIGHT = static_cast<int16_t>(right);
  return text;
}

void APPLYZOOM() {
  State& s = state();
  shell::State& z = Z();
  graph::State& g = G();
  if (!z.ZOOMING) return;
  plat::setCursor(plat::Cursor::Watch);
  // The first zoom after undo state is cleared saves the bounds, their texts, PA and the centre,
  // and enables Undo All Zooms (button 4).
  if (!s.ZOOMUNDOSTATE) {
    s.PAMEM = s.PA;
    copyBounds(cu::kLX, 0, cu::kLXMem, 4);
    s.ZOOMPTXMEM = g.ZOOMPTX;
    s.ZOOMPTYMEM = g.ZOOMPTY;
    s.ZOOMUNDOSTATE = 1;
    enable(4, true);
  }
  s.JLXF = s.FZOOMLX;
  s.JUXF = s.FZOOMUX;
  s.JLYF = s.FZOOMLY;
  s.JUYF = s.FZOOMUY;
  roundAxis(s.JLXF, s.JUXF, s.LXS, s.UXS, s.NDIGRMINX, g.LABELXPI != 0);
  roundAxis(s.JLYF, s.JUYF, s.LYS, s.UYS, s.NDIGRMINY, g.LABELYPI != 0);
  BOUNDLABELWIDTHS();
  SETGRIDSCALE();
  DRAWGRID();
  centrePixel();
  g.ZOOMPTON = -1;
  ZOOMCENTERMARK();
  // Cleared before the replot so the zoom is not applied twice.
  z.ZOOMING = 0;
  REPLOTALL();
  plat::setCursor(plat::Cursor::Arrow);
}

void ZOOMCENTERMARK() {
  const graph::State& g = G();
  const shell::State& z = Z();
  const int x = g.ZOOMSCRX, y = g.ZOOMSCRY;
  shell::penSizeNormal();
  plat::penMode(plat::Mode::Copy);
  // Off: a 3-pixel margin around the mark is erased. On: four dark grey strokes outline a diamond
  // of radius 3 around the pixel.
  if (g.ZOOMPTON == 0) {
    plat::eraseRect({x - 3, y - 3, x + z.ZPENSIZEX + 3, y + z.ZPENSIZEY + 3});
    CLEARGRIDBORDER();
    return;
  }
  shell::DARKGRAY();
  const int lines[4][4] = {{x, y - 3, x + 3, y}, {x + 2, y + 1, x, y + 3}, {x - 1, y + 2, x - 3, y},
                           {x - 2, y - 1, x - 1, y - 2}};
  for (const auto& l : lines) {
    plat::moveTo(l[0], l[1]);
    plat::lineTo(l[2], l[3]);
  }
  foregroundColour();
  plat::flush();
}

void SHOWZOOMCENTER() {
  State& s = state();
  shell::State& z = Z();
  graph::State& g = G();
  shell::useFont(z.ZSHOWMOUSESIZE, z.ZSHOWMOUSEFACE);
  const MacStr label = z.ZSCREEN == 1 ? "Zoom center: X" : "Zoom center is at X";
  const auto text = [&](float v, float tolerance, const std::string& format, bool pi) {
    return graph::readoutText(pi ? static_cast<float>(static_cast<double>(v) / s.FPI) : v, tolerance, format, pi);
  };
  // The mouse's readout owns the row from MOUSEMESSXSCR on. Where the two numbers of the
  // longest formats would reach it (on the small screen), they are written shorter, a decimal
  // (then a digit) at a time, the longer first.
  std::string formatX = g.PRINTX, formatY = g.PRINTY;
  MacStr xs, ys;
  const int room = g.MOUSEMESSXSCR - s.ZOOMSHOWXSCR - plat::stringWidth(" ");
  for (;;) {
    xs = text(g.ZOOMPTX, g.QTX, formatX, g.LABELXPI != 0);
    ys = text(g.ZOOMPTY, g.QTY, formatY, g.LABELYPI != 0);
    const int width = plat::stringWidth(label + "= " + xs + ", Y= " + ys);
    // At equal lengths the X format is shortened first; the loop stops once the text fits or the
    // longer format has one character left.
    std::string& longer = formatX.size() >= formatY.size() ? formatX : formatY;
    if (width <= room || longer.size() <= 1) break;
    longer.pop_back();
    // Drops a point left behind after removing the last decimal.
    if (longer.back() == '.') longer.pop_back();
  }
  const bool zero = xs == "0" || ys == "0";
  const plat::Rect row{z.ZWX1, s.ZOOMSHOWSERAY1, g.MOUSEMESSXSCR, s.ZOOMSHOWSERAY2 + 1};
  // After the readout column moves, or when either number is "0", the row is erased and the held
  // mouse position is set to -1000. A zero leaves the column at -1, so the next call erases again.
  if (s.zoomReadoutColumn != g.MOUSEMESSXSCR || zero) {
    plat::eraseRect(row);
    Z().ZMOUSESHOWN = 0;
    g.HOLDZMSONE = g.HOLDZMSTWO = -1000;
  }
  s.zoomReadoutColumn = zero ? -1 : g.MOUSEMESSXSCR;
  foregroundColour();
  plat::textMode(plat::Mode::Copy);
  plat::moveTo(s.ZOOMSHOWXSCR, s.ZOOMSHOWYSCR);
  // The equals sign is drawn 2 pixels higher, then the pen returns to the baseline.
  const auto raisedEquals = [] {
    plat::move(0, -2);
    plat::drawString("=");
    plat::move(0, 2);
  };
  plat::drawString(label);
  raisedEquals();
  plat::drawString(" " + xs + ", Y");
  raisedEquals();
  plat::drawString(" " + ys);
  const int after = plat::penPosition().h;
  // Erases what an earlier, longer readout left between the text's end and the mouse readout.
  if (after < g.MOUSEMESSXSCR) plat::eraseRect({after, row.top, g.MOUSEMESSXSCR, row.bottom});
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  graph::SHOWMOUSEXY();
  shell::writeFont();
  plat::flush();
}

void REGRIDREPLOT() {
  State& s = state();
  graph::State& g = G();
  // A centre outside the new bounds ends the zoom mode and forgets the undo copies.
  if (g.ZOOMSTATE == 2 &&
      (g.ZOOMPTX < s.JLXF || g.ZOOMPTX > s.JUXF || g.ZOOMPTY < s.JLYF || g.ZOOMPTY > s.JUYF)) {
    g.ZOOMPTON = g.ZOOMSTATE = 0;
    s.ZOOMUNDOSTATE = 0;
  }
  SETGRIDSCALE();
  DRAWGRID();
  if (g.ZOOMSTATE == 2) {
    centrePixel();
    // Any pending clicks are dropped, and the centre's pixel, mark, readout, half ranges and
    // checks are rebuilt for the new bounds.
    Z().ZOOMING = 0;
    g.ZOOMPTON = -1;
    ZOOMCENTERMARK();
    SHOWZOOMCENTER();
    halfRanges();
    ZOOMINCHECK();
    ZOOMOUTCHECK();
  }
  REPLOTALL();
  shell::VALIDATEWINDOW();
}

}  // namespace curvelab
