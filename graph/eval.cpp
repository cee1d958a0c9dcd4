/*
 * Sets X and Y both to the sample, so either variable can be the independent one, then runs the
 * compiled formula.
 */
#include "graph/eval.h"

#include <cmath>

#include "equation/compiler.h"
#include "equation/state.h"

namespace graph {

bool evaluateAt(float v, float& value) {
  equation::State& e = equation::state();
  e.X = v;
  e.Y = v;
  equation::EVALUATE();
  if (e.ZE != 0 || !std::isfinite(e.QX)) return false;
  value = e.QX;
  return true;
}

}  // namespace graph
