// A fresh platform and a fresh Fleeton state for every case, with event pumping and pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "fleeton/app.h"
#include "fleeton/state.h"
#include "platform/platform.h"
#include "platform/testdriver.h"

namespace fleeton::testing {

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

  // Scripts the random source: each call of randomInt(n) takes the next value from `values`.
  // The layer's randomInt maps raw bits to 1..n; the values are fed back through that mapping.
  void scriptRandom(std::deque<int> values) { script = std::move(values); }

  uint32_t pixel(int win, int h, int v) { return plat::pixelAt(win, h, v) & 0xFFFFFF; }

  State s;
  std::deque<int> script;
};

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

}  // namespace fleeton::testing
