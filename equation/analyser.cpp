// CONICANALYSE: reads the normalised text term by term and fills the coefficient slots of a
// line or conic. Numeric parts are compiled and evaluated, so 2/3 or (1+1) count as numbers.
#include <cmath>
#include <optional>
#include <string>

#include "equation/checker.h"
#include "equation/compiler.h"
#include "equation/state.h"
#include "equation/tables.h"

namespace equation {

namespace {

bool digitLike(char c) { return isDigit(static_cast<unsigned char>(c)) || c == '.'; }
bool sign(char c) { return c == '+' || c == '-'; }

// How an analysis step ended.
enum class Verdict { Go, NotAnalysable, Message1 };

class Analyser {
 public:
  explicit Analyser(State& s) : s_(s), z_(s.QZ) {}

  Verdict run() {
    std::size_t pos = 0;
    for (;;) {
      End end{};
      if (Verdict v = term(pos, end); v != Verdict::Go) return v;
      if (end.atEquals) {
        for (int u = 1; u <= 5; ++u) s_.QC[u] = -s_.QC[u];
        s_.QK = -s_.QK;
      }
      if (end.atMark) break;
      pos = end.next;
    }
    return finish();
  }

 private:
  struct End {
    bool atEquals = false, atMark = false;
    std::size_t next = 0;
  };

  char at(std::size_t i) const { return i < z_.size() ? z_[i] : ' '; }

  // Compiles and evaluates a numeric text; X and Y do not matter. Nothing when it does not
  // compile or its value is undefined or not finite; then fault() says what that means.
  std::optional<float> value(const std::string& text) {
    s_.QXX = text;
    COMPILE();
    compiled_ = s_.ZE == 0;
    beyond_ = beyond_ || s_.ZBEYOND;
    if (!compiled_) return std::nullopt;
    EVALUATE();
    if (s_.ZE != 0 || !std::isfinite(s_.QX)) return std::nullopt;
    return s_.QX;
  }

  // A numeric text of the term without a usable value: message 1, unless a number beyond
  // single precision made it so (no equation is refused for the size of a number; it is left
  // to the general form).
  Verdict fault() const { return beyond_ ? Verdict::NotAnalysable : Verdict::Message1; }

  // Ends a term at position i: a sign starts the next term, "=" moves to the right side.
  Verdict endAt(std::size_t i, End& end) {
    if (z_[i] == '=') {
      end.atEquals = true;
      end.next = i + 1;
    } else if (z_[i] == ' ') {
      end.atMark = true;
    } else {
      end.next = i;
    }
    return Verdict::Go;
  }

  // Last position in [from, to) of a digit, a point or a ")", or npos.
  std::size_t lastNumeric(std::size_t from, std::size_t to) const {
    for (std::size_t j = to; j > from; --j)
      if (digitLike(z_[j - 1]) || z_[j - 1] == ')') return j - 1;
    return std::string::npos;
  }

  Verdict term(std::size_t pos, End& end) {
    beyond_ = false;
    int depth = 0;
    bool hi = false;       // a digit or a closed parenthesis at depth 0
    std::size_t ms = std::string::npos, me = std::string::npos;
    int hu = 0;            // 1 after "^", 2 after its digit
    bool recip = false;
    std::size_t open = 0;  // the "(" of the current depth-1 group
    std::size_t i = pos;
    for (;; ++i) {
      if (i >= z_.size()) return Verdict::NotAnalysable;
      const char c = z_[i];
      if (hu == 1) {
        if (!isDigit(static_cast<unsigned char>(c))) return Verdict::NotAnalysable;
        hu = 2;
        if (depth == 0) me = i;
        continue;
      }
      if (hu == 2 && isDigit(static_cast<unsigned char>(c))) return Verdict::NotAnalysable;
      hu = 0;
      if (digitLike(c)) {
        if (ms == std::string::npos) ms = i;
        if (depth == 0) {
          me = i;
          hi = true;
        }
      } else if (c == '*') {
      } else if (c == '/') {
        if (at(i + 1) == '(') recip = true;
      } else if (c == '^') {
        hu = 1;
      } else if (c == ' ' || c == '=') {
        return constantTerm(ms, me, i, end);
      } else if (c == '(' || c == ')') {
        if (ms == std::string::npos) ms = i;
        if (c == '(' && depth++ == 0) open = i;
        if (c == ')') {
          if (--depth < 0) return Verdict::NotAnalysable;
          if (depth == 0) {
            me = i;
            hi = true;
            recip = false;
          }
        }
      } else if (sign(c)) {
        const char before = i > pos ? z_[i - 1] : '\0';
        if (depth == 0 && !hi) {
          if (ms == std::string::npos) ms = i;
        } else if (depth == 0 && before != '*' && before != '/') {
          return constantTerm(ms, me, i, end);
        }
      } else if (c == 'X' || c == 'Y') {
        break;
      } else {
        return Verdict::NotAnalysable;
      }
    }
    return variableTerm(pos, i, depth, hi, ms, me, recip, open, end);
  }

  Verdict constantTerm(std::size_t ms, std::size_t me, std::size_t i, End& end) {
    if (ms != std::string::npos && me != std::string::npos && me >= ms) {
      auto v = value(z_.substr(ms, me - ms + 1));
      if (!v) return fault();
      s_.QK += *v;
    }
    return endAt(i, end);
  }

  Verdict variableTerm(std::size_t pos, std::size_t i, int d, bool hi, std::size_t ms,
                       std::size_t me, bool recip, std::size_t open, End& end) {
    const char var = z_[i];
    if (i > pos && z_[i - 1] == '/') {
      if (d != 0) return Verdict::NotAnalysable;
      recip = true;
    }
    if (d >= 2) return Verdict::NotAnalysable;
    std::string coef = hi ? "(" + z_.substr(ms, me - ms + 1) + ")" : "(1)";
    std::string mult = "(1)";
    float qqm = 1, qqb = 0;
    int& found = var == 'X' ? qxe_ : qye_;
    if (found != 0) return Verdict::NotAnalysable;
    found = 1;
    int power = 1;
    bool squareInside = false;
    std::size_t j = i + 1;
    if (d == 1) {
      // Before V: an addend ended by a sign of the group's own level, then the multiplier.
      std::size_t split = std::string::npos;
      int nest = 0;
      for (std::size_t k = open + 2; k < i; ++k) {
        if (z_[k] == '(') ++nest;
        if (z_[k] == ')') --nest;
        const char b = z_[k - 1];
        if (nest == 0 && sign(z_[k]) && b != '*' && b != '/' && b != '^') split = k;
      }
      std::size_t from = open + 1;
      if (split != std::string::npos) {
        auto v = value(z_.substr(open + 1, split - open - 1));
        if (!v) return fault();
        qqb = *v;
        from = split;
      }
      const std::size_t last = lastNumeric(from, i);
      if (last != std::string::npos && last >= from)
        mult = "(" + z_.substr(from, last - from + 1) + ")";
      else if (split != std::string::npos)
        mult = std::string("(") + z_[split] + "1)";
      // After V, up to the group's closing ")".
      if (at(j) != ')') {
        if (at(j) == '^') {
          const char e = at(j + 1);
          if (e != '1' && (e != '2' || recip)) return Verdict::NotAnalysable;
          if (e == '2') {
            squareInside = true;
            power = 2;
          }
          j += 2;
        }
        if (!sign(at(j))) {
          std::string tail;
          if (!factor(j, false, tail)) return Verdict::NotAnalysable;
          mult += tail;
        }
      }
      auto m = value(mult);
      if (!m) return fault();
      qqm = *m;
      if (at(j) != ')') {
        std::string addend;
        if (!factor(j, true, addend)) return Verdict::NotAnalysable;
        auto v = value(addend);
        if (!v) return fault();
        qqb += *v;
      }
      ++j;  // past the ")"
    }
    if (at(j) == '^') {
      const char e = at(j + 1);
      if (squareInside || (e != '1' && e != '2') || (e == '2' && recip))
        return Verdict::NotAnalysable;
      power = e - '0';
      j += 2;
    }
    // The rest of the term: a trailing coefficient, or the start of a product.
    std::size_t next = j;
    bool productNext = false;
    if (!sign(at(j))) {
      const std::size_t start = j;
      int nest = 0;
      std::size_t group = 0;  // the "(" of the group open at this level, if any
      bool sawDigit = false;
      for (;; ++j) {
        if (j >= z_.size()) return Verdict::NotAnalysable;
        const char c = z_[j];
        const char b = z_[j - 1];
        if (c == ' ' || c == '=') break;
        if (digitLike(c)) {
          sawDigit = true;
        } else if (c == '*' || c == '/') {
        } else if (c == '(') {
          if (nest++ == 0) group = j;
        } else if (c == ')') {
          if (--nest < 0) return Verdict::NotAnalysable;
        } else if (c == '^') {
          if (!isDigit(static_cast<unsigned char>(at(j + 1)))) return Verdict::NotAnalysable;
          ++j;
        } else if (sign(c)) {
          if (nest == 0 && sawDigit && b != '*' && b != '/') break;
        } else if (c == 'X' || c == 'Y') {
          if (c == var) return Verdict::NotAnalysable;
          qmu_ = 1;
          productNext = true;
          break;
        } else {
          return Verdict::NotAnalysable;
        }
      }
      if (productNext) {
        // Keep the trailing text up to its last number before the second factor; a "(" that
        // opens that factor belongs to it. The second factor starts after the kept text.
        const std::size_t last = lastNumeric(start, nest > 0 ? group : j);
        const std::size_t keepEnd = (last == std::string::npos) ? start : last + 1;
        coef += z_.substr(start, keepEnd - start);
        next = keepEnd;
      } else {
        coef += z_.substr(start, j - start);
        next = j;
      }
    }
    auto c = value(coef);
    // A coefficient cut from a product that is no number: the product cannot be split here.
    if (!c) return productNext && !compiled_ ? Verdict::NotAnalysable : fault();
    if (Verdict v = store(var, power, recip, squareInside, *c, qqm, qqb); v != Verdict::Go) return v;
    if (productNext) {
      end.next = next;
      return Verdict::Go;
    }
    return endAt(next, end);
  }

  // Reads the text after V inside its group: a multiplier (up to a sign of the group's level
  // that follows no "*" or "/") or an addend (up to the closing ")"). Leaves j on the stop.
  bool factor(std::size_t& j, bool addend, std::string& out) {
    const std::size_t start = j;
    int nest = 0;
    for (;; ++j) {
      if (j >= z_.size()) return false;
      const char c = z_[j];
      const char b = j > 0 ? z_[j - 1] : '\0';
      if (c == ')' && nest == 0) break;
      if (digitLike(c) || c == '*' || c == '/') continue;
      if (c == '(') { ++nest; continue; }
      if (c == ')') { --nest; continue; }
      if (c == '^') {
        if (!isDigit(static_cast<unsigned char>(at(j + 1)))) return false;
        ++j;
        continue;
      }
      if (sign(c)) {
        if (!addend && nest == 0 && j > start && b != '*' && b != '/') break;
        continue;
      }
      return false;
    }
    out = z_.substr(start, j - start);
    return true;
  }

  Verdict store(char var, int power, bool recip, bool squareInside, float c, float m, float b) {
    int u;
    if (qmu_ == 1) {
      const int found = var == 'X' ? qxe_ : qye_;
      if (power != 1 || recip || found != 1) return Verdict::NotAnalysable;
      u = var == 'X' ? 3 : 6;
    } else if (var == 'X') {
      u = power == 2 ? 1 : 2;
      if (recip) qff_ = true;
    } else {
      u = power == 2 ? 4 : 5;
      if (recip) qgg_ = true;
    }
    if (squareInside) {
      s_.QK += c * b;
      c = c * m;
      m = 1;
      b = 0;
    }
    if (filled_[u]) return Verdict::NotAnalysable;
    if (m == 0 || (c == 0 && !recip)) return fault();
    if (c == 0) return Verdict::NotAnalysable;
    filled_[u] = true;
    s_.QC[u] = c;
    s_.QM[u] = m;
    s_.QB[u] = b;
    (u < 4 ? qxe_ : qye_) = 2;
    if (qxe_ == 2 && qye_ == 2) qmu_ = 0;
    return Verdict::Go;
  }

  Verdict finish() {
    if (qff_ && (qgg_ || s_.QC[4] != 0 || s_.QC[5] == 0)) return Verdict::NotAnalysable;
    if (qgg_ && (s_.QC[1] != 0 || s_.QC[2] == 0)) return Verdict::NotAnalysable;
    if (qff_ || qgg_) {
      // c_v / (m_v V + b_v) + c_u (m_u W + b_u) + K = 0, times (m_v V + b_v).
      const int v = qff_ ? 2 : 5, u = qff_ ? 5 : 2;
      const int pv = qff_ ? 3 : 6, pu = qff_ ? 6 : 3;
      const float cv = s_.QC[v], cu = s_.QC[u];
      s_.QC[pv] = 1;
      s_.QM[pv] = s_.QM[v];
      s_.QB[pv] = s_.QB[v];
      s_.QC[pu] = cu;
      s_.QM[pu] = s_.QM[u];
      s_.QB[pu] = s_.QB[u] + s_.QK / cu;
      s_.QK = cv;
      s_.QC[u] = s_.QM[u] = s_.QB[u] = 0;
      s_.QC[v] = s_.QM[v] = s_.QB[v] = 0;
    }
    s_.ZCONIC = 1;
    return Verdict::Go;
  }

  State& s_;
  const std::string z_;
  int qxe_ = 0, qye_ = 0;  // per variable: 0 not seen, 1 in the current term, 2 stored
  int qmu_ = 0;            // the current term is a factor of the product term
  bool qff_ = false, qgg_ = false;  // a reciprocal X or Y term was stored
  bool filled_[7]{};
  bool compiled_ = true;  // the last numeric text compiled
  bool beyond_ = false;   // a numeric text of the current term held a number beyond single precision
};

}  // namespace

int CONICANALYSE(int zpart) {
  State& s = state();
  s.QZ += "  ";  // end mark
  const plat::MacStr equation = s.QXX;
  s.QK = 0;
  s.QC.fill(0);
  s.QM.fill(0);
  s.QB.fill(0);
  s.ZCONIC = s.ZGENERAL = 0;
  const Verdict v = Analyser(s).run();
  s.QXX = equation;
  if (v == Verdict::Go) return 0;
  if (v == Verdict::Message1) return kMsgCannotEvaluate;
  s.ZCONIC = 0;
  if (zpart == 3 || s.QYQ != 0 || s.QXQ != 0) {
    s.ZGENERAL = 1;
    return 0;
  }
  return kMsgWriteAsFunction;
}

}  // namespace equation
