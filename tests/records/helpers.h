// Shared fixtures of the records tests: a fresh state, hooks that record instead of showing or
// waiting, a temporary folder and records files.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "tests/support/places.h"
#include "tests/support/recordsfile.h"
#include "tests/support/tempdir.h"

namespace recordstest {

// Thrown where the program would end after a fatal report's OK.
struct Ended : std::runtime_error {
  int status;
  explicit Ended(int s) : std::runtime_error("program ended"), status(s) {}
};

using testsupport::TempDir;

// The Plimshot game record J the records routines read into and add from (the hooks' own
// buffer here, where no game is installed).
inline records::Record& gameJ() { return records::hooks().J(); }
// The same for the Vorbit game record K.
inline records::Record& gameK() { return records::hooks().K(); }

// The game of a score carries its score in its first shot, so a record written for one game
// and listed for another shows.
inline void makeGame(records::Record& j, int score) {
  using namespace records;
  j.fill(0);
  for (int i = 0; i < pm::kItems; ++i) {
    setWordAt(j, pm::kX, i, static_cast<int16_t>((score + i) % 21));
    setWordAt(j, pm::kY, i, static_cast<int16_t>((score * 3 + i) % 17));
  }
  setWord(j, pm::kShotCount, 1);
  setSlotText(j, pm::kShots + pm::kShotLen, pm::kShotLen, "S" + std::to_string(score));
}

// Section 1 of `path` lists exactly these games (score, names) in this order, each with its own
// game record (made by makeGame), with the lock free.
inline void expectListedGames(const std::string& path, const std::vector<std::pair<int, std::string>>& games) {
  using namespace records;
  State& s = state();
  s.ZFSREAD = path;
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  EXPECT_EQ(word(s.H, dir::kLock), 0);
  ASSERT_EQ(word(s.H, dir::kCount), static_cast<int>(games.size()));
  for (int r = 1; r <= static_cast<int>(games.size()); ++r) {
    const auto& [score, names] = games[static_cast<std::size_t>(r - 1)];
    const int slot = wordAt(s.H, dir::kRanks, r);
    EXPECT_EQ(wordAt(s.H, dir::kScores, slot), score) << "rank " << r;
    EXPECT_EQ(slotText(s.H, dir::kNames + slot * dir::kNameLen, dir::kNameLen), names) << "rank " << r;
    s.RN = static_cast<int16_t>(r);
    GETGAMEREC();
    EXPECT_EQ(s.MATCHERROR, 0) << "rank " << r << " has its own game record";
    EXPECT_EQ(slotText(gameJ(), pm::kShots + pm::kShotLen, pm::kShotLen), "S" + std::to_string(score));
  }
  closeAllFiles();
}

// Fresh records state with recording hooks; waits advance a virtual clock in milliseconds, the
// clock the records code's waits end by.
class RecordsTest : public ::testing::Test {
 protected:
  explicit RecordsTest(testsupport::Reach reach = testsupport::Reach::Own) : dir(reach) {}

  void SetUp() override {
    records::resetState();
    records::Hooks& h = records::hooks();
    h.pause = [this](records::Wait which, int ms) {
      clockMs += ms;
      pauses.push_back(ms);
      waits.push_back(which);
    };
    h.message = [this](const plat::MacStr& m) { messages.push_back(m); };
    h.cursor = [](plat::Cursor) {};
    h.discardInput = [this] { ++discards; };
    h.note = [this](const plat::MacStr& m) { notes.push_back(m); };
    h.now = [this] { return int64_t{clockMs}; };
    // Questions are answered from `answers`, then with Cancel, their default.
    h.ask = [this](const plat::MacStr& m, const plat::MacStr&) {
      questions.push_back(m);
      askedAtMs.push_back(clockMs);
      if (answers.empty()) return false;
      const bool again = answers.front();
      answers.erase(answers.begin());
      return again;
    };
    records::setFatalExit([](int status) { throw Ended(status); });
    testsupport::usePlacesIn(dir.path());
  }
  void TearDown() override {
    testsupport::useOwnPlaces();
    records::resetState();
    records::resetHooks();
    records::setFatalExit({});
    records::resetPasswordHashCost();
  }

  // A new, empty records file in the temporary folder.
  std::string newRecordsFile(const std::string& name = "Class.plimrec") {
    const std::string p = dir.file(name);
    EXPECT_EQ(testsupport::createEmptyRecordsFile(p), 0);
    return p;
  }

  TempDir dir;
  long clockMs = 0;
  std::vector<int> pauses;
  std::vector<records::Wait> waits;
  std::vector<plat::MacStr> messages, notes, questions;
  std::vector<long> askedAtMs;   // the clock at each question
  std::vector<bool> answers;     // true: wait again
  int discards = 0;              // input discarded
};

}  // namespace recordstest
