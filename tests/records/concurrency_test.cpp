// Several real processes share one records file, as the copies of a class do.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <csignal>
#include <string>
#include <vector>
#include <sys/stat.h>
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
#include "records/rangelock.h"
#include "records/recfile.h"
#include "records/validate.h"
#include "helpers.h"
#include "copies.h"
#include "tests/support/fifo.h"
#include "tests/support/nobody.h"

namespace records {
namespace {

using recordstest::RecordsTest;
using recordstest::gameJ;
using recordstest::makeGame;
using recordstest::Copy;
using recordstest::kWaitStarts;
using recordstest::step;

constexpr int kAdders = 8;
constexpr int kGamesEach = 50;

// An adder or the reader of the test below: fresh state, nothing shown. No copy there is ever
// stopped or killed, and with byte-range locks granted a copy takes a section only once its
// holder has let go of it whole, so none may wait on another as on a holder that might be dead
// (exit 11), however busy the machine. A poll for a range lock sleeps a millisecond and leaves
// the copy's clock still: its length changes nothing but the processor time spent, and no copy
// waits out a live holder's range lock, nor is asked whether to wait again (exit 13).
void becomeLiveCopy(const std::string& path) {
  testsupport::becomeRecordsCopy(path);
  hooks().pause = [](Wait which, int) {
    if (which == Wait::RangeLock) ::usleep(1000);
    else if (which != Wait::AfterUpdate) ::_exit(11);
  };
}

int waitExit(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// `adders` processes each add `gamesEach` games with distinct scores to one file at the same
// moment while a reader lists the section over and over; afterwards the section holds exactly
// the ten best games, each with its own record. The adders start once the reader has listed the
// section once, and the reader ends after a listing begun once they are all done: it lists at
// least twice, whatever the scheduling.
void addAtOnceAndCheck(const std::string& path, int processes, int gamesEach) {
  const std::string done = path + ".done";
  int go[2], listed[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(listed), 0);

  std::vector<pid_t> adders;
  for (int c = 0; c < processes; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      ::close(listed[0]);
      ::close(listed[1]);
      char b;
      (void)!::read(go[0], &b, 1);   // all start when the parent closes the pipe
      becomeLiveCopy(path);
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
    ::close(go[0]);
    ::close(go[1]);
    ::close(listed[0]);
    becomeLiveCopy(path);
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
      if (++reads == 1 && ::write(listed[1], "x", 1) != 1) ::_exit(10);
      if (finished) break;
    }
    ::_exit(reads > 1 ? 0 : 9);
  }

  ::close(listed[1]);
  char b;
  EXPECT_EQ(::read(listed[0], &b, 1), 1) << "the reader listed the section once before the adders start";
  ::close(listed[0]);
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
  addAtOnceAndCheck(newRecordsFile(), kAdders, kGamesEach);
}

// The five-second wait on a dead copy's lock file is measured on the clock, however long each
// pause really takes.
TEST_F(RecordsTest, CopyKilledWhileHoldingTheLockCostsTheNextWriterOneWait) {
  for (const int stretch : {1, 2}) {
    SCOPED_TRACE(stretch == 1 ? "pauses as long as asked" : "pauses twice as long as asked");
    const std::string path = newRecordsFile(stretch == 1 ? "Class.plimrec" : "Slow.plimrec");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      testsupport::becomeRecordsCopy(path);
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
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(waitExit(pid), 100 + SIGKILL);

    std::vector<uint8_t> bytes;
    ASSERT_EQ(plat::readFile(path, bytes), 0);
    ASSERT_EQ(plat::getBE16(bytes.data() + 1024), 4321) << "the dead copy's word stays";
    ASSERT_TRUE(plat::fileExists(lockFileName(path, 1))) << "and so does its lock file";

    // This copy waits on the platform's virtual clock and shows the message in its window.
    plat::test::reset();
    resetHooks();
    hooks().note = [this](const plat::MacStr& m) { notes.push_back(m); };
    hooks().pause = [stretch](Wait, int ms) { plat::pauseMs(ms * stretch); };
    const int64_t start = plat::clockMs();
    int64_t takenOverAt = -1;
    hooks().atStep = [&](SharedStep step) {
      if (step == SharedStep::BeforeTakeover) takenOverAt = plat::clockMs() - start;
    };
    plat::openWindow(1, "Plimshot", plat::Rect{0, 0, 640, 400});
    plat::setPort(1);
    plat::addEditText(1, kMessageField, plat::Rect{20, 360, 600, 380}, "One moment-updating the Records");
    State& s = state();
    s.ZFSSAVE = path;
    makeGame(gameJ(), 55);
    addFinishedGame(55, "AMY");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    EXPECT_EQ(takenOverAt, 5000) << "one five-second wait";
    EXPECT_EQ(plat::clockMs() - start, 5000 + 500 * stretch) << "then the pause after the update";
    EXPECT_EQ(plat::controlTitle(1, kMessageField), kLockWaitMessage);
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(plat::fileExists(lockFileName(path, 1)));
    s.ZFSREAD = path;
    ASSERT_TRUE(OPENZREADFILE());
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(word(s.H, dir::kLock), 0);
    EXPECT_EQ(slotText(s.H, dir::kHolder, dir::kHolderLen), "");
    EXPECT_EQ(word(s.H, dir::kCount), 1);
    EXPECT_EQ(slotText(s.H, dir::kNames + dir::kNameLen, dir::kNameLen), "AMY");
    closeAllFiles();
  }
}

// How the copies of a class share the file: byte-range locks refused (SMB without them), granted
// only on the computer that takes them (NFS without a lock manager), or no lock file can be made
// (a folder the copies may not write in, range locks refused too): the lock word alone.
enum class Sharing { RangesRefused, RangesLocalOnly, NoLockFile };

const char* sharingName(Sharing s) {
  switch (s) {
    case Sharing::RangesRefused: return "RangeLocksRefused";
    case Sharing::RangesLocalOnly: return "RangeLocksGrantedOnlyLocally";
    case Sharing::NoLockFile: return "NoLockFile";
  }
  return "";
}

// The note a copy that cannot make lock files beside the records file `path` is shown, once in a
// session, naming the folder; empty where it can make them.
plat::MacStr gRefusedLockFileNote;

// Copies forked after it share the file so.
struct SharingSwitch {
  SharingSwitch(Sharing sharing, const std::string& path) {
    plat::RecordFile::refuseRangeLocks(sharing != Sharing::RangesLocalOnly);
    plat::RecordFile::grantRangeLocksLocallyOnly(sharing == Sharing::RangesLocalOnly);
    if (sharing == Sharing::NoLockFile) {
      plat::failFileOp(lockFileName(path, 1), plat::FileOp::Create, EACCES);
      gRefusedLockFileNote =
          std::string(kNoLockFilesNote) + "\r" + std::filesystem::path(path).parent_path().string();
    }
  }
  ~SharingSwitch() {
    plat::RecordFile::refuseRangeLocks(false);
    plat::RecordFile::grantRangeLocksLocallyOnly(false);
    plat::clearFileFaults();
    gRefusedLockFileNote.clear();
  }
};

// A copy's whole update: the game of `score` added under the names `names`. The copy ends with
// exit status 4 at any other note than the one that the folder refuses its lock files, and with 7
// unless it was shown that one exactly where SharingSwitch made the folder so.
std::function<int()> adds(int score, const std::string& names) {
  return [score, names] {
    int refusedNotes = 0;
    hooks().note = [&refusedNotes](const plat::MacStr& m) {
      if (m != gRefusedLockFileNote) ::_exit(4);
      ++refusedNotes;
    };
    makeGame(gameJ(), score);
    addFinishedGame(score, names);
    if (state().ZADDRECFAILED != 0) return 5;
    return refusedNotes == (gRefusedLockFileNote.empty() ? 0 : 1) ? 0 : 7;
  };
}

// A copy running `body` on a file system that renames only by replacing: a lock file it moved
// aside cannot be put back under its name.
std::function<int()> cannotPutBack(const std::string& path, std::function<int()> body) {
  return [lockFile = lockFileName(path, 1), body] {
    plat::failFileOp(lockFile, plat::FileOp::Link, EPERM);
    return body();
  };
}

// The files beside the records file `path` (its lock files, and those set aside) whose text is
// a lock file's of the copy named `holder`.
int lockFilesOf(const std::string& path, const std::string& holder) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
    std::vector<uint8_t> bytes;
    if (e.path() == path || plat::readFile(e.path().string(), bytes) != 0) continue;
    const std::string text(bytes.begin(), bytes.end());
    n += text.size() > holder.size() + 2 && text.ends_with("\n" + holder + "\n");
  }
  return n;
}

// The section lists exactly these games (score, names) in this order, each with its own game
// record, with the lock free; no lock file, nor any file a copy set aside, is left but
// `setAside` files set aside and the entries named `alsoThere`.
void expectListed(const std::string& path, const std::vector<std::pair<int, std::string>>& games,
                  int setAside = 0, std::vector<std::string> alsoThere = {}) {
  ASSERT_NO_FATAL_FAILURE(recordstest::expectListedGames(path, games));
  std::vector<std::string> left;
  const std::string asidePrefix = std::filesystem::path(lockFileName(path, 1)).filename().string() + ".";
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(asidePrefix) && name.size() == asidePrefix.size() + 32) ++aside;
    else left.push_back(name);
  }
  alsoThere.push_back(std::filesystem::path(path).filename().string());
  std::sort(left.begin(), left.end());
  std::sort(alsoThere.begin(), alsoThere.end());
  EXPECT_EQ(left, alsoThere);
  EXPECT_EQ(aside, setAside) << "lock files set aside";
}

// A copy stopped while it holds its section's range lock (Ctrl+Z on the same computer, a
// debugger) holds no reader up longer than the five-second wait, measured on the clock however
// long each pause really takes: the list reads the directory after it, and the replay of a game
// in the same list waits no more. A copy stopped while it holds the info record's lock as well
// holds up the check of the file no longer either, and the list after it no more; a change of the
// title is never written without that lock: after the writers' wait the user is asked, and given
// up, the change is not made.
TEST_F(RecordsTest, ReadersWaitForAStoppedHolderFiveSecondsAtMost) {
  State& s = state();
  const std::string path = newRecordsFile();
  s.ZFSSAVE = path;
  makeGame(gameJ(), 40);
  addFinishedGame(40, "AMY");
  const int taken = step(SharedStep::LockTaken);
  Copy stopped(path, adds(30, "BEN"), {taken}, {taken});
  ASSERT_EQ(stopped.next(), taken);

  for (const int stretch : {1, 2}) {
    SCOPED_TRACE(stretch == 1 ? "pauses as long as asked" : "pauses twice as long as asked");
    hooks().pause = [this, stretch](Wait which, int ms) {
      if (which != Wait::RangeLock) ADD_FAILURE() << "a reader waited otherwise than for the range lock";
      clockMs += ms * stretch;
      if (clockMs > 60000) throw std::runtime_error("a reader waited a minute");
    };
    clockMs = 0;
    s.ZFSREAD = path;
    ASSERT_TRUE(OPENZREADFILE());
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(clockMs, 5000) << "one five-second wait";
    EXPECT_EQ(word(s.H, dir::kCount), 1);
    s.RN = 1;
    GETGAMEREC();
    EXPECT_EQ(s.MATCHERROR, 0);
    EXPECT_EQ(slotText(gameJ(), pm::kShots + pm::kShotLen, pm::kShotLen), "S40");
    EXPECT_EQ(clockMs, 5000) << "the replay waits no more";
    closeAllFiles();
  }

  plat::RecordFile changing;   // a copy stopped while it changes the info record
  ASSERT_EQ(changing.open(path, true), 0);
  ASSERT_TRUE(changing.tryLock(0, kRecLen, true));
  clockMs = 0;
  messages.clear();
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  s.RN = 1;
  GETGAMEREC();
  EXPECT_EQ(s.MATCHERROR, 0);
  EXPECT_EQ(clockMs, 5000) << "the check of the file, then the list and the replay: five seconds in all";
  EXPECT_EQ(messages, std::vector<plat::MacStr>{kLockWaitMessage}) << "the check says it waits";
  closeAllFiles();
  clockMs = 0;
  ASSERT_TRUE(OPENZSAVEFILE());
  EXPECT_FALSE(updateInfoRecord([](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "Room 9"); }));
  EXPECT_EQ(askedAtMs, std::vector<long>{5000 + kWriterWaitMs}) << "the check, then the writers' wait";
  EXPECT_EQ(questions, std::vector<plat::MacStr>{stillBusyQuestion(path, kWriterWaitMs / 1000)});
  EXPECT_EQ(notes, std::vector<plat::MacStr>{std::string(kChangeNotMadeNote) + "\r" + path});
  EXPECT_FALSE(s.file1.isOpen());
  changing.close();
  s.ZFSWHICH = path;
  ASSERT_TRUE(GETRECTITLE());
  EXPECT_EQ(s.ZRECTITLE, "") << "nothing written";

  stopped.release();
  EXPECT_EQ(stopped.finish(), 0);
}

// Copy A changes the title and is held between reading the info record and writing it back,
// while this copy changes the title too. With range locks granted, this copy waits for A, and
// is asked once the writers' wait is over: waiting again, it changes the title after A's write;
// giving up, it writes nothing. Either way A's title never stands over a change this copy was
// told was made. Where range locks are refused, the change is made at once, read fresh and
// written back.
TEST_F(RecordsTest, ChangeOfTheInfoRecordIsNeverWrittenOverAnotherCopysChange) {
  struct Case {
    const char* what;
    bool refused;
    std::vector<bool> answers;
    bool made;
    const char* titleAfter;   // once A has ended, where range locks are granted
  };
  const Case cases[] = {
      {"waits again for A", false, {true}, true, "B"},
      {"gives up", false, {false}, false, "A"},
      {"range locks refused", true, {}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State& s = state();
    const std::string path = newRecordsFile(std::string(c.what) + ".plimrec");
    plat::RecordFile::refuseRangeLocks(c.refused);
    const int read = step(SharedStep::InfoRead);
    Copy a(path,
           [] {
             return OPENZSAVEFILE() && updateInfoRecord([](Record& r) {
                      setSlotText(r, info::kTitle, info::kTitleLen, "A");
                    })
                        ? 0
                        : 5;
           },
           {read}, {read});
    ASSERT_EQ(a.next(), read);
    questions.clear();
    notes.clear();
    answers = c.answers;
    bool aDone = false;
    hooks().pause = [&](Wait, int ms) {
      clockMs += ms;
      // Asked, and told to wait again: A goes on and ends while this copy waits.
      if (!aDone && !questions.empty()) {
        a.release();
        EXPECT_EQ(a.finish(), 0);
        aDone = true;
      }
    };
    s.ZFSSAVE = path;
    ASSERT_TRUE(OPENZSAVEFILE());
    const bool made = updateInfoRecord([](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "B"); });
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(questions.size(), c.refused ? 0u : 1u);
    EXPECT_EQ(notes.empty(), c.made);
    closeAllFiles();
    plat::RecordFile::refuseRangeLocks(false);
    s.ZFSWHICH = path;
    if (c.made) {
      ASSERT_TRUE(GETRECTITLE());
      EXPECT_EQ(s.ZRECTITLE, "B") << "this copy's change stands once it is told it is made";
    }
    if (!aDone) {
      a.release();
      EXPECT_EQ(a.finish(), 0);
    }
    if (!c.refused) {
      ASSERT_TRUE(GETRECTITLE());
      EXPECT_EQ(s.ZRECTITLE, c.titleAfter);
    }
    hooks().pause = [this](Wait, int ms) { clockMs += ms; };
  }
}

class Shared : public RecordsTest, public ::testing::WithParamInterface<Sharing> {};

// Copy A is held after it saw the section free and before it took it: before it makes its lock
// file, or, its lock file made, between reading a free lock word and writing its own. Meanwhile
// copy B takes the section, confirms it, adds its game and lets it go; then A goes on. Neither
// game is lost, nor listed twice.
TEST_P(Shared, CopyHeldBetweenSeeingTheSectionFreeAndTakingItLosesNothing) {
  for (const SharedStep at : {SharedStep::BeforeLockFile, SharedStep::FreeLockRead}) {
    const bool beforeLockFile = at == SharedStep::BeforeLockFile;
    SCOPED_TRACE(beforeLockFile ? "held before making its lock file" : "held before writing its lock word");
    const std::string path = dir.file(beforeLockFile ? "Before/Class.plimrec" : "Made/Class.plimrec");
    std::filesystem::create_directory(std::filesystem::path(path).parent_path());
    ASSERT_EQ(testsupport::createEmptyRecordsFile(path), 0);
    const SharingSwitch sharing(GetParam(), path);
    Copy a(path, adds(30, "A"), {step(at)}, {step(at)});
    ASSERT_EQ(a.next(), step(at));
    Copy b(path, adds(20, "B"), {step(SharedStep::TookOver)});
    std::vector<int> told;
    EXPECT_EQ(b.finish(&told), 0);
    if (!beforeLockFile && GetParam() != Sharing::NoLockFile) {
      EXPECT_EQ(told, std::vector<int>{step(SharedStep::TookOver)}) << "B took A's lock file over";
    } else {
      EXPECT_EQ(told, std::vector<int>{}) << "B found the section free";
    }
    a.release();
    EXPECT_EQ(a.finish(), 0);
    expectListed(path, {{30, "A"}, {20, "B"}});
  }
}

// Holder A is held past the takeover of its section by B, which adds its game; then A goes on,
// from holding the section, or from just before its directory write (its game record written):
// A writes nothing over B's update, and adds its game again.
TEST_P(Shared, HolderHeldPastTheTakeoverWritesNothingOverTheTakersUpdate) {
  for (const SharedStep at : {SharedStep::LockTaken, SharedStep::BeforeDirectoryWrite}) {
    SCOPED_TRACE(at == SharedStep::LockTaken ? "held holding the section" : "held before its directory write");
    const std::string path =
        dir.file(at == SharedStep::LockTaken ? "Held/Class.plimrec" : "Writing/Class.plimrec");
    std::filesystem::create_directory(std::filesystem::path(path).parent_path());
    ASSERT_EQ(testsupport::createEmptyRecordsFile(path), 0);
    const SharingSwitch sharing(GetParam(), path);
    Copy a(path, adds(30, "A"), {step(at)}, {step(at)});
    ASSERT_EQ(a.next(), step(at));
    Copy b(path, adds(20, "B"), {kWaitStarts});
    std::vector<int> told;
    EXPECT_EQ(b.finish(&told), 0);
    EXPECT_EQ(told, std::vector<int>{kWaitStarts}) << "B waited once, then took the section over";
    a.release();
    EXPECT_EQ(a.finish(), 0);
    expectListed(path, {{30, "A"}, {20, "B"}});
  }
}


// A copy killed while it held the section leaves its lock file. Two copies wait on it and both
// find it unchanged: one takes it over; the other, coming later, renames the first one's fresh
// lock file, sees it is not the one it waited on, and puts it back. The stale lock is taken over
// once, and both games are added.
class SharedLockFile : public Shared {};

// A copy killed while it held section 1 of `path` leaves its lock file there.
void leaveADeadHoldersLockFile(const std::string& path) {
  Copy dead(path, adds(99, "DEAD"), {step(SharedStep::LockTaken)}, {step(SharedStep::LockTaken)});
  ASSERT_EQ(dead.next(), step(SharedStep::LockTaken));
  dead.kill();
  EXPECT_EQ(dead.end(), 100 + SIGKILL);
  ASSERT_TRUE(plat::fileExists(lockFileName(path, 1)));
}

TEST_P(SharedLockFile, StaleLockFileIsTakenOverOnceByOneOfTwoWaitingCopies) {
  const std::string path = newRecordsFile();
  const SharingSwitch sharing(GetParam(), path);
  ASSERT_NO_FATAL_FAILURE(leaveADeadHoldersLockFile(path));

  const std::set<int> told = {step(SharedStep::BeforeTakeover), step(SharedStep::TookOver), step(SharedStep::LockTaken)};
  Copy b(path, adds(20, "B"), told, {step(SharedStep::BeforeTakeover), step(SharedStep::LockTaken)});
  Copy c(path, adds(10, "C"), told, {step(SharedStep::BeforeTakeover), step(SharedStep::BeforeTakeover)});
  ASSERT_EQ(b.next(), step(SharedStep::BeforeTakeover));
  ASSERT_EQ(c.next(), step(SharedStep::BeforeTakeover));
  b.release();
  ASSERT_EQ(b.next(), step(SharedStep::TookOver));
  ASSERT_EQ(b.next(), step(SharedStep::LockTaken)) << "B holds a fresh lock file";
  // C renames B's fresh lock file, puts it back, and waits on it: held at its next takeover.
  c.release();
  ASSERT_EQ(c.next(), step(SharedStep::BeforeTakeover));
  b.release();
  EXPECT_EQ(b.finish(), 0) << "B's lock file was its own all along";
  c.release();
  std::vector<int> cTold;
  EXPECT_EQ(c.finish(&cTold), 0);
  EXPECT_EQ(cTold, std::vector<int>{step(SharedStep::LockTaken)}) << "C took nothing over";
  expectListed(path, {{20, "B"}, {10, "C"}});
}

// As above, but C cannot put B's fresh lock file back: it removes it, rather than leave it aside
// for good, and waits as for a busy section before it looks again. B finds its lock file gone
// before it writes anything, and adds its game again.
TEST_P(SharedLockFile, FreshLockFileThatCannotBePutBackIsRemovedAndWaitedFor) {
  const std::string path = newRecordsFile();
  const SharingSwitch sharing(GetParam(), path);
  ASSERT_NO_FATAL_FAILURE(leaveADeadHoldersLockFile(path));
  const int before = step(SharedStep::BeforeTakeover), taken = step(SharedStep::LockTaken);
  Copy b(path, adds(20, "B"), {before, step(SharedStep::TookOver), taken}, {before, taken});
  Copy c(path, cannotPutBack(path, adds(10, "C")), {before, step(SharedStep::BeforeLockFile), kWaitStarts, taken},
         {before, taken});
  ASSERT_EQ(b.next(), before);
  std::vector<int> cTold;
  for (int s = c.next(); s != before && s != recordstest::kEnded; s = c.next()) cTold.push_back(s);
  b.release();
  ASSERT_EQ(b.next(), step(SharedStep::TookOver));
  ASSERT_EQ(b.next(), taken) << "B holds a fresh lock file";
  ASSERT_EQ(lockFilesOf(path, "B"), 1);
  cTold.clear();
  c.release();
  for (int s = c.next(); s != taken && s != recordstest::kEnded; s = c.next()) cTold.push_back(s);
  ASSERT_FALSE(cTold.empty());
  EXPECT_EQ(cTold.front(), kWaitStarts) << "C waited before it looked again";
  EXPECT_EQ(lockFilesOf(path, "B"), 0) << "B's lock file is gone, neither under its name nor aside";
  c.release();
  EXPECT_EQ(c.finish(), 0);
  b.release();
  EXPECT_EQ(b.finish(), 0);
  expectListed(path, {{20, "B"}, {10, "C"}});
}

// A holder held past the takeover of its section, on a file system that renames only by
// replacing, lets go of the section without moving the taker's lock file: the taker keeps it,
// and the held copy waits for it.
TEST_P(SharedLockFile, HolderHeldPastTheTakeoverLeavesTheTakersLockFileAlone) {
  const std::string path = newRecordsFile();
  const SharingSwitch sharing(GetParam(), path);
  const int taken = step(SharedStep::LockTaken);
  Copy a(path, cannotPutBack(path, adds(30, "A")), {taken, kWaitStarts}, {taken, kWaitStarts});
  ASSERT_EQ(a.next(), taken);
  Copy b(path, adds(20, "B"), {kWaitStarts, taken}, {taken});
  ASSERT_EQ(b.next(), kWaitStarts);
  ASSERT_EQ(b.next(), taken) << "B took A's section over";
  a.release();
  ASSERT_EQ(a.next(), kWaitStarts) << "A found its section taken, and waits";
  std::vector<uint8_t> lock;
  ASSERT_EQ(plat::readFile(lockFileName(path, 1), lock), 0);
  EXPECT_TRUE(std::string(lock.begin(), lock.end()).ends_with("\nB\n")) << "B's lock file under its name";
  b.release();
  EXPECT_EQ(b.finish(), 0);
  a.release();
  EXPECT_EQ(a.finish(), 0);
  expectListed(path, {{30, "A"}, {20, "B"}});
}

std::string nameOf(const ::testing::TestParamInfo<Sharing>& info) { return sharingName(info.param); }

INSTANTIATE_TEST_SUITE_P(Ways, Shared,
                         ::testing::Values(Sharing::RangesRefused, Sharing::RangesLocalOnly, Sharing::NoLockFile),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Ways, SharedLockFile,
                         ::testing::Values(Sharing::RangesRefused, Sharing::RangesLocalOnly), nameOf);

// Something other than a lock file at a section's lock file name, as any member of the class can
// leave one: planted at `lockFile`, it returns a file that must be left as it is (empty: none).
struct Planted {
  const char* name;
  std::string (*plant)(const std::string& lockFile);
  bool leftAside;   // a folder with something in it is moved aside, never emptied
  friend void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }
};

const Planted kPlanted[] = {
    {"Folder",
     [](const std::string& at) {
       std::filesystem::create_directory(at);
       EXPECT_EQ(testsupport::writeText(at + "/notes", "kept"), 0);
       return at + "/notes";
     },
     true},
    {"Fifo",
     [](const std::string& at) {
       testsupport::makeFifo(at);
       return std::string();
     },
     false},
    {"Socket",
     [](const std::string& at) {
       testsupport::makeSocket(at);
       return std::string();
     },
     false},
    {"DanglingLink",
     [](const std::string& at) {
       std::filesystem::create_symlink(at + ".nowhere", at);
       return std::string();
     },
     false},
    {"LinkToDevZero",
     [](const std::string& at) {
       std::filesystem::create_symlink("/dev/zero", at);
       return std::string();
     },
     false},
    {"LinkToAnotherFile",
     [](const std::string& at) {
       // Lock-file text elsewhere: followed, it would pass for another copy's lock file.
       const std::string target = std::filesystem::path(at).parent_path().parent_path() / "target";
       EXPECT_EQ(testsupport::writeText(target, "0123456789abcdef0123456789abcdef\n77\nX\n"), 0);
       std::filesystem::create_symlink(target, at);
       return target;
     },
     false},
    {"LargeFile",
     [](const std::string& at) {
       EXPECT_EQ(testsupport::writeText(at, "0123456789abcdef0123456789abcdef\n77\nX\n"), 0);
       EXPECT_EQ(::truncate(at.c_str(), 50 << 20), 0);
       return std::string();
     },
     false},
    {"UnreadableFile",
     [](const std::string& at) {
       EXPECT_EQ(testsupport::writeText(at, "0123456789abcdef0123456789abcdef\n77\nX\n"), 0);
       EXPECT_EQ(::chmod(at.c_str(), 0), 0);
       return std::string();
     },
     false},
};

// A copy of a user of the class (root reads no file the permissions forbid) adding `games` in
// one session, which ends with exit status 7 unless it was shown the note naming `lockFile`
// exactly `notes` times.
std::function<int()> addsAsAUserOfTheClass(std::vector<std::pair<int, std::string>> games, int notes,
                                           std::string lockFile) {
  return [games, notes, lockFile] {
    testsupport::readAsAUserOfTheClass();
    std::vector<plat::MacStr> shown;
    hooks().note = [&shown](const plat::MacStr& m) { shown.push_back(m); };
    for (const auto& [score, names] : games) {
      makeGame(gameJ(), score);
      addFinishedGame(score, names);
      if (state().ZADDRECFAILED != 0) return 5;
    }
    const plat::MacStr note = std::string(kLockInTheWayNote) + "\r" + lockFile;
    return shown == std::vector<plat::MacStr>(static_cast<std::size_t>(notes), note) ? 0 : 7;
  };
}

class PlantedAtLockName : public RecordsTest, public ::testing::WithParamInterface<Planted> {};

// Copy A adds two games, then copy B one, with something planted at the section's lock file
// name. It is never followed nor written: A waits on it once, as on a stale lock, and takes it
// over, moving it aside (and away, unless it is a folder with something in it); B finds the
// section free. Where it cannot be moved, each copy shows the note naming it once, and adds by
// the lock word alone: A waits once, not again for its second game. No game is lost either way.
TEST_P(PlantedAtLockName, IsTakenOverAfterOneWaitOrNamedInANoteAndNoGameIsLost) {
  for (const bool movable : {true, false}) {
    SCOPED_TRACE(movable ? "moved aside" : "cannot be moved");
    const std::string path = dir.file(movable ? "Moved/Class.plimrec" : "Stuck/Class.plimrec");
    std::filesystem::create_directory(std::filesystem::path(path).parent_path());
    ASSERT_EQ(testsupport::createEmptyRecordsFile(path), 0);
    const std::string lockFile = lockFileName(path, 1);
    const std::string kept = GetParam().plant(lockFile);
    std::vector<uint8_t> keptBytes;
    if (!kept.empty()) {
      ASSERT_EQ(plat::readFile(kept, keptBytes), 0);
    }
    if (!movable) plat::failFileOp(lockFile, plat::FileOp::Rename, EPERM);   // a sticky folder

    const int tookOver = step(SharedStep::TookOver);
    Copy a(path, addsAsAUserOfTheClass({{30, "A"}, {25, "A"}}, movable ? 0 : 1, lockFile), {kWaitStarts, tookOver});
    std::vector<int> told;
    EXPECT_EQ(a.finish(&told), 0);
    EXPECT_EQ(told, (movable ? std::vector<int>{kWaitStarts, tookOver} : std::vector<int>{kWaitStarts}));
    Copy b(path, addsAsAUserOfTheClass({{20, "B"}}, movable ? 0 : 1, lockFile), {kWaitStarts, tookOver});
    told.clear();
    EXPECT_EQ(b.finish(&told), 0);
    EXPECT_EQ(told, (movable ? std::vector<int>{} : std::vector<int>{kWaitStarts}));
    plat::clearFileFaults();

    const std::string lockName = std::filesystem::path(lockFile).filename().string();
    expectListed(path, {{30, "A"}, {25, "A"}, {20, "B"}}, movable && GetParam().leftAside ? 1 : 0,
                 movable ? std::vector<std::string>{} : std::vector<std::string>{lockName});
    std::string keptNow = kept;
    if (movable && GetParam().leftAside) {   // the folder aside, with what it held
      for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (e.path().filename().string().starts_with(lockName + "."))
          keptNow = (e.path() / std::filesystem::path(kept).filename()).string();
    }
    if (!kept.empty()) {
      std::vector<uint8_t> now;
      ASSERT_EQ(plat::readFile(keptNow, now), 0);
      EXPECT_EQ(now, keptBytes) << "left as it was";
    }
  }
}

std::string plantedName(const ::testing::TestParamInfo<Planted>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedAtLockName, ::testing::ValuesIn(kPlanted), plantedName);

// A writer stopped between writing an added game's record and writing the directory leaves the
// last-ranked game listed while its slot holds the stopped writer's game. The copy that takes
// the lock over removes that rank, as a deletion would, and then adds its own game; every other
// game keeps its record.
TEST_F(RecordsTest, TakeoverRemovesTheRankAWriterStoppedMidUpdateLeftBroken) {
  for (const Sharing sharing : {Sharing::RangesRefused, Sharing::NoLockFile}) {
    SCOPED_TRACE(sharingName(sharing));
    State& s = state();
    const std::string path = newRecordsFile(sharing == Sharing::NoLockFile ? "Words.plimrec" : "Files.plimrec");
    const SharingSwitch sharingSwitch(sharing, path);
    s.ZFSSAVE = path;
    for (int score = 10; score <= 100; score += 10) {
      makeGame(gameJ(), score);
      addFinishedGame(score, "G" + std::to_string(score));
    }
    {
      const int before = step(SharedStep::BeforeDirectoryWrite);
      Copy stopped(path, adds(1000, "STOPPED"), {before}, {before});
      ASSERT_EQ(stopped.next(), before);
      stopped.kill();
      EXPECT_EQ(stopped.end(), 100 + SIGKILL);
    }

    // A game below the old threshold: only the removal of the broken rank makes room for it.
    messages.clear();
    makeGame(gameJ(), 5);
    addFinishedGame(5, "NEW");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    EXPECT_EQ(messages, std::vector<plat::MacStr>{kLockWaitMessage}) << "one five-second wait";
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
}

}  // namespace
}  // namespace records
