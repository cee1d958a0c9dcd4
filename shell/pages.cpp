/*
 * Draws instruction pages inside a framed box and steps through them with Previous and Next
 * buttons. It also draws the How to Write Equations page, with its arrow and caret glyphs and a
 * live practice line. PAGELOOP clears the window and calls PAGEFRAME, which sets the box and text
 * rows in State. It then either draws the how-to page and passes control to practiceLine, or draws
 * help page ZPAGE through the program's hooks and waits in PAGEBUTTONS. The glyph functions draw
 * at ZX, ZY in screen or logical coordinates, as ZSCREENCOORDS says, and advance ZX past
 * themselves so pageText continues after them. A pending menu action ends each loop with a jump to
 * MENUACTION.
 */
#include "shell/pages.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/hooks.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace shell {

namespace {

void glyphLine(int x1, int y1, int x2, int y2) {
  plat::moveTo(x1, y1);
  plat::lineTo(x2, y2);
}

// The practice line of How to Write Equations, until a menu action is pending.
[[noreturn]] void practiceLine() {
  State& s = state();
  // The program's play mode and equation-line rows, given back when the page is left.
  const int16_t HOLDZPART = s.ZPART, HOLDVT = s.VT, HOLDWT = s.WT;
  s.ZPART = 5;
  if (services().setQS) services().setQS("X^2+(Y-3)^2=16");
  s.ZMENUAFLAG = 0;
  while (s.ZMENUAFLAG == 0) {
    // Rows are set again on every pass, so whatever the service leaves in VT, WT and ZY is
    // replaced: screen 1 gives 167/180, screen 2 gives 156/169, screen 3 gives 170/183.
    s.VT = static_cast<int16_t>(s.ZSCREEN == 1 ? 167 : s.ZSCREEN == 2 ? 156 : 170);
    s.ZY = s.VT;
    s.WT = static_cast<int16_t>(s.VT + 13);
    // QSERVICE(11) handles events when present; otherwise the loop only waits, and still ends once
    // a menu action sets ZMENUAFLAG.
    if (services().QSERVICE)
      services().QSERVICE(11);
    else
      WAITEVENTFLUSHED();
  }
  // Clears the practice equation and gives back the saved part and rows before jumping away.
  if (services().setQS) services().setQS("");
  s.ZPART = HOLDZPART;
  s.VT = HOLDVT;
  s.WT = HOLDWT;
  jumpTo(MENUACTION);
}

}  // namespace

int pageText(int x, int y, const MacStr& text) {
  State& s = state();
  // Screen-coordinate mode makes PUTWRITE take x and y as pixels; the returned ZY is the row
  // PUTWRITE finished on, so callers can continue below it.
  s.ZSCREENCOORDS = -1;
  s.ZPROP = -1;
  s.ZX = static_cast<int16_t>(x);
  s.ZY = static_cast<int16_t>(y);
  s.ZA = text;
  PUTWRITE();
  return s.ZY;
}

void pageTitle(const MacStr& text, int y) {
  State& s = state();
  // Centres the text in the header font at row y, then returns to the writing font.
  headerFont();
  s.ZA = text;
  s.ZY = static_cast<int16_t>(y);
  PRINTCENTRED();
  writeFont();
}

int subheading(int x, int y, const MacStr& text) {
  subheaderFont();
  plat::moveTo(x, y);
  plat::drawString(text);
  writeFont();
  // Returns the row one writing-font line below the subheading.
  return y + lineHeight();
}

int centredMargin(const MacStr& measure, int extra) {
  writeFont();
  // For example, a measure 400 wide with extra 0 and ZCENTERX 320 gives x = 320 − 200 = 120.
  return state().ZCENTERX - (plat::stringWidth(measure) + extra) / 2;
}

void marginsFrom(const MacStr& measure, int extra) {
  State& s = state();
  s.INSHIFT = static_cast<int16_t>(centredMargin(measure, extra));
  // Body text is indented 16 pixels past the subheading margin.
  s.INSHIFT2 = static_cast<int16_t>(s.INSHIFT + 16);
}

int printLines(int x, int y, std::initializer_list<MacStr> lines) {
  const int h = lineHeight();
  for (const MacStr& l : lines) {
    plat::moveTo(x, y);
    plat::drawString(l);
    y += h;
  }
  return y;
}

void PRINTCENTRED() {
  State& s = state();
  // Measuring with two trailing spaces shifts the text left by one space's width.
  const int x = s.ZCENTERX - plat::stringWidth(s.ZA + "  ") / 2;
  plat::moveTo(x, s.ZY);
  plat::drawString(s.ZA);
}

void PAGEFRAME() {
  State& s = state();
  headerFont();
  const int fh = lineHeight();
  // Screen 1 uses the whole window as the box with a 5-pixel inner margin; the larger screens
  // centre a 600×420 or 750×620 box with a 10-pixel margin.
  if (s.ZSCREEN == 1) {
    s.ZBX1 = 0;
    s.ZBY1 = 0;
    s.ZBX2 = s.ZWX2;
    s.ZBY2 = s.ZWY2;
    s.ZPA = 5;
    s.ZYSTART = static_cast<int16_t>(s.ZBY1 + 3 * s.ZTEXTHT / 2);
    s.ZYSTART2 = static_cast<int16_t>(s.ZYSTART + s.ZTEXTHT);
    s.ZPBUTTONS = 10;
  } else {
    const int w = s.ZSCREEN == 2 ? 600 : 750, h = s.ZSCREEN == 2 ? 420 : 620;
    s.ZBX1 = static_cast<int16_t>((s.ZWX2 - s.ZWX1 - w) / 2);
    s.ZBY1 = static_cast<int16_t>((s.ZWY2 - s.ZWY1 - h) / 2);
    s.ZBX2 = static_cast<int16_t>(s.ZBX1 + w);
    s.ZBY2 = static_cast<int16_t>(s.ZBY1 + h);
    s.ZPA = 10;
    // The start rows are counted in header-font lines, measured before writeFont restores the
    // writing font.
    s.ZYSTART = static_cast<int16_t>(s.ZBY1 + (s.ZSCREEN == 2 ? 3 : 4) * fh);
    s.ZYSTART2 = static_cast<int16_t>(s.ZYSTART + (s.ZSCREEN == 2 ? 2 : 4) * fh);
    s.ZPBUTTONS = static_cast<int16_t>(s.ZSCREEN == 2 ? 40 : 80);
  }
  // A double-width outer frame, and a single frame ZPA pixels inside it.
  plat::penSize(2, 2);
  plat::frameRect({s.ZBX1, s.ZBY1, s.ZBX2, s.ZBY2});
  plat::penSize(1, 1);
  plat::frameRect({s.ZBX1 + s.ZPA, s.ZBY1 + s.ZPA, s.ZBX2 - s.ZPA, s.ZBY2 - s.ZPA});
  penSizeNormal();
  writeFont();
  // Leaves State in screen-coordinate mode for the page text that follows.
  s.ZSCREENCOORDS = -1;
}

void PAGEDRAW() {
  State& s = state();
  // The set of program ZINSTRUCT (1 to 4).
  const ProgramHooks& row = programHooks(s.ZINSTRUCT);
  // The page count comes from the program's hook, or is 1 when it has none; PAGELOOP keeps ZPAGE
  // within it.
  s.ZLASTPAGE = static_cast<int16_t>(row.helpPageCount ? row.helpPageCount() : 1);
  s.ZPROP = -1;
  if (row.helpPage) row.helpPage(s.ZPAGE);
  plat::flush();
  // Coordinates go back to logical mode after the page is drawn.
  s.ZSCREENCOORDS = 0;
}

void PAGEBUTTONS() {
  State& s = state();
  s.ZBUTTONRETURN = 0;
  s.ZBUTTONESC = 0;
  const int W = s.ZBUTTONWIDTH;
  // Both buttons sit ZPBUTTONS pixels above the window bottom.
  const int bottom = s.ZWY2 - s.ZPBUTTONS;
  const int top = bottom - s.ZBUTTONHT;
  // Previous appears from page 2 on, and its id is recorded in ZBUTTONESC.
  if (s.ZPAGE >= 2) {
    openButton(2, {s.ZCENTERX - W / 2 - W, top, s.ZCENTERX - W / 2, bottom}, "Previous\rScreen",
               false);
    s.ZBUTTONESC = 2;
  }
  if (s.ZPAGE < s.ZLASTPAGE) {
    const int x = s.ZCENTERX + W / 2 + 5;
    const int m = s.gqzXFrame;
    // Next appears before the last page; its rectangle is enlarged by gqzXFrame on every side and
    // its id is recorded in ZBUTTONRETURN.
    openButton(1, {x - m, top - m, x + W + m, bottom + m}, "Next\rScreen", true);
    s.ZBUTTONRETURN = 1;
  }
  s.ZBUTTON = 0;
  s.ZK = 0;
  // Waits until button 1 or 2 is pressed or a menu action is pending; any other event keeps it
  // waiting.
  for (;;) {
    WAITEVENT();
    if (s.ZMENUAFLAG != 0) break;
    if (s.ZBUTTON == 1 || s.ZBUTTON == 2) break;
  }
  plat::removeControl(s.WINDOWNUM, 1);
  plat::removeControl(s.WINDOWNUM, 2);
  s.ZBUTTONRETURN = 0;
  s.ZBUTTONESC = 0;
}

void PAGELOOP() {
  State& s = state();
  for (;;) {
    s.ZTRACE = -1;
    CLEARWINDOW();
    PAGEFRAME();
    // ZINSTRUCT -1, set by HOWTOHELP, selects the how-to page; practiceLine never returns.
    if (s.ZINSTRUCT == -1) {
      HOWTOPAGE();
      s.ZSCREENCOORDS = 0;
      plat::flush();
      practiceLine();
    }
    PAGEDRAW();
    PAGEBUTTONS();
    if (s.ZMENUAFLAG != 0) jumpTo(MENUACTION);
    // Previous stops at page 1 and Next stops at ZLASTPAGE; for example, page 1 stays 1 on
    // Previous.
    if (s.ZBUTTON == 2)
      s.ZPAGE = static_cast<int16_t>(std::max(1, s.ZPAGE - 1));
    else
      s.ZPAGE = static_cast<int16_t>(std::min<int>(s.ZLASTPAGE, s.ZPAGE + 1));
  }
}

void SHOWINSTRUCTIONS() {
  // Instructions always open at page 1.
  state().ZPAGE = 1;
  jumpTo(PAGELOOP);
}

void HOWTOHELP() {
  state().ZINSTRUCT = -1;
  jumpTo(SHOWINSTRUCTIONS);
}

void PAGEREDRAW() {
  State& s = state();
  // Redraws without clearing the window or adding buttons; on the how-to page the equation service
  // also redraws the practice line.
  PAGEFRAME();
  if (s.ZINSTRUCT == -1) {
    HOWTOPAGE();
    s.ZSCREENCOORDS = 0;
    if (services().EQREDRAW) services().EQREDRAW();
  } else {
    PAGEDRAW();
  }
}

namespace {
// The glyphs are laid out in logical units from the top of the text row; the page writes in
// pixels from the baseline, ZYCORRECTION below that top.
int rowTop() {
  const State& s = state();
  // In screen coordinates ZY is the baseline, so the top is ZYCORRECTION above it; otherwise the
  // logical ZY is converted.
  return s.ZSCREENCOORDS ? s.ZY - s.ZYCORRECTION : logToPixY(s.ZY);
}
int glyphX(int units) {
  const State& s = state();
  // The glyph's x in pixels, offset by units scaled to the screen.
  return (s.ZSCREENCOORDS ? s.ZX : logToPixX(s.ZX)) + scaled(units);
}
// The pen moves on by the glyph's width, in the units ZX is in.
void advance(int units) {
  State& s = state();
  s.ZX = static_cast<int16_t>(s.ZX + (s.ZSCREENCOORDS ? scaled(units) : units));
}
}  // namespace

void UPARROWGLYPH() {
  State& s = state();
  // n is a scaled 2-unit stroke: the shaft runs 3n down from the tip, and each head stroke runs n
  // down and out.
  const int n = scaled(2);
  const int x = glyphX(4), y = rowTop() + scaled(2);
  // Drawn in ZRED, then the foreground goes back to ZFOREGND.
  s.ZFOREGNDCOLOR = s.ZRED;
  SETFORECOLOR();
  glyphLine(x, y, x, y + 3 * n);
  glyphLine(x, y, x - n, y + n);
  glyphLine(x, y, x + n, y + n);
  s.ZFOREGNDCOLOR = s.ZFOREGND;
  SETFORECOLOR();
  advance(10);
}

namespace {
int arrowRow() {
  const State& s = state();
  // The horizontal arrows sit 5 units below the row top on screen 1 and 3 units below it
  // elsewhere.
  return rowTop() + scaled(s.ZSCREEN == 1 ? 5 : 3);
}
}  // namespace

void LEFTARROWGLYPH() {
  State& s = state();
  const int n = scaled(2);
  const int x = glyphX(2), y = arrowRow();
  s.ZFOREGNDCOLOR = s.ZRED;
  SETFORECOLOR();
  // A shaft 4n long to the right, with the head at its left end.
  glyphLine(x, y, x + 4 * n, y);
  glyphLine(x, y, x + n, y - n);
  glyphLine(x, y, x + n, y + n);
  s.ZFOREGNDCOLOR = s.ZFOREGND;
  SETFORECOLOR();
  advance(12);
}

void RIGHTARROWGLYPH() {
  State& s = state();
  const int n = scaled(2);
  const int x = glyphX(2), y = arrowRow();
  // The same shaft, with the head at the right end.
  const int tip = x + 4 * n;
  s.ZFOREGNDCOLOR = s.ZRED;
  SETFORECOLOR();
  glyphLine(x, y, tip, y);
  glyphLine(tip, y, tip - n, y - n);
  glyphLine(tip, y, tip - n, y + n);
  s.ZFOREGNDCOLOR = s.ZFOREGND;
  SETFORECOLOR();
  advance(12);
}

void CARETSAMPLE() {
  State& s = state();
  const int cx = glyphX(2);
  // The foot stays within its own line's descent: the large screen's caret, taller than a line,
  // would otherwise reach into the line below.
  const int baseline = rowTop() + s.ZYCORRECTION;
  // For example, a row top of 100, ZYCORRECTION 12 and descent 4 give baseline 112, so the foot
  // lies at most at 115.
  const int cy = std::min(rowTop() + scaled(s.ZSCREEN == 1 ? 9 : 7), baseline + plat::fontInfo().descent - 1);
  const int len = s.ZSCREEN == 3 ? 27 : s.ZSCREEN == 2 ? 18 : 12;
  plat::penSize(1, 1);
  // On screen 1 the stroke runs from 2 to 14 pixels above the foot; on the others it rises len
  // pixels from the foot.
  glyphLine(cx, cy - (s.ZSCREEN == 1 ? 2 : 0), cx, cy - (s.ZSCREEN == 1 ? 14 : len));
  penSizeNormal();
  advance(7);
}

void HOWTOPAGE() {
  State& s = state();
  // The arrow flag and mode are saved here and restored at the end, so the page leaves both as it
  // found them.
  const int16_t savedArrow = s.ZATEQARROW;
  const int16_t savedMode = s.ZMODE;
  s.ZATEQARROW = 0;
  s.ZPROP = -1;
  // The page's text runs right up to the arrow glyphs: copy mode would paint over them.
  s.ZMODE = 1;
  // Start rows are shifted per screen: down 6 on screen 1, and up on the two larger screens.
  int ystart = s.ZYSTART, ystart2 = s.ZYSTART2;
  if (s.ZSCREEN == 1) {
    ystart += 6;
    ystart2 += 6;
  } else if (s.ZSCREEN == 2) {
    ystart -= 14;
    ystart2 -= 30;
  } else {
    ystart -= 12;
    ystart2 -= 48;
  }
  pageTitle("How to Write Equations", ystart);
  // Margins are centred on the width of this sample text, not on the page text itself.
  marginsFrom("ExpTo write an exponent (as in X2), type the AA key, then type the exponent.", 0);
  const int line = lineHeight();
  s.ZCR = 8;
  subheading(s.INSHIFT, ystart2, "Exponents");
  pageText(s.INSHIFT2, ystart2 + line,
          "To write an |Bexponent|C (as in X|B^2|C), type the  |B|1B|0|C key, then type the "
          "exponent.||Exponents are limited to one digit positive whole numbers.||||");
  int y = s.ZY;
  subheading(s.INSHIFT, y, "Convenience Keys");
  pageText(s.INSHIFT2, y + line, "key  ");
  // The arrow is lifted 2 scaled units, then ZY is put back so the text after it keeps its
  // baseline.
  s.ZY = static_cast<int16_t>(s.ZY - scaled(2));
  UPARROWGLYPH();
  s.ZY = static_cast<int16_t>(s.ZY + scaled(2));
  pageText(s.ZX, s.ZY, "  acts like exponent key   |B|1B|C||");
  pageText(s.INSHIFT2, s.ZY,
          "key   |B[|C   acts like left parenthesis   |B(|C ||key   |B]|C   acts like right "
          "parenthesis   |B)|C ||||");
  // On screen 1 the next subheading moves up 8 pixels to save room.
  y = s.ZY - (s.ZSCREEN == 1 ? 8 : 0);
  subheading(s.INSHIFT, y, "Equation Editing");
  pageText(s.INSHIFT2, y + line, "Use the mouse or the   ");
  LEFTARROWGLYPH();
  pageText(s.ZX, s.ZY, "   and   ");
  RIGHTARROWGLYPH();
  pageText(s.ZX, s.ZY, "   keys to move the pointer  ");
  CARETSAMPLE();
  pageText(s.ZX, s.ZY, "  to the||");
  pageText(s.INSHIFT2, s.ZY,
          "place you want to change.  Delete to the left of the pointer, or insert at it.||You "
          "can also select from the Edit menu on the menu bar.||||");
  y = s.ZY - (s.ZSCREEN == 1 ? 8 : 0);
  pageText(s.INSHIFT2, y, "To erase everything in the equation entry box, press |!Shift-Delete|!.");
  // The gap before the practice heading depends on the screen: 33, 45 or 48 pixels.
  y = s.ZY + (s.ZSCREEN == 1 ? 33 : s.ZSCREEN == 2 ? 45 : 48);
  subheading(s.INSHIFT, y, "Practice Here");
  // The colon is drawn where subheading's own text ended.
  plat::drawString(":");
  s.ZCR = 10;
  s.ZATEQARROW = savedArrow;
  s.ZMODE = savedMode;
}

}  // namespace shell
