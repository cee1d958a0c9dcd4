#include "equation/machine.h"

#include <bit>
#include <cmath>
#include <limits>

#include "equation/compiler.h"
#include "equation/state.h"
#include "equation/tables.h"

namespace equation {

namespace {

bool finite(float v) { return std::isfinite(v); }

// An undefined step gives a quiet NaN, which every later step carries to the end: the steps
// that could turn it into a number test their operands first.
constexpr float kUndefined = std::numeric_limits<float>::quiet_NaN();

// A step that would turn a non-finite operand finite (1/inf, ATN, EXP of -inf, inf^0, "=") is
// undefined when that operand is the result of an earlier step and not finite. Constants, X
// and Y as they stand are not results.
bool hidden(float v, bool test) { return test && !finite(v); }

// a^n for a one-digit n and |a| > 1e-10: the product in double precision, rounded once. The
// library's single-precision power is within 2^-32 of the exact value, so the two round alike
// unless the product lies within 2^-31 (relative) of a point halfway between two floats, or
// outside the normal range; there the library decides. (Checked for every float and n.)
[[gnu::always_inline]] inline bool powDigitByProduct(float a, int n, float& r) {
  const double d = static_cast<double>(a);
  double p = d;
  for (int k = 1; k < n; ++k) p *= d;
  const uint64_t bits = std::bit_cast<uint64_t>(p);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const uint32_t low = static_cast<uint32_t>(bits & 0x1FFFFFFF);  // the bits a float drops
  constexpr uint32_t kHalf = 0x10000000, kMargin = 1u << 21;
  if (exponent < 1023 - 125 || exponent > 1023 + 126 || low - kHalf + kMargin < 2 * kMargin) return false;
  r = static_cast<float>(p);
  return true;
}

// The steps, with the operands' tests where a step could hide a non-finite value.
float add(float a, float b, bool, bool) { return a + b; }
float sub(float a, float b, bool, bool) { return a - b; }
float mul(float a, float b, bool, bool) { return a * b; }
// A divisor of 0 gives a value that is not finite, and so an undefined point.
float div(float a, float b, bool, bool testB) { return hidden(b, testB) ? kUndefined : a / b; }
float pow(float a, float b, bool testA, bool testB) {
  if (hidden(a, testA) || hidden(b, testB)) return kUndefined;
  if (std::fabs(b) <= 1e-10f && std::fabs(a) > 1e-10f) return 1.0f;
  if (std::fabs(a) > 1e-10f) return a < 0 && b != std::floor(b) ? kUndefined : std::pow(a, b);
  return std::fabs(b) < 1e-10f ? kUndefined : 0.0f;  // 0 to the power 0
}
// a^n for a one-digit n; false where only the library's power can say.
[[gnu::always_inline]] inline bool powerDigitByProduct(float a, int n, bool testA, float& r) {
  if (hidden(a, testA)) {
    r = kUndefined;
  } else if (std::fabs(a) > 1e-10f) {
    if (n != 0) return powDigitByProduct(a, n, r);
    r = 1.0f;
  } else {
    r = n == 0 ? kUndefined : 0.0f;  // 0 to the power 0 is undefined
  }
  return true;
}
float equals(float a, float b, bool testA, bool testB) {
  if (hidden(a, testA) || hidden(b, testB)) return kUndefined;
  return std::fabs(a - b) < 1e-6f ? -1.0f : 0.0f;
}

// Negation (0) and the function numbers 1 SQR .. 11 LOG.
template <int fn>
float unaryStep(float t, bool test) {
  switch (fn) {
    case 0: return -t;
    case 1: return t < 0 ? kUndefined : std::sqrt(t);
    case 2: return std::sin(t);
    case 3: return std::cos(t);
    case 4: { const float c = std::cos(t); return c == 0.0f ? kUndefined : std::sin(t) / c; }
    case 5: { const float s = std::sin(t); return s == 0.0f ? kUndefined : std::cos(t) / s; }
    case 6: { const float c = std::cos(t); return c == 0.0f ? kUndefined : 1.0f / c; }
    case 7: { const float s = std::sin(t); return s == 0.0f ? kUndefined : 1.0f / s; }
    case 8: return hidden(t, test) ? kUndefined : std::atan(t);
    case 9: return hidden(t, test) || t > 88.0f ? kUndefined : std::exp(t);
    case 10: return std::fabs(t);
    case 11: return t <= 0 ? kUndefined : std::log(t);
  }
  return kUndefined;
}

// Opcodes. A binary step is its code (kAdd .. kEquals, and kPowDigit) times 4 plus the form,
// which says where its operands are; a unary step works on the register or on a leaf.
enum Form : uint8_t {
  kFormL,   // register op leaf b
  kFormR,   // leaf a op register
  kFormS,   // popped op register
  kFormLL,  // leaf a op leaf b
};
constexpr int kPowDigit = 10;  // beside the codes 0..9 of ZL
constexpr uint8_t binaryOp(int code, Form form) { return static_cast<uint8_t>(code * 4 + form); }
enum Op : uint8_t {
  kUnary = 4 * (kPowDigit + 1),  // + 0 negate, + 1..11 the functions
  kLoad = kUnary + 12,           // register = leaf a
  kSpillLoad,                    // push the register, then register = leaf a
  kTwoSteps,                     // + 4 * s1 + s2: (leaf a s1 leaf b) s2 leaf c, s1, s2 of + - * /
  kFail = kTwoSteps + 16,        // undefined everywhere
  kLast = 128,                   // added to the last step: the value is then the result
};

// Flags of a step.
constexpr uint8_t kTestLeft = 1, kTestRight = 2;  // the operand is a result: test it
constexpr uint8_t kFromLeaf = 4;                  // a unary step on leaf a, not the register

// One step of the plain machine on constants: false where it is undefined or not finite.
bool applyBinary(int code, float a, float b, float& r) {
  switch (code) {
    case kAdd: r = a + b; break;
    case kSub: r = a - b; break;
    case kMul: r = a * b; break;
    case kDiv: r = div(a, b, false, false); break;
    case kPow: r = pow(a, b, false, false); break;
    case kEquals: r = equals(a, b, false, false); break;
    default: return false;
  }
  return finite(r);
}

bool applyFunction(int fn, float t, float& r) {
  switch (fn) {
    case 0: r = unaryStep<0>(t, false); break;
    case 1: r = unaryStep<1>(t, false); break;
    case 2: r = unaryStep<2>(t, false); break;
    case 3: r = unaryStep<3>(t, false); break;
    case 4: r = unaryStep<4>(t, false); break;
    case 5: r = unaryStep<5>(t, false); break;
    case 6: r = unaryStep<6>(t, false); break;
    case 7: r = unaryStep<7>(t, false); break;
    case 8: r = unaryStep<8>(t, false); break;
    case 9: r = unaryStep<9>(t, false); break;
    case 10: r = unaryStep<10>(t, false); break;
    case 11: r = unaryStep<11>(t, false); break;
    default: return false;
  }
  return finite(r);
}

// ---- Translation --------------------------------------------------------------------------

// An operand while translating: a leaf not yet loaded (X, Y or a constant), or a value in the
// register (the topmost value) or on the stack.
struct Item {
  enum Kind : uint8_t { X, Y, Const, Value } kind;
  bool result = false;  // a Value that a step produced
  float k = 0;
};

class Translator {
 public:
  Translator(const float* zkf, Program& p) : zkf_(zkf), p_(p) {}

  bool run(const int16_t* zl, int zn) {
    for (int i = 1; i <= zn; ++i) {
      const int code = zl[i];
      bool ok;
      if (code < 0)
        ok = pushItem({Item::Const, false, zkf_[-code]});
      else if (code == kPushX || code == kPushY)
        ok = pushItem({code == kPushX ? Item::X : Item::Y});
      else if (code == kNeg)
        ok = unary(0);
      else if (code == kFunc)
        ok = i < zn && zl[i + 1] >= 1 && zl[i + 1] <= 11 && unary(zl[++i]);
      else if (code == kAdd || code == kSub || code == kMul || code == kDiv || code == kPow || code == kEquals)
        ok = binary(code);
      else
        ok = false;
      if (!ok) return false;
      if (alwaysUndefined_) {
        n_ = 0;
        return emit({kFail});
      }
    }
    if (depth_ != 1) return false;
    const Item top = items_[0];
    // The step that made the result, or a load of the one leaf, ends the program.
    if (top.kind != Item::Value) {
      uint16_t leaf;
      if (!operand(top, leaf) || !emit({kLoad, 0, leaf})) return false;
    }
    p_.code[size_t(n_ - 1)].op += kLast;
    return true;
  }

 private:
  bool pushItem(Item it) {
    if (depth_ >= kMaxValues) return false;
    items_[depth_++] = it;
    return true;
  }

  bool emit(Program::Ins ins) {
    // Two steps of + - * / on leaves, the second on the first's value, are one: 2*X+1.
    if (n_ > 0 && ins.op <= binaryOp(kDiv, kFormLL) && ins.op % 4 == kFormL) {
      Program::Ins& before = p_.code[size_t(n_ - 1)];
      if (before.op <= binaryOp(kDiv, kFormLL) && before.op % 4 == kFormLL) {
        before.op = static_cast<uint8_t>(kTwoSteps + 4 * (before.op / 4) + ins.op / 4);
        before.c = ins.b;
        return true;
      }
    }
    if (n_ >= static_cast<int>(p_.code.size())) return false;
    p_.code[size_t(n_++)] = ins;
    return true;
  }

  // The vals index of a leaf.
  bool operand(const Item& it, uint16_t& index) {
    if (it.kind == Item::X) { index = kSlotX; return true; }
    if (it.kind == Item::Y) { index = kSlotY; return true; }
    if (p_.valCount >= static_cast<int>(p_.vals.size())) return false;
    p_.vals[size_t(p_.valCount)] = it.k;
    index = static_cast<uint16_t>(p_.valCount++);
    return true;
  }

  // Makes a leaf the register's value when the register holds a value already: that value is
  // pushed first. True when it was needed.
  bool spillLoad(const Item& leaf, bool& ok) {
    if (values_ == 0) return false;
    uint16_t index = 0;
    ok = operand(leaf, index) && emit({kSpillLoad, 0, index});
    return true;
  }

  bool unary(int fn) {
    Item& t = items_[depth_ - 1];
    if (t.kind == Item::Const) {
      float r = 0;
      if (!applyFunction(fn, t.k, r)) alwaysUndefined_ = true;
      t.k = r;
      return true;
    }
    Program::Ins ins{static_cast<uint8_t>(kUnary + fn), 0, 0, 0};
    if (fn != 0 && fn != 1 && fn != 10) p_.library = true;  // all but -, SQR and ABS
    if (t.kind == Item::Value) {
      if (t.result) ins.flags = kTestLeft;
    } else {
      bool ok = true;
      if (!spillLoad(t, ok)) {
        ins.flags = kFromLeaf;
        ok = operand(t, ins.a);
      }
      if (!ok) return false;
      ++values_;
    }
    t = {Item::Value, true};
    return emit(ins);
  }

  bool binary(int code) {
    if (depth_ < 2) return false;
    const Item a = items_[depth_ - 2], b = items_[depth_ - 1];
    --depth_;
    Item& out = items_[depth_ - 1];
    if (a.kind == Item::Const && b.kind == Item::Const) {
      float r = 0;
      if (!applyBinary(code, a.k, b.k, r)) alwaysUndefined_ = true;
      out = {Item::Const, false, r};
      return true;
    }
    const bool av = a.kind == Item::Value, bv = b.kind == Item::Value;
    Program::Ins ins{0, static_cast<uint8_t>((av && a.result ? kTestLeft : 0) | (bv && b.result ? kTestRight : 0)), 0, 0};
    const bool digit = code == kPow && b.kind == Item::Const && b.k >= 0 && b.k <= 9 && b.k == std::floor(b.k);
    bool ok = true;
    if (av && bv) {
      ins.op = binaryOp(code, kFormS);
      --values_;
    } else if (bv) {
      // A sum or a product is the same either way round: it keeps the leaf on the right.
      const bool swap = code == kAdd || code == kMul;
      ins.op = binaryOp(code, swap ? kFormL : kFormR);
      ok = operand(a, swap ? ins.b : ins.a);
    } else {
      Form form = kFormL;
      if (!av) {
        if (!spillLoad(a, ok)) {
          form = kFormLL;
          ok = operand(a, ins.a);
        }
        ++values_;
      }
      if (digit) {
        ins.op = binaryOp(kPowDigit, form);
        ins.b = static_cast<uint16_t>(b.k);
      } else {
        ins.op = binaryOp(code, form);
        ok = ok && operand(b, ins.b);
      }
    }
    if (code == kPow && !(digit && !bv)) p_.library = true;  // only X^n needs no library call
    out = {Item::Value, true};
    return ok && emit(ins);
  }

  const float* zkf_;
  Program& p_;
  Item items_[kMaxValues + 1]{};
  int depth_ = 0;
  int values_ = 0;  // Value items: the topmost is in the register, the others on the stack
  int n_ = 0;
  bool alwaysUndefined_ = false;  // a step on constants alone is undefined
};

}  // namespace

bool translate(const int16_t* zl, int zn, const float* zkf, Program& p) {
  p = Program{};
  if (Translator(zkf, p).run(zl, zn)) return true;
  p.code[0] = {kFail};
  return false;
}

namespace {

// Runs the compiled program at (X, Y) into QX and ZE. Each step jumps straight to the next
// one's code (a computed goto, which compilers of this family accept); a table of the opcodes'
// labels stands for a switch. The plain instance calls no library function, so it needs no
// registers saved across calls; where a step would need one, it hands the whole run, from the
// start, to the other instance.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
template <bool kPlain>
void run(State& s) {
// The labels of every opcode; S is "" for a step that goes on, or "_last" for one that ends.
#define EQ_FORMS(N, S) &&N##_L##S, &&N##_R##S, &&N##_S##S, &&N##_LL##S
#define EQ_TWO(N, S) &&N##_add##S, &&N##_sub##S, &&N##_mul##S, &&N##_div##S
#define EQ_OPCODES(S)                                                                        \
  EQ_FORMS(add, S), EQ_FORMS(sub, S), EQ_FORMS(mul, S), EQ_FORMS(div, S), EQ_FORMS(pow, S),  \
      &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, /* codes 5 and 6 */    \
      &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, /* codes 7 and 8 */    \
      EQ_FORMS(equals, S), &&powDigit_L##S, &&fail, &&fail, &&powDigit_LL##S,                \
      &&unary0##S, &&unary1##S, &&unary2##S, &&unary3##S, &&unary4##S, &&unary5##S,          \
      &&unary6##S, &&unary7##S, &&unary8##S, &&unary9##S, &&unary10##S, &&unary11##S,        \
      &&load##S, &&spillLoad,                                                                \
      EQ_TWO(add, S), EQ_TWO(sub, S), EQ_TWO(mul, S), EQ_TWO(div, S), &&fail /* kFail */
#define EQ_UNUSED &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, &&fail, &&fail
#define EQ_PAD EQ_UNUSED, EQ_UNUSED, EQ_UNUSED, EQ_UNUSED, EQ_UNUSED, EQ_UNUSED, &&fail, &&fail, &&fail, &&fail, &&fail  // up to kLast
  static const void* const table[] = {EQ_OPCODES(), EQ_PAD, EQ_OPCODES(_last), EQ_PAD};
  static_assert(std::size(table) == 2 * kLast && kFail + 1 + 53 == kLast);
#undef EQ_UNUSED
#undef EQ_PAD
#undef EQ_TWO
#undef EQ_FORMS
#undef EQ_OPCODES
#define EQ_LEFT (i->flags & kTestLeft)
#define EQ_RIGHT (i->flags & kTestRight)
// A step, twice: going on to the next step, and ending with its value as the result.
#define EQ_STEP(LABEL, ...)        \
  LABEL : __VA_ARGS__;             \
  goto* table[(++i)->op];          \
  LABEL##_last : __VA_ARGS__;      \
  goto result;
// A step that calls the maths library.
#define EQ_LIBRARY(...)                         \
  if constexpr (kPlain) return run<false>(s);   \
  else __VA_ARGS__
#define EQ_BINARY(N, ...)                                                                   \
  EQ_STEP(N##_L, __VA_ARGS__(acc = N(acc, v[i->b], EQ_LEFT, false)))                        \
  EQ_STEP(N##_R, __VA_ARGS__(acc = N(v[i->a], acc, false, EQ_RIGHT)))                       \
  EQ_STEP(N##_S, { const float a = st[sp--]; __VA_ARGS__(acc = N(a, acc, EQ_LEFT, EQ_RIGHT)); }) \
  EQ_STEP(N##_LL, __VA_ARGS__(acc = N(v[i->a], v[i->b], false, false)))
#define EQ_UNARY(FN, ...) \
  EQ_STEP(unary##FN, __VA_ARGS__(acc = unaryStep<FN>(i->flags & kFromLeaf ? v[i->a] : acc, EQ_LEFT)))
// a^n for a digit n: the product where it rounds as the library's power does.
#define EQ_POW_DIGIT(BASE)                                                           \
  {                                                                                  \
    const float base = BASE;                                                         \
    float r;                                                                         \
    if (powerDigitByProduct(base, i->b, EQ_LEFT, r)) {                               \
      acc = r;                                                                       \
    } else {                                                                         \
      EQ_LIBRARY(acc = std::pow(base, static_cast<float>(i->b)));                    \
    }                                                                                \
  }

  Program& p = s.ZLRUN;
  p.vals[kSlotX] = s.X;
  p.vals[kSlotY] = s.Y;
  const float* v = p.vals.data();
  float st[kMaxValues + 1];
  int sp = 0;
  float acc = 0;
  const Program::Ins* i = p.code.data();
  goto* table[i->op];
  EQ_BINARY(add)
  EQ_BINARY(sub)
  EQ_BINARY(mul)
  EQ_BINARY(div)
  EQ_BINARY(equals)
  EQ_BINARY(pow, EQ_LIBRARY)
#define EQ_TWO_STEPS(N1, N2) EQ_STEP(N1##_##N2, acc = N2(N1(v[i->a], v[i->b], false, false), v[i->c], false, false))
#define EQ_TWO_STEPS_FROM(N1) EQ_TWO_STEPS(N1, add) EQ_TWO_STEPS(N1, sub) EQ_TWO_STEPS(N1, mul) EQ_TWO_STEPS(N1, div)
  EQ_TWO_STEPS_FROM(add)
  EQ_TWO_STEPS_FROM(sub)
  EQ_TWO_STEPS_FROM(mul)
  EQ_TWO_STEPS_FROM(div)
#undef EQ_TWO_STEPS_FROM
#undef EQ_TWO_STEPS
  EQ_STEP(powDigit_L, EQ_POW_DIGIT(acc))
  EQ_STEP(powDigit_LL, EQ_POW_DIGIT(v[i->a]))
  EQ_UNARY(0) EQ_UNARY(1) EQ_UNARY(10)
  EQ_UNARY(2, EQ_LIBRARY) EQ_UNARY(3, EQ_LIBRARY) EQ_UNARY(4, EQ_LIBRARY) EQ_UNARY(5, EQ_LIBRARY)
  EQ_UNARY(6, EQ_LIBRARY) EQ_UNARY(7, EQ_LIBRARY) EQ_UNARY(8, EQ_LIBRARY) EQ_UNARY(9, EQ_LIBRARY)
  EQ_UNARY(11, EQ_LIBRARY)
spillLoad:
  st[++sp] = acc;
  acc = v[i->a];
  goto* table[(++i)->op];
load:
  acc = v[i->a];
  goto* table[(++i)->op];
load_last:
  s.QX = v[i->a];  // one leaf as it stands: not a result, not tested
  s.ZE = 0;
  return;
result:
  if (!finite(acc)) goto fail;
  s.QX = acc;
  s.ZE = 0;
  return;
fail:
  s.ZE = -1;
#undef EQ_LEFT
#undef EQ_RIGHT
#undef EQ_STEP
#undef EQ_LIBRARY
#undef EQ_BINARY
#undef EQ_UNARY
#undef EQ_POW_DIGIT
}
#pragma GCC diagnostic pop

// The application's one state, found once.
State* const theState = &state();

}  // namespace

void EVALUATE() {
  State& s = *theState;
  if (!s.ZLREADY)
    s.ZE = -1;
  else if (s.ZLRUN.library)
    run<false>(s);
  else
    run<true>(s);
}

}  // namespace equation
