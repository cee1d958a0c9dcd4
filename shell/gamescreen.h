// Pieces the games and Matchplot share: the score box, the fixed game grid, closing controls.
#pragma once

namespace shell {

void SCOREBOX();
// Opens the score field 20 in the score box, centred, showing SHOWSCORESTRING.
void openScoreField();
void CLOSESCOREBOX();
void GRIDSCREENPOS();
// VT and WT, the equation line's rows on the game screen, for the screen class.
void setGameRows();
void GRIDAXES();
void DRAWGAMEGRID();
void CLOSEALLBUTTONS();
void CLOSEALLFIELDS();

}  // namespace shell
