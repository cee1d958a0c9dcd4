// matchplot/: target-graph practice. This header holds the program-wide variables of the
// current Matchplot window (its work record packs and restores them) and the level bags that
// every Matchplot window shares.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace matchplot {

constexpr int kWorkRecordBytes = 872;
constexpr int kKeptGraphs = 10;

struct State {
  // The problem: kind, level mode (0) or practice sets (6), level and top level.
  int16_t PAMX = 0, MXGROUP = 0, LV = 0, LVTOP = 0;

  // The target in slot form, copies of the builder's slots.
  std::array<float, 7> CHC{}, CHM{}, CHB{};
  float CHK = 0;
  // Its measurements: 0 the vertex (or product constant), 1 and 2 the first two edge points,
  // CHR(3) the graph type, 4..7 the ends of the two asymptotes.
  std::array<float, 8> CHR{}, CHS{};
  float FP = 0, FQ = 0;            // the vertex of the last analysis
  plat::MacStr AN;                 // the answer text

  int16_t MXNTRIES = 0;            // tries in this problem (See Answer counts one)
  int16_t MXWORKEQX = 0;           // kept graphs, 0..10
  std::array<plat::MacStr, kKeptGraphs + 1> REFRESHMX{};  // their texts, oldest first, from 1
  int16_t MXSHOWANSWER = 0;        // -1 while the answer line is shown
  int16_t MXASYMFLAG = 0;          // 1 while the asymptotes are shown

  // Practice sets: the kinds not yet drawn in this pass, and the whole set (cell 0 the count).
  std::array<int16_t, 7> PP{}, HH{};
  // Level bags per kind 1..6, shared by every window and never saved: N[kind][0] the count.
  std::array<std::array<int16_t, 21>, 7> N{};

  // The window's work record while it is in the back (872 bytes; the shell zero-fills the rest).
  std::array<uint8_t, kWorkRecordBytes> ZMX{};
};

State& state();
// A fresh state (tests build one per case).
void resetState();

}  // namespace matchplot
