// The lock files beside records files of any name the file system allows, the names they are
// moved aside under, and entries at several lock names that cannot be moved.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files.h"
#include "records/addgame.h"
#include "records/lock.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "helpers.h"
#include "copies.h"

namespace records {
namespace {

using recordstest::Copy;
using recordstest::kWaitStarts;
using recordstest::RecordsTest;
using recordstest::step;

// A records file name of exactly `bytes` bytes: Japanese (three bytes a character, padded with
// ASCII to the length) or ASCII, then ".plimrec". `last` ends the name, so that two names can
// differ only past the point where a shortened name is cut.
std::string recordsName(std::size_t bytes, bool japanese, char last = 'z') {
  const std::string ext = ".plimrec";
  const std::vector<std::string> chars =
      japanese ? std::vector<std::string>{"\xe3\x82\xaf", "\xe3\x83\xa9", "\xe3\x82\xb9", "\xe8\xa8\x98", "\xe9\x8c\xb2"}
               : std::vector<std::string>{"R", "o", "o", "m", "-"};
  const std::size_t body = bytes - ext.size() - 1;
  std::string name;
  for (std::size_t i = 0; name.size() + chars[i % chars.size()].size() <= body; ++i)
    name += chars[i % chars.size()];
  name.resize(body, 'x');
  return name + last + ext;
}

// An empty records file made at `path` by the test itself, without a temporary name beside it,
// so that only the lock files' names are under test here.
void writeRecordsFile(const std::string& path) {
  const std::vector<uint8_t> bytes = emptyRecordsFileBytes();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  ::close(fd);
  ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
}

void useSection(int dirrec) {
  state().ZDIRREC = static_cast<int16_t>(dirrec);
  state().ZGAMESTREC = static_cast<int16_t>(dirrec + 1);
}

// A copy's session: the game of `score` added to section `dirrec` under `names`.
std::function<int()> addsTo(int dirrec, int score, const std::string& names) {
  return [dirrec, score, names] {
    useSection(dirrec);
    gameRecord().fill(0);
    addFinishedGame(score, names);
    return state().ZADDRECFAILED == 0 ? 0 : 5;
  };
}

// The names in the records file's folder other than its own.
std::vector<std::string> besideTheFile(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    if (e.path() != path) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The names section `dirrec` of `path` lists, best first.
std::vector<std::string> listed(const std::string& path, int dirrec) {
  State& s = state();
  useSection(dirrec);
  s.ZFSREAD = path;
  std::vector<std::string> names;
  if (OPENZREADFILE() && GETDIRREC())
    for (int r = 1; r <= word(s.H, dir::kCount); ++r)
      names.push_back(slotText(s.H, dir::kNames + wordAt(s.H, dir::kRanks, r) * dir::kNameLen, dir::kNameLen));
  closeAllFiles();
  return names;
}

// What the file at `file` holds (empty where there is none): a lock file's token, record id
// and holder name.
std::string lockText(const std::string& file) {
  std::vector<uint8_t> bytes;
  return plat::readFile(file, bytes) == plat::noErr ? std::string(bytes.begin(), bytes.end()) : "";
}

// Whether `name` is whole UTF-8 characters: a name cut short is cut between two.
bool wholeCharacters(const std::string& name) {
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char b = static_cast<unsigned char>(name[i]);
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > name.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

struct NameCase {
  std::size_t bytes;
  bool japanese;
  int dirrec;
  friend void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.bytes << " bytes, " << (c.japanese ? "Japanese" : "ASCII") << ", section " << c.dirrec;
  }
};

class LongRecordsName : public RecordsTest, public ::testing::WithParamInterface<NameCase> {};

// A records file whose name is near or at the file system's limit is shared as a short one is:
// a session adds its game holding a lock file at the section's lock name and leaves nothing
// behind, a second session adds with no wait and no note, and the lock file of a copy killed
// while it held the section costs the next copy one wait and is taken over, without a note; so
// is a folder with something in it, which stays aside under a name the folder takes.
TEST_P(LongRecordsName, IsSharedThroughItsLockFileAndLeavesNothingBehind) {
  const NameCase c = GetParam();
  std::filesystem::create_directory(dir.file("class"));
  const std::string path = dir.file("class/" + recordsName(c.bytes, c.japanese));
  ASSERT_EQ(std::filesystem::path(path).filename().string().size(), c.bytes);
  ASSERT_NO_FATAL_FAILURE(writeRecordsFile(path));
  const std::string lockFile = lockFileName(path, c.dirrec);
  EXPECT_TRUE(wholeCharacters(std::filesystem::path(lockFile).filename().string()));
  const int taken = step(SharedStep::LockTaken), tookOver = step(SharedStep::TookOver);

  Copy a(path, addsTo(c.dirrec, 30, "A"), {kWaitStarts, taken}, {taken});
  ASSERT_EQ(a.next(), taken);
  EXPECT_TRUE(lockText(lockFile).ends_with("\nA\n")) << "A holds the section by its lock file";
  a.release();
  std::vector<int> told;
  EXPECT_EQ(a.finish(&told), 0) << "4: a note was shown";
  EXPECT_EQ(told, std::vector<int>{});
  EXPECT_EQ(besideTheFile(path), std::vector<std::string>{}) << "no lock file, nor one set aside";

  Copy b(path, addsTo(c.dirrec, 20, "B"), {kWaitStarts});
  told.clear();
  EXPECT_EQ(b.finish(&told), 0) << "4: a note was shown";
  EXPECT_EQ(told, std::vector<int>{}) << "B waited";
  EXPECT_EQ(besideTheFile(path), std::vector<std::string>{});

  {
    Copy dead(path, addsTo(c.dirrec, 99, "DEAD"), {taken}, {taken});
    ASSERT_EQ(dead.next(), taken);
    dead.kill();
    EXPECT_EQ(dead.end(), 100 + SIGKILL);
  }
  EXPECT_TRUE(lockText(lockFile).ends_with("\nDEAD\n"));
  Copy d(path, addsTo(c.dirrec, 10, "D"), {kWaitStarts, tookOver});
  told.clear();
  EXPECT_EQ(d.finish(&told), 0) << "4: a note was shown";
  EXPECT_EQ(told, (std::vector<int>{kWaitStarts, tookOver})) << "one wait, then the takeover";
  EXPECT_EQ(besideTheFile(path), std::vector<std::string>{});

  std::filesystem::create_directory(lockFile);
  ASSERT_EQ(testsupport::writeText(lockFile + "/notes", "kept"), 0);
  Copy e(path, addsTo(c.dirrec, 5, "E"), {kWaitStarts, tookOver});
  told.clear();
  EXPECT_EQ(e.finish(&told), 0) << "4: a note was shown";
  EXPECT_EQ(told, (std::vector<int>{kWaitStarts, tookOver})) << "one wait, then the takeover";
  const std::vector<std::string> aside = besideTheFile(path);
  ASSERT_EQ(aside.size(), 1u) << "the folder, aside";
  const std::string lockName = std::filesystem::path(lockFile).filename().string();
  EXPECT_EQ(aside[0].substr(0, 100), lockName.substr(0, 100)) << "named like the lock file";
  EXPECT_TRUE(wholeCharacters(aside[0]));
  EXPECT_EQ(lockText(std::filesystem::path(path).parent_path() / aside[0] / "notes"), "kept");
  EXPECT_EQ(listed(path, c.dirrec), (std::vector<std::string>{"A", "B", "D", "E"}));
}

std::string nameCaseName(const ::testing::TestParamInfo<NameCase>& p) {
  return std::to_string(p.param.bytes) + (p.param.japanese ? "BytesJapanese" : "BytesAscii") + "Lock" +
         std::to_string(p.param.dirrec);
}

// Each side of where the name set aside (214/215 bytes), the lock file (246/247/248) and the
// records file's temporary name stop fitting, and the longest name there is.
std::vector<NameCase> nameCases() {
  std::vector<NameCase> cases;
  for (const std::size_t bytes : {213u, 214u, 215u, 246u, 247u, 248u, 255u})
    for (const bool japanese : {false, true})
      for (const int dirrec : {1, 34}) cases.push_back({bytes, japanese, dirrec});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Limits, LongRecordsName, ::testing::ValuesIn(nameCases()), nameCaseName);

// Two records files in one folder whose names are as long as names go and differ only at their
// end have lock files of their own: a copy adding to one does not wait for a copy holding the
// other's section.
TEST_F(RecordsTest, LongestNamesThatDifferOnlyAtTheirEndHaveLockFilesOfTheirOwn) {
  for (const bool japanese : {false, true}) {
    SCOPED_TRACE(japanese ? "Japanese" : "ASCII");
    const std::string folder = dir.file(japanese ? "japanese" : "ascii");
    std::filesystem::create_directory(folder);
    const std::string one = folder + "/" + recordsName(255, japanese, '1');
    const std::string two = folder + "/" + recordsName(255, japanese, '2');
    ASSERT_NO_FATAL_FAILURE(writeRecordsFile(one));
    ASSERT_NO_FATAL_FAILURE(writeRecordsFile(two));
    EXPECT_NE(lockFileName(one, 1), lockFileName(two, 1));

    const int taken = step(SharedStep::LockTaken);
    Copy a(one, addsTo(1, 30, "A"), {taken}, {taken});
    ASSERT_EQ(a.next(), taken);
    Copy b(two, addsTo(1, 20, "B"), {kWaitStarts, taken}, {taken});
    ASSERT_EQ(b.next(), taken) << "B did not wait for A";
    EXPECT_TRUE(lockText(lockFileName(one, 1)).ends_with("\nA\n"));
    EXPECT_TRUE(lockText(lockFileName(two, 1)).ends_with("\nB\n"));
    b.release();
    EXPECT_EQ(b.finish(), 0);
    a.release();
    EXPECT_EQ(a.finish(), 0);
    EXPECT_EQ(besideTheFile(one), std::vector<std::string>{std::filesystem::path(two).filename().string()});
  }
}

// A file system that says it takes longer names than it does (FAT and exFAT say 1530 bytes) gets
// the lock names any other gets: a session adding to a records file of a name too long for a
// plain lock name holds the section by its lock file there, and adds its game without a note.
TEST_F(RecordsTest, LockNamesFitWhereTheFileSystemSaysItTakesLongerNames) {
  State& s = state();
  for (const std::size_t bytes : {248u, 255u}) {
    for (const bool japanese : {false, true}) {
      SCOPED_TRACE(std::to_string(bytes) + (japanese ? " bytes, Japanese" : " bytes, ASCII"));
      const std::string folder = dir.file(std::to_string(bytes) + (japanese ? "j" : "a"));
      std::filesystem::create_directory(folder);
      const std::string path = folder + "/" + recordsName(bytes, japanese);
      ASSERT_NO_FATAL_FAILURE(writeRecordsFile(path));
      const std::string lockFile = lockFileName(path, 1);

      plat::reportNameLimit(1530);
      EXPECT_EQ(lockFileName(path, 1), lockFile);
      std::string heldBy;
      hooks().atStep = [&](SharedStep step) {
        if (step == SharedStep::LockTaken) heldBy = lockText(lockFile);
      };
      s.ZFSSAVE = path;
      useSection(1);
      gameRecord().fill(0);
      addFinishedGame(30, "A");
      hooks().atStep = {};
      plat::clearFileFaults();

      EXPECT_EQ(s.ZADDRECFAILED, 0);
      EXPECT_TRUE(heldBy.ends_with("\nA\n")) << "held by its lock file: " << heldBy;
      EXPECT_EQ(notes, std::vector<plat::MacStr>{});
      EXPECT_EQ(besideTheFile(path), std::vector<std::string>{});
      EXPECT_EQ(listed(path, 1), std::vector<std::string>{"A"});
    }
  }
}

// Something that cannot be moved (a sticky folder) at each of the lock names `blocked` of one
// records file: across three rounds of adds to all four sections in one session, each costs
// one five-second wait and one note naming it, the first time it is met; every game is added.
class BlockedLockNames : public RecordsTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(BlockedLockNames, EachCostsOneWaitAndOneNoteInASession) {
  const std::vector<int> blocked = GetParam();
  State& s = state();
  const std::string path = newRecordsFile();
  std::vector<plat::MacStr> expectedNotes;
  for (const int dirrec : blocked) {
    const std::string lockFile = lockFileName(path, dirrec);
    // Another user's folder, or another user's lock file, in turn.
    if (expectedNotes.size() % 2 == 0) {
      std::filesystem::create_directory(lockFile);
      ASSERT_EQ(testsupport::writeText(lockFile + "/notes", "kept"), 0);
    } else {
      ASSERT_EQ(testsupport::writeText(lockFile, "0123456789abcdef0123456789abcdef\n77\nX\n"), 0);
    }
    plat::failFileOp(lockFile, plat::FileOp::Rename, EPERM);
    expectedNotes.push_back(std::string(kLockInTheWayNote) + "\r" + lockFile);
  }

  s.ZFSSAVE = path;
  for (int round = 0; round < 3; ++round) {
    for (const int dirrec : {1, 12, 23, 34}) {
      useSection(dirrec);
      gameRecord().fill(0);
      addFinishedGame(10 + round, "R" + std::to_string(round));
      EXPECT_EQ(s.ZADDRECFAILED, 0) << "section " << dirrec << ", round " << round;
    }
  }
  plat::clearFileFaults();

  EXPECT_EQ(std::count(messages.begin(), messages.end(), plat::MacStr(kLockWaitMessage)),
            static_cast<long>(blocked.size()))
      << "one wait for each entry";
  EXPECT_EQ(notes, expectedNotes);
  for (const int dirrec : {1, 12, 23, 34})
    EXPECT_EQ(listed(path, dirrec), (std::vector<std::string>{"R2", "R1", "R0"})) << "section " << dirrec;
}

std::string blockedName(const ::testing::TestParamInfo<std::vector<int>>& p) {
  std::string name = "Sections";
  for (const int d : p.param) name += "_" + std::to_string(d);
  return name;
}

INSTANTIATE_TEST_SUITE_P(Lists, BlockedLockNames,
                         ::testing::Values(std::vector<int>{1}, std::vector<int>{1, 12},
                                           std::vector<int>{1, 12, 23, 34}),
                         blockedName);

}  // namespace
}  // namespace records
