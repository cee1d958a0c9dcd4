/*
 * Checks how records move between the processor's byte order and the file's order, in which each
 * word is stored high byte first and each text is stored as it is. One test writes a directory
 * record through the real file calls and compares the exact bytes on disk. Table-driven tests run
 * each kind's put and get converters on synthetic records and check which bytes move. The last
 * test checks that the accept and clamp calls cut oversized length bytes of text slots down to
 * fixed values.
 */
#include <gtest/gtest.h>
#include <random>
#include "platform/files.h"
#include "records/byteorder.h"
#include "records/recfile.h"
#include "records/validate.h"
#include "helpers.h"

namespace records {
namespace {

using recordstest::RecordsTest;

TEST_F(RecordsTest, DirectoryFixtureHasExactBytesOnDiskAndReadsBackEqual) {
  State& s = state();
  s.ZFSSAVE = newRecordsFile();
  ASSERT_TRUE(OPENZSAVEFILE());
  Record& h = s.H;
  // Zeroing first means every byte checked below comes only from the fields set here.
  h.fill(0);
  setWord(h, dir::kCount, 1);
  setWordAt(h, dir::kRanks, 1, 1);
  setWordAt(h, dir::kScores, 1, 37);
  setWordAt(h, dir::kIds, 1, 12345);
  setSlotText(h, dir::kDates + dir::kDateLen, dir::kDateLen, "05/14/24");
  setSlotText(h, dir::kNames + dir::kNameLen, dir::kNameLen, "AMY");
  const Record written = h;
  s.ZDIRREC = 1;
  PUTDIRREC();
  // PUTDIRREC converts a copy or converts back after writing, so the caller's buffer still holds
  // processor-order words.
  EXPECT_EQ(h, written) << "a writer leaves its buffer in the processor's order";
  closeAllFiles();

  std::vector<uint8_t> bytes;
  ASSERT_EQ(plat::readFile(s.ZFSSAVE, bytes), 0);
  // Record number 1 begins 1024 bytes into the file.
  const uint8_t* r1 = bytes.data() + 1024;
  EXPECT_EQ(std::vector<uint8_t>(r1 + 2, r1 + 4), (std::vector<uint8_t>{0x00, 0x01}));
  // Score 37 at index 1 lies at offset 28 + 2*1 = 30 and is stored high byte first as 0x00 0x25.
  EXPECT_EQ(std::vector<uint8_t>(r1 + 30, r1 + 32), (std::vector<uint8_t>{0x00, 0x25}));
  EXPECT_EQ(std::vector<uint8_t>(r1 + 52, r1 + 54), (std::vector<uint8_t>{0x30, 0x39}));
  // A text slot starts with its length byte, so "05/14/24" is stored as 0x08 followed by its eight
  // characters.
  EXPECT_EQ(std::string(r1 + 82, r1 + 91), std::string("\x08" "05/14/24"));
  EXPECT_EQ(std::string(r1 + 224, r1 + 228), std::string("\x03" "AMY"));

  // Filling with 0xEE shows that GETDIRREC overwrites every byte that `written` holds.
  h.fill(0xEE);
  ASSERT_TRUE(OPENZSAVEFILE());
  ASSERT_TRUE(GETDIRREC());
  EXPECT_EQ(h, written);
}

// Every kind: which bytes its Put touches (a word's two bytes exchange), and Put then Get is
// the identity.
struct KindCase {
  const char* name;
  void (*put)(Record&);
  void (*get)(Record&);
  // Each pair names a run of `count` two-byte words starting at `offset`, so word i sits at offset
  // + 2*i.
  std::vector<std::pair<int, int>> words;   // (offset, count)
};

std::vector<KindCase> kindCases() {
  return {
      {"info", putInfoOrder, getInfoOrder, {{0, 1}, {418, 1}, {420, 1}, {422, 1}, {588, 3}, {718, 1}}},
      {"directory", putDirOrder, getDirOrder, {{0, 1}, {2, 1}, {4, 1}, {6, 11}, {28, 11}, {50, 11}}},
      {"plimshot", putPMOrder, getPMOrder,
       {{0, 1}, {2, 18}, {38, 18}, {74, 1}, {888, 1}, {890, 4}, {956, 1}}},
      {"vorbit", putVOOrder, getVOOrder, {{0, 1}, {2, 1}, {4, 6}, {16, 6}}},
      {"curvelab", putCUOrder, getCUOrder, {{0, 28}}},
  };
}

TEST(ByteOrder, EachKindSwapsExactlyItsWordsAndPutGetIsIdentity) {
  std::mt19937 gen(7);
  for (const KindCase& k : kindCases()) {
    SCOPED_TRACE(k.name);
    Record r;
    // A fixed seed gives the same random bytes on every run.
    for (auto& b : r) b = static_cast<uint8_t>(gen());
    const Record before = r;
    k.put(r);
    std::vector<bool> inWord(kRecLen, false);
    for (auto [off, n] : k.words)
      for (int i = 0; i < n; ++i) {
        const int p = off + 2 * i;
        inWord[p] = inWord[p + 1] = true;
        // After put, the bytes read high byte first must give the value that the processor-order
        // word held before.
        EXPECT_EQ(plat::getBE16(r.data() + p), static_cast<uint16_t>(wordAt(before, p, 0))) << p;
      }
    for (int p = 0; p < kRecLen; ++p) {
      if (!inWord[p]) {
        EXPECT_EQ(r[p], before[p]) << "byte " << p << " is not a word of this kind";
      }
    }
    k.get(r);
    EXPECT_EQ(r, before);
    // 0 and -1 read the same in either order.
    Record zeros{}, ones;
    // For all-zero and all-0xFF words the two bytes are equal, so swapping them leaves the record
    // unchanged.
    ones.fill(0xFF);
    Record z = zeros, o = ones;
    k.put(z);
    k.get(o);
    EXPECT_EQ(z, zeros);
    EXPECT_EQ(o, ones);
  }
}

// What each converter swaps, found by running it, against the layouts: the number of words
// the stored layout gives each kind, and never a byte of a text slot (texts are stored as they
// are).
TEST(ByteOrder, ConvertersSwapTheLayoutsWordsAndNoText) {
  struct Slot { int off, len; };
  struct Kind {
    const char* name;
    void (*put)(Record&);
    int words;
    std::vector<Slot> texts;
  };
  const Kind kinds[] = {
      {"info", putInfoOrder, 8,
       {{info::kPassword, info::kPasswordLen}, {info::kTitle, info::kTitleLen},
        {info::kMasterPassword, info::kPasswordLen}}},
      {"directory", putDirOrder, 36,
       {{dir::kDates, 11 * dir::kDateLen}, {dir::kNames, 11 * dir::kNameLen},
        {dir::kHolder, dir::kHolderLen}}},
      {"plimshot", putPMOrder, 44,
       {{pm::kShots, pm::kShotSlots * pm::kShotLen}, {pm::kEquationLine, pm::kEquationLen},
        {pm::kCheck, pm::kCheckLen}}},
      {"vorbit", putVOOrder, 14,
       {{vo::kEquations, vo::kGraphs * vo::kEquationLen},
        {vo::kHistory, vo::kHistorySlots * vo::kHistoryLen}}},
      {"curvelab", putCUOrder, 28,
       {{cu::kReals, cu::kRealSlots * cu::kRealLen}, {cu::kBounds, cu::kBoundSlots * cu::kBoundLen},
        {cu::kEquationLine, cu::kEquationLen}}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    Record r;
    // With alternating 0xA5 and 0x5A bytes, any swapped word changes its first byte, so checking
    // even offsets is enough.
    for (int i = 0; i < kRecLen; ++i) r[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i % 2 ? 0x5A : 0xA5);
    const Record before = r;
    k.put(r);
    int swapped = 0;
    for (int p = 0; p < kRecLen; p += 2) {
      if (r[static_cast<std::size_t>(p)] == before[static_cast<std::size_t>(p)]) continue;
      ++swapped;
      // The word at p covers bytes p and p+1, and it must not overlap the slot's range [off,
      // off+len).
      for (const Slot& t : k.texts) EXPECT_FALSE(p + 1 >= t.off && p < t.off + t.len) << "byte " << p << " of a text";
    }
    // Each expected count is the sum of that kind's word runs, for example 1+1+1+11+11+11 = 36 for
    // the directory.
    EXPECT_EQ(swapped, k.words);
  }
}

TEST(ByteOrder, SoundWordOfOneReadsAsSetUnconverted) {
  Record r{};
  setWord(r, info::kSoundOff, 1);
  putInfoOrder(r);
  EXPECT_EQ(r[418], 0x00);
  EXPECT_EQ(r[419], 0x01);
  // The stored bytes are 00 01, so the word is nonzero whichever byte order reads it.
  EXPECT_NE(word(r, info::kSoundOff), 0);
}

TEST(Validation, LengthBytesBeyondTheirSlotsAreClamped) {
  Record d{};
  d[dir::kNames + 3 * dir::kNameLen] = 200;
  d[dir::kDates + 10 * dir::kDateLen] = 10;
  d[dir::kHolder] = 255;
  // Oversized length bytes do not make acceptDir reject the record; it clamps them and still
  // returns true.
  EXPECT_TRUE(acceptDir(d));
  EXPECT_EQ(d[dir::kNames + 3 * dir::kNameLen], 41);
  EXPECT_EQ(d[dir::kDates + 10 * dir::kDateLen], 9);
  EXPECT_EQ(d[dir::kHolder], 41);
  EXPECT_EQ(slotText(d, dir::kNames + 3 * dir::kNameLen, dir::kNameLen).size(), 41u);

  Record j{};
  j[pm::kShots + 13 * pm::kShotLen] = 99;
  j[pm::kCheck] = 99;
  // Only the clamping done by acceptPM is checked here; its result is ignored.
  acceptPM(j);
  EXPECT_EQ(j[pm::kShots + 13 * pm::kShotLen], 57);
  EXPECT_EQ(j[pm::kCheck], 35);

  Record k{};
  k[vo::kHistory + 3 * vo::kHistoryLen] = 250;
  k[vo::kEquations] = 30;
  clampVOTexts(k);
  EXPECT_EQ(k[vo::kHistory + 3 * vo::kHistoryLen], 209);
  EXPECT_EQ(k[vo::kEquations], 25);
}

}  // namespace
}  // namespace records
