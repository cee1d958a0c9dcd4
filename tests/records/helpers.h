// Shared fixtures of the records tests: a fresh state, hooks that record instead of showing or
// waiting, a temporary folder and records files.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/password.h"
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
};

}  // namespace recordstest
