// The 20 graph shapes and the two sigmoid pieces they are built from. A shape draws one pass of
// its graph in the lesson window's axis frame through a Pen, in whatever colour is current.
#pragma once
#include <cstdint>

namespace storygraph {

// Where a shape's strokes go: a dot leaves one pen mark and becomes the last point; lineTo
// draws from the last point. The lesson draws through PortPen; tests record the calls.
struct Pen {
  virtual ~Pen() = default;
  virtual void dot(int h, int v) = 0;
  virtual void lineTo(int h, int v) = 0;
};

// Draws into the current port with its pen size, mode and colour.
struct PortPen final : Pen {
  void dot(int h, int v) override;
  void lineTo(int h, int v) override;
};

// The axis frame the shapes read, and their working variables (shared with the introduction).
struct ShapeFrame {
  int16_t OX = 96, OY = 386, HL = 568, VL = 350;
  int16_t Z = 1;            // not 0: shapes 5, 15, 16, 19 draw their stretch along the axis
  float x = 0, y = 0, S = 0, T = 0;
  int16_t i = 0;
};

void FALLCURVE(const ShapeFrame& f, Pen& pen);
void RISECURVE(const ShapeFrame& f, Pen& pen);
// One pass of shape n (1..20); other numbers draw nothing.
void drawShape(int n, ShapeFrame& f, Pen& pen);
// A graph: shape n at OY, then again one row lower; OY is restored.
void drawGraph(int n, ShapeFrame& f, Pen& pen);

}  // namespace storygraph
