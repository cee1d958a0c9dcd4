// A few graphs drawn on the games' grid: the pixels they set, and a screenshot for people.
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/layer.h"
#include "platform/window.h"
#include "tests/graph/plot_fixture.h"

namespace {

class Pixels : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    plat::openWindow(1, "Graphs", {0, 0, 641, 441});
    plat::setPort(1);
  }
  bool inked(float x, float y) const {
    const int h = static_cast<int>(graph::QLF(x)), v = static_cast<int>(graph::QMF(y));
    return (plat::pixelAt(1, h, v) & 0xFFFFFF) != 0xFFFFFF;
  }
};

TEST_F(Pixels, GraphsLandOnTheirPixelsAndStayInTheGrid) {
  for (const char* text : {"Y=X^2-3", "X^2+Y^2=25", "XY=4", "X=(Y-2)^2-5", "Y=2X+1"}) plot(text);
  shell::state().ZPART = 1;
  plot("Y=5*SIN(X)");
  plat::test::screenshot(1, "graph_game_grid");
  for (auto [x, y] : {std::pair{0.0f, -3.0f}, {2.0f, 1.0f}, {0.0f, 5.0f}, {-5.0f, 0.0f}, {2.0f, 2.0f},
                      {-5.0f, 2.0f}, {1.0f, 3.0f}, {-10.0f, 5 * std::sin(-10.0f)}})
    EXPECT_TRUE(inked(x, y)) << x << "," << y;
  // Nothing beyond the grid's edges.
  const graph::State& s = graph::state();
  for (int h = 0; h < 641; ++h)
    for (int v = 0; v < 441; ++v) {
      const bool outside = h < s.QXLEFTINT || h > s.QXRIGHTINT || v < s.QYTOPINT || v > s.QYBOTTOMINT;
      if (outside && (plat::pixelAt(1, h, v) & 0xFFFFFF) != 0xFFFFFF) {
        ADD_FAILURE() << "ink at " << h << "," << v;
        return;
      }
    }
}

// Drawing a graph marks for the screen only the pixels it drew, not the whole window at every
// segment, both in Curvelab's way (drawn and recorded) and in the other programs' (the shell's
// line routine).
TEST_F(Pixels, APlotMarksOnlyItsOwnAreaForTheScreen) {
  struct Case { int16_t program, zpart; };
  for (const Case c : {Case{1, 2}, Case{2, 3}}) {
    SCOPED_TRACE(c.program);
    SetUp();
    shell::state().ZPROGRAM = c.program;
    shell::state().ZPART = c.zpart;
    plat::waitEvent(1);  // the screen catches up with the new window
    const plat::detail::WindowRec* w = plat::detail::windowRec(1);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->dirty);
    plot("X^2+Y^2=1");
    ASSERT_FALSE(segs.empty());
    ASSERT_TRUE(w->dirty);
    const QRect circle(QPoint(int(graph::QLF(-1)) - 1, int(graph::QMF(1)) - 1),
                       QPoint(int(graph::QLF(1)) + 2, int(graph::QMF(-1)) + 2));
    EXPECT_TRUE(circle.contains(w->dirtyArea))
        << "marked " << w->dirtyArea.x() << "," << w->dirtyArea.y() << " " << w->dirtyArea.width() << "x"
        << w->dirtyArea.height();
  }
}

}  // namespace
