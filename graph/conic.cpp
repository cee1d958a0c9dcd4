// The conic plotter: classifies the analyser's slots into one of 18 graph types, writes the
// canonical formula, finds where each branch meets the window and samples it between those
// points, cutting it beside its vertex.
#include <algorithm>
#include <cmath>
#include <utility>

#include "equation/compiler.h"
#include "equation/state.h"
#include "graph/eval.h"
#include "graph/hooks.h"
#include "graph/plot.h"
#include "graph/state.h"
#include "platform/events.h"
#include "shell/state.h"

namespace graph {

namespace {

State& S() { return state(); }
equation::State& E() { return equation::state(); }

enum class Kind { Parabola, Hyperbola, Ellipse, XyHyperbola };

bool finite(float v) { return std::isfinite(v); }

// In ZPART 2 the step is three times the given per-dot size, e.g. 0.05 gives 0.15; elsewhere it is
// a fixed 0.1.
float stepOf(float unitsPerDot) { return shell::state().ZPART == 2 ? 3.0f * unitsPerDot : 0.1f; }

void setIndependentX() {
  State& s = S();
  s.QLI = s.QLX;
  s.QUI = s.QUX;
  s.QLD = s.QLY;
  s.QUD = s.QUY;
  s.QTI = s.QTX;
  s.QTD = s.QTY;
  s.QDN = s.QYN;
  s.QIN = stepOf(s.QXN);
}

// The reverse of setIndependentX, making Y independent; QXQ set to -1 marks the swap for PLOTLINE
// and plotXyHyperbola.
void SWAPAXES() {
  State& s = S();
  s.QLI = s.QLY;
  s.QUI = s.QUY;
  s.QLD = s.QLX;
  s.QUD = s.QUX;
  s.QTI = s.QTY;
  s.QTD = s.QTX;
  s.QDN = s.QXN;
  s.QIN = stepOf(s.QYN);
  E().QXQ = -1;
}

// --- Edge points ---------------------------------------------------------------------------

// Points closer than this are one point: a corner met from both edges.
bool coincides(float i, float d) {
  const State& s = S();
  // Compares with each point held so far, slots 1 to QU; with QTI 0.1, two points 0.15 apart in
  // the independent variable match.
  for (int k = 1; k <= s.QU; ++k)
    if (std::abs(s.QRR[size_t(k)] - i) <= 2 * s.QTI && std::abs(s.QSS[size_t(k)] - d) <= 2 * s.QTD)
      return true;
  return false;
}

void recordPoint(float i, float d) {
  State& s = S();
  // Slots 1 to 4 hold the points, so a fifth is dropped, as are non-finite points and any point
  // matching one already held.
  if (!finite(i) || !finite(d) || s.QU >= 4 || coincides(i, d)) return;
  ++s.QU;
  s.QRR[size_t(s.QU)] = i;
  s.QSS[size_t(s.QU)] = d;
}

void ADDEDGEPOINT(float i, float d) {
  const State& s = S();
  // A branch value at an independent bound counts only when it lies within the dependent bounds
  // widened by QTD.
  if (d >= s.QLD - s.QTD && d <= s.QUD + s.QTD) recordPoint(i, d);
}

void ADDSOLVEDPOINT(float solution) {
  const State& s = S();
  // The dependent edge being solved comes from QJJ[0], which collectEdgePoints sets before each
  // solve.
  const float edge = s.QJJ[0];
  const bool inside = solution > s.QLI && solution < s.QUI;
  // A solution within QTI of an independent bound is a corner; it counts only on the edge matching
  // the branch's side (QHD 0 with the upper edge, QHD 1 with the lower) and only when no point is
  // held yet or the last one lies on the same edge.
  const bool corner = std::abs(solution - s.QLI) <= s.QTI || std::abs(solution - s.QUI) <= s.QTI;
  const bool onSide = (s.QHD == 0 && edge == s.QUD) || (s.QHD == 1 && edge != s.QUD);
  const bool sameEdge = s.QU == 0 || s.QSS[size_t(s.QU)] == edge;
  if (inside || (corner && onSide && sameEdge)) recordPoint(solution, edge);
}

void SORTEDGEPOINTS() {
  State& s = S();
  // Exchange sort by the independent coordinate over at most four points, moving each dependent
  // coordinate with its partner.
  for (int i = 1; i < s.QU; ++i)
    for (int j = i + 1; j <= s.QU; ++j)
      if (s.QRR[size_t(j)] < s.QRR[size_t(i)]) {
        std::swap(s.QRR[size_t(i)], s.QRR[size_t(j)]);
        std::swap(s.QSS[size_t(i)], s.QSS[size_t(j)]);
      }
}

// The branch's value at an independent bound; false where the branch has none.
bool branchValue(Kind k, float j, float& value) {
  const State& s = S();
  const equation::State& e = E();
  switch (k) {
    case Kind::Parabola: {
      float t = s.QMI * j + s.QBI;
      value = e.QQA * (t * t) + e.QQC;
      break;
    }
    case Kind::Hyperbola: {
      float t = e.QG * j + e.QH;
      value = e.QQA * std::sqrt(std::abs(e.QQD * (t * t) + e.QQC)) + e.QE;
      break;
    }
    case Kind::Ellipse: {
      // Values exist only strictly within QQA of the centre QQC; QHD 0 takes the upper half with
      // the plus sign, QHD 1 the lower.
      if (!(std::abs(j - e.QQC) < e.QQA)) return false;
      float t = (j - e.QQC) / e.QQA;
      value = e.QQD + static_cast<float>(1 - 2 * s.QHD) * e.QQB * std::sqrt(std::abs(1 - t * t));
      break;
    }
    case Kind::XyHyperbola:
      // Only the side of the asymptote QXA that QH's sign picks: with QH 1, j must lie below QXA;
      // with QH -1, above it.
      if (!(j * e.QH < s.QXA * e.QH)) return false;
      value = e.QG / (e.QQA * j + e.QQB) + e.QQC;
      break;
  }
  return finite(value);
}

// The solutions at a dependent bound, lower first. `touching` when the branch only touches the
// bound at its vertex (a double solution).
int branchSolutions(Kind k, float j, float out[2], bool& touching) {
  const State& s = S();
  const equation::State& e = E();
  touching = false;
  float centre = 0, half = 0;
  switch (k) {
    case Kind::Parabola: {
      float n = (j - e.QQC) / e.QQA;
      // Solves QQA·(QMI·x + QBI)² + QQC = j; a negative or undefined square gives none. E.g. QQA
      // 1, QQC 0, QMI 1, QBI 0, j 4 give centre 0, half 2, solutions -2 and 2.
      if (!(n >= 0)) return 0;
      centre = -s.QBI / s.QMI;
      half = std::sqrt(n) / std::abs(s.QMI);
      break;
    }
    case Kind::Hyperbola: {
      // The side of the branch comes from the sign of its own multiplier (QHD), and the reach
      // of the vertex from the dependent multiplier's size, whatever its sign.
      float reach = std::sqrt(std::abs(e.QQC)) / std::abs(s.QMD);
      // The level must lie at least `reach` beyond QE on the branch's side: above for QHD 1, below
      // for QHD 0.
      if (!((j - e.QE) * static_cast<float>(2 * s.QHD - 1) >= reach)) return 0;
      float t = s.QMD * j + s.QBD;
      float r = std::sqrt(std::abs((-s.QCD * (t * t) - E().QK) / s.QCI));
      centre = -s.QBI / s.QMI;
      half = r / std::abs(s.QMI);
      break;
    }
    case Kind::Ellipse: {
      // The upper half (QHD 0) reaches levels above its centre up to its top; the lower half
      // reaches those below down to its bottom.
      bool reaches = s.QHD == 0 ? (e.QQD < j && j <= e.QQD + e.QQB) : (e.QQD - e.QQB <= j && j < e.QQD);
      if (!reaches) return 0;
      float t = (j - e.QQD) / e.QQB;
      centre = e.QQC;
      half = e.QQA * std::sqrt(std::abs(1 - t * t));
      break;
    }
    case Kind::XyHyperbola: {
      // QHD 1 takes levels below the asymptote QYA, QHD 0 those above; the one solution inverts
      // QG/(QQA·x + QQB) + QQC = j with QG = -QK.
      bool onSide = s.QHD == 1 ? j < s.QYA : j > s.QYA;
      if (!onSide) return 0;
      out[0] = (-E().QK / (j - e.QQC) - e.QQB) / e.QQA;
      return finite(out[0]) ? 1 : 0;
    }
  }
  if (!finite(centre) || !finite(half)) return 0;
  // Two solutions within QTI of the centre merge into the vertex, reported as one touching point.
  if (half <= s.QTI) {
    touching = true;
    out[0] = centre;
    return 1;
  }
  out[0] = centre - half;
  out[1] = centre + half;
  return 2;
}

void collectEdgePoints(Kind k) {
  State& s = S();
  float v;
  // Points at the independent bounds are recorded first, so a solution found at the same corner
  // from a dependent edge then matches one and is dropped.
  if (branchValue(k, s.QLI, v)) ADDEDGEPOINT(s.QLI, v);
  if (branchValue(k, s.QUI, v)) ADDEDGEPOINT(s.QUI, v);
  // A vertex that only touches an edge is the vertex, not an edge point: it counts only when
  // the branch meets the window nowhere else.
  bool touched = false;
  float touchI = 0, touchD = 0;
  // Upper edge first, then lower; QJJ[0] tells ADDSOLVEDPOINT which edge each solution belongs to.
  for (float edge : {s.QUD, s.QLD}) {
    s.QJJ[0] = edge;
    float sol[2] = {0, 0};
    bool touching = false;
    int n = branchSolutions(k, edge, sol, touching);
    if (touching) {
      if (sol[0] >= s.QLI - s.QTI && sol[0] <= s.QUI + s.QTI) {
        touched = true;
        touchI = sol[0];
        touchD = edge;
      }
      continue;
    }
    // QL and QQM keep the lower and higher solution of the current edge in the shared state.
    s.QL = sol[0];
    if (n > 0) ADDSOLVEDPOINT(s.QL);
    if (n > 1) {
      s.QQM = sol[1];
      ADDSOLVEDPOINT(s.QQM);
    }
  }
  if (s.QU == 0 && touched) recordPoint(touchI, touchD);
  SORTEDGEPOINTS();
}

// --- Vertex cut and pieces -----------------------------------------------------------------

float signOf(float v) { return v < 0 ? -1.0f : 1.0f; }

void CLAMPCUTS(Kind k) {
  State& s = S();
  const equation::State& e = E();
  // QN lies QDN/2 past the vertex level QQ, upward for QHD 1 and downward otherwise; QI is where
  // the branch reaches QN left of the vertex and QJ its mirror about QP. E.g. y = x² with QDN 0.2:
  // QN 0.1, QI -0.316, QJ 0.316.
  s.QN = s.QHD == 1 ? s.QQ + s.QDN / 2 : s.QQ - s.QDN / 2;
  s.QI = s.QP;
  switch (k) {
    case Kind::Parabola: {
      float n = (s.QN - e.QQC) / e.QQA;
      if (n >= 0) s.QI = (-s.QBI - signOf(s.QMI) * std::sqrt(n)) / s.QMI;
      break;
    }
    case Kind::Hyperbola:
      if ((s.QN - e.QE) * static_cast<float>(2 * s.QHD - 1) >= std::sqrt(std::abs(e.QQC)) / std::abs(s.QMD)) {
        float t = s.QMD * s.QN + s.QBD;
        float r = std::sqrt(std::abs((-s.QCD * (t * t) - e.QK) / s.QCI));
        s.QI = (-s.QBI - signOf(s.QMI) * r) / s.QMI;
      }
      break;
    case Kind::Ellipse: {
      float t = (s.QN - e.QQD) / e.QQB;
      s.QI = e.QQC - e.QQA * std::sqrt(std::abs(1 - t * t));
      break;
    }
    case Kind::XyHyperbola:
      // The xy hyperbola gets no vertex cut: QI stays at QP.
      break;
  }
  // Where no level is reached or the result is not finite, the cut shrinks to the vertex; both
  // cuts are then held inside the independent bounds.
  if (!finite(s.QI)) s.QI = s.QP;
  E().QJ = 2 * s.QP - s.QI;
  if (s.QI < s.QLI) s.QI = s.QLI;
  if (E().QJ > s.QUI) E().QJ = s.QUI;
}

bool vertexInWindow() {
  const State& s = S();
  return s.QP >= s.QLI - s.QTI && s.QP <= s.QUI + s.QTI && s.QQ >= s.QLD - s.QTD &&
         s.QQ <= s.QUD + s.QTD;
}

// A sample's value, kept inside the window: the plotter never draws outside it.
float insideWindow(float v) {
  const State& s = S();
  return std::clamp(v, s.QLD, s.QUD);
}

void outputTo(float i, float d) {
  // Sets the segment's end and its value QKF[0], then emits it through SEGMENTOUT.
  State& s = S();
  s.QKC = i;
  s.QKD = d;
  s.QKF[0] = d;
  SEGMENTOUT();
}

void dotAt(int k) {
  // The start is set to the same point as the end, so a chain opens with a dot at point k.
  State& s = S();
  s.QKA = s.QRR[size_t(k)];
  s.QKB = s.QSS[size_t(k)];
  outputTo(s.QRR[size_t(k)], s.QSS[size_t(k)]);
}

void SAMPLEPIECE(float first, float last, float endI, float endD) {
  State& s = S();
  // The exact end point is kept in QKCC and QKDD and emitted last, whether or not any sample ran.
  s.QKCC = endI;
  s.QKDD = endD;
  if (first < last && s.QIN > 0) {
    for (int64_t n = 0;; ++n) {
      // Each sample is first plus a whole number of steps, so a step too small to change a large
      // float cannot stall the loop; undefined samples are skipped.
      float sample = first + static_cast<float>(n) * s.QIN;
      if (sample > last) break;
      pollIfDue();
      float v;
      if (!evaluateAt(sample, v)) continue;
      outputTo(sample, insideWindow(v));
      // A set QHALT ends the piece at once; callers check it after each piece.
      if (s.QHALT) return;
    }
  }
  outputTo(s.QKCC, s.QKDD);
}

// A piece between two edge points lies wholly inside the window or wholly outside it; one
// outside (a curve that only touches the window at its ends) is not drawn.
bool pieceInside(int from, int to) {
  const State& s = S();
  float v;
  // Only the midpoint of the two independent coordinates is tested, through the compiled formula.
  if (!evaluateAt((s.QRR[size_t(from)] + s.QRR[size_t(to)]) / 2, v)) return false;
  return v >= s.QLD - s.QTD && v <= s.QUD + s.QTD;
}

void DRAWPIECES() {
  State& s = S();
  // QANY 1 reports a curve in the window even when QDRAW is 0 and nothing is drawn.
  s.QANY = 1;
  // A branch met at two edge points with its vertex between them and inside the window is split
  // there, the vertex held twice in slots 2 and 3.
  const bool split = s.QU == 2 && s.QP >= s.QRR[1] && s.QP <= s.QRR[2] && vertexInWindow();
  if (split) {
    // SPLITATVERTEX: the vertex goes between the two edge points.
    s.QRR[4] = s.QRR[2];
    s.QSS[4] = s.QSS[2];
    s.QRR[2] = s.QRR[3] = s.QP;
    s.QSS[2] = s.QSS[3] = s.QQ;
    s.QU = 4;
  }
  if (s.QDRAW == 0) return;
  // Compiles the canonical formula that each caller has set in QXX before any sampling.
  equation::COMPILE();
  dotAt(1);
  if (s.QHALT) return;
  if (split) {
    // The first piece starts QTI past the edge point already drawn as a dot, and the last stops
    // QTI short of the final point, which is then emitted exactly.
    SAMPLEPIECE(s.QRR[1] + s.QTI, s.QI, s.QI, s.QQ);
    if (s.QHALT) return;
    SAMPLEPIECE(s.QI, E().QJ, E().QJ, s.QQ);
    if (s.QHALT) return;
    SAMPLEPIECE(E().QJ, s.QRR[4] - s.QTI, s.QRR[4], s.QSS[4]);
    return;
  }
  // Without a split, pieces 1–2 and 3–4 are drawn only when their midpoint is inside the window;
  // point 3 opens a fresh chain with a dot.
  if (s.QU >= 2 && pieceInside(1, 2)) {
    SAMPLEPIECE(s.QRR[1] + s.QTI, s.QRR[2] - s.QTI, s.QRR[2], s.QSS[2]);
    if (s.QHALT) return;
  }
  if (s.QU >= 3) {
    dotAt(3);
    if (s.QHALT) return;
  }
  if (s.QU == 4 && pieceInside(3, 4)) SAMPLEPIECE(s.QRR[3] + s.QTI, s.QRR[4] - s.QTI, s.QRR[4], s.QSS[4]);
}

// --- Lines ---------------------------------------------------------------------------------

// The line a·X + b·Y + c = 0, a fresh piece of its own.
void PLOTLINE(float a, float b, float c) {
  State& s = S();
  equation::State& e = E();
  e.QQA = a;
  e.QQB = b;
  e.QQC = c;
  s.QU = 0;
  // A vertical line X = -c/a, sampled with Y independent between its bounds; dropped when X falls
  // outside the widened X bounds.
  if (b == 0) {
    s.QGT = 1;
    float x = -c / a;
    if (!(x >= s.QLX - s.QTX && x <= s.QUX + s.QTX)) return;
    SWAPAXES();
    s.QU = 2;
    s.QRR[1] = s.QLY;
    s.QSS[1] = x;
    s.QRR[2] = s.QUY;
    s.QSS[2] = x;
    e.QG = x;
    e.QXX = "QG";
    DRAWPIECES();
    return;
  }
  // A horizontal line Y = -c/b across the X bounds, dropped when outside the widened Y bounds.
  if (a == 0) {
    s.QGT = 2;
    float y = -c / b;
    if (!(y >= s.QLY - s.QTY && y <= s.QUY + s.QTY)) return;
    s.QU = 2;
    s.QRR[1] = s.QLX;
    s.QSS[1] = y;
    s.QRR[2] = s.QUX;
    s.QSS[2] = y;
    e.QG = y;
    e.QXX = "QG";
    DRAWPIECES();
    return;
  }
  s.QGT = 3;
  // A swap left by SWAPAXES is cleared here and QYQ set to -1.
  if (e.QXQ) {
    e.QXQ = 0;
    e.QYQ = -1;
  }
  // X becomes independent again, undoing any swap left by an earlier vertical line.
  setIndependentX();
  // Crossings of the left and right bounds come first; top and bottom are searched only if fewer
  // than two were found, and only strictly between the X bounds.
  for (float x : {s.QLX, s.QUX}) {
    float y = -(a * x + c) / b;
    if (y >= s.QLY - s.QTY && y <= s.QUY + s.QTY) recordPoint(x, y);
  }
  if (s.QU < 2)
    for (float y : {s.QLY, s.QUY}) {
      float x = -(b * y + c) / a;
      if (x > s.QLX && x < s.QUX) recordPoint(x, y);
    }
  if (s.QU == 0) return;
  SORTEDGEPOINTS();
  if (s.QU == 1) {
    // A corner touched: the one point twice.
    s.QU = 2;
    s.QRR[2] = s.QRR[1];
    s.QSS[2] = s.QSS[1];
  } else if (s.QU > 2) {
    s.QRR[2] = s.QRR[size_t(s.QU)];
    s.QSS[2] = s.QSS[size_t(s.QU)];
    s.QU = 2;
  }
  // Slope and intercept of Y = QG·X + QH; e.g. a 1, b -1, c 0 give QG 1, QH 0.
  e.QG = -a / b;
  e.QH = -c / b;
  e.QXX = "QG*X+QH";
  DRAWPIECES();
}

// --- Conics --------------------------------------------------------------------------------

void takeSlots(int independent, int dependent) {
  // Copies the coefficient, multiplier and offset of the two analyser slots; QV records the
  // independent slot.
  State& s = S();
  const equation::State& e = E();
  s.QV = static_cast<int16_t>(independent);
  s.QCI = e.QC[size_t(independent)];
  s.QMI = e.QM[size_t(independent)];
  s.QBI = e.QB[size_t(independent)];
  s.QCD = e.QC[size_t(dependent)];
  s.QMD = e.QM[size_t(dependent)];
  s.QBD = e.QB[size_t(dependent)];
}

void plotParabola() {
  State& s = S();
  equation::State& e = E();
  // These match solving QCI·t² + QCD·(QMD·y + QBD) + QK = 0 for y, with t = QMI·x + QBI; QHD 1
  // marks an upward opening, and the vertex is (-QBI/QMI, QQC).
  e.QQA = -s.QCI / (s.QCD * s.QMD);
  e.QQC = -e.QK / (s.QCD * s.QMD) - s.QBD / s.QMD;
  e.QG = s.QMI;
  e.QH = s.QBI;
  s.QHD = e.QQA > 0 ? 1 : 0;
  s.QP = -s.QBI / s.QMI;
  s.QQ = e.QQC;
  collectEdgePoints(Kind::Parabola);
  CLAMPCUTS(Kind::Parabola);
  e.QXX = "QA*(QG*X+QH)^2+QC";
  if (s.QU > 0) DRAWPIECES();
}

void plotHyperbola() {
  State& s = S();
  equation::State& e = E();
  // Both branches use 1/|QMD|, so the signs of the written equation do not decide which branch
  // comes first.
  const float size = std::abs(1 / s.QMD);
  e.QQC = -e.QK / s.QCD;
  e.QQD = -s.QCI / s.QCD;
  e.QE = -s.QBD / s.QMD;
  e.QG = s.QMI;
  e.QH = s.QBI;
  s.QP = -s.QBI / s.QMI;
  e.QXX = "QA*SQR(QC+QD*(QG*X+QH)^2)+QE";
  // The branch above its vertex first, then the one below it, whatever the signs the
  // equation was written with.
  for (int branch = 0; branch < 2; ++branch) {
    e.QQA = branch == 0 ? size : -size;
    s.QHD = branch == 0 ? 1 : 0;
    // This branch's vertex level is QE ± size·√|QQC|; QU is reset so each branch gets its own edge
    // points.
    s.QQ = e.QE + e.QQA * std::sqrt(std::abs(e.QQC));
    s.QU = 0;
    collectEdgePoints(Kind::Hyperbola);
    CLAMPCUTS(Kind::Hyperbola);
    if (s.QU > 0) DRAWPIECES();
    if (s.QHALT) return;
  }
}

void ellipseHalf(bool upper) {
  State& s = S();
  equation::State& e = E();
  // QHD 0 is the upper half, with the plus sign in branchValue, and its vertex is the top QQD +
  // QQB.
  s.QHD = upper ? 0 : 1;
  s.QQ = upper ? e.QQD + e.QQB : e.QQD - e.QQB;
  e.QXX = upper ? "QD+QB*SQR(1-((X-QC)/QA)^2)" : "QD-QB*SQR(1-((X-QC)/QA)^2)";
  s.QU = 0;
  // ELLIPSESIDES: the left and right extremes that lie in the window itself. No tolerance
  // here: an extreme just outside would stand for the window's edge crossings and hide them.
  for (float x : {e.QQC - e.QQA, e.QQC + e.QQA})
    if (x >= s.QLI && x <= s.QUI && e.QQD >= s.QLD && e.QQD <= s.QUD) recordPoint(x, e.QQD);
  // With both side extremes inside and the vertex level within the window, only the cuts are
  // needed; otherwise edge points are collected and the cut made only when that level is inside.
  const bool levelInside = upper ? s.QQ <= s.QUY : s.QQ >= s.QLY;
  if (s.QU == 2 && levelInside) {
    CLAMPCUTS(Kind::Ellipse);
  } else {
    collectEdgePoints(Kind::Ellipse);
    if (s.QU >= 1 && levelInside) CLAMPCUTS(Kind::Ellipse);
  }
  if (s.QU > 0) DRAWPIECES();
}

void plotEllipse() {
  State& s = S();
  equation::State& e = E();
  // Semi-axes from slots 1 and 4, each √|-QK/(C·M²)|; the centre is where each slot's linear part
  // is zero.
  e.QQA = std::sqrt(std::abs(-e.QK / (e.QC[1] * e.QM[1] * e.QM[1])));
  e.QQB = std::sqrt(std::abs(-e.QK / (e.QC[4] * e.QM[4] * e.QM[4])));
  e.QQC = -e.QB[1] / e.QM[1];
  e.QQD = -e.QB[4] / e.QM[4];
  s.QP = e.QQC;
  // The upper half is plotted only when the centre is below the window top, the lower only when it
  // is above the bottom.
  if (e.QQD < s.QUY) {
    ellipseHalf(true);
    if (s.QHALT) return;
  }
  if (e.QQD > s.QLY) ellipseHalf(false);
}

void plotPoint() {
  State& s = S();
  const equation::State& e = E();
  float x = -e.QB[1] / e.QM[1];
  float y = -e.QB[4] / e.QM[4];
  // The point is held twice as the edge points even when outside the window; QANY and the dot come
  // only when it is inside.
  s.QU = 2;
  s.QRR[1] = s.QRR[2] = x;
  s.QSS[1] = s.QSS[2] = y;
  if (!(x >= s.QLX && x <= s.QUX && y >= s.QLY && y <= s.QUY)) return;
  s.QANY = 1;
  if (s.QDRAW == 0) return;
  dotAt(1);
}

void plotXyHyperbola() {
  State& s = S();
  equation::State& e = E();
  // Folds each slot's multiplier into its coefficient and offset, so the asymptotes become simply
  // -QB[3] and -QB[6].
  e.QC[3] = e.QC[3] * e.QM[3];
  e.QB[3] = e.QB[3] / e.QM[3];
  e.QC[6] = e.QC[6] * e.QM[6];
  e.QB[6] = e.QB[6] / e.QM[6];
  s.QXA = -e.QB[3];
  s.QYA = -e.QB[6];
  e.QQA = e.QC[6] * e.QC[3];
  // When QXQ marks swapped axes, bounds and asymptotes are swapped so Y is sampled; the asymptotes
  // are swapped back at the end.
  if (e.QXQ) {
    std::swap(s.QLI, s.QLD);
    std::swap(s.QUI, s.QUD);
    std::swap(s.QXA, s.QYA);
    e.QXX = "QG/(QA*Y+QB)+QC";
    e.QQB = e.QQA * e.QB[6];
  } else {
    e.QXX = "QG/(QA*X+QB)+QC";
    e.QQB = e.QQA * e.QB[3];
  }
  e.QQC = s.QYA;
  e.QG = -e.QK;
  // The first branch takes side 1 when the product of the coefficients and QK is negative, else
  // side 0; the second takes the other side and the opposite sign of QH.
  const int16_t firstSide = e.QC[3] * e.QC[6] * e.QK < 0 ? 1 : 0;
  for (int branch = 0; branch < 2; ++branch) {
    s.QU = 0;
    e.QH = branch == 0 ? 1.0f : -1.0f;
    s.QHD = static_cast<int16_t>(branch == 0 ? firstSide : 1 - firstSide);
    collectEdgePoints(Kind::XyHyperbola);
    if (s.QU > 0) DRAWPIECES();
    if (s.QHALT) break;
  }
  if (e.QXQ) std::swap(s.QXA, s.QYA);
}

bool vorbitProbing() {
  const Hooks& h = hooks();
  // A missing QVOSW hook counts as 1, so probing needs the hook to return 0 and drawing to be on.
  return (h.QVOSW ? h.QVOSW() : 1) == 0 && S().QDRAW != 0;
}

void eraseWrongVorbitIfShown() {
  const Hooks& h = hooks();
  // Needs all three hooks present, QVOSW at 1 and the wrong vorbit reported as shown.
  if (h.QVOSW && h.QVOSW() == 1 && h.WRONGVORBITON && h.WRONGVORBITON() && h.ERASEWRONGVORBIT)
    h.ERASEWRONGVORBIT();
}

}  // namespace

void PLOTCONIC() {
  State& s = S();
  equation::State& e = E();
  // MYTIMER is set two ticks ahead; QANY, QHALT and the class QGT start cleared.
  s.MYTIMER = plat::ticks() + 2;
  s.QANY = 0;
  s.QHALT = 0;
  s.QGT = 0;
  setIndependentX();
  s.QU = 0;
  // The vertex and both cuts start one unit beyond the larger upper bound, outside the window,
  // until a conic sets them.
  s.QP = s.QQ = std::max(s.QUX, s.QUY) + 1;
  s.QI = E().QJ = s.QP;

  auto has = [&](int slot) { return e.QC[size_t(slot)] != 0; };
  const bool vorbit = shell::state().ZPART == 4;

  // With no square and no product term, the equation is the line a·X + b·Y + c = 0 from slots 2
  // and 5 and the constant.
  if (!has(1) && !has(4) && !has(3)) {
    const float a = e.QC[2] * e.QM[2];
    const float b = e.QC[5] * e.QM[5];
    const float c = e.QC[2] * e.QB[2] + e.QC[5] * e.QB[5] + e.QK;
    if (!vorbit) {
      if (a == 0 && b == 0) {
        // With a and b both zero, a nonzero c gives class 5 and QANY -1; a zero c gives class 4
        // and QANY -2.
        s.QGT = c != 0 ? 5 : 4;
        s.QANY = c != 0 ? -1 : -2;
        return;
      }
      PLOTLINE(a, b, c);
      return;
    }
    // Vorbit hides lines parallel to an axis, and a constant, as class 1, 2 or 3.
    s.QGT = static_cast<int16_t>((b == 0 ? 1 : 0) + (a == 0 ? 2 : 0));
    if (s.QGT != 0) return;
    eraseWrongVorbitIfShown();
    if (vorbitProbing()) {
      // The line is plotted with drawing off, then QDRAW is restored and QANY cleared.
      const int16_t draw = s.QDRAW;
      s.QDRAW = 0;
      PLOTLINE(a, b, c);
      s.QDRAW = draw;
      s.QANY = 0;
      return;
    }
    PLOTLINE(a, b, c);
    return;
  }

  if (vorbit) {
    if (vorbitProbing()) {
      s.QANY = 0;
      s.QGT = 0;
      return;
    }
    eraseWrongVorbitIfShown();
  }

  // The order of tests decides the class: X² with linear Y is parabola 6, Y² with linear X is 7
  // with axes swapped, then same-signed squares, opposite-signed squares, the product term, and
  // lastly a single square.
  if (has(1) && has(5)) {
    s.QGT = 6;
    takeSlots(1, 5);
    plotParabola();
  } else if (has(4) && has(2)) {
    s.QGT = 7;
    takeSlots(4, 2);
    SWAPAXES();
    plotParabola();
  } else if (has(1) && has(4) && e.QC[1] * e.QC[4] > 0) {
    // Same-signed squares: QK of the opposite sign gives ellipse 11, QK zero the single point 12,
    // otherwise nothing (13).
    if (e.QC[1] * e.QK < 0) {
      s.QGT = 11;
      plotEllipse();
    } else if (e.QK == 0) {
      s.QGT = 12;
      plotPoint();
    } else {
      s.QGT = 13;
      s.QANY = -1;
    }
  } else if (has(1) && has(4)) {
    if (e.QK == 0) {
      // With QK zero the equation factors into two lines M1·X + B1 = ±f·(M4·Y + B4), f = √|C4/C1|.
      e.QF = std::sqrt(std::abs(-e.QC[4] / e.QC[1]));
      const float f = e.QF;
      PLOTLINE(e.QM[1], -f * e.QM[4], e.QB[1] - f * e.QB[4]);
      if (!s.QHALT) PLOTLINE(e.QM[1], f * e.QM[4], e.QB[1] + f * e.QB[4]);
      s.QGT = 16;
    } else if (e.QC[1] * e.QK > 0) {
      // Otherwise a hyperbola: class 14 samples along X, class 15 along Y.
      s.QGT = 14;
      takeSlots(1, 4);
      plotHyperbola();
    } else {
      s.QGT = 15;
      takeSlots(4, 1);
      SWAPAXES();
      plotHyperbola();
    }
  } else if (has(3)) {
    if (e.QK != 0) {
      s.QGT = 17;
      plotXyHyperbola();
    } else {
      // With QK zero the product factors into two axis-parallel lines, Y = -b6/m6 and X = -b3/m3.
      const float m6 = e.QM[6], b6 = e.QB[6], m3 = e.QM[3], b3 = e.QB[3];
      PLOTLINE(0, m6, b6);
      if (!s.QHALT) PLOTLINE(m3, 0, b3);
      s.QGT = 18;
    }
  } else {
    s.QV = has(4) ? 4 : 1;
    // C·(M·v + B)² + QK = 0 gives M·v + B = ±r; e.g. C 1, QK -4 give QQD 4, r 2, two parallel
    // lines. A negative QQD has no solution (class 8).
    e.QQD = -e.QK / e.QC[size_t(s.QV)];
    if (e.QQD < 0) {
      s.QGT = 8;
      s.QANY = -1;
      return;
    }
    const float r = std::sqrt(e.QQD);
    const float m = e.QM[size_t(s.QV)], b = e.QB[size_t(s.QV)];
    const bool vertical = s.QV == 1;
    if (vertical)
      PLOTLINE(m, 0, b - r);
    else
      PLOTLINE(0, m, b - r);
    // A zero r gives a single line; the second is also skipped once halted.
    if (r > 0 && !s.QHALT) {
      if (vertical)
        PLOTLINE(m, 0, b + r);
      else
        PLOTLINE(0, m, b + r);
    }
    s.QGT = vertical ? 9 : 10;
  }
}

}  // namespace graph
