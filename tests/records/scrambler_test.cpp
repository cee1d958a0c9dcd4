#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/services.h"
#include "records/scrambler.h"
#include "records/state.h"
#include "helpers.h"

namespace records {
namespace {

using recordstest::RecordsTest;

std::string scramble(const std::string& plain) {
  state().PY = plain;
  ENCRYPT();
  return state().PX;
}
std::string unscramble(const std::string& px) {
  state().PX = px;
  DECRYPT();
  return state().PY;
}

TEST_F(RecordsTest, ScramblerRoundTripsAndNeverRepeatsItself) {
  plat::seedRandom(11);
  std::string wrap;   // codes near 255 pass 0 when the key and position are added
  for (int c = 250; c < 256; ++c) wrap += static_cast<char>(c);
  for (const std::string& plain : std::vector<std::string>{"", ">", "A", "ABCDEFGHIJKLMNOPQRSTUVWXY",
                                                        "-2147483648", wrap}) {
    SCOPED_TRACE(plain);
    const std::string a = scramble(plain), b = scramble(plain);
    EXPECT_EQ(unscramble(a), plain);
    EXPECT_EQ(unscramble(b), plain);
    EXPECT_EQ(unscramble("   " + a + "  "), plain);
    EXPECT_EQ(static_cast<unsigned char>(a[0]) - kCharOffset, static_cast<int>(plain.size()));
    for (int i = 0; i < 3; ++i) EXPECT_NE(a[static_cast<std::size_t>(i)], ' ');
  }
  // Two scramblings of one text differ (with 20 tries, a repeat would be a broken source).
  int same = 0;
  for (int i = 0; i < 20; ++i) same += scramble("SECRET") == scramble("SECRET");
  EXPECT_LT(same, 2);
}

TEST_F(RecordsTest, ScramblerLimitsAndOddInput) {
  plat::seedRandom(3);
  for (int i = 0; i < 200; ++i) {
    const std::string px = scramble("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_LE(px.size(), 101u) << "a 25-character password fits its slot";
    const std::string empty = scramble("");
    EXPECT_GE(empty.size(), 5u);
    EXPECT_EQ(unscramble(empty), "");
    // The check text: an 11-character sum keeps its pairs within 35 characters.
    const std::string sum = scramble("-2147483648");
    EXPECT_EQ(unscramble(sum.substr(0, 35)), "-2147483648");
  }
  EXPECT_EQ(unscramble(""), "");
  EXPECT_EQ(unscramble("     "), "");
  // Text the scrambler did not make gives whatever the steps give, without failing.
  unscramble("\x01\x02");
  unscramble(std::string(255, '\xFF'));
  EXPECT_LE(state().PY.size(), 255u);
}

// A Plimshot record with a board, shots and an equation line.
Record sampleGame() {
  Record j{};
  for (int i = 0; i < pm::kItems; ++i) {
    setWordAt(j, pm::kX, i, static_cast<int16_t>((i * 7) % 21));
    setWordAt(j, pm::kY, i, static_cast<int16_t>((i * 5) % 17));
  }
  setWord(j, pm::kShotCount, 2);
  setSlotText(j, pm::kShots + pm::kShotLen, pm::kShotLen, "Y=2X+1");
  setSlotText(j, pm::kShots + 2 * pm::kShotLen, pm::kShotLen, "X^2+Y^2=9");
  setSlotText(j, pm::kEquationLine, pm::kEquationLen, "Y=");
  return j;
}

// The stored form, pinned by a text built by hand: "CAT" with key 2 and one filler in front is a
// header of length, key and filler count ('+' 43, '*' 42, ')' 41: each 40 above its value), the
// filler 'Z', then from the last letter on each letter raised by the key and its position,
// T 84 + 2 + 3 = 'Y', A 65 + 2 + 2 = 'E', C 67 + 2 + 1 = 'F', each followed by a filler, and two
// fillers at the end.
TEST_F(RecordsTest, ScrambledFormIsPinnedByAHandBuiltText) {
  const std::string built = "+*)ZYqEqFqzz";
  EXPECT_EQ(unscramble(built), "CAT");
  // The random draws that give it: filler count 1, key 2, the fillers, 2 fillers at the end
  // (randomInt(n) gives the source's bits modulo n, plus 1).
  std::vector<uint32_t> bits = {0, 1, 'Z' - 40, 'q' - 40, 'q' - 40, 'q' - 40, 1, 'z' - 40, 'z' - 40};
  std::size_t next = 0;
  plat::setRandomSource([&] { return next < bits.size() ? bits[next++] : 0u; });
  EXPECT_EQ(scramble("CAT"), built);
  plat::setRandomSource({});
}

// The check sum, pinned: item i's column counts i + 3 times and its row i + 23 times, and every
// character of the shots and of the equation line counts its code. For the sample game the
// positions give 5834 and the texts "Y=2X+1", "X^2+Y^2=9" and "Y=" give 1156.
TEST_F(RecordsTest, CheckSumIsPinnedForAFixedGame) {
  state().HOLDJ = sampleGame();
  CALCGAMESUM();
  EXPECT_EQ(state().PMcalcsum, 6990);
}

TEST_F(RecordsTest, CheckTextCatchesBoardAndShotChangesOnly) {
  plat::seedRandom(5);
  Record j = sampleGame();
  makeCheckText(j);
  ASSERT_TRUE(checkTextMatches(j));
  Record again = j;
  makeCheckText(again);
  EXPECT_NE(slotText(again, pm::kCheck, pm::kCheckLen), slotText(j, pm::kCheck, pm::kCheckLen));
  EXPECT_TRUE(checkTextMatches(again));

  struct Change { const char* what; void (*apply)(Record&); bool stillMatches; };
  const Change changes[] = {
      {"plim column", [](Record& r) { setWordAt(r, pm::kX, 4, static_cast<int16_t>(wordAt(r, pm::kX, 4) + 1)); }, false},
      {"absorber row", [](Record& r) { setWordAt(r, pm::kY, 17, static_cast<int16_t>(wordAt(r, pm::kY, 17) + 1)); }, false},
      {"shot character", [](Record& r) { r[pm::kShots + pm::kShotLen + 3] = '3'; }, false},
      {"equation line", [](Record& r) { setSlotText(r, pm::kEquationLine, pm::kEquationLen, "Y=X"); }, false},
      {"shot count", [](Record& r) { setWord(r, pm::kShotCount, 3); }, true},
      {"buttons", [](Record& r) { setWord(r, pm::kButtons, 0); }, true},
      {"message words", [](Record& r) { setWordAt(r, pm::kMessageWords, 2, 7); }, true},
      {"added flag", [](Record& r) { setWord(r, pm::kAdded, 1); }, true},
      {"version word", [](Record& r) { setWord(r, 0, 0x4330); }, true},
  };
  for (const Change& c : changes) {
    Record changed = j;
    c.apply(changed);
    EXPECT_EQ(checkTextMatches(changed), c.stillMatches) << c.what;
  }
}

TEST_F(RecordsTest, CheckSumWrapsAndNegativeSumsWork) {
  plat::seedRandom(9);
  Record j = sampleGame();
  // Large words drive the weighted sum past 2^31 and negative.
  for (int i = 0; i < pm::kItems; ++i) {
    setWordAt(j, pm::kX, i, -32768);
    setWordAt(j, pm::kY, i, -32768);
  }
  state().HOLDJ = j;
  CALCGAMESUM();
  EXPECT_LT(state().PMcalcsum, 0);
  makeCheckText(j);
  EXPECT_TRUE(checkTextMatches(j));

  // Sums that differ above 2^24 but agree as single-precision reals are told apart.
  state().HOLDJ = j;
  CALCGAMESUM();
  const int32_t sum = state().PMcalcsum;
  const int32_t near = static_cast<float>(sum + 1) == static_cast<float>(sum) ? sum + 1 : sum - 1;
  ASSERT_EQ(static_cast<float>(sum), static_cast<float>(near));
  state().PY = std::to_string(near);
  ENCRYPT();
  Record forged = j;
  setSlotText(forged, pm::kCheck, pm::kCheckLen, state().PX.substr(0, 35));
  EXPECT_FALSE(checkTextMatches(forged));

  // An empty or non-numeric check text reads as 0.
  Record blank = j;
  setSlotText(blank, pm::kCheck, pm::kCheckLen, "");
  EXPECT_FALSE(checkTextMatches(blank));
}

}  // namespace
}  // namespace records
