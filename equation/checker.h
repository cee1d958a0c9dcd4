// The checker: normalises the typed text QS into QZ, validates it, compiles it once and hands
// it to the line and conic analyser. It keeps QS unchanged and reports by QERROR.
#pragma once
#include "platform/types.h"

namespace equation {

// Message numbers of QERROR (100 + n: n parentheses missing, negative n for left ones).
enum Message : int {
  kMsgCannotEvaluate = 1, kMsgExponent = 2, kMsgNoTrig = 3, kMsgParenArgument = 4,
  kMsgOneEquals = 5, kMsgUseXY = 6, kMsgNoRoom = 7, kMsgWriteAsFunction = 8
};

// Runs the whole check for play mode `zpart`: QZ, QXX, QYQ, QXQ and the analysis of
// CONICANALYSE. Returns QERROR (0 when the equation is accepted); QS is not changed.
int checkEquation(int zpart);

// The line and conic analyser, run by the check on a compiled QZ. Returns 0, 1 or 8.
int CONICANALYSE(int zpart);

// The text of a syntax message number.
plat::MacStr messageText(int qerror);

}  // namespace equation
