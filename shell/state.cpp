#include "shell/state.h"

namespace shell {

namespace {
State* g_state = nullptr;
}

State& state() {
  if (!g_state) g_state = new State();
  return *g_state;
}

void resetState() {
  delete g_state;
  g_state = new State();
}

}  // namespace shell
