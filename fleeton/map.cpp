/*
 * Draws the city map and handles picking a blockade location. The map is centred at (XO, YO) =
 * (408, 395), with 20-pixel blocks, x from -12 to 12 and y from -8 to 8 pointing up.
 * DisplayXYNumbers draws the coordinate numbers and records each number's box. lblHN_Click and
 * lblVN_Click frame the picked boxes and store XB, YB, gotFirst and gotSecond. DrawBlockadeBar
 * then draws the bar through BarLines, and EndPicking clears the picking state. The framed boxes
 * are stored as index plus 20, so zero means none. Several routines pass a point to
 * MarkerCityCenter through s.V and s.W.
 */
#include "fleeton/map.h"

#include <cstdlib>

#include "fleeton/look.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace fleeton {

namespace {

void lineXY(int x1, int y1, int x2, int y2) {
  plat::moveTo(x1, y1);
  plat::lineTo(x2, y2);
}

plat::MacStr pair(const State& s) { return shownum(s.XB) + " , " + shownum(s.YB); }

}  // namespace

// The box arrays are filled by DisplayXYNumbers, so the boxes are valid only after it has run.
plat::Rect hBox(const State& s, int j) { return {s.hx1[j], s.hy1[j], s.hx2[j], s.hy2[j]}; }
plat::Rect vBox(const State& s, int j) { return {s.vx1[j], s.vy1[j], s.vx2[j], s.vy2[j]}; }

void SetupMapWindow(State& s, int win, const plat::MacStr& title, const MapWindowLayout& l) {
  s.ButtonBlockadeV = l.buttonV;
  s.ButtonBlockadeH = l.buttonH;
  plat::closeWindow(win);  // every introduction and game starts in a fresh window
  plat::openWindow(win, title, {0, 0, 820, 621});
  plat::setPort(win);
  s.mapWin = win;
  makeButton(win, l.buttonV, {696, 315, 809, 381}, "VERTICAL \rblockade");
  makeButton(win, l.buttonH, {696, 410, 809, 476}, " HORIZONTAL \rblockade");
  showTextBold();
  makeField(win, 5, {156, 208, 319, 229}, "", Align::Right);
  makeField(win, 6, {324, 208, l.field6Right, 229}, "", Align::Left);
  showText();
  makeField(win, 9, {688, 220, l.field9Right, 296}, "", Align::Left);
  showSmall();
  makeField(win, 10, {0, 585, 825, l.field10Bottom}, "", Align::Center);
  // Field 11 starts one pixel below field 10, so the two lines split the space down to 621.
  makeField(win, 11, {0, l.field10Bottom + 1, 825, 621}, "", Align::Center);
  showText();
  const int x = l.compassLeft;
  makeField(win, 78, {x, 470, x + 50, 487}, "South", Align::Left);
  makeField(win, 75, {x - 24, 450, x + 76, 467}, "West    East", Align::Left);
  makeField(win, 76, {x, 430, x + 50, 447}, "North", Align::Left);
  makeField(win, 77, {56, 386, 161, 407}, "Main Street >", Align::Right);
}

void ShowInstructions(int win, int field10Bottom) {
  showSmall();
  makeField(win, 10, {0, 585, 825, field10Bottom}, kInstruction1, Align::Center);
  makeField(win, 11, {0, field10Bottom + 1, 825, 621}, kInstruction2, Align::Center);
}

void DrawCity(State& s) {
  // DrawCity sets its own geometry and colours, so the pregame screens and the introduction can
  // draw the map without Initialize.
  s.Gspacing = 20;
  s.XO = 408;
  s.YO = 395;
  s.XM = 12;
  s.YM = 8;
  s.KM = 2;
  s.KC = 1;
  s.KR = 6;
  s.KB = 3;
  s.LC = s.KM;
  foreIndex(7);
  // With these values the black area is 168..648 by 235..555.
  plat::paintRect({s.XO - s.XM * s.Gspacing, s.YO - s.YM * s.Gspacing, s.XO + s.XM * s.Gspacing,
                   s.YO + s.YM * s.Gspacing});
  s.W = static_cast<int16_t>(s.Gspacing * s.YM);
  setColor(s);
  // Vertical streets run at x = 168, 188, ..., 648.
  for (int i = -12; i <= 12; ++i) {
    s.V = static_cast<int16_t>(s.XO + 20 * i);
    lineXY(s.V, s.YO - s.W, s.V, s.YO + s.W);
  }
  lineXY(407, 235, 407, 555);
  lineXY(409, 235, 409, 555);
  s.W = static_cast<int16_t>(s.Gspacing * s.XM);
  for (int i = 8; i >= -8; --i) {
    s.V = static_cast<int16_t>(s.YO + 20 * i);
    lineXY(s.XO - s.W, s.V, s.XO + s.W, s.V);
  }
  lineXY(168, 394, 648, 394);
  lineXY(168, 396, 648, 396);
  s.V = s.XO;
  s.W = s.YO;
  s.LC = s.KC;
  MarkerCityCenter(s);
  foreIndex(7);
}

void MarkerCityCenter(State& s) {
  foreIndex(7);
  // Blacks out 7 by 5 pixels, then paints a cross of a 9 by 5 and a 5 by 9 rectangle in LC,
  // centred on (V, W).
  for (int y = s.W - 2; y <= s.W + 2; ++y) lineXY(s.V - 3, y, s.V + 3, y);
  setColor(s);
  plat::paintRect({s.V - 4, s.W - 2, s.V + 5, s.W + 3});
  plat::paintRect({s.V - 2, s.W - 4, s.V + 3, s.W + 5});
}

constexpr int kStreetPitch = 20, kMapCentreX = 408;  // as DrawCity lays the streets

void DisplayXYNumbers(State& s) {
  plat::textFont(plat::kApplFont);
  plat::textSize(14);
  plat::textFace(0);
  for (int j = 0; j <= 16; ++j) {
    s.vx1[j] = 650;
    // j = 0 is y = -8 at the bottom. For example, j = 16 gives a box at 225..245, centred on the
    // top street at 395 - 160 = 235.
    s.vy1[j] = static_cast<int16_t>(225 + 20 * (16 - j));
    s.vx2[j] = 686;
    s.vy2[j] = static_cast<int16_t>(s.vy1[j] + 20);
    plat::moveTo(s.vx1[j] + 9, s.vy1[j] + 15);
    plat::drawString(shownum(j - 8));
  }
  for (int j = 0; j <= 24; ++j) {
    // Each number is centred on its street, 20 pixels from the next: a number too wide to
    // leave a gap there is set a size smaller. Its box is centred on it and stays clear of
    // the numbers beside it, so that framing or erasing one leaves every number whole.
    const int street = kMapCentreX + kStreetPitch * (j - 12);
    s.hx1[j] = static_cast<int16_t>(street - kStreetPitch / 2);
    s.hx2[j] = static_cast<int16_t>(street + kStreetPitch / 2);
    s.hy1[j] = 556;
    s.hy2[j] = 582;
    const plat::MacStr text = shownum(j - 12);
    // The three-character labels -12, -11 and -10 start a size smaller. The loop can still shrink
    // any label down to size 9.
    int size = j <= 2 ? 12 : 13;
    plat::textSize(size);
    while (plat::stringWidth(text) > kStreetPitch - 3 && size > 9) plat::textSize(--size);
    plat::moveTo(street - plat::stringWidth(text) / 2, 571);
    plat::drawString(text);
  }
  // Size 13 is restored for the text drawn after this.
  plat::textSize(13);
}

void lblHN_Click(State& s, int j) {
  const int win = plat::port();
  setField(win, 9, "");
  // The previous frame is erased by framing it again in white.
  if (s.oldlblHNplus20 != 0) {
    foreIndex(0);
    plat::frameRect(hBox(s, s.oldlblHNplus20 - 20));
    foreIndex(7);
  }
  plat::frameRect(hBox(s, j));
  s.XB = static_cast<int16_t>(j - 12);
  s.gotFirst = true;
  // The first coordinate can be re-picked at any time; if the second is already picked, the pair
  // is shown and both buttons are lit.
  if (s.gotSecond) {
    setField(win, 6, pair(s));
    showButton(win, s.ButtonBlockadeV, true);
    showButton(win, s.ButtonBlockadeH, true);
  } else {
    setField(win, 6, shownum(s.XB));
  }
  // Adding 20 keeps box 0 apart from the value 0, which means no frame.
  s.oldlblHNplus20 = static_cast<int16_t>(j + 20);
}

void lblVN_Click(State& s, int j) {
  const int win = plat::port();
  // Picking the second coordinate first only shows a framed hint in field 9, and nothing is
  // stored.
  if (!s.gotFirst) {
    const plat::Rect hint{688, 220, 820, 296};
    showText();  // the style field 9 was made with
    makeField(win, 9, hint, "This is the second coordinate. Start by selecting the first coordinate.",
              Align::Left);
    plat::frameRect(hint);
    return;
  }
  if (s.oldlblVNplus20 != 0) {
    foreIndex(0);
    plat::frameRect(vBox(s, s.oldlblVNplus20 - 20));
    foreIndex(7);
  }
  plat::frameRect(vBox(s, j));
  s.YB = static_cast<int16_t>(j - 8);
  s.gotSecond = true;
  setField(win, 6, pair(s));
  s.oldlblVNplus20 = static_cast<int16_t>(j + 20);
  showButton(win, s.ButtonBlockadeV, true);
  showButton(win, s.ButtonBlockadeH, true);
}

// Erases whichever number frames are shown and marks both as gone.
void RemoveLblHNVNBorders(State& s) {
  if (s.oldlblHNplus20 != 0) {
    foreIndex(0);
    plat::frameRect(hBox(s, s.oldlblHNplus20 - 20));
    foreIndex(7);
    s.oldlblHNplus20 = 0;
  }
  if (s.oldlblVNplus20 != 0) {
    foreIndex(0);
    plat::frameRect(vBox(s, s.oldlblVNplus20 - 20));
    foreIndex(7);
    s.oldlblVNplus20 = 0;
  }
}

void ShowPreviousBlockadeCoord(State& s) {
  const int win = plat::port();
  showText();
  makeField(win, 7, {400, 208, 521, 229}, "Blockade set at", Align::Right);
  makeField(win, 8, {527, 208, 647, 229},
            pair(s) + (s.LastBlockadeKindHV == 1 ? "  Vertical" : "  Horizontal"), Align::Left);
}

// Horizontal bars start half a block west of XB - 1, and vertical bars start half a block below YB
// - 1. For example, at XB = 0, a = b = 1, so V = 408 + 20 * (-3) / 2 + 1 = 379, and the bar is 59
// long, spanning 379..438 across the streets at 388, 408 and 428. At the edges, a and b drop to 0
// and the bar is cut to 49 or 29 pixels.
void BarLines(State& s, bool vertical, int dx) {
  auto len = [](int c, int m) { return std::abs(c) == m ? 29 : std::abs(c) == m - 1 ? 49 : 59; };
  static constexpr int kMiddle[6] = {-1, 1, -2, 2, -3, 3};
  // Twice the half-block arithmetic keeps it in whole numbers; the result is exact.
  if (!vertical) {
    const int a = s.XB > -s.XM, b = s.XB > 1 - s.XM;
    s.V = static_cast<int16_t>(s.XO + s.Gspacing * (2 * (s.XB - a) - b) / 2 + a + dx);
    s.W = static_cast<int16_t>(s.YO - s.Gspacing * s.YB);
    const int i = len(s.XB, s.XM);
    for (int k = 0; k < 6; ++k) {
      // Mid-map bars straddle the street with three rows on each side and leave the street row
      // itself uncovered. On the top or bottom edge, all six rows fall inside the map.
      const int row = s.YB == s.YM ? s.W + 1 + k : s.YB == -s.YM ? s.W - 1 - k : s.W + kMiddle[k];
      lineXY(s.V, row, s.V + i, row);
    }
  } else {
    const int a = s.YB > -s.YM, b = s.YB > 1 - s.YM;
    s.V = static_cast<int16_t>(s.XO + s.Gspacing * s.XB);
    // For example, at YB = 0 this is 395 + 30 - 1 = 424, and the bar rises 59 pixels to 365,
    // across the streets at 415, 395 and 375.
    s.W = static_cast<int16_t>(s.YO - s.Gspacing * (2 * (s.YB - a) - b) / 2 - 1);
    const int i = len(s.YB, s.YM);
    for (int k = 0; k < 6; ++k) {
      const int col = s.XB == s.XM ? s.V - 1 - k : s.XB == -s.XM ? s.V + 1 + k : s.V + kMiddle[k];
      lineXY(col, s.W, col, s.W - i);
    }
  }
}

bool DrawBlockadeBar(State& s, bool vertical) {
  if (!(s.gotFirst && s.gotSecond)) return false;
  s.LC = s.KB;
  s.LastBlockadeKindHV = vertical ? 1 : 0;
  setColor(s);
  BarLines(s, vertical, 0);
  // A bar centred on the bank or on one of its four neighbours may cover the bank marker, so the
  // marker is painted again on top.
  if ((s.XB == 0 && std::abs(s.YB) <= 1) || (s.YB == 0 && std::abs(s.XB) <= 1)) {
    s.LC = s.KC;
    s.V = s.XO;
    s.W = s.YO;
    MarkerCityCenter(s);
  }
  foreIndex(7);
  ShowPreviousBlockadeCoord(s);
  return true;
}

void EndPicking(State& s) {
  const int win = plat::port();
  // Clears the frames before the flags, so the next pick starts with no box framed.
  RemoveLblHNVNBorders(s);
  s.gotFirst = false;
  s.gotSecond = false;
  setField(win, 6, "");
  showButton(win, s.ButtonBlockadeV, false);
  showButton(win, s.ButtonBlockadeH, false);
}

}  // namespace fleeton
