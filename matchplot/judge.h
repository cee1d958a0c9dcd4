// How Matchplot and Vorbit judge a typed equation against a target or hidden graph, both
// analysed by the conic plotter: the graph types must be equal, then six differences (the first
// two window-edge points and the vertex, or an xy-hyperbola's product constant) decide.
#pragma once
#include <cstdint>

#include "matchplot/builders.h"

namespace matchplot {

// What the judge compares of an analysed graph: its type (QGT) and six values. R and S are the
// edge points' independent and dependent coordinates as the plotter reports them (QRR, QSS).
struct Measures {
  int16_t QGT = 0;
  float R1 = 0, S1 = 0, R2 = 0, S2 = 0;
  float FP = 0, FQ = 0;
};

// FP, FQ after an analysis: the plotter's vertex QP, QQ (its no-vertex value when there is
// none); for an xy-hyperbola (type 17) both are QK / (QC(3)·QC(6)), the product constant, read
// from the factors as the plot left them.
void vertexOfAnalysis(float& FP, float& FQ);
// The type, the first two edge points and FP, FQ of the analysis just made.
Measures measuresOfAnalysis();

// The judge's analysis of an equation in slot form: the slots put in afresh (the plot normalises
// an xy-hyperbola's factors in place), sampled along X (QXQ = QYQ = 0) as the targets are,
// plotted in conic form (mode 6) when `draw`, else only classified (QDRAW 0). QDRAW is left -1.
Measures analyseSlots(const Slots& slots, bool draw);

struct Judgement {
  bool right = false;    // same type, all six differences below 0.01
  bool close = false;    // same type, all six below 0.21
  double largest = 0;    // the largest of the six differences
};

// Each difference is the absolute value of a single-precision difference, compared in double
// precision, strictly: a difference of 0.0100002 is not below 0.01.
Judgement judge(const Measures& shot, const Measures& target);

}  // namespace matchplot
