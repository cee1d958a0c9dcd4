// The Vorbit board: the grid and its picture, the analysis of a hidden graph, the probe with
// its marks, the hidden-count box, the legend, the Vorbit paths and the redraw of the window.
#include <algorithm>
#include <cmath>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "matchplot/decks.h"
#include "matchplot/judge.h"
#include "matchplot/message.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "shell/draw.h"
#include "shell/gamescreen.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

namespace {

// Accessors for the shared shell, equation and graph state that every routine below reads and
// writes.
shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }
graph::State& G() { return graph::state(); }

// Control ids of the static texts in the hidden-count box and the message field.
constexpr int kHiddenBoxField = 27;
constexpr int kMessageField = 28;
constexpr float kTouching = 0.00001f;   // two roots closer than this are one mark

// A probe meets a graph where the other variable's terms equal CX. A CX of the wrong sign
// below the rounding of the terms that made it is a touching point.
bool touching(double cx, double squared, double linear, double constant) {
  // The tolerance scales with the largest term: for terms 25, 0 and -25 it is 2.5e-5, so a CX of
  // -1e-6 counts as touching; for tiny terms it never falls below 3e-10.
  const double largest = std::max({std::abs(squared), std::abs(linear), std::abs(constant)});
  return std::abs(cx) < std::max(3e-10, 1e-6 * largest);
}

}  // namespace

// --- Grid, analysis --------------------------------------------------------------------------

void VORESETGRID() {
  // The frame is redrawn and the grid picture retaken. `PSXLASTGOTGRID` records how many kept
  // marks that picture holds, and the wrong-path flag and the last Vorbit path are cleared.
  State& s = state();
  plims::GAMEFRAME();
  shell::GETGRIDMAP();
  s.PSXLASTGOTGRID = s.PROBESAVEINDEXLAST;
  s.WRONGVORBITON = 0;
  s.REFRESHVORBIT[0].clear();
}

// `ZGENERAL` and `ZCONIC` are reset before the plot service runs, so the analysis starts afresh.
// The analysed vertex lands in `FP` and `FQ`.
void VOANALYZEGRAPH(int16_t color) {
  State& s = state();
  equation::State& e = E();
  G().ZLCOLOR = color;
  e.ZGENERAL = 0;
  e.ZCONIC = -1;
  graph::QSERVICE(graph::kPlotGraph);
  matchplot::vertexOfAnalysis(s.FP, s.FQ);
}

// Slot `n` keeps the vertex in column 0, the `QRR`/`QSS` pairs in columns 1 and 2, and the graph
// type `QGT` in `KQR[n][3]`; `PROBEHITS` tests that column for 17. The six coefficients of each
// kind and the constant `QK` are also kept.
void keepAnalysis(int n) {
  State& s = state();
  const graph::State& g = G();
  const equation::State& e = E();
  for (int i = 1; i <= 2; ++i) {
    s.KQR[size_t(n)][size_t(i)] = g.QRR[size_t(i)];
    s.KQS[size_t(n)][size_t(i)] = g.QSS[size_t(i)];
  }
  s.KQR[size_t(n)][0] = s.FP;
  s.KQS[size_t(n)][0] = s.FQ;
  s.KQR[size_t(n)][3] = static_cast<float>(g.QGT);
  for (int i = 1; i <= 6; ++i) {
    s.KQC[size_t(n)][size_t(i)] = e.QC[size_t(i)];
    s.KQM[size_t(n)][size_t(i)] = e.QM[size_t(i)];
    s.KQB[size_t(n)][size_t(i)] = e.QB[size_t(i)];
  }
  s.KQK[size_t(n)] = e.QK;
}

// Only the coefficients and the constant go back into the equation state; the `KQR`/`KQS` columns
// stay in the slot.
void loadAnalysis(int n) {
  const State& s = state();
  equation::State& e = E();
  for (int i = 1; i <= 6; ++i) {
    e.QC[size_t(i)] = s.KQC[size_t(n)][size_t(i)];
    e.QM[size_t(i)] = s.KQM[size_t(n)][size_t(i)];
    e.QB[size_t(i)] = s.KQB[size_t(n)][size_t(i)];
  }
  e.QK = s.KQK[size_t(n)];
}

// --- Probes and marks ----------------------------------------------------------------------------

void PROBEMARK(int n, float AX, float BX) {
  State& s = state();
  const graph::State& g = G();
  const bool horizontal = g.QGT == 2;
  // For a horizontal probe (`QGT` 2), AX is the y value and BX the x value, so they are swapped
  // before conversion to pixels.
  const float px = graph::QLF(horizontal ? BX : AX), py = graph::QMF(horizontal ? AX : BX);
  // Far points are dropped before they are made whole numbers.
  if (!(px >= g.QXLEFTINT && px < g.QXRIGHTINT + 1.0f && py >= g.QYTOPINT && py < g.QYBOTTOMINT + 1.0f))
    return;
  const int MA = static_cast<int>(px), MB = static_cast<int>(py);
  // `U` counts every mark drawn, kept or not; `PROBEHITS` chooses its message from it.
  ++s.U;
  // Past `kMaxMarks`, marks are still drawn but not kept, so an update redraw will not show them.
  if (s.PROBESAVEINDEX < kMaxMarks) {
    ++s.PROBESAVEINDEX;
    s.PROBESAVEX[size_t(s.PROBESAVEINDEX)] = static_cast<int16_t>(MA);
    s.PROBESAVEY[size_t(s.PROBESAVEINDEX)] = static_cast<int16_t>(MB);
    s.PROBESAVEGN[size_t(s.PROBESAVEINDEX)] = static_cast<int16_t>(n);
    s.PROBESAVEINDEXLAST = s.PROBESAVEINDEX;
  }
  drawMark(s.KIND[size_t(n)], MA, MB);
}

bool PROBEHITS() {
  State& s = state();
  equation::State& e = E();
  const graph::State& g = G();
  const int qgt = g.QGT;
  // V selects the probe's own coefficients: 2 for a vertical probe (`QGT` 1), 5 for a horizontal
  // one. `c` is where the probe stands, and it replaces `QK`.
  int V = 3 * qgt - 1;
  const float c = (-e.QK / e.QC[size_t(V)] - e.QB[size_t(V)]) / e.QM[size_t(V)];
  e.QK = c;
  const bool vertical = qgt == 1;
  // A vertical probe's position is checked against the x range `JLX`..`JUX`, a horizontal one's
  // against `JLY`..`JUY`.
  const float low = vertical ? g.JLX : g.JLY, high = vertical ? g.JUX : g.JUY;
  if (!(c >= low && c <= high)) {
    e.EDITMESS = "This Probe is off the screen.";
    return false;
  }
  s.U = 0;
  // V becomes 1 or 4 and W = 5 - V the other, so indices V..V+2 hold the probe variable's terms
  // and W..W+2 the other variable's.
  V = 3 * (qgt - 1) + 1;
  const int W = 5 - V;
  // Kind-2 graphs are marked before kind-1 graphs, so a kind-1 mark is drawn last where they share
  // a pixel. Graphs whose `PP` entry is zero are skipped.
  for (int kind : {2, 1}) {
    for (int n = 1; n <= Z().GTOTAL; ++n) {
      if (s.PP[size_t(n)] == 0 || s.KIND[size_t(n)] != kind) continue;
      const auto& C = s.KQC[size_t(n)];
      const auto& B = s.KQB[size_t(n)];
      const float K = s.KQK[size_t(n)];
      if (s.KQR[size_t(n)][3] == 17) {
        // For a graph of type 17, the crossing is solved as K / (C[V+2]·C[W+2]·(c + B[V+2])). A
        // zero denominator means no crossing.
        const float d = c + B[size_t(V + 2)];
        if (d == 0) continue;
        PROBEMARK(n, c, -K / (C[size_t(V + 2)] * C[size_t(W + 2)] * d) - B[size_t(W + 2)]);
        continue;
      }
      const double inner = static_cast<double>(c + B[size_t(V)]);
      const double squared = static_cast<double>(C[size_t(V)]) * inner * inner;
      const double linear = static_cast<double>(C[size_t(V + 1)] * (c + B[size_t(V + 1)]));
      // CX is minus the sum of the probe variable's squared term, its linear term and the
      // constant, formed in double.
      double CX = -(squared + linear + static_cast<double>(K));
      // A linear term in the other variable gives exactly one crossing.
      if (C[size_t(W + 1)] != 0) {
        PROBEMARK(n, c, static_cast<float>(CX / static_cast<double>(C[size_t(W + 1)])) - B[size_t(W + 1)]);
        continue;
      }
      const float square = C[size_t(W)];
      if (square == 0) continue;
      // The other variable's square must equal CX / square, which needs a positive ratio. A ratio
      // of the wrong sign still gives one mark at CX = 0 when it lies within the touching
      // tolerance.
      if (!(CX > 0 && square > 0) && !(CX < 0 && square < 0)) {
        if (!touching(CX, squared, linear, K)) continue;
        CX = 0;
      }
      // Two marks lie at ±r shifted by -B[W]: with square 1, CX 25 and B[W] 2, they fall at 3 and
      // -7. When r is below `kTouching`, only one mark is made.
      const float r = static_cast<float>(std::sqrt(std::abs(CX / static_cast<double>(square))));
      PROBEMARK(n, c, r - B[size_t(W)]);
      if (r >= kTouching) PROBEMARK(n, c, -r - B[size_t(W)]);
    }
  }
  e.EDITMESS = s.U == 0 ? "No intersections found on the screen." : "Probe completed.";
  return true;
}

void drawKeptMarks(int from, int to) {
  const State& s = state();
  // The kept graph number is clamped to 1..6 before it indexes `KIND`.
  for (int i = from; i <= to; ++i)
    drawMark(s.KIND[size_t(std::clamp<int>(s.PROBESAVEGN[size_t(i)], 1, 6))], s.PROBESAVEX[size_t(i)],
             s.PROBESAVEY[size_t(i)]);
}

void takeGridPicture() {
  State& s = state();
  shell::GETGRIDMAP();
  s.PSXLASTGOTGRID = s.PROBESAVEINDEXLAST;
}

// --- Hidden-count box and legend -----------------------------------------------------------------

void SHOWHIDDENBOX() {
  // The box is as wide as "3 graphs" plus 5 scaled pixels and three text lines high, with its left
  // edge set by `ZSCREEN`. Its field starts empty until `UPDATEHIDDENBOX` fills it.
  State& s = state();
  shell::State& z = Z();
  shell::writeFont();
  const int x1 = shell::logToPixX(z.ZSCREEN == 1 ? 5 : 14), y1 = shell::logToPixY(10 * z.IRP + 8);
  const int w = plat::stringWidth("3 graphs") + shell::scaled(5);
  const int h = 3 * z.ZTEXTHT + shell::scaled(3);
  s.ZSHOWHIDLEVRECT = {x1, y1, x1 + w, y1 + h};
  plat::penSize(1, 1);
  plat::eraseRect(s.ZSHOWHIDLEVRECT);
  shell::DARKGRAY();
  plat::frameRect(s.ZSHOWHIDLEVRECT);
  shell::SETFORECOLOR();
  shell::penSizeNormal();
  s.ZEDITHIDLEVRECT = {x1 + 3, y1 + z.ZTEXTHT / 2, x1 + w - 3, y1 + h - 3};
  plat::addStaticText(z.WINDOWNUM, kHiddenBoxField, s.ZEDITHIDLEVRECT, "", 1);
  plat::flush();
}

void CLOSEHIDDENBOX() {
  State& s = state();
  plat::removeControl(Z().WINDOWNUM, kHiddenBoxField);
  plat::eraseRect(s.ZSHOWHIDLEVRECT);
  plat::flush();
}

void UPDATEHIDDENBOX() {
  State& s = state();
  shell::State& z = Z();
  // `PP[0]` is the count still hidden; zero or less removes the box. With 2 of 3 left, the text is
  // "2 graphs\rstill\rhidden". With all 3 left, it is "3 graphs\rhidden", pushed half a text
  // height down to centre its two lines.
  const int left = s.PP[0];
  if (left <= 0) {
    CLOSEHIDDENBOX();
    return;
  }
  const bool untouched = left == z.GTOTAL;
  s.SHOWHIDLEVSTRING = shell::SINT(static_cast<int16_t>(left)) + " graph" + (left >= 2 ? "s" : "") +
                       (untouched ? "\rhidden" : "\rstill\rhidden");
  const plat::Rect& box = s.ZSHOWHIDLEVRECT;
  const int lower = untouched ? z.ZTEXTHT / 2 : 0;
  // The field is removed and re-created with the new text, and the erase stops one pixel inside so
  // the frame survives.
  plat::removeControl(z.WINDOWNUM, kHiddenBoxField);
  plat::eraseRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
  shell::writeFont();
  s.ZEDITHIDLEVRECT = {box.left + 3, box.top + 3 + lower, box.right - 3, box.bottom - 3};
  plat::addStaticText(z.WINDOWNUM, kHiddenBoxField, s.ZEDITHIDLEVRECT, s.SHOWHIDLEVSTRING, 1);
  plat::flush();
}

void SETMARKLEGEND() {
  State& s = state();
  const shell::State& z = Z();
  const auto& d = matchplot::decks().VOP;
  s.ZOXMESS1.clear();
  s.ZOXMESS2.clear();
  // Type names appear only when `WG` is below 3. Each is taken from the `VOP` deck by the clamped
  // type, and the second only when there are at least two graphs.
  if (z.WG < 3) {
    s.ZOXMESS1 = d[size_t(std::clamp<int>(s.PP[1], 0, 6))];
    if (z.GTOTAL >= 2) s.ZOXMESS2 = d[size_t(std::clamp<int>(s.PP[2], 0, 6))];
  }
  if (z.ZSCREEN == 1) {
    s.ZOXMESSX = 0;
    s.ZOXMESSY = static_cast<int16_t>(8 * z.IRP + 48);
  } else {
    s.ZOXMESSX = 10;
    s.ZOXMESSY = static_cast<int16_t>(8 * z.IRP + 56);
  }
}

void DRAWMARKLEGEND() {
  State& s = state();
  shell::State& z = Z();
  const plat::MacStr* texts[2] = {&s.ZOXMESS1, &s.ZOXMESS2};
  shell::writeFont();
  for (int i = 0; i < 2; ++i) {
    if (texts[i]->empty()) continue;
    // Legend rows are 12 pixels apart. Each glyph sits at `ZOXMESSX` and its text 13 pixels right
    // of it, one pixel lower or higher depending on the screen.
    const int row = s.ZOXMESSY + 12 * i;
    z.ZX = s.ZOXMESSX;
    z.ZY = static_cast<int16_t>(row);
    DRAWMARKATCELL(i + 1);
    z.ZSCREENCOORDS = 0;
    z.ZPROP = -1;
    z.ZX = static_cast<int16_t>(s.ZOXMESSX + 13);
    z.ZY = static_cast<int16_t>(row + (z.ZSCREEN == 1 ? 1 : -1));
    z.ZA = *texts[i];
    shell::PUTWRITE();
  }
  plat::flush();
}

void showBoardPieces() {
  const shell::State& z = Z();
  // The score box is drawn only for `WG` 2 or 3, which `SHOWVOSCORE` also requires.
  if (z.WG == 2 || z.WG == 3) {
    VOSCOREBOX();
    SHOWVOSCORE();
  }
  SHOWHIDDENBOX();
  UPDATEHIDDENBOX();
  SETMARKLEGEND();
  DRAWMARKLEGEND();
}

// --- Message field, score box and paths ----------------------------------------------------------

void VOEQUATIONFIELD(int lines) { matchplot::openMessageField(kMessageField, lines); }

void VOSCOREBOX() {
  shell::State& z = Z();
  shell::writeFont();
  z.ZY = static_cast<int16_t>(24 * z.IRP + 91);
  shell::SCOREBOX();
}

void SHOWVOSCORE() {
  shell::State& z = Z();
  if (z.WG != 2 && z.WG != 3) return;
  z.SHOWSCORESTRING = shell::SINT(state().NP);
  // The title is set only when control 20 exists.
  if (plat::controlExists(z.WINDOWNUM, 20)) plat::setControlTitle(z.WINDOWNUM, 20, z.SHOWSCORESTRING);
}

void DRAWVORBITPATH(const plat::MacStr& text) {
  shell::State& z = Z();
  // The path text overwrites the equation line, so callers must hold `QS` themselves. A path that
  // fails the check has its error cleared and is not drawn.
  E().QS = text;
  graph::QSERVICE(graph::kEqCheck);
  if (E().QERROR != 0) {
    E().QERROR = 0;
    return;
  }
  const int16_t part = z.ZPART;
  // `ZPART` is 3 only during the plot and restored afterwards.
  z.ZPART = 3;
  G().ZLCOLOR = z.ZGRAPH;
  graph::QSERVICE(graph::kPlotGraph);
  z.ZPART = part;
}

// --- Redraw after an update event ----------------------------------------------------------------

void VOREFRESH() {
  shell::State& z = Z();
  State& s = state();
  equation::State& e = E();
  const int t = z.ZTRACE;
  // The grid's dots and numbers take the drawing colour: set it, whatever the last drawing (a
  // revealed graph's text, say) left current.
  z.ZFOREGNDCOLOR = z.ZFOREGND;
  shell::SETFORECOLOR();
  if (t == 3 || t == 5 || t == 6) shell::CLEARWINDOW();
  if (t == 5) plims::RECNAMEBOX();
  // Set-up pages 20 to 23 are redrawn by their own routines and return before `QS` is held.
  switch (t) {
    case 20: VOPRACTICEPAGEREDRAW(); return;
    case 21: VOTYPEPAGE1REDRAW(); return;
    case 22: VOTYPEPAGE2REDRAW(); return;
    case 23: VOEXPERTPAGEREDRAW(); return;
    default: break;
  }
  const plat::MacStr held = e.QS;
  if ((t >= 1 && t <= 9) || t < -9) {
    // `NP` is held across the frame and the score box and put back before `SHOWVOSCORE` displays
    // it.
    const int16_t score = s.NP;
    plims::GAMEFRAME();
    if (t != 9) {
      SHOWHIDDENBOX();
      UPDATEHIDDENBOX();
    }
    DRAWMARKLEGEND();
    if (t != 9 && z.WG != 1) {
      VOSCOREBOX();
      s.NP = score;
      SHOWVOSCORE();
    }
    // Kept marks and kept paths are drawn before the grid picture is taken, while path 0 is drawn
    // after it, so the picture leaves that path out.
    drawKeptMarks(1, s.PROBESAVEINDEXLAST);
    for (int i = 1; i <= s.REFRESHVOINDEX; ++i) DRAWVORBITPATH(s.REFRESHVORBIT[size_t(i)]);
    takeGridPicture();
    if (!s.REFRESHVORBIT[0].empty()) DRAWVORBITPATH(s.REFRESHVORBIT[0]);
  }
  // `QS` is restored after the paths overwrote it, and again at the end after the equation redraw.
  e.QS = held;
  // Traces 1, 2 and 8 redraw the shot label and the equation line, plus its message when an error
  // is set; trace 1 also resets the arrow flag and `QEXIT`.
  if (t == 1 || t == 2 || t == 8) {
    VOSHOTKINDLABEL();
    equation::EQREDRAW();
    if (e.QERROR != 0) equation::EQMESSAGE();
    if (t == 1) {
      z.ZATEQARROW = -1;
      e.QEXIT = 0;
    }
  } else if (t == 9) {
    VOREVEALALL();
  } else if (t == -11 || t == -12) {
    VOSHOTKINDLABEL();
    equation::EQREDRAW();
  }
  e.QS = held;
  plat::flush();
}

}  // namespace vorbit
