/*
 * Draws and removes the pieces shared by the game screens: the framed score box and its centred
 * field 20, the equation rows VT and WT, and the buttons and fields. SCOREBOX stores both
 * rectangles so CLOSESCOREBOX can erase them later.
 */
#include "shell/gamescreen.h"

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace shell {

void SCOREBOX() {
  State& s = state();
  const int x = s.ZSCREEN == 1 ? 10 : 16;
  const int x1 = logToPixX(x), y1 = logToPixY(s.ZY);
  // The frame is the label's width plus 5 scaled units on each side, and 30 units tall.
  const int x2 = x1 + scaled(10) + plat::stringWidth("Score");
  const int y2 = y1 + scaled(30);
  s.ZSHOWSCORERECT = {x1, y1, x2, y2};
  plat::penSize(1, 1);
  plat::eraseRect(s.ZSHOWSCORERECT);
  DARKGRAY();
  plat::frameRect(s.ZSHOWSCORERECT);
  SETFORECOLOR();
  penSizeNormal();
  setTextFace(plat::kUnderline);
  plat::moveTo(x1 + scaled(5), y1 + scaled(5) + s.ZYCORRECTION);
  plat::drawString("Score");
  setTextFace(0);
  s.SHOWSCORESTRING = "0";
  // The field sits 16 logical rows below the box top, 2 pixels inside the frame, one text line
  // plus 4 pixels tall.
  const int top = logToPixY(s.ZY + 16);
  s.ZEDITSCORERECT = {x1 + 2, top, x2 - 2, top + s.ZTEXTHT + 4};
  openScoreField();
  plat::flush();
}

void openScoreField() {
  const State& s = state();
  plat::addStaticText(s.WINDOWNUM, 20, s.ZEDITSCORERECT, s.SHOWSCORESTRING, 1);  // centred
}

void CLOSESCOREBOX() {
  State& s = state();
  plat::removeControl(s.WINDOWNUM, 20);
  plat::eraseRect(s.ZSHOWSCORERECT);
  plat::flush();
}

void setGameRows() {
  State& s = state();
  s.VT = static_cast<int16_t>(s.ZSCREEN == 1 ? 167 : 171);
  s.WT = static_cast<int16_t>(s.ZSCREEN == 1 ? 178 : 184);
}

void CLOSEALLBUTTONS() {
  State& s = state();
  s.ZBUTTONFRAME = 0;
  for (int id = 1; id <= 9; ++id) plat::removeControl(s.WINDOWNUM, id);
  for (int id = 98; id <= 106; ++id) plat::removeControl(s.WINDOWNUM, id);
  plat::flush();
  s.ZBUTTONRETURN = 0;
  s.ZBUTTONESC = 0;
}

void CLOSEALLFIELDS() {
  State& s = state();
  // The range 20..106 takes the score field 20 and also ids 98..106, which CLOSEALLBUTTONS removes
  // too.
  for (int id = 20; id <= 106; ++id) plat::removeControl(s.WINDOWNUM, id);
  forgetFieldClasses();
  s.ERRMESSEF = 0;
  plat::flush();
  plat::flushInput();
  EDITITEMSOFF();
}

}  // namespace shell
