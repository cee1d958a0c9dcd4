// The Plimshot lattice: 21 columns (X = column - 10) by 17 used rows (Y = row - 8), its counts,
// and the placement of plims and shot absorbers.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "plims/record.h"

namespace plims {

constexpr int LX = -10, LY = -8, UX = 10, UY = 8;
constexpr int NG = 13;                     // plims
constexpr int NH = 5;                      // absorbers in the Expert game

enum Cell : int16_t { kEmpty = 0, kPlim = 1, kAbsorber = 2 };  // -n: plim hit by shot n

struct Board {
  std::array<std::array<int16_t, 21>, 21> G{};  // G[column][row]
  std::array<int16_t, 21> NX{};                 // targets not yet hit per column
  std::array<int16_t, 21> NY{};                 // the same per row

  int16_t at(int c, int r) const { return G[size_t(c)][size_t(r)]; }
  // The point and its four neighbours are all empty.
  bool clearAround(int c, int r) const;
  void put(int c, int r, int16_t what);         // sets G and counts the target
};

// Called as each item is placed (to draw it): item 0..12 plims, 13..17 absorbers.
using PlacedHook = std::function<void(int item, int column, int row)>;

void CLEARPLIMLATTICE(Board& b);
// Places 13 plims, and in the Expert game 5 absorbers, on a cleared board; stores them in J.
void PMPLACEPLIMS(Board& b, JRecord& J, bool expert, const PlacedHook& placed = {});
// Places the 5 absorbers of the Expert game on a board that holds its plims.
void PMPLACEABSORBERS(Board& b, JRecord& J, const PlacedHook& placed = {});
// Rebuilds the lattice of J's items (no plim hit): 13 items, or 18 in the Expert game.
void PLACEPLIMSFROMRECORD(Board& b, const JRecord& J, bool expert, const PlacedHook& placed = {});

}  // namespace plims
