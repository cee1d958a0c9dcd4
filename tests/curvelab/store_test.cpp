// The graph store and the equation list: colour slots, result messages, the list's selection,
// Copy, Cut and Delete, and showing and hiding the list.
#include "curvelab/context.h"
#include "tests/curvelab/fixture.h"

namespace {

using namespace curvetest;

uint32_t rgb(plat::Color c) {
  const plat::RGB v = plat::colorRGB(c);
  return uint32_t(v.red >> 8) << 16 | uint32_t(v.green >> 8) << 8 | uint32_t(v.blue >> 8);
}
const uint32_t kRed = rgb(plat::Color::Red), kGreen = rgb(plat::Color::Green), kBlue = rgb(plat::Color::Blue);

// The colour of entry n's list text: the first coloured pixel on its row.
uint32_t entryColour(int n) {
  const plat::Rect band = curvelab::entryBand(n, 0, curvelab::state().ZGRIDX1);
  for (int y = band.top; y < band.bottom; ++y)
    for (int x = band.left; x < band.right; ++x) {
      const uint32_t p = plat::pixelAt(shell::state().WINDOWNUM, x, y) & 0xFFFFFF;
      if (p != 0xFFFFFF) return p;
    }
  return 0xFFFFFF;
}

TEST_F(CurvelabTest, GraphsTakeTheLowestFreeColourAndTheListKeepsTheirOrder) {
  startGrid();
  graphAll({"Y=X", "Y=X^2", "Y=-X"});
  ASSERT_EQ(C().GRAPHTOT, 3);
  screenshot("curvelab-default-grid");
  EXPECT_EQ(entryColour(1), kRed);
  EXPECT_EQ(entryColour(2), kGreen);
  EXPECT_EQ(entryColour(3), kBlue);
}

}  // namespace
