/*
 * Draws the numbered graph shapes onto a Pen from the ShapeFrame: OX/OY is the origin, HL/VL the
 * axis lengths, and x, y, S, T and i are working values that each shape overwrites. FALLCURVE and
 * RISECURVE trace a table curve 68 columns wide and 47 units high, scaled by S across and T up
 * from the start point x, y. Most shapes chain these curves, resetting x, y, S and T between
 * calls. Z decides whether the zero line of shapes 5, 15, 16 and 19 is drawn. drawGraph draws a
 * shape twice, one pixel lower the second time, and restores OY.
 */
#include "storygraph/shapes.h"

#include "platform/canvas.h"

namespace storygraph {

namespace {

// Pixels are the whole part of a computed position (all positions here are positive).
int px(double v) { return static_cast<int>(v); }
// Rounds to single precision, so positions carry float rounding before they are truncated.
float sgl(double v) { return static_cast<float>(v); }

struct TablePoint { int k, h; };

// Columns 0 to 68 with heights 47 down to 0 (fall) or 0 up to 47 (rise); with S = 0.5·568/68 and T
// 3.5 a curve is 284 pixels wide and 164.5 high.
constexpr TablePoint kFall[] = {{0, 47},  {1, 47},  {2, 47},  {8, 45},  {14, 42}, {20, 38}, {26, 33},
                                {32, 25}, {38, 16}, {44, 10}, {50, 6},  {56, 3},  {62, 1},  {68, 0}};
constexpr TablePoint kRise[] = {{0, 0},   {6, 1},   {12, 3},  {18, 6},  {24, 10}, {30, 16}, {36, 25},
                                {42, 33}, {48, 38}, {54, 42}, {60, 45}, {66, 47}, {68, 47}};

// Shape 10: steps of 2.87 pixels right of OX, of 3.5 pixels above OY - 52.5.
constexpr TablePoint kIrregular[] = {
    {1, 36},   {2, 34},   {6, 32},   {8, 31},   {10, 32},  {12, 35},  {14, 39},  {18, 41},
    {22, 42},  {26, 44},  {28, 48},  {30, 54},  {36, 55},  {40, 54},  {48, 49},  {58, 44},
    {60, 44},  {63, 49},  {66, 56},  {70, 57},  {76, 53},  {90, 44},  {104, 38}, {106, 38},
    {108, 41}, {110, 44}, {114, 43}, {136, 33}, {138, 33}, {142, 36}, {146, 37}, {148, 35},
    {182, 13}, {186, 12}, {190, 14}, {192, 13}, {198, 7}};

// Column k and height h of a table point relative to x and y; height grows upward, so it is
// subtracted.
int tableH(const ShapeFrame& f, int k) { return px(double(f.x) + k * double(f.S)); }
int tableV(const ShapeFrame& f, int h) { return px(double(f.y) - h * double(f.T)); }

// The parabola of shapes 9 and 15: the column and the square of y are single precision.
void parabolaTo(ShapeFrame& f, Pen& pen) {
  // Column OX + x and row OY − 0.43·y², with y² taken in single precision; at x 284, y 28.4 gives
  // row 386 − 346.8, truncated to 39.
  const float col = float(f.OX) + f.x;
  const float sq = f.y * f.y;
  pen.lineTo(px(col), px(f.OY - 0.43 * double(sq)));
}

void shape9(ShapeFrame& f, Pen& pen) {
  pen.dot(f.OX + 1, f.OY - 1);
  // Steps of 2 up to a quarter of HL (142), then steps of 5 from 149 to 284 = HL/2, since the
  // first loop exits with x 144. Afterwards x is 289 and y still holds the last point's 28.4,
  // which shape 15 relies on.
  for (f.x = 2.0f; double(f.x) <= 0.25 * f.HL; f.x = f.x + 2.0f) {
    f.y = sgl(0.1 * double(f.x));
    parabolaTo(f, pen);
  }
  for (f.x = f.x + 5.0f; double(f.x) <= 0.5 * f.HL; f.x = f.x + 5.0f) {
    f.y = sgl(0.1 * double(f.x));
    parabolaTo(f, pen);
  }
}

// Shapes 1 and 20: a fall over the first half, a rise over the second, baseline y.
void uShape(ShapeFrame& f, Pen& pen, double baseline) {
  // Each half is HL/2 wide, so the U ends at OX + HL.
  f.x = f.OX;
  f.y = sgl(baseline);
  f.S = sgl(0.5 * f.HL / 68);
  f.T = 3.5f;
  FALLCURVE(f, pen);
  f.x = sgl(f.OX + 68 * double(f.S));
  RISECURVE(f, pen);
}

// The zero line of shapes 5, 15, 16 and 19, drawn only while Z is set.
void zeroLine(const ShapeFrame& f, Pen& pen, int fromH) {
  // JUDGEANSWER clears Z while erasing graphs, so a zero line shared with the axis is not painted
  // over.
  if (f.Z == 0) return;
  pen.dot(fromH, f.OY);
  pen.lineTo(f.OX + f.HL, f.OY);
}

// Shapes 17 and 18: from OX + 1 on baseline y, `times` pairs of sigmoids of width share·HL.
void waves(ShapeFrame& f, Pen& pen, double baseline, double share, int times,
           void (*first)(const ShapeFrame&, Pen&), void (*second)(const ShapeFrame&, Pen&)) {
  // Each sigmoid is share·HL wide: shape 17 draws four of 142 pixels, shape 18 six of about 95. T
  // 3.5 makes each 164.5 high, and y stays at the baseline so a fall starts at the preceding
  // rise's top.
  f.x = sgl(f.OX + 1);
  f.y = sgl(baseline);
  f.S = sgl(share * f.HL / 68);
  f.T = 3.5f;
  for (f.i = 1; f.i <= times; ++f.i) {
    first(f, pen);
    f.x = sgl(double(f.x) + 68 * double(f.S));
    second(f, pen);
    f.x = sgl(double(f.x) + 68 * double(f.S));
  }
}

}  // namespace

void PortPen::dot(int h, int v) {
  // moveTo then lineTo to the same point plots it and makes it the start of the next lineTo.
  plat::moveTo(h, v);
  plat::lineTo(h, v);
}

void PortPen::lineTo(int h, int v) { plat::lineTo(h, v); }

void FALLCURVE(const ShapeFrame& f, Pen& pen) {
  pen.dot(tableH(f, 0), tableV(f, 47));
  // Columns 0 to 2 all sit at height 47; the column-1 point is computed from float x + S and drawn
  // as its own segment and dot, then the loop resumes at column 2.
  const int h2 = px(f.x + f.S);  // the second point's column is single precision
  pen.lineTo(h2, tableV(f, 47));
  pen.dot(h2, tableV(f, 47));
  for (std::size_t j = 2; j < std::size(kFall); ++j) pen.lineTo(tableH(f, kFall[j].k), tableV(f, kFall[j].h));
}

void RISECURVE(const ShapeFrame& f, Pen& pen) {
  pen.dot(tableH(f, 0), tableV(f, 0));
  for (std::size_t j = 1; j < std::size(kRise); ++j) pen.lineTo(tableH(f, kRise[j].k), tableV(f, kRise[j].h));
}

void drawShape(int n, ShapeFrame& f, Pen& pen) {
  const int OX = f.OX, OY = f.OY, HL = f.HL, VL = f.VL;
  switch (n) {
    case 1:
      uShape(f, pen, OY - 1);
      break;
    case 2:
      f.x = OX;
      f.y = sgl(OY - 1);
      // Rises over 0.3·HL from just above the axis to OY − 165.5, steps 3 right and 1 down from OY
      // − 166, then falls straight to the end of the axis.
      f.S = sgl(0.3 * HL / 68);
      f.T = 3.5f;
      RISECURVE(f, pen);
      f.x = sgl(OX + 68 * double(f.S));
      f.y = sgl(OY - 166);
      pen.dot(px(f.x), px(f.y));
      pen.lineTo(px(double(f.x) + 3), px(double(f.y) + 1));
      pen.lineTo(OX + HL, OY);
      break;
    case 3:
      f.x = OX;
      f.y = OY;
      // Widths 0.1, 0.4 (flat), 0.1, 0.2 and 0.2 of HL add up to the whole axis; the first rise
      // and fall are 47·1.05 = 49.35 pixels high, the last pair 164.5.
      f.S = sgl(0.1 * HL / 68);
      f.T = 1.05f;
      RISECURVE(f, pen);
      f.x = sgl(OX + 68 * double(f.S));
      f.y = sgl(OY - 47 * double(f.T));
      pen.lineTo(px(double(f.x) + 0.4 * HL), px(f.y));
      f.x = sgl(double(f.x) + 0.4 * HL);
      f.y = OY;
      f.S = sgl(0.1 * HL / 68);
      FALLCURVE(f, pen);
      f.x = sgl(double(f.x) + 68 * double(f.S));
      f.S = sgl(0.2 * HL / 68);
      f.T = 3.5f;
      RISECURVE(f, pen);
      f.x = sgl(double(f.x) + 68 * double(f.S));
      FALLCURVE(f, pen);
      break;
    case 4:
      // A flat run at OY − 105 out to 0.7·HL, then a rise over the remaining 0.3·HL.
      f.x = sgl(OX + 0.7 * HL);
      f.y = sgl(OY - 105);
      pen.dot(OX + 1, px(f.y));
      pen.lineTo(px(f.x), px(f.y));
      f.S = sgl(0.3 * HL / 68);
      f.T = 3.5f;
      RISECURVE(f, pen);
      break;
    case 5:
      zeroLine(f, pen, OX);
      break;
    case 6:
      f.x = sgl(OX + 1);
      f.y = sgl(OY - 105);
      // Three steps: each rise is 68·S = 0.22·HL wide, followed by a flat top out to 102·S =
      // 0.33·HL, each lifting y by 49.35, from OY − 105 to about OY − 253.
      f.S = sgl(0.33 * HL / 102);
      f.T = 1.05f;
      for (f.i = 1; f.i <= 3; ++f.i) {
        RISECURVE(f, pen);
        f.x = sgl(double(f.x) + 102 * double(f.S));
        f.y = sgl(double(f.y) - 47 * double(f.T));
        pen.lineTo(px(f.x), px(f.y));
      }
      break;
    case 7:
      f.x = sgl(OX + 1);
      // Starts 0.55·VL (192.5) above the axis; each round runs flat for 34·S, then y moves down by
      // 47·T + 1, so the 49.35-pixel fall over 68·S begins one pixel below the flat line.
      f.y = sgl(OY - 0.55 * VL);
      pen.dot(px(f.x), px(f.y));
      pen.lineTo(px(f.x), px(f.y));
      f.S = sgl(0.33 * HL / 102);
      f.T = 1.05f;
      for (f.i = 1; f.i <= 3; ++f.i) {
        f.x = sgl(double(f.x) + 34 * double(f.S));
        pen.lineTo(px(f.x), px(f.y));
        f.y = sgl(double(f.y) + 47 * double(f.T) + 1);
        FALLCURVE(f, pen);
        f.x = sgl(double(f.x) + 68 * double(f.S));
      }
      break;
    case 8:
      pen.dot(OX + 1, px(OY - 0.64 * VL));
      // Falls toward the axis: y = (HL − x)·0.04 shrinks to 0 at x = HL, row OY; the first point,
      // x 5, lands on row 167.
      for (f.x = 5.0f; f.x <= float(HL); f.x = f.x + 5.0f) {
        f.y = sgl((HL - double(f.x)) * 0.04);
        const float col = float(OX) + f.x;
        const float sq = f.y * f.y;
        pen.lineTo(px(col), px(OY - 0.43 * double(sq)));
      }
      break;
    case 9:
      shape9(f, pen);
      break;
    case 10: {
      f.x = OX;
      f.y = sgl(OY - 52.5);
      bool first = true;
      for (const TablePoint& p : kIrregular) {
        // Columns run to 198·2.87 ≈ 568 = HL; heights count upward from OY − 52.5 in steps of 3.5.
        const int h = px(double(f.x) + 2.87 * p.k), v = px(double(f.y) - 3.5 * p.h);
        if (first) pen.dot(h, v); else pen.lineTo(h, v);
        first = false;
      }
      break;
    }
    case 11:
      pen.dot(OX + 1, OY - 1);
      // A straight rise that reaches the top of the vertical axis at 0.8·HL.
      pen.lineTo(px(OX + 0.8 * HL), OY - VL);
      break;
    case 12:
      pen.dot(OX + 1, OY - 1);
      pen.lineTo(OX + HL, px(OY - 0.8 * VL));
      break;
    case 13:
      pen.dot(OX + 1, px(OY - 0.9000001 * VL));
      pen.lineTo(OX + HL, px(OY - 0.1 * VL));
      break;
    case 14:
      pen.dot(OX + 1, OY - 210);
      pen.lineTo(OX + HL, OY - 210);
      break;
    case 15: {
      shape9(f, pen);
      // The parabola ended at x 284 (x is 289 after the loop), so the drop column is OX + 284 =
      // 380; with y 28.4 it runs from row 39 to the axis, doubled at 381, and the zero line
      // continues from 380.
      f.x = float(OX) + f.x - 5.0f;
      f.y = sgl(OY - 0.43 * double(f.y * f.y));
      const int h = px(f.x), v = px(f.y);
      pen.dot(h, v);
      pen.lineTo(h, OY);
      pen.dot(px(double(f.x) + 1), v);
      pen.lineTo(px(double(f.x) + 1), OY);
      zeroLine(f, pen, h);
      break;
    }
    case 16: {
      // The level line at OY − 245 ends at 0.6·HL and drops to the axis at two adjacent columns
      // before the zero line.
      const int drop = px(OX + 0.6 * HL), drop2 = px(OX + 0.6 * HL + 1);
      pen.dot(OX + 1, OY - 245);
      pen.lineTo(drop, OY - 245);
      pen.lineTo(drop, OY);
      pen.dot(drop2, OY - 245);
      pen.lineTo(drop2, OY);
      if (f.Z != 0) f.x = sgl(OX + 0.6 * HL + 1);
      zeroLine(f, pen, drop2);
      break;
    }
    case 17:
      waves(f, pen, OY - 105, 0.25, 2, RISECURVE, FALLCURVE);
      break;
    case 18:
      waves(f, pen, OY - 70, 0.167, 3, FALLCURVE, RISECURVE);
      break;
    case 19:
      // A straight fall from 240 pixels above the axis (OY − 0.7·VL + 5) that reaches zero at
      // 0.65·HL.
      pen.dot(OX + 1, px(OY - 0.7 * VL + 5));
      pen.lineTo(px(OX + 0.65 * HL), OY);
      if (f.Z != 0) f.x = sgl(OX + 0.65 * HL);
      zeroLine(f, pen, px(OX + 0.65 * HL));
      break;
    case 20:
      uShape(f, pen, OY - 105);
      break;
    default:
      break;
  }
}

void drawGraph(int n, ShapeFrame& f, Pen& pen) {
  drawShape(n, f, pen);
  // The second pass one pixel lower thickens every line; OY is restored, while x, y, S and T keep
  // what the shape left.
  f.OY = static_cast<int16_t>(f.OY + 1);
  drawShape(n, f, pen);
  f.OY = static_cast<int16_t>(f.OY - 1);
}

}  // namespace storygraph
