// A fresh platform and a fresh Fleeton state for every case, with event pumping, a scripted
// random source, clicks on the map's numbers and pixel reading.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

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

  // Clicks the numbers under the map of `win` at indexes `js` in turn: each box framed is
  // centred on its number and touches no number, and the frame it replaced is erased without
  // leaving a gap in any number.
  void framesLeaveNumbersWhole(int win, std::initializer_list<int> js) {
    const plat::Rect band{140, 557, 680, 581};  // inside the boxes' top and bottom edges
    auto snapshot = [&] {
      std::vector<uint32_t> p;
      for (int y = band.top; y < band.bottom; ++y)
        for (int x = band.left; x < band.right; ++x) p.push_back(pixel(win, x, y));
      return p;
    };
    const std::vector<uint32_t> numbers = snapshot();
    for (const int j : js) {
      SCOPED_TRACE("x = " + std::to_string(j - 12));
      const plat::Rect box = hBox(s, j);
      clickAt(win, (box.left + box.right) / 2, 570);
      ASSERT_EQ(s.XB, j - 12);
      EXPECT_EQ(pixel(win, box.left, 570), kBlack);
      EXPECT_EQ(pixel(win, box.right - 1, 570), kBlack);
      // The number's ink, between the frame's sides, and the middle of the two.
      int left = box.right, right = box.left;
      for (int x = box.left + 1; x < box.right - 1; ++x)
        for (int y = band.top; y < band.bottom; ++y)
          if (pixel(win, x, y) == kBlack) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      ASSERT_LE(left, right) << "no number inside the box";
      EXPECT_NEAR((left + right + 1) / 2.0, (box.left + box.right) / 2.0, 1.0)
          << "ink " << left << ".." << right << " in the box " << box.left << ".." << box.right - 1;
      // Every number as it was drawn, but for the frame's own two sides.
      const std::vector<uint32_t> now = snapshot();
      int changed = 0;
      for (std::size_t i = 0; i < now.size(); ++i) {
        const int x = band.left + int(i % std::size_t(band.width()));
        if (x != box.left && x != box.right - 1) changed += now[i] != numbers[i];
      }
      EXPECT_EQ(changed, 0) << "pixels of the numbers changed";
      for (int y = band.top; y < band.bottom; ++y) {
        const std::size_t row = std::size_t(y - band.top) * std::size_t(band.width());
        EXPECT_EQ(numbers[row + std::size_t(box.left - band.left)], kWhite) << "a side on a number";
        EXPECT_EQ(numbers[row + std::size_t(box.right - 1 - band.left)], kWhite) << "a side on a number";
      }
    }
  }

  State s;
  std::deque<int> script;
  std::mt19937 engine;
};

}  // namespace fleeton::testing
