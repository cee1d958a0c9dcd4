// The one wiring of Plimkit: every subsystem fills its rows of the shell's hook tables here.
// apps/plimkit/main.cpp and every test fixture that runs the program call install(), so the
// tests run what the program runs.
#pragma once

namespace plimkit {

constexpr const char* kAppName = "plimkit";     // names the open-request server
constexpr const char* kFrameTitle = "Plimora";

// Installs records, the graph services, the equation editor and each program in the shell's
// empty hook rows, and titles the frame. Call it before shell::start(); calling it again after
// shell::resetHooks() wires a fresh program (tests).
void install();

}  // namespace plimkit
