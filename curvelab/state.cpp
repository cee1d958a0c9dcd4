/*
 * A single process-wide Curvelab State is reached through state() and reset to its defaults by
 * resetState().
 */
#include "curvelab/state.h"

namespace curvelab {

namespace {
State g_state;
}

State& state() { return g_state; }
void resetState() { g_state = State{}; }

}  // namespace curvelab
