#include "graph/state.h"

namespace graph {

namespace {
State* g_state = new State();            // one per application; never destroyed at exit
}

State& state() { return *g_state; }

void resetState() { *g_state = State(); }

}  // namespace graph
