// Stand-in screens for the shell's own tests: the programs' own hook rows (titles, menus,
// subtitles, page counts, File > Open's checks), but each program window shows only its title
// and waits for the menus, and keeps one value in its work record.
#pragma once
#include <cstdint>

namespace testsupport {

// Empties the hook table, wires records, the engine and the programs as the program does (no
// records file read at start-up, no equation line), then puts the stand-in screens in the rows.
void installStandIns();

// A stand-in program's one value, packed into its work record when its window is left and
// restored when the window returns.
int16_t& standInValue(int program);

}  // namespace testsupport
