// graph/: the graph engine of Plimkit: the grid geometry and its transforms, the equation
// service entry, the general and conic plotters, segment output with the Curvelab recording
// and the lattice hit test, the mouse readout and the hit sounds.
// This header holds the variables the engine owns, under the system's own names.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace graph {

constexpr int kGraphSavedSize = 30000;   // ten Curvelab slots of 3000 words
constexpr int kGraphSlotSize = 3000;

struct State {
  // Grid geometry, written by every grid set-up.
  float QLX = -10, QUX = 10, QLY = -8, QUY = 8;   // window bounds, grid units
  float QXLEFT = 120, QYTOP = 12;                 // pixel column of the left edge, row of the top
  float QXDOTS = 20, QYDOTS = 20;                 // pixels per grid unit
  float QXN = 0.05f, QYN = 0.05f;                 // grid units per pixel
  float QTX = 0.00001f, QTY = 0.00001f;           // edge tolerances
  int16_t JLX = -10, JUX = 10, JLY = -8, JUY = 8; // whole bounds of the fixed grid
  int16_t QXLEFTINT = 120, QYTOPINT = 12, QXDOTSINT = 20, QYDOTSINT = 20;
  int16_t QXRIGHTINT = 520, QYBOTTOMINT = 332;    // right and bottom edges of the fixed grid

  // Equation service.
  // The service mode QFLAG is the editor's (equation/state.h): QSERVICE sets it there.
  int16_t QDRAW = -1;                   // -1 draw, 0 classify only
  int16_t ZLCOLOR = 1, ZLMODE = 0;      // pen of a Curvelab graph (colour index, mode)
  int16_t ZPREDRAWZFOREGNDCOLOR = 0;

  // Plot results.
  int16_t QANY = 0, QGT = 0, QHALT = 0;
  std::array<float, 5> QRR{}, QSS{};    // edge points, from index 1
  int16_t QU = 0;                       // edge-point count; bisection counter in the general plotter
  float QP = 0, QQ = 0;                 // vertex

  // Plot ranges and steps.
  float QLI = 0, QUI = 0, QLD = 0, QUD = 0, QTI = 0, QTD = 0;
  float QSTEP = 0.1f, QIN = 0.1f, QDN = 0;

  // General plotter.
  float QINDEX = 0, QFT = 0;
  float QKA = 0, QKB = 0, QKC = 0, QKD = 0, QKE = 0;
  std::array<float, 1> QKF{};
  int16_t QHIGH = 0, QLOW = 0, QMID = 0, QLMH = 0, QBAD = 0, QMARK = 0;
  float QFS = 0, QFJ = 0, QFK = 0, QFL = 0, QFM = 0;
  float QKCHOLD = 0, QKDHOLD = 0, QFD = 0;
  uint32_t MYTIMER = 0;

  // Conic plotter.
  int16_t QV = 0, QHD = 0;
  float QCI = 0, QMI = 0, QBI = 0, QCD = 0, QMD = 0, QBD = 0;
  // The formula's parameters QQA..QH live with the compiler that reads them (equation/state.h).
  float QI = 0, QXA = 0, QYA = 0;       // QI's mirror cut QJ is equation::State's
  std::array<float, 1> QJJ{};
  float QQM = 0, QL = 0, QN = 0;
  float QKCC = 0, QKDD = 0;

  // Segment output and the lattice hit test.
  int16_t ZX1 = 0, ZY1 = 0, ZX2 = 0, ZY2 = 0, ZXINTER = 0, ZYINTER = 0;
  int16_t ZGA = 0, ZGB = 0, ZGC = 0, ZGD = 0;
  int16_t VCHECK = 0, WCHECK = 0, HJ = 0, HK = 0, HSTEP = 1;
  float GX = 0, GY = 0, GXTEMP = 0, GYTEMP = 0;

  // Curvelab recording of drawn segments, in pixels; positions 1..30000 are used.
  std::array<int16_t, kGraphSavedSize + 1> GRAPHSAVED{};
  int GSAVEDSEGINDEX = 0, GSAVEDSEGINDEXLAST = 0, GSAVEDXLIMIT = kGraphSlotSize;

  // Mouse readout and cursor.
  int16_t ZMSLX = 0, ZMSUX = 0, ZMSLY = 0, ZMSUY = 0;
  float FX = 10, FY = 10;
  std::string PRINTX = "###.##", PRINTY = "##.##";
  int16_t ZOOMPRINTXLEN = 0, ZOOMPRINTYLEN = 0;
  int16_t LABELXPI = 0, LABELYPI = 0;
  int16_t MOUSEMESSXSCR = 0, MOUSEMESSYSCR = 0, ZMSERASEY1 = 0, ZMSERASEY2 = 0;
  int16_t ZMSXPRLOC = 0, ZMSYPRLOC = 0;
  // Whether the readout is shown, the cursor's shape and the switches that keep them up to date
  // are the wait's (shell::State).
  int16_t HOLDZMSONE = -1000, HOLDZMSTWO = -1000;
  float ZMSXVAL = 0, ZMSYVAL = 0, ZSHOWVAL = 0;
  int16_t ZCURSLX = 0, ZCURSUX = 0, ZCURSLY = 0, ZCURSUY = 0;  // the equation line, set by the editor
  // Curvelab's zoom point as the readout shows it, and its zoom message state.
  int16_t ZOOMPTON = 0, ZOOMSCRX = 0, ZOOMSCRY = 0, ZOOMSTATE = 0;
  float ZOOMPTX = 0, ZOOMPTY = 0;
};

State& state();
// Tests: a fresh engine state.
void resetState();

}  // namespace graph
