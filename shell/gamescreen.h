// Pieces the games and Matchplot share: the score box, the equation line's rows, closing
// controls. (The fixed game grid is the engine's: graph/gamegrid.h.)
#pragma once

namespace shell {

void SCOREBOX();
// Opens the score field 20 in the score box, centred, showing SHOWSCORESTRING.
void openScoreField();
void CLOSESCOREBOX();
// VT and WT, the equation line's rows on the game screen, for the screen class.
void setGameRows();
void CLOSEALLBUTTONS();
void CLOSEALLFIELDS();

}  // namespace shell
