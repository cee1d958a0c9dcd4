/*
 * Fills the board with plims and absorbers and records each item's point in J. Board keeps, per
 * column (NX) and per row (NY), a count of points placed. put raises these counts, and the
 * placement rules read them. In beginner play plims go to random points, each in a nearly empty
 * line with a clear cross around it. In expert play they go in pairs sharing a column or a row,
 * then absorbers go where the lines are crowded. PLACEPLIMSFROMRECORD rebuilds the same board from
 * J, and the optional hook sees every point placed.
 */
#include "plims/board.h"

#include <algorithm>
#include <vector>

#include "platform/services.h"

namespace plims {

namespace {

constexpr int kInnerColumns = UX - LX - 1;  // 19
constexpr int kInnerRows = UY - LY - 1;     // 15
constexpr int kMidColumn = (UX - LX) / 2;   // 10, X = 0
constexpr int kMidRow = (UY - LY) / 2;      // 8, Y = 0
// Each candidate list is cut or padded to this length.
constexpr int kCandidates = 7;

int plimsIn(const std::array<int16_t, 21>& counts, int i) { return counts[size_t(i)]; }

// Candidate indices for the absorbers along one axis: crowded lines first, from the middle out,
// then lines holding one plim as spares; never more than the list holds.
std::vector<int> candidates(const std::array<int16_t, 21>& counts, int last, int mid) {
  // Example with columns (mid 10): counts[3]=4, counts[10]=2, counts[9]=2, counts[12]=1 gives 3,
  // 10, 9, 12, then zeros. The middle line is never a spare, since the spare loop starts one line
  // away from it.
  std::vector<int> main, spare;
  for (int i = 0; i <= last; ++i)
    if (plimsIn(counts, i) >= 3) main.push_back(i);
  if (plimsIn(counts, mid) == 2) main.push_back(mid);
  for (int d = 1; d <= mid; ++d) {
    if (mid - d >= 0 && plimsIn(counts, mid - d) == 2) main.push_back(mid - d);
    if (mid + d <= last && plimsIn(counts, mid + d) == 2) main.push_back(mid + d);
  }
  for (int d = 1; d <= mid; ++d) {
    if (mid - d >= 0 && plimsIn(counts, mid - d) == 1) spare.push_back(mid - d);
    if (mid + d <= last && plimsIn(counts, mid + d) == 1) spare.push_back(mid + d);
  }
  main.insert(main.end(), spare.begin(), spare.end());
  main.resize(kCandidates, 0);  // a 0 entry stands for column or row 0 like any other
  return main;
}

// Keeps the list at seven entries, so index 0 stays valid after removals.
void removeAt(std::vector<int>& list, size_t i) {
  list.erase(list.begin() + std::ptrdiff_t(i));
  list.push_back(0);
}

}  // namespace

void PMPLACEABSORBERS(Board& b, JRecord& J, const PlacedHook& placed) {
  // Both lists come from the counts taken before any absorber is placed, and are not recomputed.
  std::vector<int> WA = candidates(b.NX, UX - LX, kMidColumn);
  std::vector<int> WC = candidates(b.NY, UY - LY, kMidRow);
  for (int k = 0; k < NH; ++k) {
    int col = -1, row = -1;
    // First the front column candidate is paired with each row candidate, then the front row
    // candidate with each column candidate; a used pair is removed from both lists.
    for (size_t i = 0; i < WC.size() && col < 0; ++i)
      if (b.at(WA[0], WC[i]) == kEmpty) { col = WA[0]; row = WC[i]; removeAt(WA, 0); removeAt(WC, i); }
    for (size_t i = 0; i < WA.size() && col < 0; ++i)
      if (b.at(WA[i], WC[0]) == kEmpty) { col = WA[i]; row = WC[0]; removeAt(WA, i); removeAt(WC, 0); }
    // The candidate lists can run dry on a crowded board: take the next empty inner point.
    for (int c = 1; c <= kInnerColumns && col < 0; ++c)
      for (int r = 1; r <= kInnerRows && col < 0; ++r)
        if (b.at(c, r) == kEmpty) { col = c; row = r; }
    b.put(col, row, kAbsorber);
    J.setX(NG + k, int16_t(col));
    J.setY(NG + k, int16_t(row));
    if (placed) placed(NG + k, col, row);
  }
}

bool Board::clearAround(int c, int r) const {
  // Points outside 0 to 20 count as empty, so a point at an edge needs only its neighbours on the
  // board; diagonals are not checked.
  auto empty = [&](int cc, int rr) { return cc < 0 || rr < 0 || cc > 20 || rr > 20 || at(cc, rr) == kEmpty; };
  return empty(c, r) && empty(c - 1, r) && empty(c + 1, r) && empty(c, r - 1) && empty(c, r + 1);
}

void Board::put(int c, int r, int16_t what) {
  G[size_t(c)][size_t(r)] = what;
  // The counts only grow; CLEARPLIMLATTICE alone resets them.
  ++NX[size_t(c)];
  ++NY[size_t(r)];
}

void CLEARPLIMLATTICE(Board& b) { b = Board{}; }

void PMPLACEPLIMS(Board& b, JRecord& J, bool expert, const PlacedHook& placed) {
  auto accept = [&](int item, int c, int r) {
    b.put(c, r, kPlim);
    J.setX(item, int16_t(c));
    J.setY(item, int16_t(r));
    if (placed) placed(item, c, r);
  };
  if (!expert) {
    // Random points are drawn until all NG are accepted, with no limit on attempts.
    for (int item = 0; item < NG;) {
      const int V = plat::randomInt(kInnerColumns), W = plat::randomInt(kInnerRows);
      if (b.NX[size_t(V)] < 2 && b.NY[size_t(W)] < 2 && b.clearAround(V, W)) accept(item++, V, W);
    }
    // Slots past the plims are zeroed, since beginner play has no absorbers.
    for (int item = NG; item < JRecord::kItems; ++item) { J.setX(item, 0); J.setY(item, 0); }
    return;
  }
  // Expert: plims 1-2, 3-4, 5-6 pair up in columns, 7-8, 9-10, 11-12 in rows.
  int VA = 0, VB = 0, VC = 0, JX = 0, JY = 0;
  bool V = true, W = true;
  while (VC < NG) {
    if (V) {
      JX = plat::randomInt(kInnerColumns);
      if (VC < 6) {
        if (b.NX[size_t(JX)] >= 2) continue;
        // Every draw from the left half raises VA. From the third such draw on, every left-half
        // column is refused, even if earlier ones failed later checks.
        if (JX < kMidColumn && ++VA >= 3) continue;
      }
    }
    if (W) {
      JY = plat::randomInt(kInnerRows);
      if (VC >= 6) {
        if (b.NY[size_t(JY)] >= 2) continue;
        if (JY < kMidRow && ++VB >= 3) continue;
      }
    }
    if (!b.clearAround(JX, JY)) continue;
    accept(VC++, JX, JY);
    // For the first six plims V alternates, so every second plim keeps the previous column. Later,
    // W alternates instead, so items 6 and 7 share a row, and so on. A refused second member
    // redraws only the free coordinate.
    if (VC <= 6) {
      V = !V;
    } else {
      V = true;
      W = !W;
    }
  }
  PMPLACEABSORBERS(b, J, placed);
}

void PLACEPLIMSFROMRECORD(Board& b, const JRecord& J, bool expert, const PlacedHook& placed) {
  CLEARPLIMLATTICE(b);
  const int items = NG + (expert ? NH : 0);
  for (int i = 0; i < items; ++i) {
    // Clamping keeps any record's coordinates inside the lattice: columns 0 to 20, rows 0 to 16.
    const int c = std::clamp<int>(J.X(i), 0, 20), r = std::clamp<int>(J.Y(i), 0, 16);
    b.put(c, r, i < NG ? kPlim : kAbsorber);
    if (placed) placed(i, c, r);
  }
}

}  // namespace plims
