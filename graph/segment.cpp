/*
 * Converts the current segment QKA..QKD to pixels and draws it. SEGMENTOUT sends it through the
 * lattice hit test when ZPART is below 2; otherwise it goes to DRAWSEGY or DRAWSEGX according to
 * QXQ. Both report to the test probe, convert through QLF/QMF, draw with PLOTSEGMENT and make the
 * segment's end the next segment's start. When ZPROGRAM is 1, PLOTSEGMENT also records the pixels
 * in GRAPHSAVED. SETLINEPEN and RESTOREFORECOLOR are called in pairs around a Curvelab plot.
 */
#include <cmath>

#include "equation/state.h"
#include "graph/hittest.h"
#include "graph/hooks.h"
#include "graph/plot.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/state.h"

namespace graph {

namespace {

// A pixel from a transform's result: truncated toward zero, kept inside 16 bits.
int16_t toPixel(float v) {
  // NaN becomes pixel 0 rather than an undefined cast.
  if (std::isnan(v)) return 0;
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int16_t>(v);
}

void probe(bool swapped) {
  const State& s = state();
  if (hooks().segmentProbe) hooks().segmentProbe(s.QKA, s.QKB, s.QKC, s.QKD, swapped);
}

void moveChainOn() {
  State& s = state();
  s.QKA = s.QKC;
  s.QKB = s.QKD;
  s.QKE = s.QKF[0];
}

}  // namespace

void pollIfDue() {
  State& s = state();
  if (plat::ticks() >= s.MYTIMER) {
    shell::KillSpinningCursor();
    // Sets the next poll two ticks ahead.
    s.MYTIMER = plat::ticks() + 2;
  }
}

void SEGMENTOUT() {
  State& s = state();
  // Marks that the plot produced at least one segment.
  s.QANY = 1;
  if (shell::state().ZPART < 2)
    HITTESTSEG();
  else if (equation::state().QXQ != 0)
    DRAWSEGX();
  else
    DRAWSEGY();
}

void DRAWSEGY() {
  State& s = state();
  probe(false);
  s.ZX1 = toPixel(QLF(s.QKA));
  s.ZY1 = toPixel(QMF(s.QKB));
  s.ZX2 = toPixel(QLF(s.QKC));
  s.ZY2 = toPixel(QMF(s.QKD));
  PLOTSEGMENT();
  moveChainOn();
}

void DRAWSEGX() {
  State& s = state();
  probe(true);
  // The horizontal pixel comes from the dependent value QKB, the vertical one from the independent
  // value QKA.
  s.ZX1 = toPixel(QLF(s.QKB));
  s.ZY1 = toPixel(QMF(s.QKA));
  s.ZX2 = toPixel(QLF(s.QKD));
  s.ZY2 = toPixel(QMF(s.QKC));
  PLOTSEGMENT();
  moveChainOn();
}

void PLOTSEGMENT() {
  State& s = state();
  if (shell::state().ZPROGRAM != 1) {
    shell::DRAWLINE(s.ZX1, s.ZY1, s.ZX2, s.ZY2, s.ZLCOLOR, s.ZLMODE);
    return;
  }
  plat::moveTo(s.ZX1, s.ZY1);
  plat::lineTo(s.ZX2, s.ZY2);
  // A slot keeps its first 749 segments; later ones are drawn but not recorded.
  if (s.GSAVEDSEGINDEX + 4 < s.GSAVEDXLIMIT && s.GSAVEDSEGINDEX >= 0 &&
      s.GSAVEDSEGINDEX + 4 <= kGraphSavedSize) {
    int i = s.GSAVEDSEGINDEX;
    // Positions are one-based: a segment takes the four entries after the index, which then
    // advances by 4.
    s.GRAPHSAVED[size_t(i + 1)] = s.ZX1;
    s.GRAPHSAVED[size_t(i + 2)] = s.ZY1;
    s.GRAPHSAVED[size_t(i + 3)] = s.ZX2;
    s.GRAPHSAVED[size_t(i + 4)] = s.ZY2;
    s.GSAVEDSEGINDEX += 4;
    s.GSAVEDSEGINDEXLAST = s.GSAVEDSEGINDEX;
  }
  // No flush of the whole window: the line has marked its own pixels for the screen, which
  // catches up once a tick.
}

void SETLINEPEN() {
  State& s = state();
  shell::State& sh = shell::state();
  // The shell's colour is kept so RESTOREFORECOLOR can put it back after the plot.
  s.ZPREDRAWZFOREGNDCOLOR = sh.ZFOREGNDCOLOR;
  sh.ZFOREGNDCOLOR = s.ZLCOLOR;
  shell::SETFORECOLOR();
  switch (s.ZLMODE) {
    case 0: plat::penMode(plat::Mode::Copy); break;
    case 1: plat::penMode(plat::Mode::Or); break;
    case 2: plat::penMode(plat::Mode::Xor); break;
    case -1: plat::penMode(plat::Mode::Bic); break;
    // Other ZLMODE values leave the pen mode as it was.
    default: break;
  }
}

void RESTOREFORECOLOR() {
  shell::state().ZFOREGNDCOLOR = state().ZPREDRAWZFOREGNDCOLOR;
  shell::SETFORECOLOR();
}

}  // namespace graph
