// Colours, text presets, numbers as text and the numbered text fields of Fleeton's windows.
#pragma once
#include <cstdint>
#include "fleeton/state.h"
#include "platform/types.h"
#include "storygraph/common/style.h"

namespace fleeton {

// Colour numbers: 0 white, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta, 6 red, 7 black,
// taken modulo 8. foreIndex gives the plain colour; setColor applies LC, 2 as the custom green.
using sgcommon::foreIndex;
void backIndex(int32_t index);
inline void setColor(const State& s) { sgcommon::setColor(s.LC); }

// Text presets: font, size and style; the drawing mode is left alone.
using sgcommon::showSmall;
using sgcommon::showText;
using sgcommon::showTextBold;
using sgcommon::showTitle;

// n in decimal, "-" when negative, no leading blank.
plat::MacStr shownum(int n);

// The two instruction lines under the map of the introduction's practice and of the game.
inline constexpr const char* kInstruction1 =
    "To give a blockade location, click a number above for the first coordinate, then a number "
    "at the right for the second coordinate.";
inline constexpr const char* kInstruction2 =
    "Then click a button at the right for the kind of blockade.  If you accidentally click the "
    "wrong number, just click the right number.";

enum class Align { Left, Center, Right };
// Creates (or re-creates at a new rectangle) static text field `id` of window `win`, in the
// text style current now.
void makeField(int win, int id, plat::Rect r, const plat::MacStr& text, Align align);
// Replaces a field's text; the field keeps its style. A missing field is left missing.
void setField(int win, int id, const plat::MacStr& text);

// Buttons of Fleeton's windows are made hidden and enabled.
void makeButton(int win, int id, plat::Rect r, const plat::MacStr& title);
void showButton(int win, int id, bool enabled);
void hideButton(int win, int id);

}  // namespace fleeton
