/*
 * A function-local static, built on first use and shared by every caller.
 */
#include "equation/state.h"

namespace equation {

State& state() {
  static State s;
  return s;
}

}  // namespace equation
