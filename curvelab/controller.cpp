// Curvelab's controller: the set-up and menu, the menu choice, the window subtitle, a fresh
// grid, the buttons beside it, the complete redraw, and the program's messages.
#include <cmath>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "equation/line.h"
#include "graph/mouse.h"
#include "platform/platform.h"
#include "shell/flow.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace curvelab {

namespace {

// CUMENUCHOICE and CUSUBTITLE read items by these 1-based positions: 1 help, 3 instructions, 5, 7
// and 9 the grids. The "-" entries fill the even positions between them.
const char* const kMenuItems[] = {
    "How to Write Equations",
    "-",
    "See Instructions",
    "-",
    "Start Graphing on a Rectangular Grid:  -10 \xB2 X \xB2 10,  -8 \xB2 Y \xB2 8",
    "-",
    "Start Graphing on a Rectangular Grid:  -2\xB9 \xB2 X \xB2 2\xB9,  -5 \xB2 Y \xB2 5",
    "-",
    "Start Graphing on a Square Grid:  -8 \xB2 X \xB2 8,  -8 \xB2 Y \xB2 8",
    "-",
    "Show Equations Beside Grid",
    "Hide Equations Beside Grid"};

// A button of the right-hand column, `top` to `top` + `height`.
void columnButton(int id, int top, int height, const MacStr& title, bool enabled, bool isDefault = false) {
  // The button's right edge sits ZBUTTONXSUBEP in from the window's right edge, and it is
  // ZBUTTONWIDTH wide. Whether it is enabled is set after it is opened.
  const shell::State& z = Z();
  const int right = z.ZWX2 - z.ZBUTTONXSUBEP;
  shell::openButton(id, {right - z.ZBUTTONWIDTH, top, right, top + height}, title, isDefault);
  plat::enableControl(z.WINDOWNUM, id, enabled);
}

// Starts half the text's width left of ZCENTERX, so the text is centred on it.
void drawCentred(const MacStr& text, int baseline) {
  plat::moveTo(Z().ZCENTERX - plat::stringWidth(text) / 2, baseline);
  plat::drawString(text);
}

}  // namespace

// Graphs take the five colours in turn, so graph 6 is red again: (6 - 1) % 5 = 0. Index 0 of the
// array is left as it is.
void SETGRAPHCOLORS() {
  State& s = state();
  const shell::State& z = Z();
  const int16_t cycle[5] = {z.ZRED, z.ZGREEN, z.ZBLUE, z.ZMAGENTA, z.ZCYAN};
  for (int c = 1; c <= kMaxGraphs; ++c) s.ZCOLORCYCLEARRAY[static_cast<std::size_t>(c)] = cycle[(c - 1) % 5];
}

// The default bounds -10 to 10 and -8 to 8 match the first grid item of the menu. FPI is 4
// atan(1), which is pi. Screen class 1 puts the message rows, list start and erase row a few units
// higher.
void CUINIT() {
  State& s = state();
  shell::State& z = Z();
  s.JLXF = -10;
  s.JUXF = 10;
  s.JLYF = -8;
  s.JUYF = 8;
  z.ZPART = 2;
  s.FPI = 4 * std::atan(1.0);
  const bool small = z.ZSCREEN == 1;
  z.VT = static_cast<int16_t>(small ? 162 : 171);
  z.WT = static_cast<int16_t>(small ? 173 : 184);
  s.ZOOMESSY = static_cast<int16_t>(small ? 184 : 194);
  s.GSAVELOC = static_cast<int16_t>(small ? 3 : 1);
  s.GSAVELOCMOUSE = static_cast<int16_t>(small ? -1 : -3);
  s.ERASETOY = static_cast<int16_t>(s.ZOOMESSY - 1);
  G().ZOOMSTATE = 0;
  s.PH = 200;
  s.GRIDTYPE = 0;
  SETGRAPHCOLORS();
  shell::buildMenu(z.ZBARMENU, "Curvelab", kMenuItems, 12);
  shell::setMenuItemState(z.ZBARMENU, kShowBesideGrid, 1 - z.ZSHOWBESIDEGRID);
  shell::setMenuItemState(z.ZBARMENU, kHideBesideGrid, z.ZSHOWBESIDEGRID + 2);
}

// Counts one more grid window whenever the checked item is 5 or later.
void countGridWindow() {
  if (Z().ZMENUCHECKED >= 5) ++state().ZGRIDNUMBER;
}

// GRIDTYPE is zeroed first, so the help and instruction pages leave hasGrid false.
void CUMENUCHOICE() {
  State& s = state();
  shell::State& z = Z();
  countGridWindow();
  s.ZCU.fill(0);
  s.GRIDTYPE = 0;
  shell::RETITLEWINDOW();
  switch (z.ZMENUONE) {
    case 1:
      Z().ZSHOWMOUSEOK = 0;
      shell::jumpTo(shell::HOWTOHELP);
    case 3:
      Z().ZSHOWMOUSEOK = 0;
      z.ZINSTRUCT = 1;
      shell::jumpTo(shell::SHOWINSTRUCTIONS);
    default: break;
  }
  z.ZTRACE = 1;
  Z().ZSHOWMOUSEOK = -1;
  Z().ZMOUSESHOWN = 0;
  shell::FILESAVEON();
  // Item 7 gives type 2, item 9 gives type 3, and any other item (5) gives type 1. Only type 3
  // uses the square set-up.
  s.GRIDTYPE = static_cast<int16_t>(z.ZMENUONE == 7 ? 2 : z.ZMENUONE == 9 ? 3 : 1);
  if (s.GRIDTYPE == 3) SQUAREGRIDSETUP(); else RECTGRIDSETUP();
  shell::jumpTo(STARTGRAPHING);
}

void CUSUBTITLE() {
  shell::State& z = Z();
  switch (z.ZMENUCHECKED) {
    case 1: z.ZSUBTITLE = "How to Write Equations"; break;
    case 3: z.ZSUBTITLE = "Instructions"; break;
    case 5:
    case 7:
    case 9: z.ZSUBTITLE = "Grid " + shell::SINT(state().ZGRIDNUMBER); break;
    default: z.ZSUBTITLE.clear(); break;
  }
  // The subtitle is cut to 61 characters.
  if (z.ZSUBTITLE.size() > 61) z.ZSUBTITLE.resize(61);
}

// The scale is set before the grid is drawn, and any posted message is dropped with the old
// graphs. In zoom state 2 the zoom centre mark is turned on and shown again.
void STARTGRAPHING() {
  graph::State& g = G();
  CLEARGRAPHS();
  E().POSTQMESS = 0;
  SETGRIDSCALE();
  DRAWGRID();
  CUBUTTONS();
  if (g.ZOOMSTATE == 2) {
    g.ZOOMPTON = -1;
    ZOOMCENTERMARK();
    SHOWZOOMCENTER();
  }
  shell::jumpTo(equation::EDITLOOPMODE1);
}

// Any zoom state but 2 is forced to 0 and gets the single Zoom button. Graph Equation is the
// default button and Return is set to it.
void CUBUTTONS() {
  shell::State& z = Z();
  if (G().ZOOMSTATE == 2) {
    ZOOMBUTTONS();
  } else {
    G().ZOOMSTATE = 0;
    ZOOMBUTTON();
  }
  columnButton(3, shell::BUTTONYLOC(2), z.ZBUTTONHT, "Set\rBounds", true);
  columnButton(1, shell::BUTTONYLOC(1), z.ZBUTTONHT, "Graph\rEquation", true, true);
  shell::RETURNISONE();
  plat::flush();
}

// The zoom-in and zoom-out rectangles are emptied because those buttons are not opened here.
void ZOOMBUTTON() {
  shell::State& z = Z();
  columnButton(5, shell::BUTTONYLOC(3), z.ZBUTTONHT, "Zoom", true);
  z.ZOOMINRECT = z.ZOOMOUTRECT = {};
}

// The rectangles are read back from the opened controls, so they match where the buttons were
// placed.
void ZOOMBUTTONS() {
  shell::State& z = Z();
  const State& s = state();
  columnButton(7, shell::BUTTONYZOOM(7), z.ZBUTTONHTZOOM, "Zoom In", s.ZOOMINOK != 0);
  columnButton(6, shell::BUTTONYZOOM(6), z.ZBUTTONHTZOOM, "Zoom Out", s.ZOOMOUTOK != 0);
  columnButton(5, shell::BUTTONYZOOM(5), z.ZBUTTONHTZOOM, "Exit Zoom", true);
  columnButton(4, shell::BUTTONYLOC(3), z.ZBUTTONHT, "Undo\rAll Zooms", s.ZOOMUNDOSTATE != 0);
  z.ZOOMINRECT = plat::controlRect(z.WINDOWNUM, 7);
  z.ZOOMOUTRECT = plat::controlRect(z.WINDOWNUM, 6);
}

void CUREFRESH() {
  shell::State& z = Z();
  equation::State& e = E();
  State& s = state();
  // A zoom still pending is drawn first, so that the redraw shows the bounds it chose.
  if (z.ZOOMING) APPLYZOOM();
  // QS and QERROR are held across the redraw and put back after it. QERROR is put back only when
  // ZTRACE is 1.
  const MacStr heldQS = e.QS;
  const int heldQERROR = e.QERROR;
  SETGRAPHCOLORS();
  // ZTRACE 2 is the Set Bounds panel: its frame is drawn again before the grid and graphs.
  if (z.ZTRACE == 2) {
    shell::CLEARWINDOW();
    FRAMESETBOUNDSBOX();
    DRAWGRID();
    z.ZSHELLNEEDED = 0;
    REPLOTALL();
  } else {
    BOUNDLABELINFO();
    REGRIDREPLOT();
  }
  // For each selected graph, its picture is cleared and LISTHILITE is called with the flag at 0.
  // The flag is then set back to 1.
  for (int n = 1; n <= s.GRAPHTOT; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (!s.GRAPHSELECTED[i]) continue;
    z.GRAPHEQPICT[i] = {};
    s.GRAPHSELECTED[i] = 0;
    LISTHILITE(n);
    s.GRAPHSELECTED[i] = 1;
  }
  e.QS = heldQS;
  if (z.ZTRACE == 1) {
    if (e.QSELAREA == 1) {
      e.QSELSTATE = e.QSELAREA = 0;
      e.INVSTART = e.INVEND = 0;
    }
    equation::EQREDRAW();
    // The default button is restored to whichever of 1 or 2 ZBUTTONRETURN names.
    if (z.ZBUTTONRETURN == 2) {
      shell::RETURNISTWO();
    } else if (z.ZBUTTONRETURN == 1) {
      shell::RETURNISONE();
      if (plat::controlExists(z.WINDOWNUM, 1)) plat::setDefaultButton(z.WINDOWNUM, 1);
    }
    e.QERROR = heldQERROR;
    if (e.QERROR >= 1) equation::EQERROR();
    if (e.POSTQMESS >= 1) POSTMESSAGE();
    z.ZPROP = 0;
    z.ZATEQARROW = -1;
    e.QEXIT = 0;
  }
  plat::flush();
}

// Numbers 6 to 9 and any other unlisted number give empty text, so POSTMESSAGE draws nothing for
// them.
MacStr messageText(int n) {
  switch (n) {
    case 1: return "Graphing completed.  Edit this equation, or enter another.";
    case 2: return "That is false for all points.";
    case 3: return "That is true for all points.";
    case 4: return "Your graph is not on the screen.";
    case 5: return "Plotting terminated.";
    case 10: return "Click on the point you want for the zoom center. (To move it, click on another point.)";
    case 11:
      return "Each click on 'Zoom In' or 'Zoom Out' zooms by a factor of about" +
             shell::STRNUM(Z().ZOOMFACTOR) + ".";
    case 12: return "First click on an equation and press DELETE to erase its graph.";
    default: return "";
  }
}

void POSTMESSAGE() {
  shell::State& z = Z();
  const MacStr text = messageText(E().POSTQMESS);
  if (text.empty()) return;
  shell::writeFont();
  if (E().POSTQMESS == 10 && z.ZSCREEN == 1) shell::setTextFace(z.ZWRITEFACE | plat::kCondense);
  foregroundColour();
  plat::textMode(plat::Mode::Or);
  // Converts logical row WT to pixels. For example, WT 184 at scale 1/1 with zero offset and
  // correction gives baseline 184.
  const int baseline = z.ZYOFF + z.ZYCORRECTION + z.WT * z.ZSCALEN / z.ZSCALED;
  drawCentred(text, baseline);
  // Message 10 has a second line, one text height lower.
  if (E().POSTQMESS == 10)
    drawCentred("If you Shift-click to set the zoom center, it will be placed at the nearest grid mark.",
                baseline + z.ZTEXTHT);
  shell::writeFont();
  plat::flush();
}

}  // namespace curvelab
