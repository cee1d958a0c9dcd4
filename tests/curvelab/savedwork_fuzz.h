// Feeds one file's bytes to the Curvelab saved-work reader as File > Open hands them over: the
// first record of a file of at most 1024 bytes, the second (older layout) of a longer one.
// Shared by the fuzz-style test and the libFuzzer target. Never fails; a fault shows as a crash,
// a sanitizer report or a broken invariant (abort).
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "curvelab/curvelab.h"
#include "curvelab/workrecord.h"
#include "equation/keys.h"
#include "equation/state.h"
#include "records/byteorder.h"

namespace curvetest {

inline void require(bool ok) {
  if (!ok) std::abort();
}

inline void feedSavedWork(const uint8_t* data, std::size_t size) {
  const bool oldLayout = size >= 2048;
  const std::size_t from = oldLayout ? 1024 : 0;
  records::Record record{};
  std::memcpy(record.data(), data + from, std::min<std::size_t>(size - from, record.size()));
  // The check leaves the equation line of the window in front as it was.
  equation::state().QS = "Y=X";
  const bool accepted = curvelab::checkSavedWork(record, oldLayout);
  require(equation::state().QS == "Y=X");
  if (!accepted) return;
  // What restoring an accepted record relies on.
  records::Record zcu = oldLayout ? curvelab::upgradeOldLayout(record) : record;
  records::getCUOrder(zcu);
  const std::optional<curvelab::Work> w = curvelab::readWork(zcu);
  require(w.has_value());
  require(w->program == 1 && w->gridType >= 1 && w->gridType <= 3);
  require(w->graphTot >= 0 && w->graphTot <= 10 && w->zoomState >= 0 && w->zoomState <= 2);
  std::array<bool, 11> used{};
  for (int n = 1; n <= w->graphTot; ++n) {
    const int c = w->colour[static_cast<std::size_t>(n)];
    require(c >= 1 && c <= 10 && !used[static_cast<std::size_t>(c)]);
    used[static_cast<std::size_t>(c)] = true;
    require(!w->graphs[static_cast<std::size_t>(n)].empty());
  }
  for (int i : {0, 2}) {
    const float lower = w->reals[static_cast<std::size_t>(i)], upper = w->reals[static_cast<std::size_t>(i + 1)];
    require(lower < upper && std::isfinite(upper - lower));
  }
  require(equation::columnsOf(w->line) <= 38);
  require(w->buttonReturn == 1 || w->buttonReturn == 2);
  require(w->qmstate >= 0 && w->qmstate <= 4);
}

}  // namespace curvetest
