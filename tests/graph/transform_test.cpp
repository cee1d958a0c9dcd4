#include <gtest/gtest.h>

#include <cmath>
#include "graph/state.h"
#include "graph/transform.h"

namespace {

struct ClassGrid {
  int screen;
  graph::ScreenGeometry geo;
  float qlf0, qmf0;               // pixel (plus the half) of the origin
  int16_t left, top, right, bottom;
};

// The three screen classes: offsets (16,8) scale 3/2 with the small grid top, (0,20) scale 2,
// (0,20) scale 3.
const ClassGrid kClasses[] = {
    {1, {16, 8, 3, 2, -2}, 256.5f, 125.5f, 106, 5, 406, 245},
    {2, {0, 20, 2, 1, -4}, 320.5f, 172.5f, 120, 12, 520, 332},
    {3, {0, 20, 3, 1, -4}, 480.5f, 248.5f, 180, 8, 780, 488},
};

TEST(Transform, FixedGridOnEachScreenClass) {
  for (const ClassGrid& c : kClasses) {
    SCOPED_TRACE(c.screen);
    graph::resetState();
    graph::setFixedGrid(c.geo);
    const graph::State& s = graph::state();
    EXPECT_EQ(graph::QLF(0), c.qlf0);
    EXPECT_EQ(graph::QMF(0), c.qmf0);
    EXPECT_EQ(graph::QLFINT(-10), c.left);
    EXPECT_EQ(graph::QMFINT(8), c.top);
    EXPECT_EQ(graph::QLFINT(10), c.right);
    EXPECT_EQ(graph::QMFINT(-8), c.bottom);
    EXPECT_EQ(s.QXRIGHTINT, c.right);
    EXPECT_EQ(s.QYBOTTOMINT, c.bottom);
    EXPECT_EQ(s.QXLEFTINT, c.left);
    EXPECT_EQ(s.QYTOPINT, c.top);
    // The real transform truncated lands on the same pixels as the whole-unit one.
    for (int x = -10; x <= 10; ++x)
      EXPECT_EQ(static_cast<int16_t>(graph::QLF(static_cast<float>(x))), graph::QLFINT(static_cast<int16_t>(x)));
    for (int y = -8; y <= 8; ++y)
      EXPECT_EQ(static_cast<int16_t>(graph::QMF(static_cast<float>(y))), graph::QMFINT(static_cast<int16_t>(y)));
    // Rows grow downward.
    EXPECT_LT(graph::QMF(1), graph::QMF(0));
    EXPECT_FLOAT_EQ(s.QXN * s.QXDOTS, 1.0f);
  }
}

TEST(Transform, HalfPixelGoesToTheLargerPixel) {
  graph::resetState();
  graph::State& s = graph::state();
  s.QXLEFT = 96;
  s.QXDOTS = 2;
  s.QLX = -10;
  EXPECT_EQ(graph::QLF(-10), 96.5f);
  EXPECT_EQ(graph::QLF(-9.25f), 98.0f);
  EXPECT_EQ(static_cast<int16_t>(graph::QLF(-9.25f)), 98);
  // Left of the origin the truncation goes toward zero.
  s.QXLEFT = -3;
  EXPECT_EQ(static_cast<int16_t>(graph::QLF(-10)), -2);
}

TEST(Transform, WholeUnitFormsWrapTo16Bits) {
  graph::resetState();
  graph::State& s = graph::state();
  s.QXLEFTINT = 30000;
  s.QXDOTSINT = 1000;
  s.JLX = 0;
  EXPECT_EQ(graph::QLFINT(10), static_cast<int16_t>(static_cast<uint16_t>(40000)));
}

TEST(Transform, Rounding) {
  struct Case { float v; int16_t round; int16_t floor; };
  const Case cases[] = {
      {2.5f, 2, 2},   {3.5f, 4, 3},    {-0.5f, 0, -1},  {-1.5f, -2, -2}, {-2.5f, -2, -3},
      {-0.25f, 0, -1}, {-3.0f, -3, -3}, {2.99f, 3, 2},  {0.0f, 0, 0},    {-0.0f, 0, 0},
      {1.49f, 1, 1},  {-1.51f, -2, -2}, {100.5f, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(graph::ROUNDINT(c.v), c.round);
    EXPECT_EQ(graph::FLOATTOSCREENLOC(c.v), c.round);
    EXPECT_EQ(graph::GREATESTINT(c.v), c.floor);
    EXPECT_EQ(graph::GREATESTINTDBL(static_cast<double>(c.v)), c.floor);
    EXPECT_EQ(graph::GREATESTLONG(c.v), c.floor);
  }
  // The 32-bit forms keep what the 16-bit ones wrap.
  EXPECT_EQ(graph::FLOATTOSCREENLOC(70000.5f), 70000);
  EXPECT_EQ(graph::ROUNDINT(70000.0f), static_cast<int16_t>(static_cast<uint16_t>(70000)));
  EXPECT_EQ(graph::GREATESTLONG(-70000.5f), -70001);
  // Beyond the range: defined, not a crash.
  EXPECT_EQ(graph::GREATESTLONG(NAN), 0);
  EXPECT_EQ(graph::FLOATTOSCREENLOC(1e20f), INT32_MAX);
}

}  // namespace
