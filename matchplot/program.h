// The Matchplot program: its menu and choice pages, problems and their judge, the work record
// and the instructions. Entries never return.
#pragma once

namespace matchplot {

// Fills the Matchplot row of the shell's hook table and the equation line's message eraser.
void install();

}  // namespace matchplot
