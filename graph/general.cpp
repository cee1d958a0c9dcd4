// The general plotter: Y = f(X) or X = f(Y) sampled along the independent variable, with the
// window edges, asymptotes and the ends of the domain found between samples.
#include <cmath>

#include "equation/compiler.h"
#include "equation/state.h"
#include "graph/eval.h"
#include "graph/plot.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/events.h"
#include "shell/state.h"

namespace graph {

namespace {

constexpr float kJumpSize = 0.8f;      // grid units of the dependent variable

int sign(float v) { return (v > 0) - (v < 0); }

float clipped(float v) {
  const State& s = state();
  return v > s.QUD ? s.QUD : v < s.QLD ? s.QLD : v;
}

bool bothOutsideOneSide(float a, float b) {
  const State& s = state();
  return (a > s.QUD && b > s.QUD) || (a < s.QLD && b < s.QLD);
}

// The defined samples ended: bisect toward the undefined point `undefinedAt` and draw up to it.
void DOMAINEND(float undefinedAt) {
  State& s = state();
  s.QBAD = -1;
  s.QFS = undefinedAt;
  s.QFJ = s.QKA;
  s.QFL = undefinedAt;
  s.QKC = s.QKA;
  s.QKD = s.QKB;
  s.QKF[0] = s.QKE;
  for (int i = 0; i < 8; ++i) {
    float mid = (s.QFJ + s.QFL) / 2.0f;
    float v;
    if (!evaluateAt(mid, v)) {
      s.QFL = mid;
    } else {
      s.QFJ = mid;
      s.QKC = mid;
      s.QKF[0] = v;
    }
  }
  if (s.QKC != s.QKA && !bothOutsideOneSide(s.QKE, s.QKF[0])) {
    s.QKD = clipped(s.QKF[0]);
    SEGMENTOUT();
  }
}

int positionOfCurrent() {
  const State& s = state();
  return s.QHIGH ? 1 : s.QLOW ? -1 : 0;
}

// The first defined sample after undefined ones: bisect back toward the last undefined point
// (QFS) and start the chain there.
void DOMAINSTART() {
  State& s = state();
  s.QBAD = 0;
  s.QLMH = static_cast<int16_t>(positionOfCurrent());
  s.QKA = s.QKC;
  s.QKB = s.QKD;
  s.QKE = s.QKF[0];
  if (s.QINDEX == s.QLI) {
    if (s.QMID) SEGMENTOUT();
    return;
  }
  s.QFJ = s.QFS;
  s.QFL = s.QKC;
  for (int i = 0; i < 8; ++i) {
    float mid = (s.QFJ + s.QFL) / 2.0f;
    float v;
    if (!evaluateAt(mid, v)) {
      s.QFJ = mid;
    } else {
      s.QFL = mid;
      s.QKA = mid;
      s.QKE = v;
    }
  }
  if (!bothOutsideOneSide(s.QKE, s.QKF[0])) {
    s.QKB = clipped(s.QKE);
    SEGMENTOUT();
  }
}

void restoreCurrent() {
  State& s = state();
  s.QKC = s.QKCHOLD;
  s.QKD = s.QKDHOLD;
  s.QKF[0] = s.QFD;
}

// Between two defined samples lies an undefined point: the left piece runs to its domain end and
// the right piece starts again from its domain start; no chord crosses the gap.
void domainGap(float undefinedAt) {
  State& s = state();
  DOMAINEND(undefinedAt);
  if (s.QHALT) return;
  restoreCurrent();
  s.QFS = undefinedAt;
  DOMAINSTART();
}

void JUMPCHECK() {
  State& s = state();
  s.QMARK = -1;
  if (s.QKF[0] > s.QKE) {
    s.QFJ = s.QKC;
    s.QFK = s.QKF[0];
    s.QFL = s.QKA;
    s.QFM = s.QKE;
  } else {
    s.QFJ = s.QKA;
    s.QFK = s.QKE;
    s.QFL = s.QKC;
    s.QFM = s.QKF[0];
  }
  s.QKCHOLD = s.QKC;
  s.QKDHOLD = s.QKD;
  s.QFD = s.QKF[0];
  for (s.QU = 1; s.QU <= 6; ++s.QU) {
    float mid = (s.QFJ + s.QFL) / 2.0f;
    float v;
    if (!evaluateAt(mid, v)) {
      s.QMARK = 0;
      domainGap(mid);
      return;
    }
    if (v > s.QFK) {
      s.QFJ = mid;
      s.QFK = v;
    } else if (v < s.QFM) {
      s.QFL = mid;
      s.QFM = v;
    } else {
      s.QMARK = 0;
      break;
    }
  }

  if (s.QMARK) {
    // An asymptote: stroke the previous piece to the edge it heads for, and start the next one
    // from the opposite edge.
    s.QMARK = 0;
    const bool highToTheRight = s.QFJ > s.QFL;
    const float edge = highToTheRight ? s.QLD : s.QUD;
    if (highToTheRight ? s.QKE >= s.QLD : s.QKE <= s.QUD) {
      s.QKC = s.QKA;
      s.QKD = edge;
      SEGMENTOUT();
    }
    if (s.QHALT) return;
    const float opposite = highToTheRight ? s.QUD : s.QLD;
    if (highToTheRight ? s.QFD <= s.QUD : s.QFD >= s.QLD) {
      s.QKA = s.QKCHOLD;
      s.QKB = opposite;
      s.QKC = s.QKCHOLD;
      s.QKD = s.QKDHOLD;
      s.QKF[0] = s.QFD;
      SEGMENTOUT();
    }
    restoreCurrent();
    return;
  }

  // Continuous: cut the chord at the window where one end was clipped.
  if (sign(s.QKE - s.QKB) != sign(s.QKF[0] - s.QKD)) {
    const float a = s.QKA, c = s.QKC, e = s.QKE, f = s.QKF[0];
    const float newStart = c - (c - a) * (f - s.QKB) / (f - e);
    const float newEnd = c - (c - a) * (f - s.QKD) / (f - e);
    s.QKA = newStart;
    s.QKC = newEnd;
    SEGMENTOUT();
    s.QKC = s.QKCHOLD;
  } else if (s.QMID) {
    SEGMENTOUT();
  }
}

void oneRound() {
  State& s = state();
  s.QKA = s.QKC;
  s.QKB = s.QKD;
  s.QKE = s.QKF[0];
  float v;
  if (!evaluateAt(s.QINDEX, v)) {
    s.QFS = s.QINDEX;
    if (s.QBAD == 0) DOMAINEND(s.QINDEX);
    return;
  }
  s.QKC = s.QINDEX;
  s.QKF[0] = v;
  s.QKD = v;
  s.QHIGH = v > s.QUD ? -1 : 0;
  s.QLOW = v < s.QLD ? -1 : 0;
  s.QMID = static_cast<int16_t>(-1 - s.QHIGH - s.QLOW);
  s.QKD = clipped(v);
  if (s.QBAD) {
    DOMAINSTART();
    return;
  }
  const int current = positionOfCurrent();
  const bool far = std::abs(s.QKF[0] - s.QKE) > kJumpSize;
  if (s.QLMH == 0) {
    if (current == 0) {
      if (far)
        JUMPCHECK();
      else
        SEGMENTOUT();
    } else {
      s.QLMH = static_cast<int16_t>(current);
      JUMPCHECK();
    }
  } else if (current == 0) {
    JUMPCHECK();
    s.QLMH = 0;
  } else if (current == s.QLMH) {
    if (far) JUMPCHECK();
  } else {
    s.QLMH = static_cast<int16_t>(-s.QLMH);
    JUMPCHECK();
  }
}

// One pass of samples from QFT. Each sample is the start plus a whole number of steps, so a
// step below the float spacing of the range cannot stall the loop.
void samplingLoop() {
  State& s = state();
  const int16_t part = shell::state().ZPART;
  const bool games = part == 0 || part == 1;
  for (int64_t n = 0;; ++n) {
    s.QINDEX = s.QFT + static_cast<float>(n) * s.QSTEP;
    if (!(s.QINDEX <= s.QUI)) return;
    pollIfDue();
    if (s.QHALT) return;
    // Game samples stay on exact hundredths so that every replot of a shot hits alike.
    if (games) s.QINDEX = static_cast<float>(ROUNDINT(s.QINDEX * 100.0f)) * 0.01f;
    oneRound();
  }
}

}  // namespace

void PLOTGENERAL() {
  State& s = state();
  equation::State& e = equation::state();
  s.MYTIMER = plat::ticks() + 2;
  s.QHALT = 0;
  s.QANY = 0;
  e.QXX = e.QZ.size() > 2 ? e.QZ.substr(2) : plat::MacStr();
  equation::COMPILE();
  s.QFS = s.QLI;
  s.QMARK = 0;
  s.QBAD = -1;
  s.QFT = s.QLI;
  if (!(s.QSTEP > 0) || !std::isfinite(s.QLI) || !std::isfinite(s.QUI)) return;
  samplingLoop();
  if (s.QHALT) return;
  // The last sample fell short of the upper bound: one more exactly on it.
  if (s.QINDEX < s.QUI + s.QSTEP - s.QTI) {
    s.QFT = s.QUI;
    samplingLoop();
  }
}

}  // namespace graph
