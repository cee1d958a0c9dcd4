// The equation list beside the grid: each graph's equation in its colour, highlighted while
// selected; clicks, Shift- and Ctrl-clicks and drags select entries; Copy takes the entry last
// clicked; menu items 11 and 12 show and hide the list.
#include <algorithm>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "equation/line.h"
#include "equation/selection.h"
#include "platform/platform.h"
#include "shell/ui.h"

namespace curvelab {

namespace {

// Entry n's text at logical x 2 on its row, in its slot's colour; the pixel column after it.
int writeEntryText(int n) {
  State& s = state();
  shell::State& z = Z();
  const auto i = static_cast<std::size_t>(n);
  const int c = std::clamp<int>(s.GRAPHCOLOR[i], 1, kMaxGraphs);
  const int16_t mode = z.ZMODE, prop = z.ZPROP;
  G().ZLCOLOR = s.ZCOLORCYCLEARRAY[static_cast<std::size_t>(c)];
  z.PUTWRITEZLCOLOR = -1;
  z.PUTWRITECOLOR = G().ZLCOLOR;
  z.ZMODE = 1;
  z.ZPROP = -1;
  z.ZA = s.GRAPHSHOW[i];
  z.ZX = 2;
  z.ZY = static_cast<int16_t>(entryRow(n));
  equation::EQFONTPRINT2();
  const int end = plat::penPosition().h;
  z.PUTWRITEZLCOLOR = 0;
  z.ZMODE = mode;
  z.ZPROP = prop;
  foregroundColour();
  return end;
}

// The highlight rectangle of entry n.
plat::Rect hiliteRect(int n) {
  const shell::State& z = Z();
  return entryBand(n, z.ZXOFF + 2 * z.ZSCALEN / z.ZSCALED, state().GRAPHSHOWWIDTH[static_cast<std::size_t>(n)]);
}

bool anySelected() {
  const State& s = state();
  for (int n = 1; n <= s.GRAPHTOT; ++n)
    if (s.GRAPHSELECTED[static_cast<std::size_t>(n)]) return true;
  return false;
}

int entryAt(int logicalY) { return (logicalY - state().GSAVELOCMOUSE) / 14 + 1; }

// Shift-click on entry `clicked`: the run from the first entry that is selected or clicked to
// the clicked one, or, when the clicked one comes first, to the next selected entry below it.
void extendSelection(int clicked) {
  const State& s = state();
  int first = 0;
  for (int n = 1; n <= s.GRAPHTOT && first == 0; ++n)
    if (s.GRAPHSELECTED[static_cast<std::size_t>(n)] || n == clicked) first = n;
  int last = 0;
  if (first < clicked) {
    last = clicked;
  } else {
    for (int n = clicked + 1; n <= s.GRAPHTOT && last == 0; ++n)
      if (s.GRAPHSELECTED[static_cast<std::size_t>(n)]) last = n;
  }
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const bool inRun = last != 0 && n >= first && n <= last;
    const bool selected = s.GRAPHSELECTED[static_cast<std::size_t>(n)] != 0;
    if (inRun && !selected) LISTSELECT(n);
    if (!inRun && selected) LISTDESELECT(n);
  }
}

// While the button is held: entries the pointer moves onto join the selection, and moving
// back over selected ones drops the entry just left.
void LISTDRAG() {
  State& s = state();
  while (plat::mouseButton()) {
    const plat::Point m = plat::mouseLocal(Z().WINDOWNUM);
    const int x = logicalX(m.h), y = logicalY(m.v);
    if (Z().ZPART == 2 && y >= s.GSAVELOCMOUSE && y < s.GSAVELOCMOUSE + 14 * s.GRAPHTOT && x <= s.LEDGE) {
      const int n = entryAt(y);
      if (n != s.GRAPHNUM && n >= 1 && n <= s.GRAPHTOT) {
        if (!s.GRAPHSELECTED[static_cast<std::size_t>(n)]) {
          s.GRAPHNUM = static_cast<int16_t>(n);
          LISTSELECT(n);
        } else {
          LISTDESELECT(s.GRAPHNUM);
          s.GRAPHNUM = static_cast<int16_t>(n);
        }
      }
    }
    plat::pauseTicks(1);
  }
}

}  // namespace

void WRITEEQLISTENTRY(int n) {
  State& s = state();
  plat::eraseRect(entryBand(n, 0, s.ZGRIDX1));
  s.GRAPHSHOWWIDTH[static_cast<std::size_t>(n)] = static_cast<int16_t>(writeEntryText(n));
  plat::flush();
}

void SHOWEQLIST() {
  if (!listShown()) return;
  for (int n = 1; n <= state().GRAPHTOT; ++n) WRITEEQLISTENTRY(n);
}

void LISTHILITE(int n) {
  State& s = state();
  shell::State& z = Z();
  const auto i = static_cast<std::size_t>(n);
  const plat::Rect r = hiliteRect(n);
  if (z.ZMONO || z.ZMONOGRAY) {
    plat::invertRect(r);
  } else if (!s.GRAPHSELECTED[i]) {
    z.GRAPHEQPICT[i] = plat::copyArea(z.WINDOWNUM, r);
    foregroundColour();
    plat::paintRect(r);
    writeEntryText(n);
  } else if (z.GRAPHEQPICT[i].valid()) {
    plat::drawPicture(z.GRAPHEQPICT[i], r);
    z.GRAPHEQPICT[i] = {};
  } else {
    plat::eraseRect(r);
    shell::LIGHTGRAY();
    plat::penSize(1, 1);
    plat::moveTo(s.ZGRIDX1, r.top);
    plat::lineTo(s.ZGRIDX1, r.bottom - 1);
    shell::penSizeNormal();
    foregroundColour();
    writeEntryText(n);
  }
  plat::flush();
}

void LISTSELECT(int n) {
  State& s = state();
  LISTHILITE(n);
  s.GRAPHSELECTED[static_cast<std::size_t>(n)] = 1;
  E().QSELAREA = 2;
  E().QSELSTATE = 1;
}

void LISTDESELECT(int n) {
  State& s = state();
  if (n < 1 || n > s.GRAPHTOT) return;
  LISTHILITE(n);
  s.GRAPHSELECTED[static_cast<std::size_t>(n)] = 0;
  if (!anySelected()) E().QSELAREA = E().QSELSTATE = 0;
}

bool onList(int x, int y) {
  const State& s = state();
  const int lx = logicalX(x), ly = logicalY(y);
  return ly >= s.GSAVELOCMOUSE && ly < s.GSAVELOCMOUSE + 14 * s.GRAPHTOT && lx < s.LEDGE;
}

void LISTCLICK() {
  State& s = state();
  shell::State& z = Z();
  equation::State& e = E();
  if (!listShown() || s.GRAPHTOT < 1) return;
  if (e.QSELAREA == 1) equation::SELCLEAR();
  s.NEWGRAPHNUM = static_cast<int16_t>(std::clamp(entryAt(logicalY(z.ZMSTWO)), 1, static_cast<int>(s.GRAPHTOT)));
  const int clicked = s.NEWGRAPHNUM;
  if (e.QSELAREA == 2) {
    if (z.ZCMDKEY) {
      // Ctrl-click: the other selections stay.
    } else if (z.ZSHIFTKEY) {
      extendSelection(clicked);
    } else {
      for (int n = 1; n <= s.GRAPHTOT; ++n)
        if (n != clicked && s.GRAPHSELECTED[static_cast<std::size_t>(n)]) LISTDESELECT(n);
    }
  }
  s.GRAPHNUM = static_cast<int16_t>(clicked);
  if (!s.GRAPHSELECTED[static_cast<std::size_t>(clicked)]) LISTSELECT(clicked);
  LISTDRAG();
}

void listCopy() {
  const State& s = state();
  const int n = s.GRAPHNUM;
  if (n < 1 || n > s.GRAPHTOT) return;
  const auto i = static_cast<std::size_t>(n);
  // The entry flashes: its highlight goes and comes back.
  if (s.GRAPHSELECTED[i]) {
    LISTHILITE(n);
    state().GRAPHSELECTED[i] = 0;
    LISTHILITE(n);
    state().GRAPHSELECTED[i] = 1;
  }
  plat::putClipboard(s.GRAPHSHOW[i]);
}

void listClearSelection() {
  State& s = state();
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (!s.GRAPHSELECTED[i]) continue;
    LISTHILITE(n);
    s.GRAPHSELECTED[i] = 0;
  }
  if (G().ZOOMSTATE == 2) ZOOMCENTERMARK();
}

void showBesideGrid(bool show) {
  State& s = state();
  shell::State& z = Z();
  if (show == listShown()) return;
  z.ZSHOWBESIDEGRID = static_cast<int16_t>(show ? -1 : 0);
  if (!hasGrid()) return;
  if (show) {
    SHOWEQLIST();
    return;
  }
  int widest = 0;
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    z.GRAPHEQPICT[i] = {};
    s.GRAPHSELECTED[i] = 0;
    widest = std::max<int>(widest, s.GRAPHSHOWWIDTH[i]);
  }
  E().QSELAREA = E().QSELSTATE = 0;
  if (s.GRAPHTOT < 1) return;
  const int bottom = entryBand(s.GRAPHTOT, 0, 0).bottom;
  plat::eraseRect({0, 0, s.ZGRIDX1, bottom});
  if (widest >= s.ZGRIDX1) {
    plat::eraseRect({s.ZGRIDX1, 0, widest + 1, bottom});
    REDRAWGRID();
    REDRAWGRAPHS();
    if (G().ZOOMSTATE == 2) ZOOMCENTERMARK();
  }
  plat::flush();
}

}  // namespace curvelab
