// Grid-to-pixel transforms and the rounding rules of the plotter and the hit test.
// Grid x grows to the right and y upward; pixel columns grow to the right and rows downward.
// All of these only read the grid geometry in graph::state() and change nothing.
#pragma once
#include <cstdint>

namespace graph {

// Real transforms: the pixel position plus 0.5, so that truncating toward zero gives the
// nearest pixel (halves to the larger pixel) for positions right of and below the origin.
float QLF(float x);
float QMF(float y);

// Whole-unit transforms of the games' fixed grid, 16-bit with wrap-around like the stored words.
int16_t QLFINT(int16_t x);
int16_t QMFINT(int16_t y);

// Nearest integer, halves to the even neighbour.
int32_t FLOATTOSCREENLOC(float v);
int16_t ROUNDINT(float v);

// Floor.
int16_t GREATESTINT(float v);
int16_t GREATESTINTDBL(double v);
int32_t GREATESTLONG(float v);

// The pixel geometry of the screen class, in the terms the shell measures it.
struct ScreenGeometry {
  int ZXOFF = 0, ZYOFF = 20;             // pixel offset of the logical origin
  int ZSCALEN = 2, ZSCALED = 1;          // logical units to pixels, as a fraction
  int ZYGRIDTOP = -4;                    // logical row of the grid's top: -2 on class 1 outside Curvelab
};

// The fixed grid of the games and Matchplot: x from -10 to 10, y from -8 to 8, ten logical
// units per grid unit, its left edge 60 logical units from the origin.
void setFixedGrid(const ScreenGeometry& g);

}  // namespace graph
