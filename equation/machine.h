// The evaluator's own form of a compiled program. COMPILE translates the postfix code ZL into
// it once; EVALUATE runs it. It keeps one value in a register and spills to a stack only when
// both operands of a step are themselves results, folds steps on constants, writes one-digit
// powers as products, and tests finiteness only where a step could turn a non-finite value
// finite again (a divisor, a power's base, EXP, ATN, "=") and at the end. The value and the
// undefined points are exactly those of running ZL one code at a time.
#pragma once
#include <array>
#include <cstdint>

namespace equation {

inline constexpr int kSlotX = 0, kSlotY = 2;

struct Program {
  struct Ins {
    uint8_t op = 0;
    uint8_t flags = 0;
    uint16_t a = 0, b = 0, c = 0;  // operands: indices into vals (b is n in X^n)
  };
  // X and Y, then the constants the code names. X and Y are apart so that setting them stays
  // two stores that the next loads can take over as they are, not one wide copy.
  std::array<float, 3 + 2 * 128> vals{};
  std::array<Ins, 2 * 128 + 2> code{};
  int valCount = 3;
  bool library = false;  // a step calls the maths library (a function, or a power not of a digit)
};

// Translates ZL (entries 1..zn) with its constants zkf into p. False when the program does not
// fit, which never happens for a program the compiler accepted; p then runs as undefined.
bool translate(const int16_t* zl, int zn, const float* zkf, Program& p);

}  // namespace equation
