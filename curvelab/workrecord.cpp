// Packing the window's state into its work record, and rebuilding the window from it.
#include <algorithm>
#include <cmath>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "curvelab/workrecord.h"
#include "equation/keys.h"
#include "equation/line.h"
#include "platform/platform.h"
#include "shell/flow.h"
#include "shell/ui.h"

namespace curvelab {

using namespace cu;

namespace {

using records::Record;



}  // namespace

// The twelve reals are listed in record order: the bounds, the zoom centre, the remembered bounds
// and the remembered centre. Index i matches realOffset(i) when packing and w.reals[i] when
// restoring.
std::array<float*, 12> workReals() {
  State& s = state();
  graph::State& g = G();
  return {&s.JLXF, &s.JUXF, &s.JLYF, &s.JUYF, &g.ZOOMPTX, &g.ZOOMPTY,
          &s.JLXFMEM, &s.JUXFMEM, &s.JLYFMEM, &s.JUYFMEM, &s.ZOOMPTXMEM, &s.ZOOMPTYMEM};
}

// The eight bound texts are listed in record order: the current four, then the remembered four.
std::array<MacStr*, 8> boundTexts() {
  State& s = state();
  return {&s.LXS, &s.UXS, &s.LYS, &s.UYS, &s.LXMEM, &s.UXMEM, &s.LYMEM, &s.UYMEM};
}

// This copies four consecutive reals and four consecutive texts. For example, copyBounds(0, 0, 6,
// 4) copies the current bounds into the remembered set.
void copyBounds(int fromReal, int fromText, int toReal, int toText) {
  const std::array<float*, 12> reals = workReals();
  const std::array<MacStr*, 8> texts = boundTexts();
  for (int i = 0; i < 4; ++i) {
    *reals[static_cast<std::size_t>(toReal + i)] = *reals[static_cast<std::size_t>(fromReal + i)];
    *texts[static_cast<std::size_t>(toText + i)] = *texts[static_cast<std::size_t>(fromText + i)];
  }
}

// A non-negative value gets a leading blank, so the sign always takes one column. A text that does
// not fit in kRealLen - 1 characters is cut if it is plain, or rewritten with a shorter mantissa
// if it has an exponent.
MacStr numberText(float value) {
  MacStr t = shell::SFLT(value);
  if (!(value < 0)) t.insert(0, " ");
  if (t.size() <= static_cast<std::size_t>(kRealLen - 1)) return t;
  const std::size_t e = t.find('E');
  if (e == MacStr::npos) return t.substr(0, kRealLen - 1);
  // Exponent form: the mantissa is rounded so that sign, mantissa and exponent fit.
  const int room = kRealLen - 1 - 1 - static_cast<int>(t.size() - e);  // digits and point
  return MacStr(value < 0 ? "-" : " ") +
         shell::exponentText(std::fabs(static_cast<double>(value)), std::max(0, room - 2));
}

// The older layout in OLDZCU is replaced by its current-layout form in ZCU. The function always
// returns 0.
int SetZCUfromOLDZCU() {
  State& s = state();
  s.ZCU = upgradeOldLayout(s.OLDZCU);
  return 0;
}

// Every field is written each time. Colour words and graph texts past GRAPHTOT are set to 0 and
// empty, so no graph left over from before survives in the record.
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
  const std::array<float*, 12> reals = workReals();
  for (int i = 0; i < 12; ++i) records::setSlotText(r, realOffset(i), kRealLen, numberText(*reals[static_cast<std::size_t>(i)]));
  const std::array<MacStr*, 8> texts = boundTexts();
  for (int i = 0; i < 8; ++i) records::setSlotText(r, boundOffset(i), kBoundLen, *texts[static_cast<std::size_t>(i)]);
  records::setSlotText(r, records::cu::kEquationLine, kEquationLen, e.QS);
  for (int n = 1; n <= kMaxGraphs; ++n)
    records::setSlotText(r, graphOffset(n), kEquationLen, n <= s.GRAPHTOT ? s.GRAPHSHOW[static_cast<std::size_t>(n)] : "");
  // Each part is masked to 4 bits. For example, version 2, subversion 1, program 1 and menu 3 give
  // 0x2113.
  const int version = (z.ZLATESTVERSION & 15) << 12 | (z.ZLATESTSUBVERSION & 15) << 8 | (z.ZPROGRAM & 15) << 4 |
                      (z.ZMENUCHECKED & 15);
  setWord(r, cu::kVersion, static_cast<int16_t>(version));
}

// Grid setup and CLEARGRAPHS run before the record's graphs are installed. The slots are marked as
// used before CUREFRESH redraws everything. Control ends in edit-loop mode 4.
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
  // Grid type 3 uses the square setup; types 1 and 2 use the rectangular one.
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
  const std::array<MacStr*, 8> texts = boundTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) *texts[i] = w.bounds[i];
  // The reals are taken only from a record that read successfully. Otherwise the default bounds
  // are set.
  if (read) {
    const std::array<float*, 12> reals = workReals();
    for (std::size_t i = 0; i < reals.size(); ++i) *reals[i] = w.reals[i];
  } else {
    SETDEFAULTBOUNDS();
  }
  e.QS = w.line;
  equation::EQLINEPLACE();
  equation::EQCURSOREND();
  s.zoomReadoutColumn = -1;
  Z().ZMOUSESHOWN = 0;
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
