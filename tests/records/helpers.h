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

namespace recordstest {

// Thrown where the program would end after a fatal report's OK.
struct Ended : std::runtime_error {
  int status;
  explicit Ended(int s) : std::runtime_error("program ended"), status(s) {}
};

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "plimrec-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The Plimshot game record J the records routines read into and add from (the hooks' own
// buffer here, where no game is installed).
inline records::Record& gameJ() { return records::hooks().J(); }

// Fresh records state with recording hooks; waits advance a virtual clock in milliseconds.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records::resetState();
    records::Hooks& h = records::hooks();
    h.pause = [this](int ms) { clockMs += ms; pauses.push_back(ms); };
    h.message = [this](const plat::MacStr& m) { messages.push_back(m); };
    h.cursor = [](plat::Cursor) {};
    h.note = [this](const plat::MacStr& m) { notes.push_back(m); };
    records::setFatalExit([](int status) { throw Ended(status); });
  }
  void TearDown() override {
    records::resetState();
    records::resetHooks();
    records::setFatalExit({});
    records::resetPasswordHashCost();
  }

  // A new, empty records file in the temporary folder.
  std::string newRecordsFile(const std::string& name = "Class.plimrec") {
    const std::string p = dir.file(name);
    EXPECT_EQ(records::createEmptyRecordsFile(p), 0);
    return p;
  }

  TempDir dir;
  long clockMs = 0;
  std::vector<int> pauses;
  std::vector<plat::MacStr> messages, notes;
};

}  // namespace recordstest
