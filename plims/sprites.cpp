/*
 * Draws the board's sprites (plim discs, hit bursts and absorber octagons) centred on the current
 * pen position, sized by the screen class, and exposes the game board to the graph engine. Each
 * drawing routine reads the pen position as its centre and, where it moves the pen, returns it
 * there, so a caller sets the pen with penToPoint and then draws one or more sprites at that
 * point. Each routine sets its own colour and ends by restoring the foreground colour. GameLattice
 * passes references into the shared game state, so the engine's hit test reads and writes the live
 * board, counts and score.
 */
#include "plims/sprites.h"

#include <cmath>

#include "graph/hooks.h"
#include "graph/transform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "shell/draw.h"
#include "shell/state.h"

namespace plims {

namespace {

// ZSCREEN values 1..3 pass through and anything else counts as 2; the sprite tables have four
// entries, so index 0 is never read.
int screenClass() {
  const int z = shell::state().ZSCREEN;
  return z >= 1 && z <= 3 ? z : 2;
}

void colorNumber(int n) { plat::foreColor(static_cast<plat::Color>(shell::colorNumberToPlat(n))); }

// Makes ZFOREGND the current colour again, undoing the sprite's own colour.
void foreground() {
  shell::State& z = shell::state();
  z.ZFOREGNDCOLOR = z.ZFOREGND;
  shell::SETFORECOLOR();
}

// The hit mark's 11 dots for the small screen; larger classes spread them further.
constexpr int kBurst[11][2] = {{0, -7}, {5, -5}, {7, 0}, {5, 5}, {0, 7}, {-5, 5},
                               {-7, 0}, {-5, -5}, {2, -3}, {-3, 2}, {3, 3}};

// The absorber ring of the small screen: an octagon through these points.
constexpr int kRing[8][2] = {{-6, -2}, {-6, 2}, {-2, 6}, {2, 6}, {6, 2}, {6, -2}, {2, -6}, {-2, -6}};

// Each member hands back a reference into the game state, so the engine's writes land directly on
// the board, score, plims-left and hit counts.
class GameLattice final : public graph::Lattice {
 public:
  int16_t LX() const override { return plims::LX; }
  int16_t LY() const override { return plims::LY; }
  int16_t& G(int c, int r) override { return state().board.G[size_t(c)][size_t(r)]; }
  int16_t& NX(int c) override { return state().board.NX[size_t(c)]; }
  int16_t& NY(int r) override { return state().board.NY[size_t(r)]; }
  int16_t& NP() override { return state().NP; }
  int16_t& PN() override { return state().PN; }
  int16_t& GL() override { return state().GL; }
  int16_t PLIMHITBYSHOT() const override { return state().PLIMHITBYSHOT; }
  // The disc is erased before the burst is drawn, so the burst's dots stand on background rather
  // than on the old disc.
  void drawHitPlim() override {
    ERASEPLIM();
    DRAWHITPLIM();
  }
  void drawHitAbsorber() override {
    ERASEPLIM();
    DRAWABSORBER();
  }
  void SHOWSCORE() override { plims::SHOWSCORE(); }
};

GameLattice g_lattice;

}  // namespace

// Fills a disc with one vertical line per column, each half as tall as sqrt(rad² − dx²) truncated;
// with rad 6 and dx 3, sqrt(27) ≈ 5.19 gives a line from v−5 to v+5.
void PLIMDISC() {
  static constexpr int kRadius[4] = {6, 5, 6, 10};
  const int rad = kRadius[screenClass()];
  const plat::Point p = plat::penPosition();
  plat::penSize(1, 1);
  plat::penMode(plat::Mode::Copy);
  for (int dx = -rad; dx <= rad; ++dx) {
    const int h = static_cast<int>(std::sqrt(static_cast<float>(rad * rad - dx * dx)));
    plat::moveTo(p.h + dx, p.v - h);
    plat::lineTo(p.h + dx, p.v + h);
  }
  plat::moveTo(p.h, p.v);
  shell::penSizeNormal();
}

void DRAWPLIM() {
  colorNumber(shell::state().ZPLIMS);
  PLIMDISC();
  foreground();
}

void ERASEPLIM() {
  colorNumber(shell::state().ZBACKGND);
  PLIMDISC();
  foreground();
}

// Dot offsets are scaled by reach/7 in integer steps: with reach 10, (7,0) lands 10 px right and
// (5,5) lands at (7,7).
void DRAWHITPLIM(plat::Mode mode) {
  static constexpr int kReach[4] = {10, 7, 10, 15};
  const int reach = kReach[screenClass()];
  const plat::Point p = plat::penPosition();
  colorNumber(shell::state().ZPLIMS);
  plat::penMode(mode);
  for (const auto& d : kBurst) plat::setPixel(p.h + d[0] * reach / 7, p.v + d[1] * reach / 7);
  plat::penMode(plat::Mode::Copy);
  foreground();
}

// A white background gives blue; otherwise a yellow foreground gives white, and any other colours
// give yellow.
int absorberColor() {
  const shell::State& z = shell::state();
  if (z.ZBACKGND == z.ZWHITE) return z.ZBLUE;
  if (z.ZFOREGND == z.ZYELLOW) return z.ZWHITE;
  return z.ZYELLOW;
}

void DRAWABSORBER() {
  static constexpr int kRadius[4] = {8, 6, 8, 12};
  const int rad = kRadius[screenClass()];
  const plat::Point p = plat::penPosition();
  colorNumber(absorberColor());
  plat::penSize(1, 1);
  plat::penMode(plat::Mode::Copy);
  // Starting at the last ring point makes the eight lineTo calls close the octagon. Points scale
  // by rad/6, so with rad 12 the point (6,2) becomes (12,4).
  plat::moveTo(p.h + kRing[7][0] * rad / 6, p.v + kRing[7][1] * rad / 6);
  for (const auto& d : kRing) plat::lineTo(p.h + d[0] * rad / 6, p.v + d[1] * rad / 6);
  plat::moveTo(p.h, p.v);
  shell::penSizeNormal();
  foreground();
}

// Lattice coordinates are offset by LX and LY before QLFINT and QMFINT turn them into pixels.
void penToPoint(int c, int r) {
  plat::moveTo(graph::QLFINT(static_cast<int16_t>(LX + c)), graph::QMFINT(static_cast<int16_t>(LY + r)));
}

// Items below NG are plims. Every other item is erased first, then drawn as an absorber.
void drawItem(int item, int c, int r) {
  penToPoint(c, r);
  if (item < NG) {
    DRAWPLIM();
  } else {
    ERASEPLIM();
    DRAWABSORBER();
  }
}

// Only parts 1 and up draw absorbers, and they are items NG through NG+NH−1 of J.
void PMDRAWABSORBERS() {
  if (shell::state().ZPART < 1) return;
  const JRecord& J = state().J;
  for (int i = NG; i < NG + NH; ++i) drawItem(i, J.X(i), J.Y(i));
}

void installLattice() { graph::hooks().lattice = &g_lattice; }

}  // namespace plims
