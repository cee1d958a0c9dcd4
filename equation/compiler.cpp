/*
 * Translates the checked text QXX into postfix codes ZL (ZN of them), with constants in ZKF, in
 * one operator-precedence pass; COMPILE then hands the codes to translate, which fills ZLRUN, and
 * sets ZE. Operands are emitted at once. Operators wait on ops_ until an operator of lower or
 * equal priority, a ")" or the end of the text pops them, and function numbers wait on funcs_. zv_
 * records what came last (1 an operator or the start, 2 an operand, 3 a ")") and zu_ whether a
 * sign is unary, so a token in the wrong place fails the compile.
 */
#include "equation/compiler.h"

#include <charconv>
#include <limits>

#include "equation/state.h"
#include "equation/tables.h"

namespace equation {

namespace {

constexpr int kUnaryPriority = 3;
constexpr int kFuncPriority = 4;
constexpr int kParenMark = -1;  // "(" on the stack: nothing but ")" pops it

// One compilation: the shunting-yard translation with its stacks.
class Compiler {
 public:
  explicit Compiler(State& s) : s_(s), text_(s.QXX) {}

  bool run() {
    s_.ZN = 0;
    // Slots 1 to 9 hold the preset constants, so the first number in the text goes to slot 10 and
    // is emitted as code -10.
    s_.ZI = 9;
    ops_[0] = {-99, -1};  // bottom mark
    std::size_t i = 0;
    const std::size_t n = text_.size();
    while (i < n) {
      const unsigned char c = static_cast<unsigned char>(text_[i]);
      const std::size_t p = ZR.find(static_cast<char>(c));
      if (zv_ == 1 && (c == ')' || c == '*' || c == '/' || c == '^' || c == '=')) return false;
      if ((c == '+' || c == '-') && zu_) {
        // A run of signs only counts its minuses: "--X" and "-+-X" have two and emit nothing,
        // while "-X" has one and pushes a negation.
        int minus = 0;
        while (i < n && (text_[i] == '+' || text_[i] == '-')) minus += text_[i++] == '-';
        if (minus % 2 == 1 && !pushOp(kNeg, kUnaryPriority)) return false;
        continue;
      }
      if (isDigit(c) || c == '.') {
        if (zv_ >= 2) return false;
        std::size_t j = i;
        int points = 0;
        while (j < n && (isDigit(static_cast<unsigned char>(text_[j])) || text_[j] == '.')) {
          points += text_[j] == '.';
          ++j;
        }
        // A number with more than one point, or with points and no digit such as ".", fails; "5."
        // and ".5" pass.
        if (points > 1 || j - i == static_cast<std::size_t>(points)) return false;
        if (!pushNumber(text_.substr(i, j - i))) return false;
        i = j;
        operand();
        continue;
      }
      if (c == 'X' || c == 'Y' || c == kPi) {
        if (zv_ >= 2) return false;
        // Code -9 fetches constant slot 9, which COMPILE loads with pi.
        if (!emitValue(c == 'X' ? kPushX : c == 'Y' ? kPushY : -9)) return false;
        ++i;
        operand();
        continue;
      }
      if (c == 'Q') {
        if (zv_ >= 2 || i + 1 >= n || text_[i + 1] < 'A' || text_[i + 1] > 'H') return false;
        // QA to QH fetch constant slots 1 to 8; for example, QC emits -3, the slot loaded from
        // QQC.
        if (!emitValue(-(text_[i + 1] - 'A' + 1))) return false;
        i += 2;
        operand();
        continue;
      }
      if (p == std::string_view::npos) {
        if (zv_ >= 2 || i + 4 > n) return false;
        int fn = 0;
        // The four characters are matched against each of the 11 four-character entries of ZS;
        // there is no break, so the last match counts.
        for (int k = 0; k < 11; ++k)
          if (ZS.substr(4 * k, 4) == text_.substr(i, 4)) fn = k + 1;
        if (fn == 0 || zd_ >= kMaxFunctions) return false;
        if (!pushOp(kFunc, kFuncPriority)) return false;
        funcs_[++zd_] = fn;
        i += 3;  // on to the "(", read as an operator
        continue;
      }
      if (c == ')') {
        // Pops back to the nearest paren mark. A function pushed before its "(" stays below the
        // mark and is emitted later, by a following operator or at the end.
        if (zv_ == 1 || zya_ == 0) return false;
        while (ops_[zj_].code != -1)
          if (!emitTop()) return false;
        --zj_;
        --zya_;
        zv_ = 3;
        zu_ = false;
        ++i;
        continue;
      }
      // Other operators.
      const int q = ZZ[p];
      // Equal priority pops as well, so two operators of the same priority are emitted left to
      // right.
      while (zj_ > 0 && ops_[zj_].prio >= q)
        if (!emitTop()) return false;
      if (c == '^') {
        // An exponent is one digit, followed by the end or by one of )*+-/=, so "X^12" fails.
        if (i + 1 >= n || !isDigit(static_cast<unsigned char>(text_[i + 1]))) return false;
        if (i + 2 < n && std::string_view(")*+-/=").find(text_[i + 2]) == std::string_view::npos)
          return false;
      }
      if (c == '(') {
        if (zv_ >= 2) return false;
        if (!pushOp(-1, kParenMark)) return false;
        ++zya_;
      } else {
        if (zv_ == 1) return false;
        if (!pushOp(ZQ[p], q)) return false;
      }
      zv_ = 1;
      zu_ = true;
      ++i;
    }
    while (zj_ > 0) {
      // A paren mark that is still stacked means a "(" was never closed.
      if (ops_[zj_].code == -1) return false;
      if (!emitTop()) return false;
    }
    return zya_ == 0 && zv_ != 1;
  }

 private:
  struct Op { int code, prio; };

  void operand() { zv_ = 2; zu_ = false; }

  bool pushOp(int code, int prio) {
    if (zj_ >= kMaxOperators) return false;
    ops_[++zj_] = {code, prio};
    return true;
  }

  bool emit(int code) {
    if (s_.ZN >= kMaxCodes) return false;
    s_.ZL[++s_.ZN] = static_cast<int16_t>(code);
    return true;
  }

  // A code that leaves one more value on the evaluator's stack.
  bool emitValue(int code) {
    // depth_ counts the values the evaluator would hold; needing more than kMaxValues at once
    // fails.
    if (++depth_ > kMaxValues) return false;
    return emit(code);
  }

  bool emitTop() {
    const Op op = ops_[zj_--];
    // A function takes two codes, kFunc then its number, and like kNeg it leaves the depth
    // unchanged.
    if (op.code == kFunc) return emit(kFunc) && emit(funcs_[zd_--]);
    if (op.code != kNeg) --depth_;  // binary operators take two values and leave one
    return emit(op.code);
  }

  bool pushNumber(std::string_view digits) {
    float v = 0;
    std::string buf(digits);
    if (buf.back() == '.') buf.pop_back();  // "5." is 5
    if (buf.front() == '.') buf.insert(buf.begin(), '0');
    auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
      // Beyond single precision: too small is 0, too large is infinite (and so every point
      // that uses it is undefined).
      const bool large = buf.find_first_not_of('0') < buf.find('.');
      v = large ? std::numeric_limits<float>::infinity() : 0.0f;
      s_.ZBEYOND = true;
    } else if (r.ec != std::errc() || r.ptr != buf.data() + buf.size()) {
      return false;
    }
    if (s_.ZI >= kMaxConstants) return false;
    s_.ZKF[++s_.ZI] = v;
    return emitValue(-s_.ZI);
  }

  State& s_;
  std::string_view text_;
  Op ops_[kMaxOperators + 1]{};
  int zj_ = 0;
  int funcs_[kMaxFunctions + 1]{};
  int zd_ = 0;
  int zya_ = 0;
  int zv_ = 1;
  bool zu_ = true;
  int depth_ = 0;
};

}  // namespace

void COMPILE() {
  State& s = state();
  s.ZKF[1] = s.QQA; s.ZKF[2] = s.QQB; s.ZKF[3] = s.QQC; s.ZKF[4] = s.QQD;
  s.ZKF[5] = s.QE;  s.ZKF[6] = s.QF;  s.ZKF[7] = s.QG;  s.ZKF[8] = s.QH;
  s.ZKF[9] = 3.1415927f;
  s.ZBEYOND = false;
  // ZLREADY is false when either the translation pass or translate fails.
  s.ZLREADY = Compiler(s).run() && translate(s.ZL.data(), s.ZN, s.ZKF.data(), s.ZLRUN);
  s.ZE = s.ZLREADY ? 0 : -1;
}

}  // namespace equation
