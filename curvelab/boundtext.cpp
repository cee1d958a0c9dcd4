// A bound text as the student types it ("2\xB9", "-\xB9/2", "1/3") and its value.
#include <cmath>

#include "curvelab/curvelab.h"
#include "curvelab/state.h"
#include "equation/compiler.h"
#include "equation/state.h"
#include "platform/macroman.h"

namespace curvelab {

namespace {

// True for a digit, a decimal point or the pi character, the characters that join pi to a
// neighbour by multiplication.
bool isPiRun(unsigned char c) { return (c >= '0' && c <= '9') || c == '.' || c == plat::kPi; }

}  // namespace

// Puts '*' wherever pi meets a digit, a point or another pi on either side, so "2" followed by pi
// becomes "2*" and pi, and two pis in a row are multiplied. A sign or slash before pi gets
// nothing. `pi` comes back 1 if any pi appears, else 0.
MacStr boundExpression(const MacStr& text, int16_t& pi) {
  MacStr ex;
  pi = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == plat::kPi) pi = 1;
    if (i > 0) {
      const auto before = static_cast<unsigned char>(text[i - 1]);
      if ((before == plat::kPi && isPiRun(c)) || (c == plat::kPi && isPiRun(before))) ex += '*';
    }
    ex += text[i];
  }
  return ex;
}

// QXX is set before the empty test, so an empty text still leaves QXX empty and `pi` at 0. A
// compile error, an evaluation error or an infinite or NaN value also gives no value.
std::optional<float> EVALBOUNDSTRING(const MacStr& text, int16_t& pi) {
  equation::State& e = equation::state();
  e.QXX = boundExpression(text, pi);
  if (text.empty()) return std::nullopt;
  equation::COMPILE();
  if (e.ZE != 0) return std::nullopt;
  equation::EVALUATE();
  if (e.ZE != 0 || !std::isfinite(e.QX)) return std::nullopt;
  return e.QX;
}

}  // namespace curvelab
