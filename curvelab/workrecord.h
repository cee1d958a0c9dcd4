// The Curvelab work record: what a window keeps while it is in the back, and the content of a
// saved-work file. Offsets in bytes; words are in the processor's order in the window slot and
// big-endian in a file.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/types.h"
#include "records/layout.h"

namespace curvelab {

namespace cu {
constexpr int kVersion = 0, kGridType = 2, kGraphTot = 4, kZoomState = 6, kZoomPtOn = 8;
constexpr int kButtonReturn = 10, kQError = 12, kPostQMess = 14, kQMState = 16, kZoomUndo = 18;
constexpr int kPA = 20, kPAMem = 28, kColours = 36;
// The twelve reals, as number texts of 12 bytes from offset 56.
enum Real : int { kLX, kUX, kLY, kUY, kCentreX, kCentreY, kLXMem, kUXMem, kLYMem, kUYMem, kCentreXMem, kCentreYMem };
// The older layout: its texts lie at other offsets, and it has no twelfth real.
constexpr int kOldBounds = 190, kOldEquations = 350;
constexpr int kOldReals = 11;
constexpr int kRealLen = records::cu::kRealLen, kBoundLen = records::cu::kBoundLen;
constexpr int kEquationLen = records::cu::kEquationLen;
inline int realOffset(int i) { return records::cu::kReals + kRealLen * i; }
inline int boundOffset(int i) { return records::cu::kBounds + kBoundLen * i; }
inline int graphOffset(int n) { return records::cu::kGraphs + kEquationLen * (n - 1); }
}  // namespace cu

// The window's twelve reals in the record's order (cu::Real), and its eight bound texts (the four
// bounds', then their undo copies').
std::array<float*, 12> workReals();
std::array<plat::MacStr*, 8> boundTexts();
// Copies the four bounds and their texts: the reals from index `fromReal` and the texts from
// `fromText` (cu::kLX and 0 the grid's own, cu::kLXMem and 4 their undo copies) to the others.
void copyBounds(int fromReal, int fromText, int toReal, int toText);

// A work record read and checked: every value in the range the program uses.
struct Work {
  int version = 4, program = 1;
  int16_t gridType = 1, graphTot = 0, zoomState = 0, zoomPtOn = 0;
  int16_t buttonReturn = 1, qerror = 0, postqmess = 0, qmstate = 0, zoomUndo = 0;
  std::array<int16_t, 5> pa{}, pamem{};         // 1..4
  std::array<int16_t, 11> colour{};             // 1..10
  std::array<float, 12> reals{};                // by cu::Real
  std::array<plat::MacStr, 8> bounds;           // LXS, UXS, LYS, UYS, then their undo copies
  plat::MacStr line;
  std::array<plat::MacStr, 11> graphs;          // 1..10
};

// Reads a record in the processor's order. Empty when it is not work Curvelab can restore:
// grid type 1 to 3, 0 to 10 graphs on distinct colour slots 1 to 10 (the first five in a
// version-2 record, whose bounds come from their texts), zoom state 0 to 2, finite and ordered
// bounds (and undo copies while they are in use), a centre of the zoom mode that is a number,
// and an equation line that fits the line. Version-2 bounds are evaluated with the compiler.
std::optional<Work> readWork(const records::Record& zcu);

// The older layout moved into a zeroed current record (file order): texts to their new places,
// the twelfth real a copy of the centre's Y.
records::Record upgradeOldLayout(const records::Record& old);

}  // namespace curvelab
