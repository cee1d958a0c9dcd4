// A fresh platform and a fresh Fleeton state for every case, with event pumping, a scripted
// random source, clicks on the map's numbers and pixel reading.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>

#include "fleeton/app.h"
#include "fleeton/map.h"
#include "fleeton/state.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "storygraph/common/style.h"

namespace fleeton::testing {

inline uint32_t rgb24(plat::RGB c) {
  return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}
// Fleeton's colour numbers as pixels: plain, and through setColor (2 is the custom green).
inline uint32_t plain(int index) { return rgb24(sgcommon::plainColor(index)); }
inline const uint32_t kWhite = plain(0), kYellow = plain(1), kCyan = plain(3), kRed = plain(6),
                      kBlack = plain(7), kStreet = rgb24(sgcommon::kCustomGreen);

class FleetonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::test::reset();
    start(s);
  }

  // Handles every queued event; the virtual clock does not move.
  void pump() {
    for (;;) {
      plat::Event e = plat::waitEvent(0);
      if (e.kind == plat::EventKind::None) return;
      handleEvent(s, e);
    }
  }

  // From now on randomInt(n) returns the scripted values in order (1 once they run out);
  // a draw with n = 1 takes nothing from the script.
  void scriptRandom(std::deque<int> values) {
    script = std::move(values);
    plat::setRandomSource([this]() -> uint32_t {
      if (script.empty()) return 0;
      const int v = script.front();
      script.pop_front();
      return uint32_t(v - 1);
    });
  }
  // A fixed pseudo-random source, so that whole games repeat.
  void seededRandom(uint32_t seed) {
    engine.seed(seed);
    plat::setRandomSource([this] { return uint32_t(engine()); });
  }

  uint32_t pixel(int win, int h, int v) { return plat::pixelAt(win, h, v) & 0xFFFFFF; }

  void clickAt(int win, int h, int v) {
    plat::test::click(win, {h, v});
    pump();
  }
  // Picks (x, y) with the numbers of the map window and presses a blockade button.
  void pick(int win, int x, int y) {
    const plat::Rect h = hBox(s, x + 12), v = vBox(s, y + 8);
    clickAt(win, (h.left + h.right) / 2, (h.top + h.bottom) / 2);
    clickAt(win, (v.left + v.right) / 2, (v.top + v.bottom) / 2);
  }
  void press(int win, int button) {
    plat::test::clickControl(win, button);
    pump();
  }
  plat::MacStr text(int win, int field) { return plat::test::control(win, field).title; }

  State s;
  std::deque<int> script;
  std::mt19937 engine;
};

}  // namespace fleeton::testing
