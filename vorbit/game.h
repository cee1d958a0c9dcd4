// The Vorbit program: its menu and set-up pages, the hidden graphs with their probes and marks,
// shots with the judge and the score, the game record with resume and replay, and the rules
// pages. Entries never return.
#pragma once

namespace vorbit {

// Fills the Vorbit row of the shell's hook table, its services and the hooks of the graph
// engine, the equation line, the records and the Plimshot lists it shares.
void install();

}  // namespace vorbit
