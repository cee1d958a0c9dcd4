// A fresh platform and a fresh Storygraph for every case, with event pumping, scripted random
// numbers, pixels and a pen that records the strokes of a shape.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/platform.h"
#include "platform/testdriver.h"
#include "storygraph/app.h"
#include "storygraph/shapes.h"
#include "storygraph/state.h"

namespace storygraph::testing {

struct Stroke {
  bool dot;
  int h, v;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct RecordingPen final : Pen {
  std::vector<Stroke> strokes;
  void dot(int h, int v) override { strokes.push_back({true, h, v}); }
  void lineTo(int h, int v) override { strokes.push_back({false, h, v}); }
};

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// Pixels of a number label " n" (font 0, 16 point bold, pen at the label point + (2, 16)) that
// fall outside the 16×16 square at the label point which erases it, for n = 1, 2, 3.
int labelInkOutsideErase();

class StorygraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::test::reset();
    start(s);
    pump();
  }
  void TearDown() override { plat::setRandomSource({}); }

  // Handles every queued event; the virtual clock does not move.
  void pump() {
    for (;;) {
      plat::Event e = plat::waitEvent(0);
      if (e.kind == plat::EventKind::None) return;
      handleEvent(s, e);
    }
  }
  void menu(int m, int item) {
    plat::test::chooseMenu(m, item);
    pump();
  }
  void key(int code) {
    plat::test::key(code);
    pump();
  }
  void click(int win, int h, int v) {
    plat::test::click(win, plat::Point{h, v});
    pump();
  }
  void button(int id) {
    plat::test::clickControl(s.lessonWin, id);
    pump();
  }

  // Each randomInt(n) takes the next scripted value k (1..n); with the script used up, 1.
  void scriptRandom(std::deque<int> values) {
    script = std::move(values);
    plat::setRandomSource([this] {
      if (script.empty()) return uint32_t{0};
      const int k = script.front();
      script.pop_front();
      return static_cast<uint32_t>(k - 1);
    });
  }

  uint32_t pixel(int win, int h, int v) { return plat::pixelAt(win, h, v) & 0xFFFFFF; }
  // Pixels of `colour` in a rectangle of a window, from one copy of its image.
  int count(int win, plat::Rect r, uint32_t colour) {
    const plat::Picture p = plat::copyArea(win, r);
    int c = 0;
    for (uint32_t px : p.pixels) c += (px & 0xFFFFFF) == colour;
    return c;
  }
  plat::MacStr field(int id) { return plat::test::control(s.lessonWin, id).title; }
  plat::test::ControlInfo ctl(int id) { return plat::test::control(s.lessonWin, id); }

  State s;
  std::deque<int> script;
};

}  // namespace storygraph::testing
