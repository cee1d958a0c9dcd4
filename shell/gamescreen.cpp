#include "shell/gamescreen.h"

#include "graph/state.h"
#include "graph/transform.h"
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

void GRIDSCREENPOS() {
  State& s = state();
  s.VA = graph::QLFINT(s.LX);
  s.VB = graph::QLFINT(0);
  s.VC = graph::QLFINT(s.UX);
  s.VD = graph::QMFINT(s.LY);
  s.VE = graph::QMFINT(0);
  s.VF = graph::QMFINT(s.UY);
  s.NTEMPA = static_cast<int16_t>(2 * s.ZSCALEN / s.ZSCALED);
  s.NTEMPB = static_cast<int16_t>(2 * s.NTEMPA);
  s.JC = static_cast<int16_t>(s.VB - s.NTEMPA);
  s.JD = static_cast<int16_t>(s.VB + s.NTEMPA);
  s.JE = static_cast<int16_t>(s.VE - s.NTEMPA);
  s.JF = static_cast<int16_t>(s.VE + s.NTEMPA);
}

namespace {

void gridLine(int x1, int y1, int x2, int y2) {
  graph::State& g = graph::state();
  g.ZX1 = static_cast<int16_t>(x1);
  g.ZY1 = static_cast<int16_t>(y1);
  g.ZX2 = static_cast<int16_t>(x2);
  g.ZY2 = static_cast<int16_t>(y2);
  DRAWLINE();
}

struct LabelPlace {
  float x, y;
};
// "-10", "10", "-8", " 8" by screen class.
const LabelPlace kLabels[4][4] = {
    {},
    {{-10.9f, -0.8f}, {9.6f, -0.8f}, {-0.9f, -8.3f}, {-0.9f, 7.7f}},
    {{-10.7f, -0.8f}, {9.6f, -0.8f}, {-0.9f, -8.3f}, {-0.9f, 7.7f}},
    {{-10.4f, -0.8f}, {9.8f, -0.8f}, {-0.7f, -8.2f}, {-0.7f, 7.8f}},
};

}  // namespace

void GRIDAXES() {
  State& s = state();
  graph::State& g = graph::state();
  const int16_t savedColor = g.ZLCOLOR;
  g.ZLCOLOR = s.ZGRID;
  const int16_t savedMode = g.ZLMODE;
  g.ZLMODE = 99;  // leave the pen mode as it is
  gridLine(s.VA, s.VE, s.VC, s.VE);
  gridLine(s.VB, s.VD, s.VB, s.VF);
  for (int y = s.VF; y <= s.VD; y += g.QYDOTSINT) gridLine(s.JC, y, s.JD, y);
  for (int x = s.VA; x <= s.VC; x += g.QXDOTSINT) gridLine(x, s.JE, x, s.JF);
  s.VA = graph::QLFINT(-5);
  gridLine(s.VA, s.VE - s.NTEMPB, s.VA, s.VE + s.NTEMPB);
  s.VA = graph::QLFINT(5);
  gridLine(s.VA, s.VE - s.NTEMPB, s.VA, s.VE + s.NTEMPB);
  for (float gy : {-5.0f, 5.0f}) {
    const int y = static_cast<int>(graph::QMF(gy));
    gridLine(s.VB - s.NTEMPB, y, s.VB + s.NTEMPB, y);
  }
  g.ZLCOLOR = savedColor;
  g.ZLMODE = savedMode;
  if (s.ZPART >= 0) {
    plat::penSize(1, 1);
    useFont(s.ZGRIDLABELSIZE, s.ZWRITEFACE);
    plat::textMode(plat::Mode::Or);
    const char* const texts[4] = {"-10", "10", "-8", " 8"};
    const int cls = s.ZSCREEN >= 1 && s.ZSCREEN <= 3 ? s.ZSCREEN : 2;
    for (int i = 0; i < 4; ++i) {
      plat::moveTo(static_cast<int>(graph::QLF(kLabels[cls][i].x)),
                   static_cast<int>(graph::QMF(kLabels[cls][i].y)));
      plat::drawString(texts[i]);
    }
    writeFont();
    plat::textMode(plat::Mode::Copy);
    penSizeNormal();
  }
}

void DRAWGAMEGRID() {
  State& s = state();
  graph::State& g = graph::state();
  GRIDSCREENPOS();
  s.ZEROSCRX = s.VB;
  s.ZEROSCRY = s.VE;
  s.VG = static_cast<int16_t>(s.ZSCREEN == 1 ? 1 : 2);
  s.zgridmaprect = {s.VA, s.VF, s.VC + s.VG, s.VD + s.VG};
  plat::eraseRect(s.zgridmaprect);
  GRIDAXES();
  GRIDSCREENPOS();
  for (int y = s.VF; y <= s.VD; y += g.QYDOTSINT)
    for (int x = s.VA; x <= s.VC; x += g.QXDOTSINT) {
      plat::moveTo(x, y);
      plat::lineTo(x, y);
    }
  plat::flush();
  g.LABELXPI = 0;
  g.LABELYPI = 0;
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
  for (int id = 20; id <= 106; ++id) plat::removeControl(s.WINDOWNUM, id);
  forgetFieldClasses();
  s.ERRMESSEF = 0;
  plat::flush();
  plat::flushInput();
  EDITITEMSOFF();
}

}  // namespace shell
