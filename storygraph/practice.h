// The lesson controller: StartPractice runs the one step that `trace` selects and returns.
#pragma once
#include "platform/types.h"
#include "storygraph/state.h"

namespace storygraph {

void StartPractice(State& s);

// Practice steps.
void openPractice(State& s);
void PRACTICEINIT(State& s);
void PICKPROBLEM(State& s);
void SHUFFLEGRAPHS(State& s);
void SETUPPROBLEM(State& s);
void DRAWAXES(State& s);
void LABELAXES(State& s);
// The top-left pixel of a number label at label point (a, b): single precision, truncated.
plat::Point labelPoint(const State& s, int a, int b);
// Prints " 1", " 2", " 3" on the number row; colour per number from `colours` (null: current).
void drawNumberRow(const State& s, const int32_t* colours);

// Judging (answer judging and completion).
void JUDGEANSWER(State& s);
void NEXTPROBLEM(State& s);
void REVIEWMISSED(State& s);
void PRACTICEDONE(State& s);
// The message for a wrong pick of number kc.
plat::MacStr wrongMessage(int kc, const plat::MacStr& first, const plat::MacStr& second);

// Introduction.
void openIntro(State& s);
void INTROHEIGHT(State& s);
void INTROTALLERANS(State& s);
void INTROSHORTERQ(State& s);
void INTROSHORTERANS(State& s);
void INTROSAMEQ(State& s);
void INTROSAMEANS(State& s);
void INTROSPEEDGRAPH(State& s);
void INTROSPEEDUPQ(State& s);
void INTROSPEEDUPANS(State& s);
void INTROSTILLQ(State& s);
void INTROSTILLANS(State& s);
void INTROSLOWQ(State& s);
void INTROSLOWANS(State& s);
void INTRODONE(State& s);

}  // namespace storygraph
