// libFuzzer target: any bytes as a typed equation through the checker and analyser, and as a
// compiler text evaluated at a few points. Nothing may crash, overrun or leave a bad state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "equation/checker.h"
#include "equation/compiler.h"
#include "equation/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int zpart = data[0] % 7 - 1;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (text.size() > 255) text.resize(255);

  equation::State& s = equation::state();
  s = {};
  s.QS = text;
  const int m = equation::checkEquation(zpart);
  if (s.QS != text) std::abort();
  if (m == 0 && s.QZ.size() > 257) std::abort();
  if (m != 0 && (s.ZCONIC != 0 || s.ZGENERAL != 0)) std::abort();

  s = {};
  s.QXX = text;
  equation::COMPILE();
  if (s.ZN > equation::kMaxCodes || s.ZI > equation::kMaxConstants) std::abort();
  for (float v : {-3.5f, 0.0f, 1.0f, 1e30f}) {
    s.X = v;
    s.Y = -v;
    equation::EVALUATE();
  }
  return 0;
}
