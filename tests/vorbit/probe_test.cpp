// Probes on one hidden graph: where they mark it, and the marks kept for redraws.
#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;

struct ProbeCase {
  const char* graph;
  int type;
  const char* probe;
  Marks marks;
  const char* message;
};

class Probes : public VorbitTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(Probes, MarkWhereTheyCrossTheGraph) {
  const ProbeCase& c = GetParam();
  ASSERT_TRUE(resumeWith({c.graph}, {c.type}, {1}, {shot(c.probe)}));
  EXPECT_EQ(marks(), c.marks);
  EXPECT_EQ(message(), plat::MacStr(c.message) + "  Edit this equation, or enter another.");
  for (const auto& [x, y] : c.marks) EXPECT_GT(count(plat::Color::Green, {x - 2, y - 2, x + 3, y + 3}), 0);
}

constexpr const char* kDone = "Probe completed.";
constexpr const char* kNone = "No intersections found on the screen.";

INSTANTIATE_TEST_SUITE_P(
    OneGraph, Probes,
    ::testing::Values(
        // A tangent left a tiny value of the wrong sign by rounding: one touching point.
        ProbeCase{"X^2/7^2+Y^2/3^2=1", 4, "Y=3", {{320, 112}}, kDone},
        ProbeCase{"X^2/7^2+Y^2/3^2=1", 4, "Y=-3", {{320, 232}}, kDone},
        ProbeCase{"X^2/7^2+Y^2/3^2=1", 4, "X=3.5", {{390, 120}, {390, 224}}, kDone},
        ProbeCase{"X^2/7^2+Y^2/3^2=1", 4, "Y=3.1", {}, kNone},
        ProbeCase{"Y=-(X-3)^2", 2, "Y=0", {{380, 172}}, kDone},
        ProbeCase{"Y=-(X-3)^2", 2, "X=1", {{340, 252}}, kDone},
        // On the vertical asymptote of an xy-hyperbola: nothing.
        ProbeCase{"XY=3", 6, "X=0", {}, kNone},
        ProbeCase{"XY=3", 6, "X=10", {{520, 166}}, kDone},
        ProbeCase{"XY=3", 6, "X=0.25", {}, kNone},
        ProbeCase{"XY=3", 6, "X=-10.5", {}, "This Probe is off the screen."},
        ProbeCase{"Y=2X+1", 1, "Y=-7", {{240, 312}}, kDone},
        ProbeCase{"Y=2X+1", 1, "Y=8", {{390, 12}}, kDone}));

// Marks past the 200th of a game are drawn but not kept: a redraw leaves them out.
TEST_F(VorbitTest, TheTwoHundredAndFirstMarkIsGoneAfterARedraw) {
  std::vector<Action> probes;
  for (int i = 0; i < 100; ++i) {
    probes.push_back(shot("Y=0"));
    probes.push_back(returnKey());
  }
  ASSERT_TRUE(resumeWith({"X^2-Y^2=1"}, {5}, {1}, probes));
  ASSERT_EQ(vo().PROBESAVEINDEXLAST, 200);
  const plat::Rect beyond{416, 66, 429, 79};   // (5.1, 5) is marked by the 201st mark
  ASSERT_TRUE(play({shot("Y=5")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(vo().PROBESAVEINDEXLAST, 200);
  EXPECT_GT(count(plat::Color::Green, beyond), 10);
  ASSERT_TRUE(play({coverAndUncover()}, equation::EDITLOOPMODE4));
  EXPECT_EQ(count(plat::Color::Green, beyond), 0);
  EXPECT_GT(count(plat::Color::Green, {334, 166, 347, 179}), 10) << "the kept marks are drawn again";
}

}  // namespace
