// The lesson window's fixed furniture: buttons, fields, click boxes of the answer numbers,
// the axis frame and the default-button routines. Everything addresses the lesson's own window.
#pragma once
#include "platform/types.h"
#include "storygraph/state.h"

namespace storygraph {

inline constexpr int kLessonWidth = 765, kLessonHeight = 575;

void InitializeWindow(State& s);
void DefineAnsNumbers(State& s);
void DefineIntroAnsNumbers(State& s);
void DefineRightWrongEF(State& s);
void DefineWhichGraphEF(State& s);
void btnContinueON(State& s);
void btnContinueOFF(State& s);
void btnReviewMissedON(State& s);
void btnReviewMissedOFF(State& s);
void btnNextProblemON(State& s);
void btnNextProblemOFF(State& s);

// A static text field of the lesson window in the current text style; `centred` as laid out.
void makeField(const State& s, int id, plat::Rect r, bool centred, const plat::MacStr& text = {});
// Replaces a field's text; the field keeps the style it was made with.
void setField(const State& s, int id, const plat::MacStr& text);
// Erases the lesson window's canvas to white; controls stay.
void clearWindow(const State& s);
// Colour through setColor from LCOLOR.
void applyLCOLOR(const State& s);
// The lesson's graph of shape n, twice, in the current colour.
void drawGraph(State& s, int shape);

}  // namespace storygraph

namespace storygraph {
// Closes window `win` of the program. Closing the lesson's window ends the lesson's input:
// numbers off, Return presses nothing. With no window left, File > Close is disabled.
void closeProgramWindow(State& s, int win);
}  // namespace storygraph
