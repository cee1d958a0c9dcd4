#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "platform/files.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/lock.h"
#include "records/rangelock.h"
#include "records/recfile.h"
#include "records/validate.h"
#include "helpers.h"

namespace records {
namespace {

using recordstest::RecordsTest;
using recordstest::gameJ;
using recordstest::gameK;
using recordstest::makeGame;
using recordstest::expectListedGames;

// A directory: slots by rank with their scores, entries parked after the last rank.
struct Section {
  std::vector<int> slots, scores, parked;
};

void fillDir(Record& h, const Section& sec) {
  h.fill(0);
  const int count = static_cast<int>(sec.slots.size());
  setWord(h, dir::kCount, static_cast<int16_t>(count));
  for (int r = 1; r <= count; ++r) {
    const int slot = sec.slots[static_cast<std::size_t>(r - 1)];
    setWordAt(h, dir::kRanks, r, static_cast<int16_t>(slot));
    setWordAt(h, dir::kScores, slot, static_cast<int16_t>(sec.scores[static_cast<std::size_t>(r - 1)]));
    setWordAt(h, dir::kIds, slot, static_cast<int16_t>(100 + slot));
    setSlotText(h, dir::kNames + slot * dir::kNameLen, dir::kNameLen, "P" + std::to_string(slot));
  }
  for (std::size_t i = 0; i < sec.parked.size(); ++i)
    setWordAt(h, dir::kRanks, count + 1 + static_cast<int>(i), static_cast<int16_t>(sec.parked[i]));
  if (count == 10) setWord(h, dir::kThreshold, static_cast<int16_t>(sec.scores.back()));
}

std::vector<int> ranks(const Record& h) {
  std::vector<int> out;
  for (int r = 1; r <= word(h, dir::kCount); ++r) out.push_back(wordAt(h, dir::kRanks, r));
  return out;
}

class AddGame : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    State& s = state();
    s.ZFSSAVE = newRecordsFile();
    s.ZDIRREC = 1;
    s.ZGAMESTREC = 2;
  }
  // Writes a directory into section 1 of the file.
  void storeDir(const Section& sec) {
    State& s = state();
    ASSERT_TRUE(OPENZSAVEFILE());
    fillDir(s.H, sec);
    PUTDIRREC();
    closeAllFiles();
  }
  Record readDir() {
    State& s = state();
    s.ZFSREAD = s.ZFSSAVE;
    EXPECT_TRUE(OPENZREADFILE());
    EXPECT_TRUE(GETDIRREC());
    closeAllFiles();
    return s.H;
  }
};

TEST_F(AddGame, InsertionTable) {
  const Section full{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {90, 80, 80, 70, 60, 50, 40, 30, 20, 10}, {}};
  struct Case {
    const char* what;
    Section before;
    int score;
    int slot;                    // MYREC
    std::vector<int> ranksAfter;
    int threshold;
  };
  const Case cases[] = {
      {"empty section", {{}, {}, {}}, 50, 1, {1}, 0},
      {"below the others", {{2, 1}, {70, 60}, {}}, 10, 3, {2, 1, 3}, 0},
      {"on top", {{2, 1}, {70, 60}, {}}, 99, 3, {3, 2, 1}, 0},
      {"equal scores keep their ranks above", {{1, 2}, {50, 50}, {}}, 50, 3, {1, 2, 3}, 0},
      {"full: a new 80 goes below both 80s", full, 80, 10, {1, 2, 3, 10, 4, 5, 6, 7, 8, 9}, 20},
      {"a parked slot is reused", {{1, 2}, {70, 60}, {5}}, 65, 5, {1, 5, 2}, 0},
      {"a parked slot still ranked is not taken", {{3, 1}, {70, 60}, {1}}, 65, 2, {3, 2, 1}, 0},
      {"the next slot still ranked is not taken", {{3, 1}, {70, 60}, {}}, 65, 2, {3, 2, 1}, 0},
      {"a parked entry out of range", {{1, 2}, {70, 60}, {57}}, 65, 3, {1, 3, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State& s = state();
    ASSERT_TRUE(OPENZSAVEFILE());
    fillDir(s.H, c.before);
    PUTDIRREC();
    s.RECSCORE = static_cast<int16_t>(c.score);
    s.RECID = 4242;
    s.RECNAME = "NEW";
    s.RECDATE = "01/02/25";
    gameJ().fill(0);
    setWord(gameJ(), 0, 4242);
    ConvertPutPMrecordgame();
    ASSERT_TRUE(LOCKDIRREC());
    EXPECT_EQ(ADDPUTGAMEREC(), Hold::Held);
    EXPECT_TRUE(RELEASEDIRREC(true));
    closeAllFiles();
    EXPECT_EQ(s.MYREC, c.slot);
    EXPECT_EQ(s.ZGAMEREC, 2 + c.slot - 1);
    EXPECT_EQ(ranks(s.H), c.ranksAfter);
    EXPECT_EQ(word(s.H, dir::kThreshold), c.threshold);
    EXPECT_EQ(wordAt(s.H, dir::kScores, c.slot), c.score);
    EXPECT_EQ(wordAt(s.H, dir::kIds, c.slot), 4242);
    EXPECT_EQ(slotText(s.H, dir::kNames + c.slot * dir::kNameLen, dir::kNameLen), "NEW");
    EXPECT_EQ(slotText(s.H, dir::kDates + c.slot * dir::kDateLen, dir::kDateLen), "01/02/25");
    EXPECT_TRUE(dirValid(s.H));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(plat::readFile(s.ZFSSAVE, bytes), 0);
    EXPECT_EQ(plat::getBE16(bytes.data() + 1024 * s.ZGAMEREC), 4242) << "the game record is on disk";
  }
}

TEST_F(AddGame, ScoreEqualToThresholdIsNotAddedAndTheLockIsFreed) {
  const Section full{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {90, 80, 80, 70, 60, 50, 40, 30, 20, 10}, {}};
  storeDir(full);
  const Record before = readDir();
  addFinishedGame(10, "AMY");
  EXPECT_EQ(state().ZADDRECFAILED, -1);
  Record after = readDir();
  EXPECT_EQ(word(after, dir::kLock), 0);
  EXPECT_EQ(slotText(after, dir::kHolder, dir::kHolderLen), "");
  EXPECT_EQ(ranks(after), ranks(before));
  EXPECT_EQ(pauses, std::vector<int>{500});

  addFinishedGame(11, "BEN");
  EXPECT_EQ(state().ZADDRECFAILED, 0);
  after = readDir();
  EXPECT_EQ(wordAt(after, dir::kScores, wordAt(after, dir::kRanks, 10)), 11);
  EXPECT_EQ(word(after, dir::kThreshold), 11);
}

TEST_F(AddGame, AddedGameReadsBackThroughItsRankWithItsId) {
  State& s = state();
  for (int slot = 0; slot < 14; ++slot) gameJ()[static_cast<std::size_t>(pm::kShots + slot * pm::kShotLen)] = 0;
  setWord(gameJ(), pm::kShotCount, 1);
  setSlotText(gameJ(), pm::kShots + pm::kShotLen, pm::kShotLen, "Y=X");
  addFinishedGame(37, "AMY");
  ASSERT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(word(gameJ(), 0), s.RECID) << "back in the processor's order, with its id";
  EXPECT_EQ(s.RECDATE.size(), 8u);
  EXPECT_EQ(s.RECDATE[2], '/');

  gameJ().fill(0);
  s.ZFSREAD = s.ZFSSAVE;
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  s.RN = 1;
  GETGAMEREC();
  EXPECT_EQ(s.MATCHERROR, 0);
  EXPECT_EQ(slotText(gameJ(), pm::kShots + pm::kShotLen, pm::kShotLen), "Y=X");
  EXPECT_EQ(word(gameJ(), pm::kShotCount), 1);

  // A record that no longer carries its id, or fails its checks, is a mismatch.
  s.RN = 2;
  GETGAMEREC();
  EXPECT_EQ(s.MATCHERROR, -1) << "no such rank";
  Record bad = gameJ();
  setWordAt(bad, pm::kX, 3, 21);
  putPMOrder(bad);
  closeAllFiles();
  ASSERT_TRUE(OPENZSAVEFILE());
  ASSERT_EQ(s.file1.writeRecord(s.ZGAMESTREC, bad.data()), 0);
  s.RN = 1;
  gameJ()[1000] = 0x5A;
  const Record live = gameJ();
  GETGAMEREC();
  EXPECT_EQ(s.MATCHERROR, -1) << "a column outside the board";
  EXPECT_EQ(gameJ(), live) << "J is the live game's: a refused record does not reach it";
  closeAllFiles();
}

// A Vorbit game of three graphs of types 1 to 3 and five shots in K, its graphs marked `kind`.
void vorbitGame(int16_t kind) {
  setWord(gameK(), vo::kCounts, 3005);
  for (int g = 0; g < 3; ++g) {
    setWordAt(gameK(), vo::kTypes, g, static_cast<int16_t>(g + 1));
    setWordAt(gameK(), vo::kMarks, g, kind);
  }
}

TEST_F(AddGame, VorbitSectionsWriteK) {
  State& s = state();
  s.ZDIRREC = 23;
  s.ZGAMESTREC = 24;
  vorbitGame(1);
  addFinishedGame(120, "VO");
  ASSERT_EQ(s.ZADDRECFAILED, 0);
  gameK().fill(0);
  s.ZFSREAD = s.ZFSSAVE;
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  s.RN = 1;
  GETGAMEREC();
  EXPECT_EQ(s.MATCHERROR, 0);
  EXPECT_EQ(word(gameK(), vo::kCounts), 3005);
  closeAllFiles();
}

// A Vorbit game record from a file is used only with one to six graphs whose types are 1 to 6
// and whose mark kinds are 1 or 2; what lies past the graph count is not looked at.
TEST(VorbitRecordCheck, GraphsTypesAndKinds) {
  struct Case { int counts; std::vector<int> types, kinds; bool valid; };
  const Case cases[] = {
      {3007, {3, 6, 5}, {1, 2, 2}, true},
      {1000, {1}, {1}, true},
      {6000, {1, 2, 1, 2, 3, 4}, {1, 2, 1, 2, 1, 2}, true},
      {2000, {4, 2, 99}, {1, 2, 7}, true},      // graph 3 is past the count
      {0, {}, {}, false},
      {7000, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, false},
      {-1000, {1}, {1}, false},
      {3000, {3, 0, 5}, {1, 2, 2}, false},
      {3000, {3, 7, 5}, {1, 2, 2}, false},
      {3000, {3, 6, 5}, {1, 2, 0}, false},
      {3000, {3, 6, 5}, {1, 3, 2}, false},
  };
  for (const Case& c : cases) {
    Record k{};
    setWord(k, vo::kCounts, static_cast<int16_t>(c.counts));
    for (std::size_t g = 0; g < c.types.size(); ++g) {
      setWordAt(k, vo::kTypes, static_cast<int>(g), static_cast<int16_t>(c.types[g]));
      setWordAt(k, vo::kMarks, static_cast<int>(g), static_cast<int16_t>(c.kinds[g]));
    }
    EXPECT_EQ(voValid(k), c.valid) << "counts " << c.counts;
  }
}

TEST_F(AddGame, RefusedVorbitRecordIsAMismatchAndLeavesKAlone) {
  State& s = state();
  s.ZDIRREC = 23;
  s.ZGAMESTREC = 24;
  vorbitGame(3);   // no mark kind of the game
  addFinishedGame(120, "VO");
  ASSERT_EQ(s.ZADDRECFAILED, 0);
  gameK().fill(0x11);
  const Record live = gameK();
  s.ZFSREAD = s.ZFSSAVE;
  ASSERT_TRUE(OPENZREADFILE());
  ASSERT_TRUE(GETDIRREC());
  s.RN = 1;
  GETGAMEREC();
  EXPECT_EQ(s.MATCHERROR, -1);
  EXPECT_EQ(gameK(), live);
  closeAllFiles();
}

TEST_F(AddGame, StaleLockIsTakenOverAfterOneFiveSecondWait) {
  State& s = state();
  ASSERT_TRUE(OPENZSAVEFILE());
  fillDir(s.H, {{1}, {40}, {}});
  setWord(s.H, dir::kLock, 777);
  setSlotText(s.H, dir::kHolder, dir::kHolderLen, "GONE");
  PUTDIRREC();
  Record game{};
  plat::putBE16(game.data(), 101);   // the listed game's record carries its id
  ASSERT_EQ(s.file1.writeRecord(2, game.data()), 0);
  closeAllFiles();

  addFinishedGame(55, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(pauses, (std::vector<int>{5000, 500}));
  EXPECT_EQ(messages, std::vector<plat::MacStr>{kLockWaitMessage});
  const Record after = readDir();
  EXPECT_EQ(word(after, dir::kLock), 0);
  EXPECT_EQ(slotText(after, dir::kHolder, dir::kHolderLen), "");
  EXPECT_EQ(ranks(after), (std::vector<int>{2, 1}));
}

// Another copy changes section 1 of `path` as it is on disk.
void otherCopyChanges(const std::string& path, const std::function<void(Record& dir)>& change) {
  plat::RecordFile other;
  ASSERT_EQ(other.open(path, true), 0);
  Record h{};
  ASSERT_EQ(other.readRecord(1, h.data()), 0);
  getDirOrder(h);
  change(h);
  putDirOrder(h);
  ASSERT_EQ(other.writeRecord(1, h.data()), 0);
}

// Where no lock file can be made, a copy reads its lock word back 20 ms after writing it: one
// that finds another copy's there waits as for any holder, and adds its game after the other's.
TEST_F(AddGame, WithoutALockFileACopyWrittenOverInItsCheckWaitsForTheOther) {
  plat::RecordFile::refuseRangeLocks(true);
  const std::string path = state().ZFSSAVE;
  plat::failFileOp(lockFileName(path, 1), plat::FileOp::Create, EACCES);
  hooks().pause = [&](Wait, int ms) {
    pauses.push_back(ms);
    if (pauses.size() == 1) {  // within this copy's 20 ms, another writes its own id over it
      otherCopyChanges(path, [](Record& h) {
        setWord(h, dir::kLock, 999);
        setSlotText(h, dir::kHolder, dir::kHolderLen, "OTHER");
      });
    } else if (pauses.size() == 2) {  // during the five-second wait it adds its game and releases
      Record game{};
      plat::putBE16(game.data(), 999);
      plat::RecordFile other;
      ASSERT_EQ(other.open(path, true), 0);
      ASSERT_EQ(other.writeRecord(2, game.data()), 0);
      otherCopyChanges(path, [](Record& h) {
        fillDir(h, {{1}, {70}, {}});
        setWordAt(h, dir::kIds, 1, 999);
      });
    }
  };
  addFinishedGame(55, "AMY");
  plat::RecordFile::refuseRangeLocks(false);
  plat::clearFileFaults();
  EXPECT_EQ(state().ZADDRECFAILED, 0);
  EXPECT_EQ(pauses, (std::vector<int>{20, 5000, 20, 500}));
  EXPECT_EQ(messages, std::vector<plat::MacStr>{kLockWaitMessage});
  EXPECT_EQ(notes, std::vector<plat::MacStr>{std::string(kNoLockFilesNote) + "\r" + dir.path().string()});
  const Record after = readDir();
  EXPECT_EQ(word(after, dir::kLock), 0);
  EXPECT_EQ(ranks(after), (std::vector<int>{1, 2}));
  EXPECT_EQ(wordAt(after, dir::kScores, 2), 55);
}

// A release when another copy has taken the section meanwhile writes nothing: the other copy's
// section stays as it left it. The lock file tells it, and the lock word too, alone where no
// lock file can be made.
TEST_F(AddGame, AReleaseWritesOnlyASectionThisCopyHolds) {
  struct Case {
    const char* what;
    bool lockFile;
    std::function<void(const std::string& path)> otherCopy;
    std::vector<int> pauses;   // of taking the section
    int lockWordAfter;
  };
  const auto takesWord = [](const std::string& path) {
    otherCopyChanges(path, [](Record& h) { setWord(h, dir::kLock, 999); });
  };
  const Case cases[] = {
      {"another copy's lock word", true, takesWord, {}, 999},
      {"another copy's lock file", true,
       [](const std::string& path) {
         const std::string lock = lockFileName(path, 1);
         ASSERT_EQ(plat::renameFile(lock, lock + ".gone"), 0);
         ASSERT_EQ(plat::createExclusive(lock, "0123456789abcdef0123456789abcdef\n999\nOTHER\n"), 0);
       },
       {}, 1234},
      {"another copy's lock word, no lock file", false, takesWord, {20}, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State& s = state();
    s.ZFSSAVE = newRecordsFile(std::string(c.what) + ".plimrec");
    plat::RecordFile::refuseRangeLocks(true);
    if (!c.lockFile) plat::failFileOp(lockFileName(s.ZFSSAVE, 1), plat::FileOp::Create, EACCES);
    pauses.clear();
    notes.clear();
    s.RECID = 1234;
    s.RECNAME = "ME";
    ASSERT_TRUE(OPENZSAVEFILE());
    ASSERT_TRUE(LOCKDIRREC());
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_EQ(sectionStillHeld(), Hold::Held);
    c.otherCopy(s.ZFSSAVE);
    EXPECT_EQ(sectionStillHeld(), Hold::Lost);
    setWord(s.H, dir::kCount, 1);   // what this copy would have written
    EXPECT_FALSE(RELEASEDIRREC(true));
    plat::RecordFile::refuseRangeLocks(false);
    plat::clearFileFaults();
    closeAllFiles();
    EXPECT_EQ(notes.size(), c.lockFile ? 0u : 1u) << "the folder refuses lock files";
    const Record after = readDir();
    EXPECT_EQ(word(after, dir::kLock), c.lockWordAfter);
    EXPECT_EQ(word(after, dir::kCount), 0);
    // Only another copy's lock file is left: this copy's went with the file's closing.
    EXPECT_EQ(plat::fileExists(lockFileName(s.ZFSSAVE, 1)), c.lockWordAfter == 1234);
  }
}

// A copy whose section was taken over lets go of its lock file without removing the taker's,
// even where neither its lock file's name nor the name it moves it aside under can be looked at
// (no file descriptor left): what it cannot tell for its own stays.
TEST_F(AddGame, AReleaseThatCannotLookLeavesTheLockFileAtItsName) {
  State& s = state();
  s.RECID = 1234;
  s.RECNAME = "ME";
  ASSERT_TRUE(OPENZSAVEFILE());
  ASSERT_TRUE(LOCKDIRREC());
  const std::string lock = lockFileName(s.ZFSSAVE, 1);
  const std::string taker = "0123456789abcdef0123456789abcdef\n999\nOTHER\n";
  ASSERT_EQ(plat::renameFile(lock, lock + ".gone"), 0);
  ASSERT_EQ(plat::removeEntry(lock + ".gone"), 0);
  ASSERT_EQ(plat::createExclusive(lock, taker), 0);
  plat::failFileOp(lock, plat::FileOp::Open, EMFILE);
  plat::failFileOp(lock + "." + s.lockToken, plat::FileOp::Open, EMFILE);
  closeAllFiles();
  plat::clearFileFaults();
  std::vector<uint8_t> bytes;
  ASSERT_EQ(plat::readFile(lock, bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), taker);
}

// A lock file this copy makes but cannot read back, when it is made or later when the copy
// checks it, is no lock another copy could see: it is removed, and the lock word alone guards
// the section. The take ends after one look at the lock word (its 20 ms read-back) and, where
// the lock file went unreadable at the check, a pause first: it never spins.
TEST_F(AddGame, OwnLockFileThatCannotBeReadIsRemovedAndTheLockWordGuards) {
  struct Case {
    const char* what;
    SharedStep from;   // the lock file cannot be read from this step on
    std::vector<int> pauses;
  };
  const Case cases[] = {
      {"when it is made", SharedStep::BeforeLockFile, {20, 500}},
      {"at the check before the lock word is written", SharedStep::FreeLockRead, {50, 20, 500}},
  };
  State& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ZFSSAVE = newRecordsFile(std::string(c.what) + ".plimrec");
    const std::string lockFile = lockFileName(s.ZFSSAVE, 1);
    int looks = 0;
    hooks().atStep = [&](SharedStep step) {
      if (step == c.from && looks == 0) plat::failFileOp(lockFile, plat::FileOp::Read, EIO);
      if (step == SharedStep::FreeLockRead && ++looks > 20) throw std::runtime_error("the take goes on and on");
    };
    pauses.clear();
    addFinishedGame(55, "AMY");
    hooks().atStep = nullptr;
    plat::clearFileFaults();
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    EXPECT_EQ(looks, c.from == SharedStep::FreeLockRead ? 2 : 1);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_TRUE(notes.empty());
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().extension(), ".plimrec") << "no lock file left, nor one set aside: " << e.path();
    const Record after = readDir();
    EXPECT_EQ(word(after, dir::kLock), 0);
    EXPECT_EQ(ranks(after), std::vector<int>{1});
  }
}

TEST_F(AddGame, HolderThatChangesDuringTheWaitIsWaitedOnAgain) {
  State& s = state();
  ASSERT_TRUE(OPENZSAVEFILE());
  fillDir(s.H, {{}, {}, {}});
  setWord(s.H, dir::kLock, 777);
  PUTDIRREC();
  closeAllFiles();
  // During the first wait another copy takes the section over.
  const std::string path = s.ZFSSAVE;
  int holderWaits = 0;
  hooks().pause = [&](Wait which, int ms) {
    pauses.push_back(ms);
    if (which == Wait::Holder && ++holderWaits == 1) {
      plat::RecordFile other;
      ASSERT_EQ(other.open(path, true), 0);
      uint8_t w[2];
      plat::putBE16(w, 888);
      ASSERT_EQ(other.writeAt(1024, w, 2), 0);
    }
  };
  s.RECID = 5;
  s.RECNAME = "ME";
  ASSERT_TRUE(OPENZSAVEFILE());
  ASSERT_TRUE(LOCKDIRREC());
  EXPECT_EQ(pauses, (std::vector<int>{5000, 5000}));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(word(s.H, dir::kLock), 5);

  // While held, the file shows this copy as holder; the release clears both.
  std::vector<uint8_t> bytes;
  ASSERT_EQ(plat::readFile(path, bytes), 0);
  EXPECT_EQ(plat::getBE16(bytes.data() + 1024), 5);
  EXPECT_EQ(std::string(bytes.data() + 1024 + 644, bytes.data() + 1024 + 647), "\x02ME");
  RELEASEDIRREC(true);
  ASSERT_EQ(plat::readFile(path, bytes), 0);
  EXPECT_EQ(plat::getBE16(bytes.data() + 1024), 0);
  EXPECT_EQ(bytes[1024 + 644], 0);
  closeAllFiles();
}

// A check before a write under the section that cannot look at the lock file (no descriptor
// left, a disk or a share that did not answer) looks again; one that never can takes the section
// for lost, writes nothing more under it, and the add starts again from the directory on disk. A
// game reported added is listed, and every listed game has its own record, whatever the looks.
TEST_F(AddGame, ChecksThatCannotLookAtTheLockFileListNoGameWithoutItsRecord) {
  struct Case {
    const char* what;
    SharedStep at;   // the looks at the lock file fail from here, in every add
    int err;
    int times;       // -1: every time, until the test ends
    bool rangesRefused;
  };
  const Case cases[] = {
      {"one EMFILE at the game record's check", SharedStep::LockTaken, EMFILE, 1, false},
      {"one EMFILE at the game record's check, range locks refused", SharedStep::LockTaken, EMFILE, 1, true},
      {"one EIO at the game record's check", SharedStep::LockTaken, EIO, 1, false},
      {"one EIO at the game record's check, range locks refused", SharedStep::LockTaken, EIO, 1, true},
      {"every look from the game record's check", SharedStep::LockTaken, ESTALE, -1, false},
      {"every look from the game record's check, range locks refused", SharedStep::LockTaken, ESTALE, -1, true},
      {"one EMFILE at the directory's check", SharedStep::BeforeDirectoryWrite, EMFILE, 1, false},
      {"every look from the directory's check", SharedStep::BeforeDirectoryWrite, EMFILE, -1, true},
  };
  State& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir.file(c.what);
    std::filesystem::create_directory(folder);
    s.ZFSSAVE = folder + "/Class.plimrec";
    ASSERT_EQ(testsupport::createEmptyRecordsFile(s.ZFSSAVE), 0);
    const std::string lockFile = lockFileName(s.ZFSSAVE, 1);
    plat::RecordFile::refuseRangeLocks(c.rangesRefused);
    hooks().atStep = [&](SharedStep step) {
      if (step == c.at) plat::failFileOp(lockFile, plat::FileOp::Open, c.err, c.times);
    };
    const std::vector<int> scores = {10, 40, 20, 30};
    for (const int score : scores) {
      makeGame(gameJ(), score);
      addFinishedGame(score, "P" + std::to_string(score));
      EXPECT_EQ(s.ZADDRECFAILED, 0) << "the game of " << score;
    }
    hooks().atStep = nullptr;
    plat::clearFileFaults();
    plat::RecordFile::refuseRangeLocks(false);
    EXPECT_TRUE(notes.empty());
    // A lock file left where it could never be looked at costs the next add one wait, no more.
    makeGame(gameJ(), 5);
    addFinishedGame(5, "P5");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    expectListedGames(s.ZFSSAVE, {{40, "P40"}, {30, "P30"}, {20, "P20"}, {10, "P10"}, {5, "P5"}});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "nothing left beside the file";
  }
}

// A slower copy takes this copy's lock file for a stale one, moves it aside and, finding it is
// not the one it waited on, puts it back, all between this copy's two checks: the first finds
// the section lost, so nothing goes out under it, and the add is made again.
TEST_F(AddGame, LockFileMovedAsideAndBackBetweenTheChecksLosesNoGame) {
  State& s = state();
  const std::string lockFile = lockFileName(s.ZFSSAVE, 1), aside = lockFile + ".taker";
  int step = 0;
  hooks().atStep = [&](SharedStep at) {
    if (step == 0 && at == SharedStep::LockTaken) {
      ASSERT_EQ(plat::renameFile(lockFile, aside), 0);
      step = 1;
    } else if (step == 1) {
      ASSERT_EQ(plat::renameNoReplace(aside, lockFile), 0);
      step = 2;
    }
  };
  makeGame(gameJ(), 55);
  addFinishedGame(55, "AMY");
  hooks().atStep = nullptr;
  EXPECT_EQ(step, 2);
  EXPECT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(std::count(waits.begin(), waits.end(), Wait::LockFileLook), 100) << "the lock file put back: one wait";
  expectListedGames(s.ZFSSAVE, {{55, "AMY"}});
  EXPECT_FALSE(plat::fileExists(lockFile));
}

// A copy that cannot make its lock file beside the records file falls back on the lock word, and
// the class must hear of it: the first add of a session shows a note naming the folder once it
// has let the section go (a note shown while the section is held would hold every other copy
// up); the game is added all the same, a second add shows none, and once the folder is mended
// the next add makes its lock file again. A failure that passes is no such news.
TEST_F(AddGame, AFolderThatRefusesLockFilesIsNamedInANoteOncePerSession) {
  struct Case {
    const char* what;
    plat::FileOp op;   // on the lock file
    int err;
    int times;          // -1: until the folder is mended
    const char* note;   // nullptr: none
  };
  const Case cases[] = {
      {"may not create files there", plat::FileOp::Create, EACCES, -1, kNoLockFilesNote},
      {"a read-only file system", plat::FileOp::Create, EROFS, -1, kNoLockFilesNote},
      {"no room left for the account", plat::FileOp::Create, EDQUOT, -1, kNoLockFilesDiskFullNote},
      {"a full disk", plat::FileOp::Create, ENOSPC, -1, kNoLockFilesDiskFullNote},
      {"made but may not be read", plat::FileOp::Open, EACCES, -1, kNoLockFilesNote},
      {"no descriptor left for the create", plat::FileOp::Create, EMFILE, 1, nullptr},
      {"no descriptor left to read it back", plat::FileOp::Open, EMFILE, 1, nullptr},
  };
  State& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ZFSSAVE = newRecordsFile(std::string(c.what) + ".plimrec");
    const std::string path = s.ZFSSAVE, lockFile = lockFileName(path, 1);
    notes.clear();
    // At the note the section is let go: its lock word free, its range lock free, no lock file.
    hooks().note = [&](const plat::MacStr& m) {
      notes.push_back(m);
      plat::RecordFile other;
      ASSERT_EQ(other.open(path, true), 0);
      Record h{};
      ASSERT_EQ(other.readRecord(1, h.data()), 0);
      getDirOrder(h);
      EXPECT_EQ(word(h, dir::kLock), 0);
      EXPECT_TRUE(other.tryLock(int64_t{1} * kRecLen, int64_t{11} * kRecLen, true));
      EXPECT_FALSE(plat::fileExists(lockFile));
    };
    plat::failFileOp(lockFile, c.op, c.err, c.times);
    makeGame(gameJ(), 30);
    addFinishedGame(30, "A");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    const std::vector<plat::MacStr> once =
        c.note == nullptr ? std::vector<plat::MacStr>{} : std::vector<plat::MacStr>{std::string(c.note) + "\r" + dir.path().string()};
    EXPECT_EQ(notes, once);
    makeGame(gameJ(), 20);
    addFinishedGame(20, "B");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    EXPECT_EQ(notes, once) << "no second note in the session";
    plat::clearFileFaults();
    bool made = false;
    hooks().atStep = [&](SharedStep at) {
      if (at == SharedStep::LockTaken) made = plat::fileExists(lockFile);
    };
    makeGame(gameJ(), 10);
    addFinishedGame(10, "C");
    hooks().atStep = nullptr;
    EXPECT_TRUE(made) << "the folder mended, the lock file is made again";
    EXPECT_EQ(notes, once);
    expectListedGames(path, {{30, "A"}, {20, "B"}, {10, "C"}});
  }
}

TEST_F(AddGame, WriterWaitsForTheRangeLockWithTheMessageOnce) {
  State& s = state();
  plat::RecordFile other;   // another copy in the middle of its update
  ASSERT_EQ(other.open(s.ZFSSAVE, true), 0);
  ASSERT_TRUE(other.tryLock(1024, 11 * 1024, true));
  int polls = 0;
  hooks().pause = [&](Wait, int ms) {
    pauses.push_back(ms);
    if (++polls == 3) other.unlock(1024, 11 * 1024);
  };
  addFinishedGame(20, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(pauses, (std::vector<int>{50, 50, 50, 500}));
  EXPECT_EQ(messages, std::vector<plat::MacStr>{kWriterWaitMessage});
}

// Another copy holds the section's range lock and never lets it go (stopped, on this computer
// or where the file server's range locks reach across computers). The writer waits for it on the
// clock, saying that it waits for another copy, and is asked, naming the file and how long it has
// waited in all, each time the writers' wait is over. Given up, nothing is written, no note is
// shown (the game tells "NOT added" itself), and no lock file is left; waiting again, the game is
// added once the holder lets go.
TEST_F(AddGame, WriterBesideAHolderThatNeverLetsGoIsAskedWhetherToWaitAgain) {
  struct Case {
    const char* what;
    std::vector<bool> answers;
    bool holderLetsGo;   // a second after the first question
    int16_t result;
  };
  const Case cases[] = {{"gives up", {false}, false, -2},
                        {"waits again", {true}, true, 0},
                        {"waits again, then gives up", {true, false}, false, -2}};
  State& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ZFSSAVE = newRecordsFile(std::string(c.what) + ".plimrec");
    std::vector<uint8_t> before;
    ASSERT_EQ(plat::readFile(s.ZFSSAVE, before), 0);
    plat::RecordFile other;
    ASSERT_EQ(other.open(s.ZFSSAVE, true), 0);
    ASSERT_TRUE(other.tryLock(1024, 11 * 1024, true));
    clockMs = 0;
    questions.clear();
    askedAtMs.clear();
    messages.clear();
    answers = c.answers;
    hooks().pause = [&](Wait which, int ms) {
      clockMs += ms;
      if (which == Wait::RangeLock && clockMs > 3 * kWriterWaitMs + 1000) throw std::runtime_error("waited on");
      if (c.holderLetsGo && !questions.empty() && clockMs >= askedAtMs.front() + 1000) other.close();
    };
    addFinishedGame(20, "AMY");
    EXPECT_EQ(s.ZADDRECFAILED, c.result);
    std::vector<plat::MacStr> asked;
    std::vector<long> at;
    for (int n = 1; n <= static_cast<int>(c.answers.size()); ++n) {
      asked.push_back(stillBusyQuestion(s.ZFSSAVE, n * kWriterWaitMs / 1000));
      at.push_back(n * kWriterWaitMs);
    }
    EXPECT_EQ(questions, asked);
    EXPECT_EQ(askedAtMs, at);
    if (questions.size() == 2) {
      EXPECT_EQ(questions[1],
                "Another copy of Plimora has been using the Records file shown below for 60 seconds. "
                "It may have been stopped on its computer. Wait for it again?\r" + s.ZFSSAVE);
    }
    EXPECT_EQ(messages, std::vector<plat::MacStr>(c.answers.size() + (c.holderLetsGo ? 1 : 0), kWriterWaitMessage))
        << "once for each writers' wait";
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(plat::fileExists(lockFileName(s.ZFSSAVE, 1)));
    std::vector<uint8_t> after;
    ASSERT_EQ(plat::readFile(s.ZFSSAVE, after), 0);
    if (c.result != 0) {
      EXPECT_EQ(after, before) << "nothing written";
    } else {
      EXPECT_EQ(ranks(readDir()), std::vector<int>{1});
    }
  }
}

// An update that waited for another copy (its range lock, a dead holder's lock word, record 0's
// range lock) discards what the user typed meanwhile as it ends, after its last pause and so
// before its result is shown; one that waited for nobody discards nothing. Nothing is left to
// discard at the end of the next update.
TEST_F(AddGame, WhatIsTypedWhileAnUpdateWaitsForAnotherCopyIsDiscardedAsItEnds) {
  enum class Held { Nothing, Section, DeadHoldersWord, RecordZero };
  struct Case {
    const char* what;
    bool title;   // a change of the title, else an add
    Held held;
    int discards;
  };
  const Case cases[] = {
      {"an add beside nobody", false, Held::Nothing, 0},
      {"an add beside a copy holding the section", false, Held::Section, 1},
      {"an add beside a dead holder's lock word", false, Held::DeadHoldersWord, 1},
      {"a title change beside nobody", true, Held::Nothing, 0},
      {"a title change beside a copy holding record 0", true, Held::RecordZero, 1},
  };
  State& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ZFSSAVE = newRecordsFile(std::string(c.what) + ".plimrec");
    if (c.held == Held::DeadHoldersWord) otherCopyChanges(s.ZFSSAVE, [](Record& h) { setWord(h, dir::kLock, 777); });
    plat::RecordFile other;
    ASSERT_EQ(other.open(s.ZFSSAVE, true), 0);
    if (c.held == Held::Section) {
      ASSERT_TRUE(other.tryLock(1024, 11 * 1024, true));
    }
    std::vector<std::string> events;
    hooks().pause = [&](Wait, int) {
      events.push_back("pause");
      if (events.size() == 3) other.close();   // lets go
    };
    hooks().discardInput = [&] { events.push_back("discard"); };
    if (c.title) {
      ASSERT_TRUE(OPENZSAVEFILE());
      if (c.held == Held::RecordZero) {
        ASSERT_TRUE(other.tryLock(0, 1024, true));
      }
      EXPECT_TRUE(updateInfoRecord([](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "Room 9"); }));
      closeAllFiles();
    } else {
      addFinishedGame(20, "AMY");
      EXPECT_EQ(s.ZADDRECFAILED, 0);
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "discard"), c.discards);
    if (c.discards > 0) {
      EXPECT_EQ(events.back(), "discard") << "after the update's last pause";
    }
    events.clear();
    addFinishedGame(30, "BEN");
    EXPECT_EQ(std::count(events.begin(), events.end(), "discard"), 0) << "nothing left to discard";
  }
}

TEST_F(AddGame, InfoRecordChangesHoldRecordZerosLock) {
  State& s = state();
  plat::RecordFile other;   // another copy changing the info record
  ASSERT_EQ(other.open(s.ZFSSAVE, true), 0);
  ASSERT_TRUE(OPENZSAVEFILE());
  ASSERT_TRUE(other.tryLock(0, 1024, true));
  hooks().pause = [&](Wait, int ms) {
    pauses.push_back(ms);
    if (pauses.size() == 2) other.unlock(0, 1024);
  };
  updateInfoRecord([](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "Room 9"); });
  EXPECT_EQ(pauses, (std::vector<int>{50, 50}));
  EXPECT_EQ(slotText(s.HINFO, info::kTitle, info::kTitleLen), "Room 9");
  EXPECT_EQ(word(s.HINFO, info::kVersion), 4) << "left in the processor's order";
  closeAllFiles();
  s.ZFSWHICH = s.ZFSSAVE;
  GETRECTITLE();
  EXPECT_EQ(s.ZRECTITLE, "Room 9");
  EXPECT_TRUE(other.tryLock(0, 1024, true)) << "no lock left behind";
}

TEST_F(AddGame, DamagedDirectoryIsRefusedWithANoteAndNothingWritten) {
  State& s = state();
  ASSERT_TRUE(OPENZSAVEFILE());
  fillDir(s.H, {{1, 1}, {50, 40}, {}});   // one slot at two ranks
  PUTDIRREC();
  closeAllFiles();
  std::vector<uint8_t> before, after;
  ASSERT_EQ(plat::readFile(s.ZFSSAVE, before), 0);
  addFinishedGame(60, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, -2);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::string(kDamagedNote) + "\r" + s.ZFSSAVE);
  ASSERT_EQ(plat::readFile(s.ZFSSAVE, after), 0);
  EXPECT_EQ(before, after);
}

TEST_F(AddGame, ShortFileIsRefusedWithANote) {
  State& s = state();
  ASSERT_EQ(plat::replaceFile(s.ZFSSAVE, std::vector<uint8_t>(3000, 0)), 0);
  EXPECT_FALSE(OPENZSAVEFILE());
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_FALSE(s.file1.isOpen());
}

// A file problem met before a section is held refuses the file with a note that names it and says
// why, and nothing is added.
TEST_F(AddGame, FileProblemsAreNotesUntilTheSectionIsHeld) {
  State& s = state();
  const std::string current = s.ZFSSAVE;
  {
    SCOPED_TRACE("the current records file is gone");
    s.ZFSSAVE = dir.file("missing.plimrec");
    addFinishedGame(50, "Ann");
    EXPECT_EQ(s.ZADDRECFAILED, -2);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.back(), "The file shown below could not be opened: it does not exist.\r" + s.ZFSSAVE);
    EXPECT_FALSE(std::filesystem::exists(s.ZFSSAVE));
    s.ZFSSAVE = current;
  }
  {
    SCOPED_TRACE("the current records file may not be opened");
    plat::failFileOp(current, plat::FileOp::Open, EACCES, 1);
    addFinishedGame(50, "Ann");
    EXPECT_EQ(s.ZADDRECFAILED, -2);
    EXPECT_EQ(notes.back(), "The file shown below could not be opened: you may not read it.\r" + current);
  }
  {
    SCOPED_TRACE("a directory read fails while the list is shown");
    s.ZFSREAD = current;
    ASSERT_TRUE(OPENZREADFILE());
    plat::failFileOp(current, plat::FileOp::Read, EIO, 1);
    const std::size_t before = notes.size();
    EXPECT_FALSE(GETDIRREC());
    refuseDamagedFile();   // what every caller does next: no second note
    ASSERT_EQ(notes.size(), before + 1);
    EXPECT_EQ(notes.back(), "The file shown below could not be read: the disk reported an error.\r" + current);
    EXPECT_FALSE(s.file1.isOpen());
  }
  addFinishedGame(50, "Ann");
  EXPECT_EQ(s.ZADDRECFAILED, 0) << "the same update works once the file can be used";
  EXPECT_EQ(ranks(readDir()), std::vector<int>{1});
}

// A read that fails while this copy holds its section, before any part of its update is written
// (the lock word is no part of it), refuses the file with its note, and so does a failed write of
// the lock word: the game is not added, the
// section is let go, and nothing on disk is left half done. Where the lock file showed the
// section still this copy's, the lock word goes back as it was, a dead holder's too (the next
// copy still checks that holder's games). Once a part of the update is written, such a read is
// the fatal report.
TEST_F(AddGame, FailureUnderTheSectionIsANoteUntilAPartOfTheUpdateIsWritten) {
  const Section full{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {90, 80, 80, 70, 60, 50, 40, 30, 20, 10}, {}};
  const Section deadHolders{{1}, {40}, {}};   // its lock word 777: a holder that died
  struct Case {
    const char* what;
    const Section* before;
    SharedStep at;     // the next read of the file fails, the first time the add gets here
    bool lockFile;     // else none can be made: the lock word alone, left as this copy wrote it
    int score;
    plat::FileOp op = plat::FileOp::Read;   // or the next write
  };
  const Case cases[] = {
      {"the directory read as the section is taken", nullptr, SharedStep::BeforeLockFile, true, 60},
      {"the check before the game record is written", nullptr, SharedStep::LockTaken, true, 60},
      {"the check before the directory is written, no game to add", &full, SharedStep::BeforeDirectoryWrite,
       true, 5},
      {"a dead holder's game records, checked after the takeover", &deadHolders, SharedStep::FreeLockRead, true, 60},
      {"the lock word read back, no lock file", nullptr, SharedStep::FreeLockRead, false, 60},
      {"the lock word written", nullptr, SharedStep::FreeLockRead, true, 60, plat::FileOp::Write},
  };
  // The fatal report, should it come, ends at once with its OK.
  const auto fatalReportAnswered = [] {
    plat::test::reset();
    plat::Event ok;
    ok.kind = plat::EventKind::Control;
    ok.window = kFatalWindow;
    ok.control = 1;
    plat::test::postEvent(ok);
  };
  State& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fatalReportAnswered();
    s.ZFSSAVE = newRecordsFile(std::string(c.what) + ".plimrec");
    const std::string path = s.ZFSSAVE, lockFile = lockFileName(path, 1);
    if (c.before != nullptr) storeDir(*c.before);
    if (c.before == &deadHolders) {
      ASSERT_TRUE(OPENZSAVEFILE());
      setWord(s.H, dir::kLock, 777);
      PUTDIRREC();
      Record game{};
      plat::putBE16(game.data(), 101);   // the listed game's record carries its id
      ASSERT_EQ(s.file1.writeRecord(2, game.data()), 0);
      closeAllFiles();
    }
    if (!c.lockFile) plat::failFileOp(lockFile, plat::FileOp::Create, EACCES);
    std::vector<uint8_t> before, after;
    ASSERT_EQ(plat::readFile(path, before), 0);
    bool failed = false;
    hooks().atStep = [&](SharedStep step) {
      if (step != c.at || failed) return;
      failed = true;
      plat::failFileOp(path, c.op, EIO, 1);
    };
    notes.clear();
    addFinishedGame(c.score, "Ann");
    hooks().atStep = nullptr;
    EXPECT_TRUE(failed);
    EXPECT_EQ(s.ZADDRECFAILED, -2);
    const std::string what = c.op == plat::FileOp::Read ? "read" : "changed";
    std::vector<plat::MacStr> expected = {"The file shown below could not be " + what +
                                          ": the disk reported an error.\r" + path};
    if (!c.lockFile) expected.insert(expected.begin(), std::string(kNoLockFilesNote) + "\r" + dir.path().string());
    EXPECT_EQ(notes, expected);
    EXPECT_FALSE(s.file1.isOpen());
    EXPECT_FALSE(plat::fileExists(lockFile)) << "no lock file left";
    ASSERT_EQ(plat::readFile(path, after), 0);
    if (c.lockFile) {
      EXPECT_TRUE(after == before) << "the file as it was, byte for byte";
    } else {
      // The lock word and the holder name apart, the file is as it was.
      const std::size_t lockAt = 1024 + dir::kLock, holderAt = 1024 + dir::kHolder;
      EXPECT_EQ(plat::getBE16(after.data() + lockAt), static_cast<uint16_t>(s.lockId));
      std::copy_n(before.begin() + lockAt, 2, after.begin() + lockAt);
      std::copy_n(before.begin() + holderAt, dir::kHolderLen, after.begin() + holderAt);
      EXPECT_TRUE(after == before) << "nothing of the update written";
    }

    // Tried again, the add goes through; a lock word left costs the next copy one wait.
    waits.clear();
    notes.clear();
    addFinishedGame(c.score + 1, "Ben");
    EXPECT_EQ(s.ZADDRECFAILED, c.before == &full ? -1 : 0);
    EXPECT_TRUE(notes.empty());
    const bool waited = !c.lockFile || c.before == &deadHolders;
    EXPECT_EQ(std::count(waits.begin(), waits.end(), Wait::Holder), waited ? 1 : 0);
    plat::clearFileFaults();
  }

  // Once the game record is written, a failed read before the directory goes out is the fatal
  // report: the update is half done.
  s.ZFSSAVE = newRecordsFile("Written.plimrec");
  fatalReportAnswered();
  hooks().atStep = [&](SharedStep step) {
    if (step == SharedStep::BeforeDirectoryWrite) plat::failFileOp(s.ZFSSAVE, plat::FileOp::Read, EIO, 1);
  };
  EXPECT_THROW(addFinishedGame(60, "Ann"), recordstest::Ended);
  EXPECT_EQ(plat::windowTitle(kFatalWindow), "Application Error");
  plat::clearFileFaults();
}

}  // namespace
}  // namespace records
