// The hook table: one row per program and the services of the subsystems above the shell. They
// start empty; apps/plimkit/install.cpp fills them before start-up.
#include "shell/hooks.h"

#include <array>

namespace shell {

namespace {

std::array<ProgramHooks, 6> g_rows;
ProgramHooks g_empty;
Services g_services;

}  // namespace

ProgramHooks& programHooks(int program) {
  if (program >= 1 && program <= 5) return g_rows[program];
  g_empty = ProgramHooks{};
  return g_empty;
}

Services& services() { return g_services; }

void resetHooks() {
  g_rows.fill(ProgramHooks{});
  g_services = Services{};
}

}  // namespace shell
