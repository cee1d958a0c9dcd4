// Packing the window's state into its work record, reading a record back with every field
// checked, and rebuilding the window from it.
#include "curvelab/workrecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "equation/keys.h"
#include "equation/line.h"
#include "platform/platform.h"
#include "records/byteorder.h"
#include "shell/flow.h"
#include "shell/ui.h"

namespace curvelab {

namespace {

using records::Record;

constexpr int kRealLen = records::cu::kRealLen, kBoundLen = records::cu::kBoundLen;
constexpr int kEquationLen = records::cu::kEquationLen;
constexpr int kLineColumns = 38;  // the Curvelab equation line's columns

int realOffset(int i) { return records::cu::kReals + kRealLen * i; }
int boundOffset(int i) { return records::cu::kBounds + kBoundLen * i; }
int graphOffset(int n) { return records::cu::kGraphs + kEquationLen * (n - 1); }

// A number text read back: leading and trailing blanks ignored, the rest wholly a number that
// single precision holds.
std::optional<float> parseNumber(const MacStr& text) {
  std::size_t a = text.find_first_not_of(' ');
  if (a == MacStr::npos) return std::nullopt;
  std::size_t b = text.find_last_not_of(' ') + 1;
  float v = 0;
  const auto r = std::from_chars(text.data() + a, text.data() + b, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != text.data() + b || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool ordered(float lower, float upper) { return lower < upper && std::isfinite(upper - lower); }

bool boundsOrdered(const Work& w, int first) {
  return ordered(w.reals[static_cast<std::size_t>(first)], w.reals[static_cast<std::size_t>(first + 1)]) &&
         ordered(w.reals[static_cast<std::size_t>(first + 2)], w.reals[static_cast<std::size_t>(first + 3)]);
}

// The syntax message numbers: 1 to 8, or 100 + n for n missing parentheses.
bool knownSyntaxMessage(int q) { return (q >= 0 && q <= 8) || (q != 100 && q >= 100 - kEquationLen && q <= 100 + kEquationLen); }

}  // namespace

MacStr numberText(float value) {
  MacStr t = shell::SFLT(value);
  if (!(value < 0)) t.insert(0, " ");
  if (t.size() <= static_cast<std::size_t>(kRealLen - 1)) return t;
  const std::size_t e = t.find('E');
  if (e == MacStr::npos) return t.substr(0, kRealLen - 1);
  // Exponent form: the mantissa is rounded so that sign, mantissa and exponent fit.
  const int room = kRealLen - 1 - 1 - static_cast<int>(t.size() - e);  // digits and point
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)),
                               std::chars_format::scientific, std::max(0, room - 2));
  const MacStr sci(buf, r.ptr);
  const std::size_t es = sci.find('e');
  MacStr mantissa = sci.substr(0, es);
  if (mantissa.find('.') != MacStr::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  MacStr exponent = sci.substr(es + 1);
  const char sign = exponent[0] == '-' ? '-' : '+';
  if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
  if (exponent.size() < 2) exponent.insert(0, "0");
  return MacStr(value < 0 ? "-" : " ") + mantissa + "E" + sign + exponent;
}

std::optional<Work> readWork(const Record& r) {
  using records::word;
  Work w;
  const auto v0 = static_cast<uint16_t>(word(r, cu::kVersion));
  w.version = v0 >> 12;
  w.program = (v0 >> 4) & 15;
  w.item = v0 & 15;
  w.gridType = word(r, cu::kGridType);
  w.graphTot = word(r, cu::kGraphTot);
  w.zoomState = word(r, cu::kZoomState);
  if (w.gridType < 1 || w.gridType > 3 || w.graphTot < 0 || w.graphTot > kMaxGraphs || w.zoomState < 0 ||
      w.zoomState > 2)
    return std::nullopt;
  const bool v2 = w.version == 2;
  w.zoomPtOn = static_cast<int16_t>(word(r, cu::kZoomPtOn) != 0 ? -1 : 0);
  w.buttonReturn = static_cast<int16_t>(word(r, cu::kButtonReturn) == 2 ? 2 : 1);
  w.qerror = word(r, cu::kQError);
  if (!knownSyntaxMessage(w.qerror)) w.qerror = 0;
  w.postqmess = word(r, cu::kPostQMess);
  w.qmstate = word(r, cu::kQMState);
  if (w.qmstate < 0 || w.qmstate > 4) w.qmstate = 0;
  w.zoomUndo = static_cast<int16_t>(word(r, cu::kZoomUndo) == 1 ? 1 : 0);
  for (int i = 1; i <= 4; ++i) {
    w.pa[static_cast<std::size_t>(i)] = static_cast<int16_t>(records::wordAt(r, cu::kPA, i - 1) == 1);
    w.pamem[static_cast<std::size_t>(i)] = static_cast<int16_t>(records::wordAt(r, cu::kPAMem, i - 1) == 1);
  }
  // Each graph on a colour slot of its own.
  std::array<bool, kMaxGraphs + 1> used{};
  const int slotted = v2 ? std::min<int>(w.graphTot, 5) : w.graphTot;
  for (int n = 1; n <= slotted; ++n) {
    const int c = records::wordAt(r, cu::kColours, n - 1);
    if (c < 1 || c > kMaxGraphs || used[static_cast<std::size_t>(c)]) return std::nullopt;
    used[static_cast<std::size_t>(c)] = true;
    w.colour[static_cast<std::size_t>(n)] = static_cast<int16_t>(c);
  }
  for (int i = 0; i < 8; ++i) w.bounds[static_cast<std::size_t>(i)] = records::slotText(r, boundOffset(i), kBoundLen);
  w.line = records::slotText(r, records::cu::kEquationLine, kEquationLen);
  if (equation::columnsOf(w.line) > kLineColumns) return std::nullopt;
  for (int n = 1; n <= w.graphTot; ++n)
    w.graphs[static_cast<std::size_t>(n)] = records::slotText(r, graphOffset(n), kEquationLen);
  if (v2) {
    // Graphs 6 on take the lowest free slots in order; the zoom is off; the bounds are their texts.
    for (int n = slotted + 1; n <= w.graphTot; ++n) {
      int c = 1;
      while (used[static_cast<std::size_t>(c)]) ++c;
      used[static_cast<std::size_t>(c)] = true;
      w.colour[static_cast<std::size_t>(n)] = static_cast<int16_t>(c);
    }
    w.zoomPtOn = w.zoomState = w.zoomUndo = 0;
    for (int i = 0; i < 4; ++i) {
      int16_t pi = 0;
      const std::optional<float> v = EVALBOUNDSTRING(w.bounds[static_cast<std::size_t>(i)], pi);
      if (!v) return std::nullopt;
      w.reals[static_cast<std::size_t>(i)] = *v;
      w.pa[static_cast<std::size_t>(i + 1)] = pi;
    }
    return boundsOrdered(w, cu::kLX) ? std::optional<Work>(w) : std::nullopt;
  }
  for (int i = 0; i < 12; ++i) {
    const std::optional<float> v = parseNumber(records::slotText(r, realOffset(i), kRealLen));
    const bool needed = i < cu::kCentreX || (i <= cu::kCentreY && w.zoomState == 2) || (i >= cu::kLXMem && w.zoomUndo);
    if (!v && needed) return std::nullopt;
    w.reals[static_cast<std::size_t>(i)] = v.value_or(0.0f);
  }
  if (!boundsOrdered(w, cu::kLX) || (w.zoomUndo && !boundsOrdered(w, cu::kLXMem))) return std::nullopt;
  return w;
}

Record upgradeOldLayout(const Record& old) {
  Record r{};
  std::memcpy(r.data(), old.data(), 2 * records::cu::kWords);
  for (int i = 0; i < cu::kOldReals; ++i)
    records::setSlotText(r, realOffset(i), kRealLen, records::slotText(old, realOffset(i), kRealLen));
  records::setSlotText(r, realOffset(cu::kCentreYMem), kRealLen, records::slotText(old, realOffset(cu::kCentreY), kRealLen));
  for (int i = 0; i < 8; ++i)
    records::setSlotText(r, boundOffset(i), kBoundLen, records::slotText(old, cu::kOldBounds + kBoundLen * i, kBoundLen));
  for (int i = 0; i <= kMaxGraphs; ++i)
    records::setSlotText(r, records::cu::kEquationLine + kEquationLen * i, kEquationLen,
                         records::slotText(old, cu::kOldEquations + kEquationLen * i, kEquationLen));
  return r;
}

int SetZCUfromOLDZCU() {
  State& s = state();
  s.ZCU = upgradeOldLayout(s.OLDZCU);
  return 0;
}

void PUTWORKINTOZCU() {
  State& s = state();
  const shell::State& z = Z();
  const graph::State& g = G();
  const equation::State& e = E();
  Record& r = s.ZCU;
  using records::setWord;
  setWord(r, cu::kGridType, s.GRIDTYPE);
  setWord(r, cu::kGraphTot, s.GRAPHTOT);
  setWord(r, cu::kZoomState, g.ZOOMSTATE);
  setWord(r, cu::kZoomPtOn, g.ZOOMPTON);
  // With the Set Bounds panel open, the button that Return pressed before it opened.
  setWord(r, cu::kButtonReturn, z.ZTRACE == 1 ? z.ZBUTTONRETURN : z.ZTRACE == 2 ? s.HOLDZBUTTONRETURN : 0);
  setWord(r, cu::kQError, static_cast<int16_t>(e.QERROR));
  setWord(r, cu::kPostQMess, static_cast<int16_t>(e.POSTQMESS));
  setWord(r, cu::kQMState, static_cast<int16_t>(e.QMSTATE));
  setWord(r, cu::kZoomUndo, s.ZOOMUNDOSTATE);
  for (int i = 1; i <= 4; ++i) {
    records::setWordAt(r, cu::kPA, i - 1, s.PA[static_cast<std::size_t>(i)]);
    records::setWordAt(r, cu::kPAMem, i - 1, s.PAMEM[static_cast<std::size_t>(i)]);
  }
  for (int n = 1; n <= kMaxGraphs; ++n)
    records::setWordAt(r, cu::kColours, n - 1, n <= s.GRAPHTOT ? s.GRAPHCOLOR[static_cast<std::size_t>(n)] : int16_t{0});
  const float reals[12] = {s.JLXF, s.JUXF, s.JLYF, s.JUYF, g.ZOOMPTX, g.ZOOMPTY,
                           s.JLXFMEM, s.JUXFMEM, s.JLYFMEM, s.JUYFMEM, s.ZOOMPTXMEM, s.ZOOMPTYMEM};
  for (int i = 0; i < 12; ++i) records::setSlotText(r, realOffset(i), kRealLen, numberText(reals[i]));
  const MacStr* bounds[8] = {&s.LXS, &s.UXS, &s.LYS, &s.UYS, &s.LXMEM, &s.UXMEM, &s.LYMEM, &s.UYMEM};
  for (int i = 0; i < 8; ++i) records::setSlotText(r, boundOffset(i), kBoundLen, *bounds[i]);
  records::setSlotText(r, records::cu::kEquationLine, kEquationLen, e.QS);
  for (int n = 1; n <= kMaxGraphs; ++n)
    records::setSlotText(r, graphOffset(n), kEquationLen, n <= s.GRAPHTOT ? s.GRAPHSHOW[static_cast<std::size_t>(n)] : "");
  const int version = (z.ZLATESTVERSION & 15) << 12 | (z.ZLATESTSUBVERSION & 15) << 8 | (z.ZPROGRAM & 15) << 4 |
                      (z.ZMENUCHECKED & 15);
  setWord(r, cu::kVersion, static_cast<int16_t>(version));
}

void CURESTORE() {
  State& s = state();
  shell::State& z = Z();
  graph::State& g = G();
  equation::State& e = E();
  const std::optional<Work> read = readWork(s.ZCU);
  // A window's own record always reads; anything else starts a fresh default grid.
  const Work w = read.value_or(Work{});
  z.ZTRACE = 1;
  z.ZOOMING = 0;
  s.GRIDTYPE = w.gridType;
  if (s.GRIDTYPE == 3) SQUAREGRIDSETUP(); else RECTGRIDSETUP();
  CLEARGRAPHS();
  s.GRAPHTOT = w.graphTot;
  g.ZOOMSTATE = w.zoomState;
  g.ZOOMPTON = w.zoomPtOn;
  s.ZOOMUNDOSTATE = w.zoomUndo;
  s.PA = w.pa;
  s.PAMEM = w.pamem;
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const int c = w.colour[static_cast<std::size_t>(n)];
    s.GRAPHCOLOR[static_cast<std::size_t>(n)] = static_cast<int16_t>(c);
    s.ZCOLORUSED[static_cast<std::size_t>(c)] = 1;
    s.GRAPHSHOW[static_cast<std::size_t>(n)] = w.graphs[static_cast<std::size_t>(n)];
  }
  s.LXS = w.bounds[0];
  s.UXS = w.bounds[1];
  s.LYS = w.bounds[2];
  s.UYS = w.bounds[3];
  s.LXMEM = w.bounds[4];
  s.UXMEM = w.bounds[5];
  s.LYMEM = w.bounds[6];
  s.UYMEM = w.bounds[7];
  if (read) {
    s.JLXF = w.reals[cu::kLX];
    s.JUXF = w.reals[cu::kUX];
    s.JLYF = w.reals[cu::kLY];
    s.JUYF = w.reals[cu::kUY];
    g.ZOOMPTX = w.reals[cu::kCentreX];
    g.ZOOMPTY = w.reals[cu::kCentreY];
    s.JLXFMEM = w.reals[cu::kLXMem];
    s.JUXFMEM = w.reals[cu::kUXMem];
    s.JLYFMEM = w.reals[cu::kLYMem];
    s.JUYFMEM = w.reals[cu::kUYMem];
    s.ZOOMPTXMEM = w.reals[cu::kCentreXMem];
    s.ZOOMPTYMEM = w.reals[cu::kCentreYMem];
  } else {
    SETDEFAULTBOUNDS();
  }
  e.QS = w.line;
  equation::EQLINEPLACE();
  equation::EQCURSOREND();
  s.zoomReadoutColumn = -1;
  g.ZMOUSESHOWN = 0;
  z.ZBUTTONRETURN = 0;
  e.QERROR = w.qerror;
  e.POSTQMESS = w.postqmess;
  CUREFRESH();
  CUBUTTONS();
  if (w.buttonReturn == 2) shell::RETURNISTWO(); else shell::RETURNISONE();
  e.QMSTATE = w.qmstate;
  shell::jumpTo(equation::EDITLOOPMODE4);
}

}  // namespace curvelab
