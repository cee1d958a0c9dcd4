/*
 * Creates the single State lazily on first use; resetState replaces it, and takeOpenedWork empties
 * the pending work.
 */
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

std::optional<OpenedWork> takeOpenedWork() {
  std::optional<OpenedWork> taken;
  taken.swap(state().openedWork);
  return taken;
}

}  // namespace shell
