// libFuzzer target: any bytes as a typed equation through the checker and analyser, as a
// compiler text evaluated at a few points, and as a session of keys, selections and pastes on
// the line. Nothing may crash, overrun or leave the caret out of step with the text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "equation/checker.h"
#include "equation/compiler.h"
#include "equation/keys.h"
#include "equation/selection.h"
#include "equation/state.h"
#include "platform/services.h"

// The clipboard of the session (the harness runs without the desktop).
namespace {
plat::MacStr g_clip;
}
void plat::putClipboard(const MacStr& s) { g_clip = s; }
plat::MacStr plat::getClipboard() { return g_clip; }

namespace {

void checkCaret() {
  const equation::State& s = equation::state();
  const bool inside = s.QSX >= 0 && s.QSX <= static_cast<int>(s.QS.size());
  const bool bad = s.QS.size() > 255 || !inside ||
                   s.QLEFT != equation::columnsOf(s.QS.substr(0, s.QSX)) ||
                   s.QRIGHT != equation::columnsOf(s.QS.substr(s.QSX)) ||
                   (s.QSELSTATE != 0 && (s.INVSTART < 0 || s.INVEND > s.QLEFT + s.QRIGHT));
  if (bad) {
    std::fprintf(stderr, "QS [%s] QSX %d QLEFT %d QRIGHT %d selection %d %d-%d\n", s.QS.c_str(),
                 s.QSX, s.QLEFT, s.QRIGHT, s.QSELSTATE, s.INVSTART, s.INVEND);
    std::abort();
  }
}

// Each byte pair is an action: a key, a drag to a column, a whole-line selection or an Edit
// command.
void session(const uint8_t* data, std::size_t size, int zpart) {
  equation::State& s = equation::state();
  s = {};
  g_clip.clear();
  equation::lineColumns(zpart, 2, s.QSTART, s.QHMAX);
  s.QCXS = 8 * s.QSTART - 2;
  s.QCX = s.QCXS;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const int arg = data[i + 1];
    switch (data[i] % 6) {
      case 0: case 1: equation::handleKey(arg, (data[i] & 0x80) != 0, zpart); break;
      case 2:
        s.ZDRAGKIND = (data[i] & 0x80) ? 2 : 1;
        if (s.QSELSTATE == 0) s.MBASECPOS = s.OLDCPOS = s.QLEFT;
        equation::dragTo(equation::columnAt(arg));
        break;
      case 3: equation::selectAll(); break;
      case 4: equation::editCommand(static_cast<equation::EditCommand>(arg % 5)); break;
      default: g_clip.assign(reinterpret_cast<const char*>(data + i), std::min<std::size_t>(size - i, arg)); break;
    }
    checkCaret();
  }
}

}  // namespace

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
  session(data + 1, size - 1, zpart);
  return 0;
}
