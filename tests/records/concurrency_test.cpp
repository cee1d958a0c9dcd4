// Several real processes share one records file, as the copies of a class do.
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/files.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/lock.h"
#include "records/recfile.h"
#include "records/validate.h"
#include "helpers.h"

namespace records {
namespace {

using recordstest::RecordsTest;
using recordstest::gameJ;

constexpr int kAdders = 8;
constexpr int kGamesEach = 50;

// A child process: fresh state, waits on a real clock shortened `shortenBy` times, shows
// nothing. The 20 ms wait of the lock word's own check keeps its length: copies tell each other
// apart by it, so a copy is taken for dead only after a wait well beyond the time a live one
// holds a section.
void becomeHelperProcess(const std::string& path, int shortenBy = 1000) {
  resetState();
  Hooks& h = hooks();
  h.pause = [shortenBy](int ms) {
    ::usleep(static_cast<useconds_t>(ms == 20 ? ms * 1000 : ms * 1000 / shortenBy));
  };
  h.message = [](const plat::MacStr&) {};
  h.cursor = [](plat::Cursor) {};
  h.note = [](const plat::MacStr&) { ::_exit(4); };
  setFatalExit([](int) { ::_exit(3); });
  plat::setRandomSource({});
  plat::seedRandomFromSystem();
  State& s = state();
  s.ZFSSAVE = s.ZFSREAD = path;
  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
}

// The game of a score carries its score in its first shot, so a record written for one game
// and listed for another shows.
void makeGame(Record& j, int score) {
  j.fill(0);
  for (int i = 0; i < pm::kItems; ++i) {
    setWordAt(j, pm::kX, i, static_cast<int16_t>((score + i) % 21));
    setWordAt(j, pm::kY, i, static_cast<int16_t>((score * 3 + i) % 17));
  }
  setWord(j, pm::kShotCount, 1);
  setSlotText(j, pm::kShots + pm::kShotLen, pm::kShotLen, "S" + std::to_string(score));
}

int waitExit(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// `adders` processes each add `gamesEach` games with distinct scores to one file at the same
// moment while a reader lists the section over and over; afterwards the section holds exactly
// the ten best games, each with its own record.
void addAtOnceAndCheck(const std::string& path, int processes, int gamesEach, int shortenBy) {
  const std::string done = path + ".done";
  int go[2];
  ASSERT_EQ(::pipe(go), 0);

  std::vector<pid_t> adders;
  for (int c = 0; c < processes; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char b;
      (void)!::read(go[0], &b, 1);   // all start when the parent closes the pipe
      becomeHelperProcess(path, shortenBy);
      for (int i = 0; i < gamesEach; ++i) {
        // Distinct scores in a scattered order, so the best games come at any moment.
        const int score = 1 + ((c * gamesEach + i) * 263) % (processes * gamesEach);
        makeGame(gameJ(), score);
        addFinishedGame(score, "P" + std::to_string(c));
        if (state().ZADDRECFAILED == -2) ::_exit(5);
      }
      ::_exit(0);
    }
    adders.push_back(pid);
  }

  // A reader lists the section over and over while the others write.
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::close(go[1]);
    becomeHelperProcess(path);
    int reads = 0;
    for (;;) {
      const bool finished = plat::fileExists(done);
      if (!OPENZREADFILE()) ::_exit(6);
      if (!GETDIRREC()) ::_exit(7);
      const Record& h = state().H;
      for (int r = 2; r <= word(h, dir::kCount); ++r)
        if (wordAt(h, dir::kScores, wordAt(h, dir::kRanks, r)) >
            wordAt(h, dir::kScores, wordAt(h, dir::kRanks, r - 1)))
          ::_exit(8);
      closeAllFiles();
      ++reads;
      if (finished) break;
    }
    ::_exit(reads > 1 ? 0 : 9);
  }

  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t pid : adders) EXPECT_EQ(waitExit(pid), 0);
  ASSERT_EQ(plat::replaceFile(done, {}), 0);
  EXPECT_EQ(waitExit(reader), 0) << "the reader saw every directory valid and in score order";

  State& s = state();
  s.ZFSREAD = path;
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  EXPECT_EQ(word(s.H, dir::kCount), 10);
  EXPECT_EQ(word(s.H, dir::kLock), 0);
  EXPECT_EQ(slotText(s.H, dir::kHolder, dir::kHolderLen), "");
  const int top = processes * gamesEach;
  for (int r = 1; r <= 10; ++r) {
    const int slot = wordAt(s.H, dir::kRanks, r);
    EXPECT_EQ(wordAt(s.H, dir::kScores, slot), top + 1 - r) << "rank " << r;
    s.RN = static_cast<int16_t>(r);
    GETGAMEREC();
    EXPECT_EQ(s.MATCHERROR, 0) << "rank " << r;
    EXPECT_EQ(slotText(gameJ(), pm::kShots + pm::kShotLen, pm::kShotLen),
              "S" + std::to_string(top + 1 - r));
  }
  EXPECT_EQ(word(s.H, dir::kThreshold), top - 9);
  closeAllFiles();
}

TEST_F(RecordsTest, EightProcessesAddingAtOnceLoseNothing) {
  addAtOnceAndCheck(newRecordsFile(), kAdders, kGamesEach, 1000);
}

// Where the file system refuses byte-range locks, the lock words alone keep two copies apart.
// Each copy dawdles up to 10 ms between reading a free lock word and writing its own, so that
// they often write over each other: the 20 ms check after the write tells them apart.
TEST_F(RecordsTest, TwoProcessesAddingAtOnceWithoutRangeLocksLoseNothing) {
  plat::RecordFile::refuseRangeLocks(true);
  hooks().beforeTakingLock = [] { ::usleep(static_cast<useconds_t>(plat::randomInt(10000))); };
  // Ten games in all, so that any game lost shows; a few rounds, for the collisions.
  for (int round = 1; round <= 6; ++round)
    addAtOnceAndCheck(newRecordsFile("Round" + std::to_string(round) + ".plimrec"), 2, 5, 20);
  hooks().beforeTakingLock = {};
  plat::RecordFile::refuseRangeLocks(false);
}

TEST_F(RecordsTest, CopyKilledWhileHoldingTheLockCostsTheNextWriterOneWait) {
  const std::string path = newRecordsFile();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    becomeHelperProcess(path);
    State& s = state();
    s.RECID = 4321;
    s.RECNAME = "DEAD";
    if (!OPENZSAVEFILE() || !LOCKDIRREC()) ::_exit(2);
    (void)!::write(ready[1], "x", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char b;
  ASSERT_EQ(::read(ready[0], &b, 1), 1);
  ::kill(pid, SIGKILL);
  EXPECT_EQ(waitExit(pid), 100 + SIGKILL);

  std::vector<uint8_t> bytes;
  ASSERT_EQ(plat::readFile(path, bytes), 0);
  ASSERT_EQ(plat::getBE16(bytes.data() + 1024), 4321) << "the dead copy's word stays";

  // This copy waits on the platform's virtual clock and shows the message in its window.
  plat::test::reset();
  resetHooks();
  hooks().note = [this](const plat::MacStr& m) { notes.push_back(m); };
  plat::openWindow(1, "Plimshot", plat::Rect{0, 0, 640, 400});
  plat::setPort(1);
  plat::addEditText(1, kMessageField, plat::Rect{20, 360, 600, 380}, "One moment-updating the Records");
  State& s = state();
  s.ZFSSAVE = path;
  makeGame(gameJ(), 55);
  const uint32_t start = plat::ticks();
  addFinishedGame(55, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(plat::ticks() - start, 300u + 30u) << "one five-second wait, then the pause after the update";
  EXPECT_EQ(plat::controlTitle(1, kMessageField), kLockWaitMessage);
  EXPECT_TRUE(notes.empty());
  s.ZFSREAD = path;
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  EXPECT_EQ(word(s.H, dir::kLock), 0);
  EXPECT_EQ(slotText(s.H, dir::kHolder, dir::kHolderLen), "");
  EXPECT_EQ(word(s.H, dir::kCount), 1);
  EXPECT_EQ(slotText(s.H, dir::kNames + dir::kNameLen, dir::kNameLen), "AMY");
  closeAllFiles();
}

// A writer stopped between writing an added game's record and writing the directory leaves the
// last-ranked game listed while its slot holds the stopped writer's game. The copy that takes
// the lock over removes that rank, as a deletion would, and then adds its own game; every other
// game keeps its record.
TEST_F(RecordsTest, TakeoverRemovesTheRankAWriterStoppedMidUpdateLeftBroken) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the lock words alone" : "range locks");
    plat::RecordFile::refuseRangeLocks(refused);
    State& s = state();
    const std::string path = newRecordsFile(refused ? "Words.plimrec" : "Ranges.plimrec");
    s.ZFSSAVE = path;
    for (int score = 10; score <= 100; score += 10) {
      makeGame(gameJ(), score);
      addFinishedGame(score, "G" + std::to_string(score));
    }
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      becomeHelperProcess(path);
      hooks().betweenGameAndDirectory = [fd = ready[1]] {
        (void)!::write(fd, "x", 1);
        for (;;) ::pause();
      };
      makeGame(gameJ(), 1000);
      addFinishedGame(1000, "STOPPED");
      ::_exit(1);
    }
    ::close(ready[1]);
    char b;
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(waitExit(pid), 100 + SIGKILL);

    // A game below the old threshold: only the removal of the broken rank makes room for it.
    pauses.clear();
    makeGame(gameJ(), 5);
    addFinishedGame(5, "NEW");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 5000), 1) << "one five-second wait";
    s.ZFSREAD = s.ZFSSAVE;
    ASSERT_TRUE(OPENZREADFILE());
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(word(s.H, dir::kLock), 0);
    const std::vector<int> expected = {100, 90, 80, 70, 60, 50, 40, 30, 20, 5};
    ASSERT_EQ(word(s.H, dir::kCount), 10);
    for (int r = 1; r <= 10; ++r) {
      const int score = expected[static_cast<std::size_t>(r - 1)];
      EXPECT_EQ(wordAt(s.H, dir::kScores, wordAt(s.H, dir::kRanks, r)), score) << "rank " << r;
      s.RN = static_cast<int16_t>(r);
      GETGAMEREC();
      EXPECT_EQ(s.MATCHERROR, 0) << "rank " << r;
      EXPECT_EQ(slotText(gameJ(), pm::kShots + pm::kShotLen, pm::kShotLen), "S" + std::to_string(score));
    }
    EXPECT_EQ(word(s.H, dir::kThreshold), 5);
    closeAllFiles();
  }
  plat::RecordFile::refuseRangeLocks(false);
}

}  // namespace
}  // namespace records
