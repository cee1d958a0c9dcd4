// Random and damaged records through every reader, for a fixed budget.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <random>
#include "platform/files.h"
#include "platform/services.h"
#include "records/addgame.h"
#include "records/recfile.h"
#include "helpers.h"
#include "readers_fuzz.h"

namespace records {
namespace {

using recordstest::RecordsTest;
using recordstest::gameJ;

// Mostly plausible records with a few bytes changed, some wholly random ones.
Record nextRecord(std::mt19937& gen, const Record& plausible) {
  Record r = plausible;
  // One record in four is wholly random bytes; the rest are the plausible record with one to eight
  // bytes changed.
  if (gen() % 4 == 0) {
    for (auto& b : r) b = static_cast<uint8_t>(gen());
  } else {
    const int changes = 1 + static_cast<int>(gen() % 8);
    for (int i = 0; i < changes; ++i) {
      // About 100 of 128 changes land in the first 72 bytes; the rest land anywhere in the record.
      const std::size_t at = gen() % 128 < 100 ? gen() % 72 : gen() % kRecLen;
      // One change in three writes a small value from 0 to 11; the others write any byte.
      r[at] = gen() % 3 == 0 ? static_cast<uint8_t>(gen() % 12) : static_cast<uint8_t>(gen());
    }
  }
  return r;
}

Record plausibleDirectory() {
  Record h{};
  h[3] = 4;   // count 4
  for (int r = 1; r <= 4; ++r) {
    // Each value goes in the second byte of its word. Rank 1 names slot 4, which scores 99 and
    // holds id 1, and rank 4 names slot 1 with score 96 and id 4, so the ranks list scores best
    // first.
    h[static_cast<std::size_t>(dir::kRanks + 2 * r + 1)] = static_cast<uint8_t>(5 - r);
    h[static_cast<std::size_t>(dir::kScores + 2 * (5 - r) + 1)] = static_cast<uint8_t>(100 - r);
    h[static_cast<std::size_t>(dir::kIds + 2 * (5 - r) + 1)] = static_cast<uint8_t>(r);
  }
  return h;
}

TEST_F(RecordsTest, EveryReaderSurvivesRandomRecords) {
  // Fixed seeds, for both this generator and the program's own random source, make every run feed
  // the same records.
  std::mt19937 gen(20241);
  plat::seedRandom(7);
  const Record plausible = plausibleDirectory();
  for (int i = 0; i < 20000; ++i) {
    const Record r = nextRecord(gen, plausible);
    recordstest::feedRecord(r.data(), r.size());
  }
}

// The kept seeds of the fuzz target (Vorbit game records among them) and mutations of them.
TEST_F(RecordsTest, EveryReaderSurvivesTheSeedsAndTheirMutations) {
  std::mt19937 gen(4711);
  plat::seedRandom(9);
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RECORDS_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // A zeroed record, so a seed file shorter than a record leaves its tail zero.
    Record seed{};
    in.read(reinterpret_cast<char*>(seed.data()), seed.size());
    ++seeds;
    recordstest::feedRecord(seed.data(), seed.size());
    for (int i = 0; i < 2000; ++i) {
      const Record r = nextRecord(gen, seed);
      recordstest::feedRecord(r.data(), r.size());
    }
  }
  // At least five seeds, so an empty or wrong corpus folder cannot pass unnoticed.
  EXPECT_GE(seeds, 5);
}

// The file readers: a damaged directory is refused, a damaged game record is a mismatch.
TEST_F(RecordsTest, FileReadersRefuseDamagedRecords) {
  std::mt19937 gen(77);
  plat::seedRandom(8);
  State& s = state();
  s.ZFSSAVE = s.ZFSREAD = newRecordsFile();
  const Record plausible = plausibleDirectory();
  int refused = 0, listed = 0, matched = 0;
  for (int i = 0; i < 1500; ++i) {
    const Record r = nextRecord(gen, plausible);
    Record game = nextRecord(gen, Record{});
    // Half the games carry an id from 1 to 4, one the directory lists, so some reads can match.
    if (gen() % 2 == 0) {   // often the id the directory expects
      game[0] = 0;
      game[1] = static_cast<uint8_t>(1 + gen() % 4);
    }
    ASSERT_TRUE(OPENZSAVEFILE());
    ASSERT_EQ(s.file1.writeRecord(1, r.data()), 0);
    // Records 2 to 11 hold the same game in every slot after the directory in record 1.
    for (int slot = 1; slot <= 10; ++slot) ASSERT_EQ(s.file1.writeRecord(1 + slot, game.data()), 0);
    s.ZDIRREC = 1;
    s.ZGAMESTREC = 2;
    if (!GETDIRREC()) {
      ++refused;
      closeAllFiles();
      continue;
    }
    ++listed;
    // Ranks 0 and those past the count are asked for too.
    for (int rank = 0; rank <= 11; ++rank) {
      s.RN = static_cast<int16_t>(rank);
      GETGAMEREC();
      if (s.MATCHERROR == 0) {
        ++matched;
        EXPECT_TRUE(pmValid(gameJ()));
        EXPECT_EQ(word(gameJ(), 0), s.MATCHID);
      }
    }
    closeAllFiles();
  }
  // Each path must be taken often enough to count as tested.
  EXPECT_GT(refused, 100);
  EXPECT_GT(listed, 100);
  EXPECT_GT(matched, 10);
}

}  // namespace
}  // namespace records
