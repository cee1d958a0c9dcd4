// Placement of plims and absorbers over many seeds, and rebuilding a board from its record.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/services.h"
#include "plims/board.h"

namespace {

using namespace plims;

// Each plim's four side neighbours must not be plims. The range check skips neighbours past the
// 0..20 bounds, so a plim at column 0 never reads column -1. Diagonal neighbours are allowed.
void expectNoNeighbours(const Board& b, const JRecord& J) {
  for (int i = 0; i < NG; ++i) {
    const int c = J.X(i), r = J.Y(i);
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (c + dc >= 0 && c + dc <= 20 && r + dr >= 0 && r + dr <= 20) {
        EXPECT_NE(b.at(c + dc, r + dr), kPlim) << "plim " << i << " has a neighbour";
      }
    }
  }
}

// The column counts NX and the row counts NY must equal the number of cells greater than zero in
// each column and row of the 0..20 lattice. Any positive cell counts, not only kPlim.
void expectCountsMatchLattice(const Board& b) {
  for (int c = 0; c <= 20; ++c) {
    int n = 0;
    for (int r = 0; r <= 20; ++r) n += b.at(c, r) > 0;
    EXPECT_EQ(b.NX[size_t(c)], n);
  }
  for (int r = 0; r <= 20; ++r) {
    int n = 0;
    for (int c = 0; c <= 20; ++c) n += b.at(c, r) > 0;
    EXPECT_EQ(b.NY[size_t(r)], n);
  }
}

// Three hundred seeds give three hundred novice boards. Each plim must lie in columns 1..19 and
// rows 1..15, with at most two plims in any one column or row.
TEST(Placement, NoviceRulesHoldOverManySeeds) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    plat::seedRandom(seed);
    Board b;
    JRecord J;
    int drawn = 0;
    // The callback must be called once for each plim, in item order 0, 1, 2 and so on. The counter
    // `drawn` checks both the order and, below, the total.
    PMPLACEPLIMS(b, J, false, [&](int item, int, int) { EXPECT_EQ(item, drawn++); });
    EXPECT_EQ(drawn, NG);
    std::map<int, int> perColumn, perRow;
    for (int i = 0; i < NG; ++i) {
      EXPECT_GE(J.X(i), 1);
      EXPECT_LE(J.X(i), 19);
      EXPECT_GE(J.Y(i), 1);
      EXPECT_LE(J.Y(i), 15);
      ++perColumn[J.X(i)];
      ++perRow[J.Y(i)];
    }
    for (auto [k, n] : perColumn) EXPECT_LE(n, 2);
    for (auto [k, n] : perRow) EXPECT_LE(n, 2);
    expectNoNeighbours(b, J);
    expectCountsMatchLattice(b);
    EXPECT_FALSE(J.isExpert());
  }
}

// In expert play, plims 0-1, 2-3 and 4-5 share a column, and the three columns differ. Plims 6-7,
// 8-9 and 10-11 share a row. The absorbers must be on the board and on points left free by the
// plims.
TEST(Placement, ExpertPairsColumnsAndRowsAndPlacesFiveAbsorbers) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    plat::seedRandom(seed);
    Board b;
    JRecord J;
    std::set<std::pair<int, int>> emptyBefore;
    // When the first absorber (item NG) is reported, this records every empty point in columns
    // 0..20 and rows 0..16. It also adds the reported point, in case that point is already marked
    // by then. Each absorber is later checked against this set.
    PMPLACEPLIMS(b, J, true, [&](int item, int c, int r) {
      if (item == NG)
        for (int cc = 0; cc <= 20; ++cc)
          for (int rr = 0; rr <= 16; ++rr)
            if (b.at(cc, rr) == kEmpty || (cc == c && rr == r)) emptyBefore.insert({cc, rr});
    });
    for (int pair = 0; pair < 3; ++pair) {
      EXPECT_EQ(J.X(2 * pair), J.X(2 * pair + 1)) << "plims " << 2 * pair + 1 << "-" << 2 * pair + 2;
      EXPECT_EQ(J.Y(6 + 2 * pair), J.Y(7 + 2 * pair)) << "plims " << 7 + 2 * pair << "-" << 8 + 2 * pair;
    }
    EXPECT_NE(J.X(0), J.X(2));
    EXPECT_NE(J.X(2), J.X(4));
    EXPECT_NE(J.X(0), J.X(4));
    expectNoNeighbours(b, J);
    expectCountsMatchLattice(b);
    for (int i = NG; i < NG + NH; ++i) {
      EXPECT_EQ(b.at(J.X(i), J.Y(i)), kAbsorber);
      EXPECT_TRUE(emptyBefore.count({J.X(i), J.Y(i)})) << "absorber " << i << " on a taken point";
    }
    EXPECT_TRUE(J.isExpert());
  }
}

// The record must rebuild the same grid and the same counts in both modes. Each plim is redrawn,
// plus each absorber in expert play: 13 in novice, 13 + 5 in expert.
TEST(Placement, RecordRebuildsTheSameBoard) {
  for (bool expert : {false, true}) {
    plat::seedRandom(42);
    Board placed;
    JRecord J;
    PMPLACEPLIMS(placed, J, expert);
    Board rebuilt;
    // A stale cell from an earlier game shows that rebuilding overwrites what the board already
    // held.
    rebuilt.G[3][3] = -2;  // left over from another game
    int redrawn = 0;
    PLACEPLIMSFROMRECORD(rebuilt, J, J.isExpert(), [&](int, int, int) { ++redrawn; });
    EXPECT_EQ(rebuilt.G, placed.G);
    EXPECT_EQ(rebuilt.NX, placed.NX);
    EXPECT_EQ(rebuilt.NY, placed.NY);
    EXPECT_EQ(redrawn, expert ? 18 : 13);
  }
}

// Item 17 is one of the absorber slots that follow the plims. A nonzero row marks the record as
// expert even when its column is 0. A default record is novice.
TEST(Placement, AbsorberInColumnZeroStillMeansExpert) {
  JRecord J;
  J.setX(17, 0);
  J.setY(17, 5);
  EXPECT_TRUE(J.isExpert());
  JRecord novice;
  EXPECT_FALSE(novice.isExpert());
}

}  // namespace

namespace {

using namespace plims;

// A board on which neither the first candidate column with any candidate row nor the first
// candidate row with any candidate column is free: the absorbers still all find a place.
TEST(Placement, AbsorbersAlwaysFindAPlaceWhenTheCandidatesAreTaken) {
  Board b;
  JRecord J;
  for (int r = 1; r <= 13; ++r) b.put(10, r, kPlim);  // column 10 crowded, rows 1..13 once each
  // Writing G directly skips put, so NX and NY do not count column 0. The absorbers must still
  // avoid it.
  for (int r = 0; r <= 16; ++r) b.G[0][size_t(r)] = kAbsorber;  // column 0 taken, uncounted
  // The callback may see the board after an absorber is written, so emptiness is judged against
  // this copy.
  const Board before = b;
  int placed = 0;
  PMPLACEABSORBERS(b, J, [&](int item, int c, int r) {
    EXPECT_EQ(item, NG + placed++);
    EXPECT_EQ(before.at(c, r), kEmpty) << c << "," << r;
  });
  EXPECT_EQ(placed, NH);
  for (int i = NG; i < NG + NH; ++i) EXPECT_EQ(b.at(J.X(i), J.Y(i)), kAbsorber);
}

}  // namespace
