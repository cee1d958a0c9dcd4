// The city map: drawing, the coordinate numbers, picking a blockade location, blockade bars.
// Everything draws into the current port, the window that owns the map.
#pragma once
#include <cstdint>
#include "fleeton/state.h"
#include "platform/types.h"

namespace fleeton {

// What differs between the map windows of the introduction and of the game.
struct MapWindowLayout {
  int16_t buttonV, buttonH;  // the blockade buttons
  int field6Right, field9Right, field10Bottom;
  int compassLeft;  // of "North" and "South"; "West    East" starts 24 pixels further left
};
// Opens window `win` afresh (820 by 621, centred) with the blockade buttons, the picking fields
// 5, 6 and 9, the instruction lines 10 and 11, the compass and the Main Street label; the
// window becomes the port and the map window.
void SetupMapWindow(State& s, int win, const plat::MacStr& title, const MapWindowLayout& l);

// The two instruction lines under the map, in fields 10 and 11 as SetupMapWindow made them.
void ShowInstructions(int win, int field10Bottom);

void DrawCity(State& s);
void MarkerCityCenter(State& s);
void DisplayXYNumbers(State& s);
void lblHN_Click(State& s, int j);
void lblVN_Click(State& s, int j);
void RemoveLblHNVNBorders(State& s);
void ShowPreviousBlockadeCoord(State& s);

// Number boxes of the row under the map (x = j - 12) and the right column (y = j - 8).
plat::Rect hBox(const State& s, int j);
plat::Rect vBox(const State& s, int j);

// The six lines of a blockade bar at (XB, YB) in the current colour, shifted dx pixels east.
void BarLines(State& s, bool vertical, int dx);
// The bar of a blockade at (XB, YB), its bank-marker repair and the "Blockade set at" line;
// false, drawing nothing, unless both coordinates are picked.
bool DrawBlockadeBar(State& s, bool vertical);
// After a bar: frames removed, nothing picked, field 6 empty, both buttons dimmed.
void EndPicking(State& s);

}  // namespace fleeton
