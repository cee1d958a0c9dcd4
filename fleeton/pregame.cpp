/*
 * Builds the three screens that explain a clue graph before its game, one for each level of play.
 * Each screen opens a fresh 767 by 575 window with a Start Game button and an underlined, centred
 * title through opening(). After that, Novice draws a compass, Intermediate draws the city with
 * north and south arrows beside Main Street, and Advanced draws the city with a worked 45-degree
 * example. Everything is drawn into the window that opening makes current.
 */
#include "fleeton/pregame.h"

#include "fleeton/look.h"
#include "fleeton/map.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace fleeton {

namespace {

constexpr int kWidth = 767;

void lineXY(int x1, int y1, int x2, int y2) {
  plat::moveTo(x1, y1);
  plat::lineTo(x2, y2);
}

// Window, "Start Game", the title centred by its width and underlined exactly as wide.
void opening(int win, plat::Rect button, const plat::MacStr& title, int t) {
  plat::closeWindow(win);
  plat::openWindow(win, "Fleeton!", {0, 0, kWidth, 575});
  plat::setPort(win);
  plat::addPushButton(win, kBtnStartGame, button, "Start Game");
  showTitle();
  // The width is measured after showTitle, so the underline matches the title as shown. For
  // example, a 300-pixel title gives i = (767 - 300) / 2 = 233.
  const int j = plat::stringWidth(title);
  const int i = (kWidth - j) / 2;
  makeField(win, 1, {0, t, kWidth, t + 26}, title, Align::Center);
  // The underline lies 4 pixels below the 26-pixel-high title field.
  lineXY(i, t + 30, i + j, t + 30);
  showText();
}

}  // namespace

void NovicePreGame(State&) {
  const int w = kWinPreGame1;
  opening(w, {328, 460, 465, 491}, "Fleeton!  Current Direction", 95);
  makeField(w, 6, {283, 160, 494, 231},
            "Each time the robbers move, the computer will graph the direction they are moving.",
            Align::Center);
  makeField(w, 2, {298, 312, 338, 330}, "West", Align::Center);
  makeField(w, 3, {368, 357, 418, 375}, "South", Align::Center);
  makeField(w, 4, {448, 312, 488, 330}, "East", Align::Center);
  makeField(w, 5, {368, 270, 418, 288}, "North", Align::Center);
  plat::penSize(2, 2);
  // Each row is one stroke, x1 y1 x2 y2: two head strokes and a shaft for each direction around
  // the centre near (392, 320).
  static constexpr int kCompass[12][4] = {
      {352, 328, 344, 320}, {352, 312, 344, 320}, {368, 320, 344, 320},   // west
      {432, 328, 440, 320}, {432, 312, 440, 320}, {416, 320, 440, 320},   // east
      {384, 347, 392, 355}, {400, 347, 392, 355}, {392, 355, 392, 335},   // south
      {384, 298, 392, 290}, {392, 290, 400, 298}, {392, 310, 392, 290}};  // north
  for (const auto& l : kCompass) lineXY(l[0], l[1], l[2], l[3]);
  plat::penSize(1, 1);
}

void IntermediatePreGame(State& s) {
  const int w = kWinPreGame1 + 1;
  opening(w, {15, 525, 152, 556}, "Fleeton!  Blocks North of Main Street", 50);
  makeField(w, 5, {184, 100, 604, 146},
            "Each time the robbers move, the computer will graph their distance north of Main "
            "Street, measured in city blocks.",
            Align::Left);
  makeField(w, 6, {288, 155, 497, 196}, "So  +3 means 3 blocks north,\rand -3 means 3 blocks south.",
            Align::Left);
  DrawCity(s);
  showText();
  makeField(w, 2, {92, 435, 138, 452}, "South", Align::Left);
  makeField(w, 3, {92, 335, 138, 352}, "North", Align::Left);
  makeField(w, 4, {56, 386, 161, 407}, "Main Street >", Align::Right);
  plat::penSize(2, 2);
  foreIndex(7);
  // The south arrow's head is at (112, 430) and the north arrow's head is at (112, 355), beside
  // the South and North labels.
  lineXY(104, 422, 112, 430);
  lineXY(120, 422, 112, 430);
  lineXY(113, 410, 113, 430);
  lineXY(104, 363, 112, 355);
  lineXY(120, 363, 112, 355);
  lineXY(112, 375, 112, 355);
  plat::penSize(1, 1);
}

void AdvancedPreGame(State& s) {
  const int w = kWinPreGame3;
  opening(w, {15, 515, 152, 556}, "Fleeton!  Angle with East Main Street", 20);
  makeField(w, 2, {200, 70, 580, 111},
            "Each time the robbers move, the computer will graph the direction of their new "
            "location from the bank.",
            Align::Left);
  DrawCity(s);
  makeField(w, 3, {200, 125, 650, 171},
            "This will be given as an angle with vertex at the bank,  measured in degrees "
            "counter-clockwise from East Main Street.",
            Align::Left);
  makeField(w, 4, {200, 185, 501, 211}, "For example, 45 degrees:", Align::Left);
  // The white patch clears the map's street lines behind the "45" label.
  foreIndex(0);
  plat::paintRect({480, 347, 508, 368});
  foreIndex(7);
  makeField(w, 5, {480, 350, 501, 365}, "45", Align::Left);
  // The degree sign is a small "o" made at size 9, since makeField uses the current text style;
  // showText then restores the normal size.
  plat::textSize(9);
  makeField(w, 6, {501, 347, 506, 357}, "o", Align::Left);
  showText();
  makeField(w, 12, {64, 470, 114, 487}, "South", Align::Left);
  makeField(w, 13, {64, 430, 114, 447}, "North", Align::Left);
  makeField(w, 14, {40, 450, 161, 467}, "West    East", Align::Left);
  makeField(w, 15, {56, 386, 161, 407}, "Main Street >", Align::Right);
  plat::penSize(3, 3);
  s.LC = s.KR;
  // The sample location is 6 blocks east and 6 blocks north of the bank, at (528, 275).
  s.V = static_cast<int16_t>(s.XO + 6 * s.Gspacing);
  s.W = static_cast<int16_t>(s.YO - 6 * s.Gspacing);
  MarkerCityCenter(s);
  foreIndex(s.KR);
  // East Main Street is drawn in red, 2 pixels thick, from the bank to x = 408 + 240 - 2 = 646.
  lineXY(s.XO, s.YO, s.XO + s.XM * s.Gspacing - 2, s.YO);
  lineXY(s.XO, s.YO - 1, s.XO + s.XM * s.Gspacing - 2, s.YO - 1);
  // i = 5.5 * 20 = 110, so the 45-degree line ends at (518, 285), short of the marker, and gets an
  // arrowhead of two 8-pixel strokes doubled one pixel outward.
  const int i = static_cast<int>(5.5f * static_cast<float>(s.Gspacing));
  for (int j = -1; j <= 1; ++j) lineXY(s.XO, s.YO + j, s.XO + i, s.YO - i + j);
  plat::moveTo(s.XO + i, s.YO - i + 8);
  plat::lineTo(s.XO + i, s.YO - i);
  plat::lineTo(s.XO + i - 8, s.YO - i);
  plat::moveTo(s.XO + i + 1, s.YO - i + 8);
  plat::lineTo(s.XO + i + 1, s.YO - i - 1);
  plat::lineTo(s.XO + i - 8, s.YO - i - 1);
  foreIndex(7);
}

}  // namespace fleeton
