/*
 * HITTESTSEG takes the current segment (QKA,QKB)-(QKC,QKD) in grid units and finds the lattice
 * line nearest its independent start. It then walks that line's cells from the segment's dependent
 * start to its dependent end. A plim (1) or absorber (2) counts as hit when the segment ends
 * within 0.47 of it, or crosses its dependent coordinate within 0.47 of it along the independent
 * axis. On a hit the segment is drawn, whole or clipped at the crossing, and PLIMHIT scores the
 * cell held in VCHECK/WCHECK. An absorber sets QHALT, which ends both the walk and the graph.
 */
#include "graph/hittest.h"

#include <algorithm>

#include "equation/state.h"
#include "graph/hooks.h"
#include "graph/plot.h"
#include "graph/sound.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "shell/state.h"

namespace graph {

namespace {

// Columns and rows are indexed 0..20, which is what onBoard accepts.
constexpr int kCells = 21;
// 0.47 squared, so the end-point test can compare squared distances without a square root.
constexpr float kHitDistanceSquared = 0.2209f;  // under 0.47
constexpr float kHitDistance = 0.47f;

bool onBoard(int i) { return i >= 0 && i < kCells; }

// Gives -1, 0 or 1; a zero never equals either side, so an end lying exactly on a target's line
// counts as a crossing.
int sign(float v) { return (v > 0) - (v < 0); }

// Clamps to the 16-bit range; NaN fails the first comparison and becomes -32768.
int16_t toPixel(float v) {
  if (!(v > -32768.0f)) return -32768;
  if (v >= 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

// Draws the segment only as far as the crossing pixel, by clipping the whole segment to the box
// from its start to the crossing, widened by (dh, dv); the clip then goes back to the drawing
// area widened by one pixel.
void drawUpToCrossing(int16_t startH, int16_t startV, int dh, int dv, bool swapped) {
  State& s = state();
  s.ZGA = static_cast<int16_t>(std::min(startH, s.ZXINTER) - dh);
  s.ZGB = static_cast<int16_t>(std::min(startV, s.ZYINTER) - dv);
  s.ZGC = static_cast<int16_t>(std::max(startH, s.ZXINTER) + dh);
  s.ZGD = static_cast<int16_t>(std::max(startV, s.ZYINTER) + dv);
  plat::clipRect({s.ZGA, s.ZGB, s.ZGC, s.ZGD});
  // DRAWSEGX exchanges the coordinates for Y-independent graphs; both draw the segment as it
  // stands in QKA..QKD.
  if (swapped)
    DRAWSEGX();
  else
    DRAWSEGY();
  const shell::State& sh = shell::state();
  plat::clipRect({sh.ZWX1 - 1, sh.ZWY1 - 1, sh.ZWX2 + 1, sh.ZWY2 + 1});
}

void drawWhole(bool swapped) {
  if (swapped)
    DRAWSEGX();
  else
    DRAWSEGY();
}

}  // namespace

void HITTESTSEG() {
  State& s = state();
  Lattice* board = hooks().lattice;
  // QXQ nonzero means Y is the independent variable, so board columns and rows change roles
  // throughout.
  const bool swapped = equation::state().QXQ != 0;
  if (!board) {
    drawWhole(swapped);
    return;
  }
  const int lx = board->LX(), ly = board->LY();
  // The row (column) offsets of the independent and the dependent axis.
  const int li = swapped ? ly : lx;
  const int ld = swapped ? lx : ly;

  // The line of targets nearest the segment's start, the boundary at .45 rather than .5.
  int line = GREATESTINT(s.QKA + 0.55f) - li;
  // The line index goes into the check coordinate of the independent axis; the walk below fills
  // the other one.
  if (swapped)
    s.WCHECK = static_cast<int16_t>(line);
  else
    s.VCHECK = static_cast<int16_t>(line);
  // NX/NY count the unhit targets of the line, so a line with none left is drawn without testing
  // any cell.
  if (!onBoard(line) || (swapped ? board->NY(line) : board->NX(line)) == 0) {
    drawWhole(swapped);
    return;
  }

  // Board cells nearest the dependent values of the segment's start and end.
  s.HJ = static_cast<int16_t>(ROUNDINT(s.QKB) - ld);
  s.HK = static_cast<int16_t>(ROUNDINT(s.QKD) - ld);
  // The walk runs from start toward end, so targets are met in the order the shot reaches them; HJ
  // == HK visits one cell.
  s.HSTEP = s.HK >= s.HJ ? 1 : -1;
  // Both ends are included; cells off the board are skipped, but the walk continues to HK.
  for (int across = s.HJ;; across += s.HSTEP) {
    if (onBoard(across)) {
      if (swapped)
        s.VCHECK = static_cast<int16_t>(across);
      else
        s.WCHECK = static_cast<int16_t>(across);
      int16_t cell = board->G(s.VCHECK, s.WCHECK);
      if (cell == 1 || cell == 2) {
        // Grid position of the target: the lattice origin plus the cell's indices.
        s.GX = static_cast<float>(lx + s.VCHECK);
        s.GY = static_cast<float>(ly + s.WCHECK);
        // Target coordinates along the independent (ti) and the dependent (td) axis.
        const float ti = swapped ? s.GY : s.GX;
        const float td = swapped ? s.GX : s.GY;
        // Offsets from the segment's end point to the target.
        const float di = s.QKC - ti, dd = s.QKD - td;
        bool hit = false;
        // The segment ends at the target, so the whole segment is drawn.
        if (di * di + dd * dd < kHitDistanceSquared) {
          drawWhole(swapped);
          hit = true;
        } else if (sign(s.QKD - td) != sign(s.QKB - td)) {
          // Linear interpolation of the independent value where the segment meets td; for
          // (0,0)-(1,2) and td = 1 this gives 0.5.
          float crossing = s.QKA + (s.QKC - s.QKA) * (td - s.QKB) / (s.QKD - s.QKB);
          if (std::abs(crossing - ti) < kHitDistance) {
            int16_t startH, startV;
            // The clip box is widened 2 pixels along the independent axis and 1 along the
            // dependent one, horizontally or vertically depending on the swap.
            if (swapped) {
              s.GYTEMP = crossing;
              s.ZXINTER = toPixel(QLF(s.GX));
              s.ZYINTER = toPixel(QMF(s.GYTEMP));
              startH = toPixel(QLF(s.QKB));
              startV = toPixel(QMF(s.QKA));
              drawUpToCrossing(startH, startV, 1, 2, true);
            } else {
              s.GXTEMP = crossing;
              s.ZXINTER = toPixel(QLF(s.GXTEMP));
              s.ZYINTER = toPixel(QMF(s.GY));
              startH = toPixel(QLF(s.QKA));
              startV = toPixel(QMF(s.QKB));
              drawUpToCrossing(startH, startV, 2, 1, false);
            }
            hit = true;
          }
        }
        // A plim lets the walk go on, so later targets on the same line can be hit by the same
        // segment; an absorber ends it.
        if (hit) {
          PLIMHIT();
          if (cell == 2) break;
        }
      }
    }
    if (across == s.HK) break;
  }
  // QHALT comes from an absorber hit, and the segment has already been drawn up to the absorber.
  if (s.QHALT) return;
  // A dot, or a segment an end-point hit has already drawn, is not drawn again.
  if (s.QKA != s.QKC || s.QKB != s.QKD) drawWhole(swapped);
}

void PLIMHIT() {
  State& s = state();
  Lattice* board = hooks().lattice;
  // Targets outside the board, or no board at all, are ignored.
  if (!board || !onBoard(s.VCHECK) || !onBoard(s.WCHECK)) return;
  const shell::State& sh = shell::state();
  pollIfDue();
  // Restarts the poll interval, since the pause below may take long.
  s.MYTIMER = plat::ticks() + 2;
  int16_t& cell = board->G(s.VCHECK, s.WCHECK);
  // A refresh replays hits silently and without the pause.
  const bool refreshing = sh.ZREFRESHING != 0;
  if (!refreshing && sh.ZONSOUND != 0) {
    if (cell == 1)
      HitPlim(board->PN());
    else if (cell == 2)
      PlaySound("soundAbsorber.aiff");
  }
  // Puts the pen on the target's pixel, where the drawHit methods draw the sprite.
  plat::moveTo(QLFINT(static_cast<int16_t>(board->LX() + s.VCHECK)),
               QMFINT(static_cast<int16_t>(board->LY() + s.WCHECK)));
  if (cell == 2) {
    board->drawHitAbsorber();
    plat::flush();
    // A negative QHALT makes HITTESTSEG stop after this segment.
    s.QHALT = -1;
    return;
  }
  if (cell != 1) return;
  board->drawHitPlim();
  plat::flush();
  // The cell no longer holds 1, so the same plim cannot be hit twice.
  cell = static_cast<int16_t>(-board->PLIMHITBYSHOT());
  // One fewer unhit target in this column and in this row; HITTESTSEG skips lines whose count
  // reaches zero.
  board->NX(s.VCHECK) -= 1;
  board->NY(s.WCHECK) -= 1;
  int16_t pn = board->PN();
  // The k-th plim of a shot (pn = k-1) is worth 2^(k-1): 1, 2, 4, ...; pn outside 0..30 adds
  // nothing.
  int32_t points = pn >= 0 && pn < 31 ? int32_t{1} << pn : 0;
  // The sum is truncated to 16 bits through the unsigned cast.
  board->NP() = static_cast<int16_t>(static_cast<uint16_t>(board->NP() + points));
  board->PN() = static_cast<int16_t>(pn + 1);
  board->GL() -= 1;
  // Half a second, so that each hit is seen and heard separately.
  if (!refreshing) plat::pauseMs(500);
  board->SHOWSCORE();
  plat::flush();
}

}  // namespace graph
