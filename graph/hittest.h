// The lattice hit test of the games: each segment of a shot is tested against the plims and
// shot absorbers of its column (or row) before it is drawn.
#pragma once

namespace graph {

void HITTESTSEG();
// The target at (VCHECK, WCHECK) was reached: sound, sprite, score; an absorber stops the graph.
void PLIMHIT();

}  // namespace graph
