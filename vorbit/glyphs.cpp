// The two mark glyphs: the green X and the blue O, at a pixel point, at a text cell of the
// set-up pages and inside a line of the rules pages.
#include <array>

#include "graph/state.h"
#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/state.h"
#include "vorbit/game.h"

namespace vorbit {

namespace {

shell::State& Z() { return shell::state(); }

// Any ZSCREEN outside 1..3 counts as class 2, so the result can always index kX and kLift.
int screenClass() {
  const int c = Z().ZSCREEN;
  return c >= 1 && c <= 3 ? c : 2;
}

struct Seg { int x1, y1, x2, y2; };
// Six segments per screen class, as offsets from the mark's centre: the two crossing diagonals and
// four short strokes from the top and bottom edges toward the centre. Row 0 is never used.
constexpr std::array<std::array<Seg, 6>, 4> kX = {{
    {},
    {{{-4, -4, 4, 4}, {4, -4, -4, 4}, {-3, -4, 0, -1}, {0, -1, 3, -4}, {-3, 4, 0, 1}, {0, 1, 3, 4}}},
    {{{-6, -6, 6, 6}, {6, -6, -6, 6}, {-4, -6, 0, -2}, {0, -2, 4, -6}, {-4, 6, 0, 2}, {0, 2, 4, 6}}},
    {{{-9, -9, 9, 9}, {9, -9, -9, 9}, {-7, -9, 0, -3}, {0, -3, 7, -9}, {-7, 9, 0, 3}, {0, 3, 7, 9}}},
}};

struct Step { int dh, dv; };
constexpr Step kOctagon2[] = {{0, 4}, {4, 4}, {6, 0}, {4, -4}, {0, -4}, {-4, -4}, {-6, 0}, {-4, 4}};
constexpr Step kOctagon3[] = {{0, 8}, {6, 6}, {8, 0}, {6, -6}, {0, -8}, {-6, -6}, {-8, 0}, {-6, 6}};
constexpr Step kOctagon1[] = {{0, 1}, {3, 3}, {2, 0}, {3, -3}, {0, -2}, {-3, -3}, {-2, 0}, {-3, 3}, {0, 1},
                              {0, 2}, {2, 2}, {4, 0}, {2, -2}, {0, -4}, {-2, -2}, {-4, 0}, {-2, 2}, {1, 0},
                              {0, 3}};

// Each step is relative to the end of the one before, starting from (x, y).
template <std::size_t N>
void chain(int x, int y, const Step (&steps)[N]) {
  plat::moveTo(x, y);
  for (const Step& s : steps) plat::line(s.dh, s.dv);
}

}  // namespace

// The line colour is swapped to the X colour and put back afterwards, so the caller's ZLCOLOR is
// unchanged; ZX1..ZY2 keep the last segment.
void DRAWXMARK(int MA, int MB) {
  graph::State& g = graph::state();
  const int16_t color = g.ZLCOLOR;
  g.ZLCOLOR = Z().ZMARKXCOLOR;
  for (const Seg& s : kX[size_t(screenClass())]) {
    g.ZX1 = static_cast<int16_t>(MA + s.x1);
    g.ZY1 = static_cast<int16_t>(MB + s.y1);
    g.ZX2 = static_cast<int16_t>(MA + s.x2);
    g.ZY2 = static_cast<int16_t>(MB + s.y2);
    shell::DRAWLINE(g.ZX1, g.ZY1, g.ZX2, g.ZY2, g.ZLCOLOR, g.ZLMODE);
  }
  g.ZLCOLOR = color;
}

void DRAWOMARK(int MA, int MB) {
  shell::State& z = Z();
  plat::foreColor(static_cast<plat::Color>(shell::colorNumberToPlat(z.ZMARKOCOLOR)));
  plat::penMode(plat::Mode::Copy);
  switch (screenClass()) {
    case 3:
      // The octagon is drawn twice, 2 pixels apart, to thicken it. Class 3 spans 20 pixels, from
      // MA-11 to MA+9 and then from MA-9 to MA+11, so the pair centres on MA.
      chain(MA - 11, MB - 4, kOctagon3);
      chain(MA - 9, MB - 4, kOctagon3);
      break;
    case 2:
      chain(MA - 8, MB - 2, kOctagon2);
      chain(MA - 6, MB - 2, kOctagon2);
      break;
    default:
      chain(MA - 4, MB, kOctagon1);
      plat::move(6, 0);
      plat::line(0, -3);
      break;
  }
  plat::foreColor(static_cast<plat::Color>(shell::colorNumberToPlat(z.ZFOREGND)));
  plat::flush();
}

void drawMark(int kind, int MA, int MB) {
  if (kind == 1)
    DRAWXMARK(MA, MB);
  else
    DRAWOMARK(MA, MB);
}

void DRAWMARKATCELL(int kind) {
  shell::State& z = Z();
  static constexpr int kLift[4] = {0, -3, 3, 9};
  // The mark centres in an 8-unit cell. With ZX 16 it is drawn at 20, and ZX moves on to 24, the
  // next cell.
  const int x = shell::logToPixX(z.ZX + 4);
  const int y = shell::logToPixY(z.ZY + 4) - kLift[screenClass()];
  drawMark(kind, x, y);
  z.ZX = static_cast<int16_t>(z.ZX + 8);
}

void VOINLINEMARK(int kind) {
  const plat::Point pen = plat::penPosition();
  // The pen returns to its baseline 9 scaled units on, so the text continues after the mark.
  drawMark(kind, pen.h + shell::scaled(4), pen.v - shell::scaled(4) + 1);
  plat::moveTo(pen.h + shell::scaled(9), pen.v);
}

}  // namespace vorbit
