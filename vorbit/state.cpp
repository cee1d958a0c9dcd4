/*
 * Keeps the one program-wide State, reached by reference and reset wholesale.
 */
#include "vorbit/state.h"

namespace vorbit {

namespace {
State g_state;
}

State& state() { return g_state; }
// Reassigns every field to State's declared defaults.
void resetState() { g_state = State{}; }

}  // namespace vorbit
