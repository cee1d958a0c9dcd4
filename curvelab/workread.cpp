// Reading a work record back with every field checked: the window's own records and saved
// work from a file alike, the older layout moved to the current one first.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "curvelab/curvelab.h"
#include "curvelab/state.h"
#include "curvelab/workrecord.h"
#include "equation/checker.h"
#include "equation/keys.h"
#include "equation/state.h"
#include "records/byteorder.h"

namespace curvelab {

using namespace cu;

namespace {

using records::Record;

constexpr int kLineColumns = 38;  // the Curvelab equation line's columns


// A number text read back: leading and trailing blanks ignored, the rest wholly a number that
// single precision holds.
std::optional<float> parseNumber(const MacStr& text) {
  // If the text is all blanks or empty, it is not a number.
  std::size_t a = text.find_first_not_of(' ');
  if (a == MacStr::npos) return std::nullopt;
  std::size_t b = text.find_last_not_of(' ') + 1;
  float v = 0;
  const auto r = std::from_chars(text.data() + a, text.data() + b, v, std::chars_format::general);
  // This rejects a parse error, out-of-range values, trailing characters and infinities. For
  // example, " 1.5E3 " gives 1500, while "12a" fails because the parse stops before the end.
  if (r.ec != std::errc() || r.ptr != text.data() + b || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The bounds must be strictly increasing with a finite span. For example, -3e38 to 3e38 fails,
// because their difference overflows a float.
bool ordered(float lower, float upper) { return lower < upper && std::isfinite(upper - lower); }

// This checks the X pair at first and first + 1, then the Y pair at first + 2 and first + 3.
bool boundsOrdered(const Work& w, int first) {
  return ordered(w.reals[static_cast<std::size_t>(first)], w.reals[static_cast<std::size_t>(first + 1)]) &&
         ordered(w.reals[static_cast<std::size_t>(first + 2)], w.reals[static_cast<std::size_t>(first + 3)]);
}

// The syntax message numbers: 1 to 8, or 100 + n for n missing parentheses.
bool knownSyntaxMessage(int q) { return (q >= 0 && q <= 8) || (q != 100 && q >= 100 - kEquationLen && q <= 100 + kEquationLen); }

}  // namespace

// Out-of-range structural fields (grid type, graph count, zoom state, colours, line width, bounds)
// make the whole record unreadable. Message and flag fields are instead forced to defaults. In the
// version word, bits 12 to 15 are the version and bits 4 to 7 the program; for example, 0x2210
// reads as version 2, program 1.
std::optional<Work> readWork(const Record& r) {
  using records::word;
  Work w;
  const auto v0 = static_cast<uint16_t>(word(r, cu::kVersion));
  w.version = v0 >> 12;
  w.program = (v0 >> 4) & 15;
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
  // A version-2 record is trusted for at most five stored colours. Any further graphs get their
  // colours assigned below.
  const int slotted = v2 ? std::min<int>(w.graphTot, 5) : w.graphTot;
  for (int n = 1; n <= slotted; ++n) {
    const int c = records::wordAt(r, cu::kColours, n - 1);
    // A colour outside 1 to 10, or one already taken by an earlier graph, rejects the record.
    if (c < 1 || c > kMaxGraphs || used[static_cast<std::size_t>(c)]) return std::nullopt;
    used[static_cast<std::size_t>(c)] = true;
    w.colour[static_cast<std::size_t>(n)] = static_cast<int16_t>(c);
  }
  for (int i = 0; i < 8; ++i) w.bounds[static_cast<std::size_t>(i)] = records::slotText(r, boundOffset(i), kBoundLen);
  w.line = records::slotText(r, records::cu::kEquationLine, kEquationLen);
  // An equation line wider than the 38-column Curvelab line rejects the record.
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
      // Version-2 bounds come from evaluating their texts, and that evaluation also sets the pi
      // flag for each bound.
      const std::optional<float> v = EVALBOUNDSTRING(w.bounds[static_cast<std::size_t>(i)], pi);
      if (!v) return std::nullopt;
      w.reals[static_cast<std::size_t>(i)] = *v;
      w.pa[static_cast<std::size_t>(i + 1)] = pi;
    }
    return boundsOrdered(w, cu::kLX) ? std::optional<Work>(w) : std::nullopt;
  }
  for (int i = 0; i < 12; ++i) {
    const std::optional<float> v = parseNumber(records::slotText(r, realOffset(i), kRealLen));
    // The four bounds are always required. The zoom centre is required only when zoomState is 2,
    // and the remembered set only when undo is on. Optional values that are missing read as 0.
    const bool needed = i < cu::kCentreX || (i <= cu::kCentreY && w.zoomState == 2) || (i >= cu::kLXMem && w.zoomUndo);
    if (!v && needed) return std::nullopt;
    w.reals[static_cast<std::size_t>(i)] = v.value_or(0.0f);
  }
  if (!boundsOrdered(w, cu::kLX) || (w.zoomUndo && !boundsOrdered(w, cu::kLXMem))) return std::nullopt;
  return w;
}

// The word area is copied as it is. The real, bound and equation texts move from their old offsets
// to the current ones.
Record upgradeOldLayout(const Record& old) {
  Record r{};
  // The copy covers two bytes for each word.
  std::memcpy(r.data(), old.data(), 2 * records::cu::kWords);
  for (int i = 0; i < cu::kOldReals; ++i)
    records::setSlotText(r, realOffset(i), kRealLen, records::slotText(old, realOffset(i), kRealLen));
  // The old centre-Y text also fills the current layout's kCentreYMem slot.
  records::setSlotText(r, realOffset(cu::kCentreYMem), kRealLen, records::slotText(old, realOffset(cu::kCentreY), kRealLen));
  for (int i = 0; i < 8; ++i)
    records::setSlotText(r, boundOffset(i), kBoundLen, records::slotText(old, cu::kOldBounds + kBoundLen * i, kBoundLen));
  // Index 0 is the equation line, followed by the ten graph texts, each kEquationLen long.
  for (int i = 0; i <= kMaxGraphs; ++i)
    records::setSlotText(r, records::cu::kEquationLine + kEquationLen * i, kEquationLen,
                         records::slotText(old, cu::kOldEquations + kEquationLen * i, kEquationLen));
  return r;
}

// The file's record is upgraded if needed and put into host order. It must read as program 1, and
// every graph equation must pass the checker at part 2.
bool checkSavedWork(const Record& fileRecord, bool oldLayout) {
  Record zcu = oldLayout ? upgradeOldLayout(fileRecord) : fileRecord;
  records::getCUOrder(zcu);
  // Reading evaluates version-2 bounds and every equation is checked: the window in front
  // keeps its own equation line and analysis.
  equation::State& e = equation::state();
  const equation::State held = e;
  const std::optional<Work> w = readWork(zcu);
  bool ok = w && w->program == 1;
  for (int n = 1; ok && n <= w->graphTot; ++n) {
    e.QS = w->graphs[static_cast<std::size_t>(n)];
    ok = equation::checkEquation(2) == 0;
  }
  e = held;
  return ok;
}

}  // namespace curvelab
