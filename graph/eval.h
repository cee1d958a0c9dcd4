// The engine's view of the compiled formula: a value, or an undefined point.
#pragma once

namespace graph {

// Runs the compiled code with X = Y = v. False where the equation is undefined there, which
// includes any value that is not finite.
bool evaluateAt(float v, float& value);

}  // namespace graph
