/*
 * Holds the one program-wide Matchplot State that state() returns and resetState() replaces.
 */
#include "matchplot/state.h"

namespace matchplot {

namespace {
State g_state;
}

State& state() { return g_state; }
// Assigning a default-built State clears every field at once, the level bags and the work record
// included.
void resetState() { g_state = State{}; }

}  // namespace matchplot
