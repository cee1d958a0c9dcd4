/*
 * Draws the games' fixed grid. GRIDSCREENPOS turns the shell's bounds and origin into pixel rows
 * and columns. GRIDAXES strokes the axes, ticks and labels through gridLine. DRAWGAMEGRID erases
 * the grid area, records the origin's pixel position, calls GRIDAXES and then lays the dot lattice
 * over it.
 */
#include "graph/gamegrid.h"

#include "graph/state.h"
#include "graph/transform.h"
#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/state.h"

namespace graph {

namespace {

// A line of the grid in the grid's colour, the pen mode left as it is; ZX1 to ZY2 keep it.
void gridLine(int x1, int y1, int x2, int y2) {
  // Each stroke's ends stay in ZX1 to ZY2 after the call.
  State& g = state();
  g.ZX1 = static_cast<int16_t>(x1);
  g.ZY1 = static_cast<int16_t>(y1);
  g.ZX2 = static_cast<int16_t>(x2);
  g.ZY2 = static_cast<int16_t>(y2);
  constexpr int kPenModeAsItIs = 99;
  shell::DRAWLINE(x1, y1, x2, y2, shell::state().ZGRID, kPenModeAsItIs);
}

// A label's pen start in grid units, turned into pixels by QLF and QMF.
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

// QLFINT and QMFINT map grid values to pixel columns and rows. The tick reach is
// 2·ZSCALEN/ZSCALED, so a scale ratio of 1 gives ticks 2 pixels either side.
GridScreenPos GRIDSCREENPOS() {
  const shell::State& s = shell::state();
  GridScreenPos p;
  p.VA = QLFINT(s.LX);
  p.VB = QLFINT(0);
  p.VC = QLFINT(s.UX);
  p.VD = QMFINT(s.LY);
  p.VE = QMFINT(0);
  p.VF = QMFINT(s.UY);
  p.tick = static_cast<int16_t>(2 * s.ZSCALEN / s.ZSCALED);
  p.JC = static_cast<int16_t>(p.VB - p.tick);
  p.JD = static_cast<int16_t>(p.VB + p.tick);
  p.JE = static_cast<int16_t>(p.VE - p.tick);
  p.JF = static_cast<int16_t>(p.VE + p.tick);
  return p;
}

void GRIDAXES() {
  shell::State& s = shell::state();
  const State& g = state();
  const GridScreenPos p = GRIDSCREENPOS();
  const int longTick = 2 * p.tick;
  gridLine(p.VA, p.VE, p.VC, p.VE);
  gridLine(p.VB, p.VD, p.VB, p.VF);
  // Short ticks are spaced one lattice step apart (QYDOTSINT, QXDOTSINT), counted from the top row
  // and the left column.
  for (int y = p.VF; y <= p.VD; y += g.QYDOTSINT) gridLine(p.JC, y, p.JD, y);
  for (int x = p.VA; x <= p.VC; x += g.QXDOTSINT) gridLine(x, p.JE, x, p.JF);
  // Long ticks mark ±5 on each axis.
  for (int16_t gx : {-5, 5}) {
    const int x = QLFINT(gx);
    gridLine(x, p.VE - longTick, x, p.VE + longTick);
  }
  for (float gy : {-5.0f, 5.0f}) {
    const int y = static_cast<int>(QMF(gy));
    gridLine(p.VB - longTick, y, p.VB + longTick, y);
  }
  if (s.ZPART >= 0) {
    plat::penSize(1, 1);
    shell::useFont(s.ZGRIDLABELSIZE, s.ZWRITEFACE);
    plat::textMode(plat::Mode::Or);
    const char* const texts[4] = {"-10", "10", "-8", " 8"};
    // A screen class outside 1 to 3 falls back to the positions of class 2.
    const int cls = s.ZSCREEN >= 1 && s.ZSCREEN <= 3 ? s.ZSCREEN : 2;
    for (int i = 0; i < 4; ++i) {
      plat::moveTo(static_cast<int>(QLF(kLabels[cls][i].x)), static_cast<int>(QMF(kLabels[cls][i].y)));
      plat::drawString(texts[i]);
    }
    // Restores the write font, copy mode and normal pen, so later drawing is unaffected by the
    // labels.
    shell::writeFont();
    plat::textMode(plat::Mode::Copy);
    shell::penSizeNormal();
  }
}

void DRAWGAMEGRID() {
  shell::State& s = shell::state();
  State& g = state();
  const GridScreenPos p = GRIDSCREENPOS();
  s.ZEROSCRX = p.VB;
  s.ZEROSCRY = p.VE;
  // The area reaches past the last dots, which are pen-sized.
  const int past = s.ZSCREEN == 1 ? 1 : 2;
  s.zgridmaprect = {p.VA, p.VF, p.VC + past, p.VD + past};
  plat::eraseRect(s.zgridmaprect);
  GRIDAXES();
  // A moveTo and lineTo to the same point leaves one pen-sized dot at each lattice point.
  for (int y = p.VF; y <= p.VD; y += g.QYDOTSINT)
    for (int x = p.VA; x <= p.VC; x += g.QXDOTSINT) {
      plat::moveTo(x, y);
      plat::lineTo(x, y);
    }
  plat::flush();
  // LABELXPI and LABELYPI are cleared after every full redraw.
  g.LABELXPI = 0;
  g.LABELYPI = 0;
}

}  // namespace graph
