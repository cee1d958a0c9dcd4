// The 20 shapes as recorded strokes in the standard frame: first, last and extreme points.
#include <algorithm>

#include "tests/storygraph/fixture.h"

namespace storygraph::testing {
namespace {

// Records a single drawShape pass in a frame whose axis row is OY; Z defaults to 1, which keeps
// the stretches along the axis, and 386 is the axis row of the standard frame.
std::vector<Stroke> strokesOf(int shape, int16_t Z = 1, int16_t OY = 386) {
  ShapeFrame f;
  f.Z = Z;
  f.OY = OY;
  RecordingPen pen;
  drawShape(shape, f, pen);
  return pen.strokes;
}

// Matches a stroke at exactly (h, v), whether it is a dot or the end of a line.
bool has(const std::vector<Stroke>& s, int h, int v) {
  return std::any_of(s.begin(), s.end(), [&](const Stroke& k) { return k.h == h && k.v == v; });
}

// A Stroke lists the dot flag first, then h and v; each expected first stroke is a dot (true) and
// each last stroke is the end of a line (false).
struct ShapeCase {
  int shape;
  Stroke first, last;
  int top, bottom;                       // smallest and largest row of the pass
  std::vector<std::pair<int, int>> via;  // points the pass goes through
};

// Names the case in test listings (gtest would otherwise print the struct's raw bytes).
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << "shape " << c.shape; }

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, FirstLastAndExtremePointsOfTheFirstPass) {
  const ShapeCase& c = GetParam();
  const auto s = strokesOf(c.shape);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.front(), c.first) << "shape " << c.shape;
  EXPECT_EQ(s.back(), c.last) << "shape " << c.shape;
  // Only v is compared, so top is the smallest row any stroke reaches and bottom the largest.
  const auto [lo, hi] = std::minmax_element(s.begin(), s.end(), [](auto& a, auto& b) { return a.v < b.v; });
  EXPECT_EQ(lo->v, c.top) << "shape " << c.shape;
  EXPECT_EQ(hi->v, c.bottom) << "shape " << c.shape;
  // Each via point must be an exact stroke endpoint; a pixel that merely lies on a line does not
  // count.
  for (auto [h, v] : c.via) EXPECT_TRUE(has(s, h, v)) << "shape " << c.shape << " misses " << h << "," << v;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, ::testing::Values(
  ShapeCase{1, {true, 96, 220}, {false, 664, 220}, 220, 385, {{380, 385}}},
  ShapeCase{2, {true, 96, 385}, {false, 664, 386}, 220, 386, {{266, 220}, {269, 221}}},
  ShapeCase{3, {true, 96, 386}, {false, 663, 386}, 221, 386, {{152, 336}, {380, 336}, {436, 386}, {550, 221}}},
  ShapeCase{4, {true, 97, 281}, {false, 664, 116}, 116, 281, {{493, 281}}},
  ShapeCase{5, {true, 96, 386}, {false, 664, 386}, 386, 386, {}},
  ShapeCase{6, {true, 97, 281}, {false, 659, 132}, 132, 281, {{284, 231}, {471, 182}}},
  ShapeCase{7, {true, 97, 193}, {false, 659, 344}, 193, 344, {}},
  ShapeCase{8, {true, 97, 162}, {false, 661, 385}, 162, 385, {{101, 167}}},
  ShapeCase{9, {true, 97, 385}, {false, 380, 39}, 39, 385, {}},
  ShapeCase{10, {true, 98, 207}, {false, 664, 309}, 134, 309, {}},
  ShapeCase{11, {true, 97, 385}, {false, 550, 36}, 36, 385, {}},
  ShapeCase{12, {true, 97, 385}, {false, 664, 106}, 106, 385, {}},
  ShapeCase{13, {true, 97, 70}, {false, 664, 351}, 70, 351, {}},
  ShapeCase{14, {true, 97, 176}, {false, 664, 176}, 176, 176, {}},
  ShapeCase{15, {true, 97, 385}, {false, 664, 386}, 39, 386, {{380, 39}, {381, 39}, {381, 386}, {380, 386}}},
  ShapeCase{16, {true, 97, 141}, {false, 664, 386}, 141, 386, {{436, 141}, {436, 386}, {437, 141}, {437, 386}}},
  ShapeCase{17, {true, 97, 281}, {false, 665, 281}, 116, 281, {}},
  ShapeCase{18, {true, 97, 151}, {false, 666, 151}, 151, 316, {}},
  ShapeCase{19, {true, 97, 146}, {false, 664, 386}, 146, 386, {{465, 386}}},
  ShapeCase{20, {true, 96, 116}, {false, 664, 116}, 116, 281, {{380, 281}}}),
  [](const auto& i) { return "shape" + std::to_string(i.param.shape); });
// clang-format on

TEST(Shapes, SecondPassIsTheFirstOneRowLower) {
  // drawGraph draws the shape twice, and OY must be back at 386 afterwards.
  for (int n = 1; n <= 20; ++n) {
    ShapeFrame f;
    RecordingPen pen;
    drawGraph(n, f, pen);
    EXPECT_EQ(f.OY, 386) << "OY restored after shape " << n;
    auto first = strokesOf(n);
    // The second pass holds exactly as many strokes as the first, each moved down one row, so the
    // stroke count doubles.
    ASSERT_EQ(pen.strokes.size(), 2 * first.size()) << "shape " << n;
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(pen.strokes[i], first[i]);
      Stroke lower = first[i];
      lower.v += 1;
      EXPECT_EQ(pen.strokes[first.size() + i], lower) << "shape " << n << " stroke " << i;
    }
  }
}

TEST(Shapes, ZeroFlagLeavesOutOnlyTheStretchAlongTheAxis) {
  // Shape 5 lies entirely on row 386, so with Z 0 it records no strokes at all.
  EXPECT_TRUE(strokesOf(5, 0).empty());
  for (int n : {15, 16, 19}) {
    auto with = strokesOf(n, 1), without = strokesOf(n, 0);
    // For these shapes Z 1 appends just two strokes, the last ending at (664, 386), after a prefix
    // equal to the Z 0 strokes.
    ASSERT_EQ(with.size(), without.size() + 2) << "shape " << n;
    EXPECT_TRUE(std::equal(without.begin(), without.end(), with.begin()));
    EXPECT_EQ(with.back(), (Stroke{false, 664, 386}));
  }
  // All other shapes ignore Z.
  for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 20}) EXPECT_EQ(strokesOf(n, 0), strokesOf(n, 1));
}

// Each count is the starting dot plus one stroke per sample: (142-2)/2+1 = 71 and (284-149)/5+1 =
// 28 for shape 9, and (565-5)/5+1 = 113 for shape 8.
TEST(Shapes, ParabolaSamplesAndPlateauSteps) {
  // Shape 9: x 2..142 by 2, then 149..284 by 5.
  EXPECT_EQ(strokesOf(9).size(), 1u + 71u + 28u);
  // Shape 8: x 5..565 by 5.
  EXPECT_EQ(strokesOf(8).size(), 1u + 113u);
  // Shape 7: each fall begins with a dot one row below the end of the flat line before it.
  const auto s7 = strokesOf(7);
  int falls = 0;
  // A fall start is a dot that follows a line at another row and is followed by a stroke with a
  // different h; the loop bounds keep i-1 and i+1 in range.
  for (std::size_t i = 2; i + 1 < s7.size(); ++i) {
    if (s7[i].dot && !s7[i - 1].dot && s7[i - 1].v != s7[i].v && s7[i + 1].h != s7[i].h) {
      EXPECT_EQ(s7[i].v, s7[i - 1].v + 1);
      EXPECT_EQ(s7[i].h, s7[i - 1].h);
      ++falls;
    }
  }
  EXPECT_EQ(falls, 3);
}

// S = 0.5*568/68, about 4.18, stretches the 68-unit table over 284 columns, so each curve runs
// from x 96 to 380 and covers rows 220 to 385.
TEST(Shapes, SigmoidsStartWithADotAndSpanTheirTable) {
  ShapeFrame f;
  f.x = 96;
  f.y = 385;
  f.S = static_cast<float>(0.5 * 568 / 68);
  f.T = 3.5f;
  RecordingPen fall, rise;
  FALLCURVE(f, fall);
  RISECURVE(f, rise);
  ASSERT_EQ(fall.strokes.size(), 15u);  // dot, line, dot again, 12 lines
  EXPECT_EQ(fall.strokes[0], (Stroke{true, 96, 220}));
  EXPECT_EQ(fall.strokes[1], (Stroke{false, 100, 220}));
  EXPECT_EQ(fall.strokes[2], (Stroke{true, 100, 220}));
  EXPECT_EQ(fall.strokes.back(), (Stroke{false, 380, 385}));
  ASSERT_EQ(rise.strokes.size(), 13u);
  EXPECT_EQ(rise.strokes[0], (Stroke{true, 96, 385}));
  EXPECT_EQ(rise.strokes.back(), (Stroke{false, 380, 220}));
  // Neither curve moves the frame's x.
  EXPECT_EQ(f.x, 96.0f);
}

// Shape numbers outside 1 to 20 record no strokes.
TEST(Shapes, UnknownNumbersDrawNothing) {
  EXPECT_TRUE(strokesOf(0).empty());
  EXPECT_TRUE(strokesOf(21).empty());
}

}  // namespace
}  // namespace storygraph::testing
