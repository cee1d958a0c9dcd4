// The graph store: graphing an accepted equation into the lowest free colour slot, replotting
// every graph after the grid changed, drawing graphs again from their recorded segments, and
// erasing the selected ones.
#include <algorithm>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "equation/checker.h"
#include "equation/line.h"
#include "graph/service.h"
#include "platform/platform.h"
#include "shell/events.h"
#include "shell/flow.h"

namespace curvelab {

namespace {

// Each colour slot owns kSlotSize consecutive entries of the graph engine's GRAPHSAVED array.
constexpr int kSlotSize = graph::kGraphSlotSize;
// A segment takes four values (two endpoints). The slot's first entry is skipped, which is why 1
// is subtracted before dividing.
constexpr int kSlotSegments = (kSlotSize - 1) / 4;  // 749: what a slot can record

// Slots are numbered from 1. For example, slot 1 starts at 0 and slot 3 starts at 2 × kSlotSize.
int slotStart(int c) { return (c - 1) * kSlotSize; }

// The recording cursor at the start of slot c.
void recordInto(int c) {
  graph::State& g = G();
  // Both the current and the last recording index go back to the slot's start, and the limit is
  // set to the slot's end. A plot that records nothing therefore leaves GSAVEDSEGINDEXLAST at the
  // start.
  g.GSAVEDSEGINDEX = g.GSAVEDSEGINDEXLAST = slotStart(c);
  g.GSAVEDXLIMIT = slotStart(c) + kSlotSize;
}

// This returns the first slot whose ZCOLORUSED is not 1. If all ten slots are in use, it falls
// back to slot 10.
int lowestFreeSlot() {
  const State& s = state();
  for (int c = 1; c <= kMaxGraphs; ++c)
    if (s.ZCOLORUSED[static_cast<std::size_t>(c)] != 1) return c;
  return kMaxGraphs;
}

// The recorded segments of slot c with the current pen.
void drawSlot(int c) {
  const State& s = state();
  const graph::State& g = G();
  // The end is capped at the slot's limit, and only whole four-value segments are drawn. For
  // example, with end = start + 9, p = start + 1 draws entries 1 to 4 and p = start + 5 draws 5 to
  // 8. At p = start + 9 the loop stops, because p + 3 would be past the end.
  const int end = std::min(s.GSAVEDEND[static_cast<std::size_t>(c)], slotStart(c) + kSlotSize);
  for (int p = slotStart(c) + 1; p + 3 <= end; p += 4) {
    const auto at = [&](int k) { return g.GRAPHSAVED[static_cast<std::size_t>(p + k)]; };
    plat::moveTo(at(0), at(1));
    plat::lineTo(at(2), at(3));
  }
}

bool slotFull(int c) {
  // A slot counts as full once its recorded length reaches the most segments it can hold. The
  // curve may then have been cut short.
  return state().GSAVEDEND[static_cast<std::size_t>(c)] - slotStart(c) >= 4 * kSlotSegments;
}

// This maps the plot result QANY to a message number: 1 gives 1, 0 gives 4, -1 gives 2, and
// anything else gives 3.
int messageOfPlot(int qany) {
  switch (qany) {
    case 1: return 1;
    case 0: return 4;
    case -1: return 2;
    default: return 3;
  }
}

}  // namespace

// Every slot's recorded end goes back to its start, so drawSlot draws nothing for it until it is
// plotted again.
void CLEARGRAPHS() {
  State& s = state();
  shell::State& z = Z();
  s.GRAPHTOT = 0;
  for (int n = 1; n <= kMaxGraphs; ++n) {
    const auto i = static_cast<std::size_t>(n);
    s.ZCOLORUSED[i] = 0;
    s.GRAPHCOLOR[i] = 0;
    s.GRAPHSHOW[i].clear();
    s.GRAPHSELECTED[i] = 0;
    s.GRAPHSHOWWIDTH[i] = 0;
    s.GSAVEDEND[i] = slotStart(n);
    z.GRAPHEQPICT[i] = {};
  }
}

void GRAPHEQUATION() {
  State& s = state();
  shell::State& z = Z();
  equation::State& e = E();
  graph::State& g = G();
  shell::writeFont();
  // When ten graphs are already on the grid, message 12 is posted and control jumps to edit-loop
  // mode 4 instead of plotting.
  if (s.GRAPHTOT >= kMaxGraphs) {
    e.POSTQMESS = 12;
    POSTMESSAGE();
    e.QMSTATE = 4;
    shell::jumpTo(equation::EDITLOOPMODE4);
  }
  if (e.ZGENERAL) plat::setCursor(plat::Cursor::Watch);
  const int c = lowestFreeSlot();
  // The colour belongs to the slot, not to the graph's list position. A graph therefore keeps its
  // colour when graphs above it are deleted.
  g.ZLCOLOR = s.ZCOLORCYCLEARRAY[static_cast<std::size_t>(c)];
  g.ZLMODE = 0;
  recordInto(c);
  shell::penSizeNormal();
  graph::QSERVICE(graph::kPlotGraph);
  z.ZPROP = -1;
  plat::setCursor(plat::Cursor::Arrow);
  e.POSTQMESS = messageOfPlot(g.QANY);
  POSTMESSAGE();
  e.QMSTATE = 1;
  // A graph is only added to the list when QANY is 0 or more. Otherwise its slot stays unmarked,
  // so the next graph reuses it and overwrites the recording.
  if (g.QANY >= 0) {
    const int n = ++s.GRAPHTOT;
    const auto i = static_cast<std::size_t>(n);
    s.ZCOLORUSED[static_cast<std::size_t>(c)] = 1;
    s.GRAPHCOLOR[i] = static_cast<int16_t>(c);
    // The list keeps at most the first 61 characters of the equation.
    s.GRAPHSHOW[i] = e.QS.substr(0, 61);
    s.GRAPHSELECTED[i] = 0;
    // Where the recording stopped becomes this slot's end for later redraws and erasing.
    s.GSAVEDEND[static_cast<std::size_t>(c)] = g.GSAVEDSEGINDEXLAST;
    if (listShown()) WRITEEQLISTENTRY(n); else s.GRAPHSHOWWIDTH[i] = 0;
  }
  plat::textMode(plat::Mode::Copy);
  foregroundColour();
  shell::FLUSHKEYS();
  shell::jumpTo(equation::EDITLOOPMODE5);
}

// Each graph is checked again and plotted into its own slot, in list order. If a graph fails the
// check, its recording cursor stays at the slot start, so its recorded end marks an empty slot.
void REPLOTALL() {
  State& s = state();
  shell::State& z = Z();
  equation::State& e = E();
  graph::State& g = G();
  // The equation line's text stays what it was: each graph's text passes through QS.
  const MacStr held = e.QS;
  shell::penSizeNormal();
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // The clamp keeps a bad colour number from indexing outside the slot arrays.
    const int c = std::clamp<int>(s.GRAPHCOLOR[i], 1, kMaxGraphs);
    if (listShown()) WRITEEQLISTENTRY(n);
    g.ZLCOLOR = s.ZCOLORCYCLEARRAY[static_cast<std::size_t>(c)];
    g.ZLMODE = 0;
    recordInto(c);
    e.QS = s.GRAPHSHOW[i];
    if (equation::checkEquation(z.ZPART) == 0) graph::QSERVICE(graph::kPlotGraph);
    s.GSAVEDEND[static_cast<std::size_t>(c)] = g.GSAVEDSEGINDEXLAST;
    z.ZPROP = -1;
  }
  e.QS = held;
  foregroundColour();
  plat::textMode(plat::Mode::Copy);
  plat::flush();
}

// Curves are redrawn from their recorded segments, without re-evaluating the equations. Each slot
// is drawn in its cycle colour.
void REDRAWGRAPHS() {
  const State& s = state();
  shell::penSizeNormal();
  plat::penMode(plat::Mode::Copy);
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const int c = std::clamp<int>(s.GRAPHCOLOR[static_cast<std::size_t>(n)], 1, kMaxGraphs);
    penColour(s.ZCOLORCYCLEARRAY[static_cast<std::size_t>(c)]);
    drawSlot(c);
  }
  foregroundColour();
  plat::flush();
}

// The first pass erases each selected list entry and draws its curve again in the background
// colour. The second pass moves the remaining graphs down to fill the gaps. The last pass clears
// the entries left past the new total.
void DELETESELECTED() {
  State& s = state();
  shell::State& z = Z();
  const int gridLeft = s.ZGRIDX1;
  bool partlyRecorded = false;
  shell::penSizeNormal();
  plat::penMode(plat::Mode::Copy);
  penColour(z.ZBACKGNDCOLOR);
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    z.GRAPHEQPICT[i] = {};
    if (!s.GRAPHSELECTED[i]) continue;
    plat::eraseRect(entryBand(n, 0, gridLeft + 1));
    // The entry's band is cleared up to the grid's left edge. If the entry's text extended past
    // that edge, the rest of its width is cleared too.
    if (s.GRAPHSHOWWIDTH[i] > gridLeft + 1) plat::eraseRect(entryBand(n, gridLeft + 1, s.GRAPHSHOWWIDTH[i]));
    const int c = std::clamp<int>(s.GRAPHCOLOR[i], 1, kMaxGraphs);
    s.ZCOLORUSED[static_cast<std::size_t>(c)] = 0;
    // If any erased slot was full, part of its curve was never recorded, so painting over the
    // recorded segments cannot remove all of it.
    partlyRecorded = partlyRecorded || slotFull(c);
    drawSlot(c);
  }
  foregroundColour();
  int k = 0;
  // For example, with GRAPHTOT 4 and graph 2 selected, graph 1 stays in row 1, graph 3 moves to
  // row 2 and graph 4 moves to row 3. When the list is shown, each moved entry is erased at its
  // old row and written at its new one.
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (s.GRAPHSELECTED[i]) {
      s.GRAPHSELECTED[i] = 0;
      continue;
    }
    ++k;
    const auto j = static_cast<std::size_t>(k);
    s.GRAPHCOLOR[j] = s.GRAPHCOLOR[i];
    s.GRAPHSHOW[j] = s.GRAPHSHOW[i];
    s.GRAPHSELECTED[j] = 0;
    if (k != n && listShown()) {
      plat::eraseRect(entryBand(n, 0, std::max<int>(gridLeft + 1, s.GRAPHSHOWWIDTH[i])));
      WRITEEQLISTENTRY(k);
    } else {
      // An entry that did not move, or any entry while the list is hidden, keeps its recorded text
      // width.
      s.GRAPHSHOWWIDTH[j] = s.GRAPHSHOWWIDTH[i];
    }
  }
  for (int n = k + 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    s.GRAPHCOLOR[i] = s.GRAPHSELECTED[i] = s.GRAPHSHOWWIDTH[i] = 0;
    s.GRAPHSHOW[i].clear();
  }
  s.GRAPHTOT = static_cast<int16_t>(k);
  // The current graph number is capped at the new total so it cannot point past the list.
  s.GRAPHNUM = static_cast<int16_t>(std::min<int>(s.GRAPHNUM, k));
  if (partlyRecorded) {
    // The record missed part of an erased curve: only a complete redraw takes all of it away.
    Z().ZMOUSESHOWN = 0;
    CUREFRESH();
  } else {
    REDRAWGRID();
    if (G().ZOOMSTATE == 2) ZOOMCENTERMARK();
    plat::textMode(plat::Mode::Copy);
    REDRAWGRAPHS();
  }
  shell::VALIDATEWINDOW();
}

}  // namespace curvelab
