#include "equation/checker.h"

#include <string>

#include "equation/compiler.h"
#include "equation/state.h"
#include "equation/tables.h"

namespace equation {

namespace {

constexpr int kNone = -1;  // "no previous character"

bool isDigitOrPoint(int c) { return c >= 0 && (isDigit(static_cast<unsigned char>(c)) || c == '.'); }
bool isSign(int c) { return c == '+' || c == '-'; }

// The scan of the checker over a working copy of QS. Returns 0 or a message number.
class Normaliser {
 public:
  Normaliser(State& s, int zpart) : s_(s), zpart_(zpart), k_(s.QS) {}

  int scan() {
    const std::size_t n = k_.size();
    for (u_ = 0; u_ < n; ++u_) {
      qccc_ = q_;
      q_ = ch(u_);
      // Letters are upper case by the keys; a pasted lower-case one is no part of the language.
      if (q_ >= 'a' && q_ <= 'z') return kMsgCannotEvaluate;
      if (q_ == '(') ++s_.QPARENCT;
      if (q_ == ')') --s_.QPARENCT;
      // Number syntax: at most one point in a number, and a point needs a digit beside it.
      if (!isDigitOrPoint(q_)) {
        if (qpp_ == 1) return kMsgCannotEvaluate;
        qpp_ = 0;
      } else if (q_ == '.') {
        if (qpp_ >= 1) return kMsgCannotEvaluate;
        qpp_ = isDigit(static_cast<unsigned char>(qccc_ < 0 ? 0 : qccc_)) ? 2 : 1;
        if (u_ >= 2 && ch(u_ - 2) == '^') qpp_ = 1;  // an exponent digit is not an integer part
      } else if (qpp_ == 1) {
        qpp_ = 2;
      }
      // A run of signs reads as one sign.
      bool merged = false;
      while (isSign(q_) && u_ + 1 < n && isSign(ch(u_ + 1))) {
        q_ = q_ == ch(u_ + 1) ? '+' : '-';
        ++u_;
        merged = true;
      }
      if (merged && u_ + 1 >= n) return kMsgCannotEvaluate;
      if (q_ == '=') ++s_.QEQ;
      if (q_ == 'X') ++s_.QXE;
      if (q_ == 'Y') ++s_.QYE;

      if (int m = output(); m != 0) return m;
    }
    return 0;
  }

 // The text ended in a point without digits.
  bool danglingPoint() const { return qpp_ == 1; }

 private:
  int ch(std::size_t i) const { return i < k_.size() ? static_cast<unsigned char>(k_[i]) : kNone; }
  void put(std::string_view t) { s_.QZ += t; }
  void put(int c) { s_.QZ += static_cast<char>(c); }
  bool letter(int c) const { return c >= 0 && isLetter(static_cast<unsigned char>(c)); }
  bool functionAt(std::size_t i) const { return isName3(QFUNC, k_, i); }

  void implicitMultiply() {
    if (u_ == 0) return;
    const int c = qccc_;
    if (c == 'X' || c == 'Y' || c == ',' || c == kPi || isDigitOrPoint(c) || c == ')') put('*');
  }

  int output() {
    const std::size_t n = k_.size();
    if (qccc_ == '/' && q_ == '-') {
      if (!s_.QZ.empty() && s_.QZ.back() == '/') s_.QZ.pop_back();
      put("*-1/");
      q_ = '/';
      return 0;
    }
    if (qccc_ == '/' && q_ == '+') {
      q_ = '/';
      return 0;
    }
    if (letter(q_) && u_ + 3 < n && functionAt(u_)) {
      implicitMultiply();
      return functionName();
    }
    if (q_ == '-' && (qccc_ == kNone || qccc_ == '=' || qccc_ == '*')) {
      put("-1*");
      q_ = '*';
      return 0;
    }
    if (isSign(qccc_) && (q_ == '(' || q_ == 'X' || q_ == 'Y')) {
      put("1*");
      put(q_);
      return 0;
    }
    if (q_ == '(' && (qccc_ == ')' || (qccc_ > '-' && qccc_ != '/' && qccc_ != '='))) {
      put("*(");
      return 0;
    }
    if (isDigitOrPoint(q_) &&
        (qccc_ == ')' || (u_ >= 1 && (qccc_ == 'X' || qccc_ == 'Y')) || qccc_ == kPi)) {
      put('*');
      put(q_);
      return 0;
    }
    if (isDigitOrPoint(q_) && qccc_ == '-') {
      put(q_);
      return 0;
    }
    if (letter(q_) || q_ == kPi) {
      implicitMultiply();
      if (q_ == 'X' || q_ == 'Y' || q_ == kPi) {
        put(q_);
        return 0;
      }
      return functionName();
    }
    if (q_ == '^' && u_ + 1 < n) {
      put('^');
      q_ = ch(++u_);
      put(q_);
      if (isDigitOrPoint(ch(u_ + 1))) {
        put('*');
        q_ = '*';
      }
      return 0;
    }
    put(q_);
    return 0;
  }

  // A letter that must start a function name with its "(".
  int functionName() {
    const std::size_t n = k_.size();
    const bool room = u_ + 3 < n;
    if (room && zpart_ == 0 && isName3(QTRIG, k_, u_)) return kMsgNoTrig;
    if (!room || !functionAt(u_)) return kMsgCannotEvaluate;
    put(k_.substr(u_, 3));
    put('(');
    const std::size_t after = u_ + 3;
    if (ch(after) == '^') {
      // SIN^2(X): the exponent moves behind the argument, SIN(X)^2.
      if (after + 2 >= n) return kMsgCannotEvaluate;
      if (ch(after + 2) != '(') return kMsgParenArgument;
      const std::string exponent = k_.substr(after, 2);
      k_.erase(after, 2);
      int depth = 0;
      std::size_t close = std::string::npos;
      for (std::size_t j = after; j < k_.size(); ++j) {
        if (k_[j] == '(') ++depth;
        if (k_[j] == ')' && --depth == 0) {
          close = j;
          break;
        }
      }
      if (close == std::string::npos) return kMsgCannotEvaluate;
      k_.insert(close + 1, exponent);
    } else if (ch(after) != '(') {
      return kMsgParenArgument;
    }
    ++s_.QPARENCT;
    u_ = after;  // the loop steps past the "("
    q_ = '(';
    return 0;
  }

  State& s_;
  int zpart_;
  std::string k_;  // QKSTR
  std::size_t u_ = 0;
  int q_ = kNone, qccc_ = kNone;
  int qpp_ = 0;
};

void replaceAll(plat::MacStr& z, std::string_view from, std::string_view to) {
  for (std::size_t p = z.find(from); p != plat::MacStr::npos; p = z.find(from, p))
    z.replace(p, from.size(), to);
}

}  // namespace

plat::MacStr messageText(int qerror) {
  switch (qerror) {
    case kMsgCannotEvaluate: return "The expression cannot be evaluated.";
    case kMsgExponent: return "In this program, exponents must be one digit positive whole numbers.";
    case kMsgNoTrig: return "Trig functions are not allowed in the Novice Game.";
    case kMsgParenArgument: return "Use parentheses around a function argument.";
    case kMsgOneEquals: return "Your equation must have one equals sign.";
    case kMsgUseXY: return "Use X or Y in your equation.";
    case kMsgNoRoom: return "No more room";
    case kMsgWriteAsFunction: return "Please write that as Y= a function of X or as X= a function of Y.";
    default: break;
  }
  // Anything else is 100 + n for n missing parentheses (negative n: left ones).
  const int n = qerror - 100;
  if (n == 0 || qerror == 0) return {};
  const plat::MacStr count = (n == 1 || n == -1) ? " one" : " " + std::to_string(n < 0 ? -n : n);
  const bool plural = n > 1 || n < -1;
  return "You are missing" + count + (n > 0 ? " right parenthes" : " left parenthes") +
         (plural ? "es." : "is.");
}

int checkEquation(int zpart) {
  State& s = state();
  s.QERROR = 0;
  s.QZ.clear();
  s.QEQ = s.QXE = s.QYE = s.QPARENCT = 0;
  s.ZCONIC = s.ZGENERAL = 0;
  s.QYQ = s.QXQ = 0;
  auto fail = [&](int m) {
    s.QERROR = m;
    s.ZCONIC = s.ZGENERAL = 0;
    return m;
  };
  Normaliser scan(s, zpart);
  if (int m = scan.scan(); m != 0) return fail(m);
  if (s.QZ.size() > 255) return fail(kMsgCannotEvaluate);  // never cut silently
  // The final tests overwrite each other: the last that applies is reported.
  int m = 0;
  if (s.QPARENCT != 0) m = 100 + s.QPARENCT;
  if (scan.danglingPoint()) m = kMsgCannotEvaluate;
  if (s.QEQ != 1) m = kMsgOneEquals;
  if (s.QXE + s.QYE == 0 && zpart != 2) m = kMsgUseXY;
  if (m != 0) return fail(m);

  s.QYQ = (s.QZ.starts_with("Y=") && s.QYE == 1) ? -1 : 0;
  s.QXQ = (s.QZ.starts_with("X=") && s.QXE == 1) ? -1 : 0;
  s.QXX = s.QZ;
  COMPILE();
  if (s.ZE != 0) return fail(kMsgCannotEvaluate);
  if (int a = CONICANALYSE(zpart); a != 0) return fail(a);
  if (s.ZGENERAL == 1 && zpart != 3) {
    // Tidy for the general plotter: no end mark, and no "1*" after a sign.
    if (s.QZ.size() >= 2) s.QZ.resize(s.QZ.size() - 2);
    replaceAll(s.QZ, "-1*", "-");
    replaceAll(s.QZ, "+1*", "+");
  }
  return 0;
}

}  // namespace equation
