/*
 * Judges a typed equation against a target. analyseSlots loads the slots into equation::state(),
 * runs the plotter through QSERVICE and gathers the type, edge points and vertex; judge then
 * compares two such Measures. The measures come from shared plotter state, so they must be read
 * straight after the analysis they describe.
 */
#include "matchplot/judge.h"

#include <cmath>

#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"

namespace matchplot {

void vertexOfAnalysis(float& FP, float& FQ) {
  const graph::State& g = graph::state();
  if (g.QGT == 17) {
    const equation::State& e = equation::state();
    // Example: with unit factor coefficients and QK = -4, FP and FQ are both -4.
    FP = FQ = e.QK / (e.QC[3] * e.QC[6]);
    return;
  }
  FP = g.QP;
  FQ = g.QQ;
}

Measures measuresOfAnalysis() {
  const graph::State& g = graph::state();
  Measures m;
  m.QGT = g.QGT;
  m.R1 = g.QRR[1];
  m.S1 = g.QSS[1];
  m.R2 = g.QRR[2];
  m.S2 = g.QSS[2];
  vertexOfAnalysis(m.FP, m.FQ);
  return m;
}

Measures analyseSlots(const Slots& slots, bool draw) {
  equation::State& e = equation::state();
  graph::State& g = graph::state();
  putSlots(slots);
  e.QXQ = e.QYQ = 0;
  e.ZGENERAL = 0;
  e.ZCONIC = -1;
  // Drawing is suppressed only for this one call; afterwards QDRAW is set back to -1 whichever
  // mode was asked for.
  g.QDRAW = draw ? -1 : 0;
  graph::QSERVICE(graph::kPlotGraph);
  g.QDRAW = -1;
  return measuresOfAnalysis();
}

Judgement judge(const Measures& shot, const Measures& target) {
  const float shotValues[6] = {shot.R1, shot.S1, shot.R2, shot.S2, shot.FP, shot.FQ};
  const float targetValues[6] = {target.R1, target.S1, target.R2, target.S2, target.FP, target.FQ};
  Judgement j;
  for (int i = 0; i < 6; ++i) {
    const double d = static_cast<double>(std::abs(shotValues[i] - targetValues[i]));
    // A difference that is not a number matches nothing, wherever it stands: once the largest
    // is not a number, no later difference replaces it.
    if (std::isnan(d) || d > j.largest) j.largest = d;
    if (std::isnan(j.largest)) break;
  }
  const bool sameType = shot.QGT == target.QGT;
  // Example: a largest difference of 0.15 with equal types is close but not right, and a NaN
  // largest makes both false, since every comparison with NaN fails.
  j.right = sameType && j.largest < 0.01;
  j.close = sameType && j.largest < 0.21;
  return j;
}

}  // namespace matchplot
