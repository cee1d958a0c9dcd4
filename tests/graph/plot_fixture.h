// A fresh engine on the games' fixed grid (screen class 2), with every plotted segment caught
// in grid units before it becomes pixels.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "equation/checker.h"
#include "equation/state.h"
#include "graph/hooks.h"
#include "graph/service.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/testdriver.h"
#include "shell/state.h"

struct Seg {
  float x1, y1, x2, y2;
  bool dot() const { return x1 == x2 && y1 == y2; }
};

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::test::reset();
    segs.clear();
    shell::resetState();
    equation::state() = {};
    graph::resetState();
    graph::hooks() = {};
    graph::setFixedGrid({0, 20, 2, 1, -4});
    shell::state().ZPART = 3;     // Matchplot: plain drawing, no hit test
    shell::state().ZPROGRAM = 2;
    graph::hooks().segmentProbe = [this](float a, float b, float c, float d, bool swapped) {
      if (swapped)
        segs.push_back({b, a, d, c});
      else
        segs.push_back({a, b, c, d});
    };
  }

  // Checks and analyses a typed equation as the program's Return would.
  void check(const char* text) {
    equation::state().QS = text;
    ASSERT_EQ(equation::checkEquation(shell::state().ZPART), 0) << text;
  }
  void plot(const char* text) {
    segs.clear();
    check(text);
    graph::QSERVICE(graph::kPlotGraph);
  }

  // The x extent covered by drawn (non-dot) segments, merged where they touch.
  std::vector<std::pair<float, float>> coverage(float gap = 0.02f) const {
    std::vector<std::pair<float, float>> spans;
    for (const Seg& s : segs)
      if (!s.dot()) spans.push_back({std::min(s.x1, s.x2), std::max(s.x1, s.x2)});
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> merged;
    for (auto sp : spans) {
      if (!merged.empty() && sp.first <= merged.back().second + gap)
        merged.back().second = std::max(merged.back().second, sp.second);
      else
        merged.push_back(sp);
    }
    return merged;
  }

  bool insideWindow(float x, float y, float tol = 1e-4f) const {
    const graph::State& s = graph::state();
    return x >= s.QLX - tol && x <= s.QUX + tol && y >= s.QLY - tol && y <= s.QUY + tol;
  }

  std::vector<Seg> segs;
};
