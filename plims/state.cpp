/*
 * Owns the single game State, shared by reference and reset by replacement.
 */
#include "plims/state.h"

namespace plims {

namespace {
State g_state;
}

State& state() { return g_state; }
void resetState() { g_state = State{}; }

}  // namespace plims
