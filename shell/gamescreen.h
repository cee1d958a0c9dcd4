// Pieces the games and Matchplot share: the score box, the fixed game grid, closing controls.
#pragma once

namespace shell {

void SCOREBOX();
void CLOSESCOREBOX();
void GRIDSCREENPOS();
void GRIDAXES();
void DRAWGAMEGRID();
void CLOSEALLBUTTONS();
void CLOSEALLFIELDS();

}  // namespace shell
