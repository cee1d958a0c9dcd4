// While the equation editor waits: the cursor over the equation line, and the mouse position
// read out in grid units under the grid.
#pragma once
#include <string>

namespace graph {

void INITMOUSEREADOUT();   // for the games' fixed grid
void CHECKCURSOR();
void SHOWMOUSEXY();
void ERASEMOUSEXY();
void ARROWCURSOR();

// A value as the readout shows it: "0" below the tolerance, else the format's digits without
// leading blanks or a leading zero ("-.50"); `pi` appends π (Mac Roman).
std::string readoutText(float value, float tolerance, const std::string& format, bool pi);

}  // namespace graph
