// An independent evaluator of equation texts for the tests: recursive descent in double
// precision. It marks a value "near" when it passed close to a singularity, where single and
// double precision may disagree about whether the point is defined.
#pragma once
#include <cmath>
#include <optional>
#include <string>

namespace reftest {

// value is set only when parsing consumed the whole text and no step was undefined or non-finite.
struct Result {
  std::optional<double> value;  // empty: undefined
  // Set when a step came within tolerance of a singularity, for example a divisor under 1e-3 or a
  // base under 1e-3 raised to a power.
  bool near = false;
  double magnitude = 0;         // largest intermediate value
};

// Precedence from lowest: '=', then '+ -', '* /', leading signs, '^', atoms. Because '^' takes an
// atom as its exponent, it binds tighter than a leading minus and chains left to right: -2^2 is
// -4, 2^3^2 is 64, and 2^-1 fails to parse.
class Reference {
 public:
  Reference(const std::string& text, double x, double y) : t_(text), x_(x), y_(y) {}

  Result run() {
    Result r;
    double v = equality();
    // Leftover text, such as an extra ')', leaves the result undefined even when every step
    // succeeded.
    if (!ok_ || i_ != t_.size()) return {std::nullopt, near_, big_};
    r.value = v;
    r.near = near_;
    r.magnitude = big_;
    return r;
  }

 private:
  char peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
  // Each arithmetic result passes through here; a non-finite value marks the run undefined. Bare
  // numbers and variables are not noted.
  double note(double v) {
    if (!std::isfinite(v)) ok_ = false;
    big_ = std::fmax(big_, std::fabs(v));
    return v;
  }

  double equality() {
    double a = sum();
    while (peek() == '=') {
      ++i_;
      double b = sum();
      // Equality gives -1 when the sides differ by less than 1e-6, else 0, so 1=1.0000005 gives
      // -1. A difference under 1e-3 sets near, since rounding may flip the outcome.
      if (std::fabs(a - b) < 1e-3) near_ = true;
      a = std::fabs(a - b) < 1e-6 ? -1 : 0;
    }
    return a;
  }
  double sum() {
    double a = product();
    while (peek() == '+' || peek() == '-') {
      char op = t_[i_++];
      double b = product();
      a = note(op == '+' ? a + b : a - b);
    }
    return a;
  }
  double product() {
    double a = unary();
    while (peek() == '*' || peek() == '/') {
      char op = t_[i_++];
      double b = unary();
      if (op == '*') {
        a = note(a * b);
      } else {
        if (std::fabs(b) < 1e-3) near_ = true;
        if (b == 0) { ok_ = false; return 0; }
        a = note(a / b);
      }
    }
    return a;
  }
  double unary() {
    int minus = 0;
    while (peek() == '+' || peek() == '-') minus += t_[i_++] == '-';
    double v = power();
    return minus % 2 ? -v : v;
  }
  double power() {
    double a = atom();
    while (peek() == '^') {
      ++i_;
      double b = atom();
      if (std::fabs(a) < 1e-3) near_ = true;
      // A zero exponent on a nonzero base gives 1. A base of magnitude at most 1e-10 gives 0
      // unless the exponent is also that small, which is undefined. A negative base needs a whole
      // exponent: (-8)^0.5 is undefined, 0^0 is undefined, 0^2 is 0.
      if (std::fabs(b) <= 1e-10 && std::fabs(a) > 1e-10) a = 1;
      else if (std::fabs(a) > 1e-10) {
        if (a < 0 && b != std::floor(b)) { ok_ = false; return 0; }
        a = note(std::pow(a, b));
      } else {
        if (std::fabs(b) < 1e-10) { ok_ = false; return 0; }
        a = 0;
      }
    }
    return a;
  }
  double atom() {
    char c = peek();
    if ((c >= '0' && c <= '9') || c == '.') {
      std::size_t j = i_;
      while (j < t_.size() && ((t_[j] >= '0' && t_[j] <= '9') || t_[j] == '.')) ++j;
      // The prefixed '0' lets a leading point parse, so ".5" reads as 0.5.
      double v = std::stod("0" + t_.substr(i_, j - i_));
      i_ = j;
      return v;
    }
    if (c == 'X') { ++i_; return x_; }
    if (c == 'Y') { ++i_; return y_; }
    if (static_cast<unsigned char>(c) == 0xB9) { ++i_; return double(3.1415927f); }  // the machine's own pi
    if (c == '(') {
      ++i_;
      double v = equality();
      if (peek() != ')') { ok_ = false; return 0; }
      ++i_;
      return v;
    }
    // A three-letter name followed by '(' is a function call; its argument is the parenthesized
    // atom, which checks the closing ')'. SIN(X) reads SIN, then (X).
    if (i_ + 4 <= t_.size() && t_[i_ + 3] == '(') {
      std::string name = t_.substr(i_, 3);
      i_ += 3;
      double t = atom();
      return note(function(name, t));
    }
    ok_ = false;
    return 0;
  }
  double function(const std::string& f, double t) {
    if (f == "SQR") { if (t < 1e-3) near_ = true; if (t < 0) ok_ = false; return ok_ ? std::sqrt(t) : 0; }
    if (f == "LOG") { if (t < 1e-3) near_ = true; if (t <= 0) ok_ = false; return ok_ ? std::log(t) : 0; }
    if (f == "EXP") { if (t > 80) near_ = true; if (t > 88) ok_ = false; return ok_ ? std::exp(t) : 0; }
    if (f == "ABS") return std::fabs(t);
    if (f == "ATN") return std::atan(t);
    if (std::fabs(t) > 20) near_ = true;  // single precision loses the angle
    if (f == "SIN") return std::sin(t);
    if (f == "COS") return std::cos(t);
    double s = std::sin(t), c = std::cos(t);
    if (f == "TAN" || f == "SEC") { if (std::fabs(c) < 0.05) near_ = true; if (c == 0) ok_ = false; }
    if (f == "COT" || f == "CSC") { if (std::fabs(s) < 0.05) near_ = true; if (s == 0) ok_ = false; }
    if (!ok_) return 0;
    if (f == "TAN") return s / c;
    if (f == "COT") return c / s;
    if (f == "SEC") return 1 / c;
    if (f == "CSC") return 1 / s;
    // Any name not listed above ends here and makes the run undefined.
    ok_ = false;
    return 0;
  }

  std::string t_;
  double x_, y_;
  std::size_t i_ = 0;
  bool ok_ = true, near_ = false;
  double big_ = 0;
};

// Builds a fresh Reference for each call, because position and flags are never reset after a run.
inline Result evaluate(const std::string& text, double x, double y) {
  return Reference(text, x, y).run();
}

}  // namespace reftest
