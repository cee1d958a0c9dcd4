// The event catalogue: its invariants and the texts the judging builds from it.
#include "storygraph/catalogue.h"
#include "storygraph/practice.h"
#include "tests/storygraph/fixture.h"

namespace storygraph::testing {
namespace {

// load reads event k with kZZ into a fresh StoryEvent. loadEvent may rewrite C, so callers that
// pass none get a local {0, 2, 3, 1} that is thrown away; index 0 is unused.
StoryEvent load(int k, int16_t C[4] = nullptr) {
  int16_t dummy[4] = {0, 2, 3, 1};
  StoryEvent ev;
  loadEvent(k, kZZ, ev, C ? C : dummy);
  return ev;
}

TEST(Catalogue, InvariantsOfAllTwentyEvents) {
  // Each event gets a fresh C, so one event's renumbering cannot leak into the next.
  for (int k = 1; k <= 20; ++k) {
    int16_t C[4] = {0, 2, 3, 1};
    const StoryEvent ev = load(k, C);
    EXPECT_EQ(ev.G[1], k);
    EXPECT_NE(ev.G[2], ev.G[1]);
    EXPECT_NE(ev.G[3], ev.G[1]);
    EXPECT_NE(ev.G[2], ev.G[3]);
    for (int p = 1; p <= 3; ++p) {
      EXPECT_TRUE(ev.a[p] >= 5 && ev.a[p] <= 95) << k;
      EXPECT_TRUE(ev.b[p] >= 8 && ev.b[p] <= 96) << k;
    }
    // EA and EC start with a space and have no full stop, so they can follow "Graph n"; EB and ED
    // end the sentence.
    for (const auto* line : {&ev.EA, &ev.EC}) {
      ASSERT_FALSE(line->empty());
      EXPECT_EQ(line->front(), ' ') << k;
      EXPECT_NE(line->back(), '.') << k;
    }
    for (const auto* line : {&ev.EB, &ev.ED}) {
      ASSERT_FALSE(line->empty());
      EXPECT_EQ(line->back(), '.') << k;
    }
    EXPECT_EQ(ev.M, (k == 5 || k == 15 || k == 16 || k == 19) ? 0 : 1) << k;
    if (k != 5) {
      // C starts as 2, 3, 1, which reads as 231 when left unchanged.
      EXPECT_EQ(C[1] * 100 + C[2] * 10 + C[3], 231) << "only event 5 renumbers";
    }
  }
}

TEST(Catalogue, TextsLabelsAndCopies) {
  const StoryEvent e1 = load(1);
  EXPECT_EQ(e1.ZA, "A car stops at a stop sign, then moves on.");
  EXPECT_EQ(e1.EA, " shows something speeding up");
  EXPECT_EQ(e1.EA.size(), 28u);
  EXPECT_EQ(e1.HLS, "time");
  EXPECT_EQ(e1.VLS, "speed");
  EXPECT_EQ(e1.a[1], 5);
  EXPECT_EQ(e1.b[1], 56);

  const StoryEvent e9 = load(9);
  EXPECT_EQ(e9.HLS, "length of side");
  EXPECT_EQ(e9.VLS, "area");
  EXPECT_EQ(e9.EA, " says the area is the same");

  EXPECT_EQ(load(6).HLS, "time");
  EXPECT_EQ(load(6).VLS, "height");
  EXPECT_EQ(load(12).VLS, "total income");

  const StoryEvent e12 = load(12);  // both wrong graphs share both lines
  EXPECT_EQ(e12.EC, e12.EA);
  EXPECT_EQ(e12.ED, e12.EB);
  for (int k : {4, 6, 8, 11, 17}) {  // shared first line, own second line
    const StoryEvent e = load(k);
    EXPECT_EQ(e.EC, e.EA) << k;
    EXPECT_NE(e.ED, e.EB) << k;
  }

  // Starting from {3, 1, 2}, event 5 rewrites C to {1, 3, 2}.
  int16_t C[4] = {0, 3, 1, 2};
  const StoryEvent e5 = load(5, C);
  EXPECT_EQ(C[1], 1);
  EXPECT_EQ(C[2], 3);
  EXPECT_EQ(C[3], 2);
  EXPECT_EQ(e5.EA, " shows something getting");
  EXPECT_EQ(e5.EC, " shows something moving");
}

TEST(Catalogue, WrongPickMessage) {
  const StoryEvent e1 = load(1);
  // wrongMessage joins "Graph n", the first line, a carriage return and the second line. "Graph 3"
  // is 7 characters and EA is 28, which puts the '\r' at index 35.
  const plat::MacStr m = wrongMessage(3, e1.EA, e1.EB);
  EXPECT_EQ(m, "Graph 3 shows something speeding up\rthen slowing down.");
  EXPECT_EQ(m.find('\r'), 35u);
  const StoryEvent e9 = load(9);
  EXPECT_EQ(wrongMessage(2, e9.EA, e9.EB), "Graph 2 says the area is the same\rno matter how long the sides are.");
  // With no second line, the message has no carriage return.
  EXPECT_EQ(wrongMessage(1, " x", ""), "Graph 1 x");
}

}  // namespace
}  // namespace storygraph::testing
