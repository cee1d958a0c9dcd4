// The expression machine: COMPILE turns QXX into postfix code ZL with constants ZKF;
// EVALUATE runs it at (X, Y) into QX. Single precision throughout. ZE is -1 on a fault.
#pragma once

namespace equation {

void COMPILE();
void EVALUATE();

// Limits of the compiled program; exceeding one is a compile fault.
inline constexpr int kMaxCodes = 127;
inline constexpr int kMaxConstants = 55;
inline constexpr int kMaxOperators = 50;
inline constexpr int kMaxFunctions = 10;
inline constexpr int kMaxValues = 50;

}  // namespace equation
