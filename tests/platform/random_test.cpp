// The random source: whole numbers 1..n without bias, units below 1, reseeding, test sources.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "platform/services.h"

namespace {

using namespace plat;

class Random : public ::testing::Test {
 protected:
  void TearDown() override { setRandomSource({}); }
  void script(std::deque<uint32_t> values) {
    setRandomSource([values = std::move(values)]() mutable {
      const uint32_t v = values.front();
      values.pop_front();
      return v;
    });
  }
};

TEST_F(Random, WholeNumbersDropTheUnevenTop) {
  // 2^32 = 3 * 1431655765 + 1: the one value 0xFFFFFFFF would favour 1, so it is drawn again.
  script({0xFFFFFFFFu, 4});
  EXPECT_EQ(randomInt(3), 2);
  script({0xFFFFFFFEu});
  EXPECT_EQ(randomInt(3), 3);
  // 2^32 = 10 * 429496729 + 6: the top six values are drawn again.
  script({0xFFFFFFFFu, 0xFFFFFFFAu, 0xFFFFFFF9u});
  EXPECT_EQ(randomInt(10), 0xFFFFFFF9u % 10 + 1);
  script({7});
  EXPECT_EQ(randomInt(1), 1);
  EXPECT_EQ(randomInt(0), 1);
  EXPECT_EQ(randomInt(-5), 1);
}

TEST_F(Random, SeededSourceRepeatsAndCoversTheRange) {
  seedRandom(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(randomBits());
  seedRandom(42);
  for (uint32_t v : first) EXPECT_EQ(randomBits(), v);

  std::map<int, int> counts;
  for (int i = 0; i < 7000; ++i) ++counts[randomInt(7)];
  ASSERT_EQ(counts.size(), 7u);
  EXPECT_EQ(counts.begin()->first, 1);
  EXPECT_EQ(counts.rbegin()->first, 7);
  for (const auto& [v, c] : counts) EXPECT_GT(c, 800) << v;  // about 1000 each

  seedRandomFromSystem();
  const int n = randomInt(7);
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 7);
}

}  // namespace
