// Stand-in programs for the shell's own tests: each program window shows its title and waits for
// the menus, and keeps one value in its work record.
#pragma once
#include <cstdint>

namespace testsupport {

// Fills the shell's hook rows with the stand-ins (and empties every service first).
void installStandIns();

// A stand-in program's one value, packed into its work record when its window is left and
// restored when the window returns.
int16_t& standInValue(int program);

}  // namespace testsupport
