/*
 * Maps grid coordinates to screen pixels using the scale and offsets kept in graph::state(), and
 * supplies the saturating integer conversions that the rounding helpers share. setFixedGrid fills
 * both the real geometry and its 16-bit copies. The whole-unit transforms read those copies, so
 * setFixedGrid sets them before it calls QLFINT and QMFINT for the right and bottom edges. The
 * real transforms read QLX and QUY, which setFixedGrid also writes.
 */
#include "graph/transform.h"

#include <cmath>
#include "graph/state.h"

namespace graph {

namespace {

// Arguments beyond the 32-bit range have no caller; saturate rather than invoke undefined
// conversion behaviour.
int32_t toInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Keeps the low 16 bits by going through the unsigned type: 70000 becomes 4464 and 40000 becomes
// -25536.
int16_t low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Truncation toward zero, then one less for a negative value that is not whole.
int32_t floor32(double v) {
  int32_t t = toInt32(v);
  // Example: -2.5 truncates to -2, has a fractional part, and so becomes -3; -2.0 stays -2; 2.7
  // gives 2.
  if (v < 0 && v - std::trunc(v) != 0) t = static_cast<int32_t>(static_cast<int64_t>(t) - 1);
  return t;
}

int16_t floor16(double v) {
  int32_t t = toInt32(v);
  int16_t r = low16(t);
  // The decrement is applied after narrowing, so it wraps within 16 bits; -0.5 truncates to 0 and
  // becomes -1.
  if (v < 0 && v - std::trunc(v) != 0) r = low16(r - 1);
  return r;
}

}  // namespace

float QLF(float x) {
  const State& s = state();
  float d = x - s.QLX;
  float p = s.QXLEFT + s.QXDOTS * d;
  return static_cast<float>(static_cast<double>(p) + 0.5);
}

float QMF(float y) {
  const State& s = state();
  // Rows grow downward, so the distance is measured below the top bound QUY: a larger y gives a
  // smaller row.
  float d = s.QUY - y;
  float p = s.QYTOP + s.QYDOTS * d;
  return static_cast<float>(static_cast<double>(p) + 0.5);
}

int16_t QLFINT(int16_t x) {
  const State& s = state();
  int32_t v = int32_t{s.QXLEFTINT} + int32_t{s.QXDOTSINT} * (int32_t{x} - int32_t{s.JLX});
  return low16(v);
}

int16_t QMFINT(int16_t y) {
  const State& s = state();
  int32_t v = int32_t{s.QYTOPINT} + int32_t{s.QYDOTSINT} * (int32_t{s.JUY} - int32_t{y});
  return low16(v);
}

// The processor's rounding mode is never changed, so rint rounds halves to even.
int32_t FLOATTOSCREENLOC(float v) { return toInt32(std::rint(static_cast<double>(v))); }
int16_t ROUNDINT(float v) { return low16(toInt32(std::rint(static_cast<double>(v)))); }

int16_t GREATESTINT(float v) { return floor16(static_cast<double>(v)); }
int16_t GREATESTINTDBL(double v) { return floor16(v); }
int32_t GREATESTLONG(float v) { return floor32(static_cast<double>(v)); }

void setFixedGrid(const ScreenGeometry& g) {
  State& s = state();
  // With the default geometry (2/1, offsets 0 and 20, grid top -4), scale is 2, both dots values
  // are 20 pixels per grid unit, QXLEFT is 120 and QYTOP is 12.
  float scale = static_cast<float>(g.ZSCALEN) / static_cast<float>(g.ZSCALED);
  s.QXLEFT = static_cast<float>(g.ZXOFF) + 60.0f * static_cast<float>(g.ZSCALEN) / static_cast<float>(g.ZSCALED);
  s.QXDOTS = scale * 10.0f;
  s.QYTOP = static_cast<float>(g.ZYOFF) +
            static_cast<float>(g.ZYGRIDTOP) * static_cast<float>(g.ZSCALEN) / static_cast<float>(g.ZSCALED);
  s.QYDOTS = scale * 10.0f;
  s.JUX = 10;
  s.JLX = -10;
  s.JUY = 8;
  s.JLY = -8;
  // The integer copies truncate toward zero, and they must be set before the QLFINT and QMFINT
  // calls below, which read them.
  s.QXLEFTINT = static_cast<int16_t>(s.QXLEFT);
  s.QXDOTSINT = static_cast<int16_t>(s.QXDOTS);
  s.QYTOPINT = static_cast<int16_t>(s.QYTOP);
  s.QYDOTSINT = static_cast<int16_t>(s.QYDOTS);
  // With the defaults, QXRIGHTINT = 120 + 20·(10 - (-10)) = 520 and QYBOTTOMINT = 12 + 20·(8 -
  // (-8)) = 332.
  s.QXRIGHTINT = QLFINT(s.JUX);
  s.QYBOTTOMINT = QMFINT(s.JLY);
  s.QLX = -10;
  s.QUX = 10;
  s.QLY = -8;
  s.QUY = 8;
  // Grid units per pixel, the inverse of the dots values: 0.05 with the defaults.
  s.QXN = 1.0f / s.QXDOTS;
  s.QYN = 1.0f / s.QYDOTS;
  s.QTX = 0.00001f;
  s.QTY = 0.00001f;
}

}  // namespace graph
