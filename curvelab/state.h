// curvelab/: Curvelab, program 1 of Plimkit: free graphing of up to 10 equations on a grid of
// the student's bounds, with the equation list beside the grid, the Set Bounds panel, zooming
// around a chosen centre, and the work record that parks a window and is its saved work.
//
// This header holds the variables of the Curvelab window in front. The zoom point (ZOOMSTATE,
// ZOOMPTON, ZOOMSCRX/Y, ZOOMPTX/Y) and the scale the engine reads live in graph::State; the
// pending zoom's timing (ZOOMING, ZOOMTIMERTARGET, the two button rectangles) in shell::State,
// which the event wait reads; the equation line and its messages in equation::State.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"
#include "records/layout.h"

namespace curvelab {

using plat::MacStr;

constexpr int kMaxGraphs = 10;
constexpr int kMaxGridLines = 50;    // four values each
constexpr int kMaxGridDots = 450;    // two values each

struct State {
  // --- Controller ------------------------------------------------------------------------------
  int16_t GRIDTYPE = 0;            // 0 none, 1 rectangular, 2 trigonometric, 3 square
  int16_t ZGRIDNUMBER = 0;         // grid windows opened so far: the next one's subtitle "Grid n"
  int16_t GSAVELOC = 1, GSAVELOCMOUSE = -3;
  int16_t ZOOMESSY = 194, ERASETOY = 193;
  double FPI = 3.141592653589793;
  std::array<int16_t, kMaxGraphs + 1> ZCOLORCYCLEARRAY{};  // colour number of slot 1..10

  // --- Grid model ------------------------------------------------------------------------------
  int16_t PH = 200, LEDGE = 60;    // logical width and left edge of the grid
  float JLXF = -10, JUXF = 10, JLYF = -8, JUYF = 8;
  MacStr LXS = "-10", UXS = "10", LYS = "-8", UYS = "8";
  std::array<int16_t, 5> PA{};     // pi flags of lower X, upper X, lower Y, upper Y (1..4)
  std::array<int16_t, 5> PLEP{};   // label widths, 1..4
  int16_t NDIGRMINX = 0, NDIGRMINY = 0;
  float TX = 0, TY = 0;
  int16_t NDIGLEFT = 0, NDIGRIGHT = 0;  // LABELDIGITS and ROUNDBOUND
  int16_t MOUSEMESSXSCRORIG = 0;
  int16_t ZOOMSHOWXSCR = 8, ZOOMSHOWYSCR = 0, ZOOMSHOWSERAY1 = 0, ZOOMSHOWSERAY2 = 0;

  // What DRAWGRID drew, for REDRAWGRID and the Shift-click snap.
  int16_t ZGRIDX1 = 0, ZGRIDX2 = 0, ZGRIDY1 = 0, ZGRIDY2 = 0;
  std::array<int16_t, 4 * kMaxGridLines> GRIDLINES{};
  int GRIDLINESINDEX = 0, GRIDLINESINDEXLAST = 0;
  std::array<int16_t, 2 * kMaxGridDots> GRIDDOTS{};
  int GRIDDOTSINDEX = 0, GRIDDOTSINDEXLAST = 0;
  float AX = 0, BX = 0;            // tick steps in pixels

  // --- Graph store and equation list -----------------------------------------------------------
  int16_t GRAPHTOT = 0;
  std::array<MacStr, kMaxGraphs + 1> GRAPHSHOW{};
  std::array<int16_t, kMaxGraphs + 1> GRAPHCOLOR{}, GRAPHSHOWWIDTH{}, GRAPHSELECTED{};
  std::array<int16_t, kMaxGraphs + 1> ZCOLORUSED{};
  std::array<int, kMaxGraphs + 1> GSAVEDEND{};  // end of each slot's recorded segments
  int16_t GRAPHNUM = 0, NEWGRAPHNUM = 0;

  // --- Set Bounds panel ------------------------------------------------------------------------
  int ZSETBX1 = 0, ZSETBY1 = 0, ZSETBX2 = 0, ZSETBY2 = 0;
  std::array<float, 5> TEMPBOUNDS{};
  std::array<MacStr, 5> TEMPBOUNDSSTRING{};
  std::array<int16_t, 5> PB{};
  MacStr HOLDQS;
  int16_t HOLDQERROR = 0, HOLDPOSTQMESS = 0, HOLDZBUTTONRETURN = 0;

  // --- Zoom --------------------------------------------------------------------------------------
  float FZOOMH = 0, FZOOMV = 0;
  float FZOOMLX = 0, FZOOMUX = 0, FZOOMLY = 0, FZOOMUY = 0;
  int16_t ZOOMINOK = 1, ZOOMOUTOK = 1, ZOOMUNDOSTATE = 0;
  float JLXFMEM = 0, JUXFMEM = 0, JLYFMEM = 0, JUYFMEM = 0, ZOOMPTXMEM = 0, ZOOMPTYMEM = 0;
  MacStr LXMEM, UXMEM, LYMEM, UYMEM;
  std::array<int16_t, 5> PAMEM{};
  // The centre readout erases its row first when this is not the column it last began at.
  int16_t zoomReadoutColumn = -1;

  // --- Work record -----------------------------------------------------------------------------
  records::Record ZCU{};           // host order while it is the window's
  records::Record OLDZCU{};        // the older layout as read
};

State& state();
// A fresh state (tests build one per case).
void resetState();

}  // namespace curvelab
