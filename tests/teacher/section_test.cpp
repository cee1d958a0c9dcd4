// The records-section editor: the list, deleting, renaming and redating, copying and pasting and
// replaying chosen games, and the checks against another copy that changed the section.
#include "tests/support/recordsfile.h"
#include "tests/teacher/fixture.h"

namespace {

using namespace teachertest;
using namespace records::dir;

constexpr const char* kConflict =
    "That Records Section was just updated by someone else. Since the records you were seeing "
    "were not current, your action was cancelled.  You can request it again.\rClick OK to see the "
    "current records.";

class Section : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    setPasswords(room, "P");
  }
  // Enters with the password and opens section `item`, then `rest`.
  static std::vector<Action> open(int item, std::vector<Action> rest) {
    std::vector<Action> s = {enter(), typeLine("P"), menu(item)};
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
  }
  static plat::MacStr name(const records::Record& h, int rank) {
    return records::slotText(h, kNames + dirWord(h, kRanks, rank) * kNameLen, kNameLen);
  }
  static plat::MacStr date(const records::Record& h, int rank) {
    return records::slotText(h, kDates + dirWord(h, kRanks, rank) * kDateLen, kDateLen);
  }
  static int score(const records::Record& h, int rank) { return dirWord(h, kScores, dirWord(h, kRanks, rank)); }
  static int id(const records::Record& h, int rank) { return dirWord(h, kIds, dirWord(h, kRanks, rank)); }
  // The game record of `rank` in section 1 of `path`, as stored.
  static records::Record game(const std::string& path, int rank) {
    return record(path, 1 + dirWord(directory(path), kRanks, rank));
  }
  static std::vector<Action> rows(std::initializer_list<int> ranks) {
    std::vector<Action> a;
    for (const int r : ranks) a.push_back(clickRow(r));
    return a;
  }
  static std::vector<Action> join(std::vector<Action> a, const std::vector<Action>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  static Action choose(const std::string& path) {
    return [path] {
      plat::test::answerOpen(path);
      plat::test::chooseMenu(4, kChoose);
    };
  }
};

// --- Delete ----------------------------------------------------------------------------------------

struct DeleteCase {
  const char* name;
  friend void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }
  std::vector<int> scores;       // the games of the section, rank r in slot r
  std::vector<int> earlier;      // ranks deleted before, in one deletion, parking their slots
  std::vector<int> rows;         // the ranks then chosen
  bool confirm;
  const char* message;
  const char* confirmTitle;
  std::vector<int> ranksAfter;   // rank entries 1 to 10 as stored afterwards
  int thresholdAfter;
  std::vector<int> nextSlots;    // the slots the next games added take, in order
};

class Delete : public Section, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(Delete, ChosenRanksLeaveTheListTheirSlotsParkedForTheNextGames) {
  const DeleteCase& c = GetParam();
  addGames(room, c.scores);
  std::vector<Action> chosen;
  if (!c.earlier.empty()) {
    for (const int r : c.earlier) chosen.push_back(clickRow(r));
    chosen.push_back(answer(true));
    chosen.push_back(button(101));
  }
  for (const int r : c.rows) chosen.push_back(clickRow(r));
  chosen.push_back(check([] {
    for (int id = 99; id <= 102; ++id) EXPECT_TRUE(control(id).enabled) << id;
  }));
  chosen.push_back(answer(c.confirm));
  chosen.push_back(button(101));
  ASSERT_TRUE(play(open(kPlimNovice, chosen)));
  const auto alerts = plat::test::alertsShown();
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().kind, "caution");
  EXPECT_EQ(alerts.back().message, std::string(c.message) + "\rYou cannot un-do this deletion.");
  EXPECT_EQ(alerts.back().button, c.confirmTitle);
  EXPECT_EQ(trace(), 2);

  const records::Record h = directory(room);
  std::vector<int> ranks;
  for (int r = 1; r <= 10; ++r) ranks.push_back(dirWord(h, kRanks, r));
  EXPECT_EQ(ranks, c.ranksAfter);
  const int count = static_cast<int>(c.scores.size() - c.earlier.size()) -
                    (c.confirm ? static_cast<int>(c.rows.size()) : 0);
  EXPECT_EQ(dirWord(h, kCount), count);
  EXPECT_EQ(dirWord(h, kThreshold), c.thresholdAfter);
  EXPECT_EQ(dirWord(h, kLock), 0);
  EXPECT_EQ(teacher::state().NR, count);
  if (count == 0) {
    EXPECT_GT(darkPixels(0, 138, 640, 156), 0) << "No scores have been recorded yet.";
    EXPECT_EQ(darkPixels(0, 88, 640, 125), 0) << "and no rows";
  }

  // Games added afterwards, each lower than all before it, take the parked slots in order.
  std::vector<int> slots;
  for (std::size_t i = 0; i < c.nextSlots.size(); ++i) {
    const int next = 5 - static_cast<int>(i);
    addGames(room, {next});
    const records::Record after = directory(room);
    const int rank = dirWord(after, kCount);
    EXPECT_EQ(name(after, rank), "P" + std::to_string(next));
    slots.push_back(dirWord(after, kRanks, rank));
  }
  EXPECT_EQ(slots, c.nextSlots);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Delete,
    ::testing::Values(
        DeleteCase{"TwoRows", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {}, {3, 7}, true,
                   "You are about to delete 2 records permanently. ", "Delete Records",
                   {1, 2, 4, 5, 6, 8, 9, 10, 3, 7}, 0, {3, 7}},
        DeleteCase{"OneRowCancelled", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {}, {5}, false,
                   "You are about to delete 1 record permanently. ", "Delete Record",
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, {}},
        DeleteCase{"AllRows", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true,
                   "You are about to delete 10 records permanently. ", "Delete Records",
                   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {1, 2}},
        // Once full, slots 3 and 7 parked: the slots freed now go before them, and all four are
        // taken in that order.
        DeleteCase{"FullSectionWithParkedSlots", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {3, 7}, {1, 8}, true,
                   "You are about to delete 2 records permanently. ", "Delete Records",
                   {2, 4, 5, 6, 8, 9, 1, 10, 3, 7}, 0, {1, 10, 3, 7}},
        // Six games, slot 2 parked, the unused slots after it: slot 4 freed now goes before it.
        DeleteCase{"ShortSectionWithAParkedSlot", {100, 90, 80, 70, 60, 50}, {2}, {3}, true,
                   "You are about to delete 1 record permanently. ", "Delete Record",
                   {1, 3, 5, 6, 4, 2, 0, 0, 0, 0}, 0, {4, 2, 7}},
        DeleteCase{"ParkedSlotsKeptWhenCancelled", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {3, 7}, {1, 8}, false,
                   "You are about to delete 2 records permanently. ", "Delete Records",
                   {1, 2, 4, 5, 6, 8, 9, 10, 3, 7}, 0, {3, 7}}),
    CaseName());

struct GivenUpCase {
  const char* name;
  friend void PrintTo(const GivenUpCase& c, std::ostream* os) { *os << c.name; }
  int action;     // the button
  bool confirms;  // asks to confirm first
  const char* note;
};

class GivenUp : public Section, public ::testing::WithParamInterface<GivenUpCase> {};

// Another copy holds the section's range lock and never lets it go: a deletion, or a copy (which
// takes the section's lock as a change does), waits for it, saying so, asks, naming the file,
// whether to wait again, and, given up, writes nothing, says what was not done and shows the list
// again; the copy buffer stays as it was.
TEST_P(GivenUp, ActionBesideACopyThatNeverLetsGoIsNotDoneWhenGivenUp) {
  const GivenUpCase& c = GetParam();
  addGames(room, {100, 90, 80});
  const Bytes before = bytes(room);
  plat::RecordFile other;
  const std::string path = room;
  const auto holdSection = [&] {
    ASSERT_EQ(other.open(path, true), 0);
    ASSERT_TRUE(other.tryLock(records::kRecLen, 11 * records::kRecLen, true));
  };
  if (c.confirms) plat::test::answerCaution(true);
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(2), holdSection, button(c.action)})));
  const auto alerts = plat::test::alertsShown();
  ASSERT_GE(alerts.size(), 2u);
  EXPECT_EQ(alerts[alerts.size() - 2].message, records::stillBusyQuestion(room, 30));
  EXPECT_EQ(alerts[alerts.size() - 2].button, "Try Again");
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{c.note + ("\r" + room)});
  const auto shown = plat::test::textsShown(kWin, teacher::kMessageField);
  EXPECT_NE(std::find(shown.begin(), shown.end(), plat::MacStr(records::kWriterWaitMessage)), shown.end())
      << "the wait said what it waited for";
  EXPECT_EQ(bytes(room), before) << "nothing written";
  EXPECT_FALSE(plat::fileExists(records::lockFileName(room, 1)));
  EXPECT_EQ(trace(), 2) << "the list";
  EXPECT_EQ(teacher::state().NR, 3);
  EXPECT_EQ(teacher::state().COPY.TOTAL, 0);
  EXPECT_EQ(teacher::state().COPYKIND, "");
}

INSTANTIATE_TEST_SUITE_P(
    Actions, GivenUp,
    ::testing::Values(GivenUpCase{"Delete", 101, true, records::kChangeNotMadeNote},
                      GivenUpCase{"Copy", 102, false,
                                  "The chosen games were NOT copied: another copy of Plimora is still using "
                                  "the Records file shown below. You can copy them again later."}),
    CaseName());

TEST_F(Section, NextGameAfterADeletionTakesTheFirstFreedSlot) {
  addGames(room, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(3), clickRow(7), answer(true), button(101)})));
  addGames(room, {55});
  const records::Record h = directory(room);
  EXPECT_EQ(dirWord(h, kCount), 9);
  EXPECT_EQ(dirWord(h, kRanks, 5), 3) << "55 ranks fifth, in slot 3";
  EXPECT_EQ(name(h, 5), "P55");
}

// --- Another copy changed the section --------------------------------------------------------------

struct ConflictCase {
  const char* name;
  friend void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.name; }
  std::vector<Action> before;   // after another copy added a game to the section
};

class Conflict : public Section, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(Conflict, EveryActionOnAListThatIsNoLongerCurrentIsCancelled) {
  addGames(room, {100, 90, 80});
  const std::string path = room;
  std::vector<Action> script = {check([path] { EXPECT_EQ(peer({"add", path, "1", "85", "Zed"}), 0); })};
  script = join(script, GetParam().before);
  ASSERT_TRUE(play(open(kPlimNovice, join({clickRow(3), button(102)}, script))));
  // The copy before the change only fills the buffer for the paste case.
  std::vector<plat::MacStr> notes = newNotes();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), kConflict);
  const records::Record h = directory(room);
  EXPECT_EQ(dirWord(h, kCount), 4) << "nothing changed but the other copy's game";
  EXPECT_EQ(name(h, 1), "P100");
  EXPECT_EQ(name(h, 2), "P90");
  EXPECT_EQ(name(h, 3), "Zed");
  EXPECT_EQ(dirWord(h, kLock), 0);
  EXPECT_EQ(trace(), 2);
  EXPECT_EQ(teacher::state().NR, 4) << "the current list is shown";
  EXPECT_EQ(shell::state().ZCHOICESCOUNT, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Conflict,
    ::testing::Values(ConflictCase{"Replay", {TeacherTest::clickRow(2), TeacherTest::button(99)}},
                      ConflictCase{"Change", {TeacherTest::clickRow(2), TeacherTest::button(100), TeacherTest::typeLine("X")}},
                      ConflictCase{"Delete", {TeacherTest::clickRow(2), TeacherTest::answer(true), TeacherTest::button(101)}},
                      ConflictCase{"Copy", {TeacherTest::clickRow(2), TeacherTest::button(102)}},
                      ConflictCase{"Paste", {TeacherTest::button(103)}}),
    CaseName());

// --- A file that fails under the held section ---------------------------------------------------

struct HeldReadCase {
  const char* name;
  friend void PrintTo(const HeldReadCase& c, std::ostream* os) { *os << c.name; }
  records::SharedStep at;        // the next read of the file fails, the first time the action gets here
  std::vector<Action> action;
  std::function<void(const std::string& room)> done;   // the action's outcome, once it could be done
};

class HeldRead : public Section, public ::testing::WithParamInterface<HeldReadCase> {};

// A read that fails while an action holds the section, before the action wrote anything, refuses
// the file with its note: never the fatal report, nor the conflict note; nothing is written, the
// list is shown again as after Cancel, and the action can be done again.
TEST_P(HeldRead, ReadFailingBeforeAnythingIsWrittenIsANoteAndTheListStays) {
  const HeldReadCase& c = GetParam();
  addGames(room, {100, 90, 80});
  const Bytes before = bytes(room);
  const std::string path = room;
  const Action failThere = [path, at = c.at] {
    records::hooks().atStep = [path, at, failed = false](records::SharedStep step) mutable {
      if (step != at || failed) return;
      failed = true;
      plat::failFileOp(path, plat::FileOp::Read, EIO, 1);
    };
  };
  std::vector<Action> script = {failThere};
  script = join(script, c.action);
  script.push_back(check([&] {
    EXPECT_FALSE(plat::windowExists(records::kFatalWindow)) << "never the fatal report";
    EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{
                              "The file shown below could not be read: the disk reported an error.\r" + path});
    EXPECT_EQ(bytes(path), before) << "nothing written";
    EXPECT_FALSE(plat::fileExists(records::lockFileName(path, 1)));
    EXPECT_EQ(trace(), 2) << "the list";
    EXPECT_EQ(teacher::state().NR, 3);
    EXPECT_EQ(shell::state().ZCHOICESCOUNT, 0);
  }));
  script = join(script, c.action);
  ASSERT_TRUE(play(open(kPlimNovice, script)));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
  c.done(room);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HeldRead,
    ::testing::Values(
        HeldReadCase{"DeleteTakingTheSection", records::SharedStep::BeforeLockFile,
                     {TeacherTest::clickRow(2), TeacherTest::answer(true), TeacherTest::button(101)},
                     [](const std::string& room) { EXPECT_EQ(TeacherTest::dirWord(TeacherTest::directory(room), kCount), 2); }},
        HeldReadCase{"DeleteCheckingTheSectionBeforeItsWrite", records::SharedStep::LockTaken,
                     {TeacherTest::clickRow(2), TeacherTest::answer(true), TeacherTest::button(101)},
                     [](const std::string& room) { EXPECT_EQ(TeacherTest::dirWord(TeacherTest::directory(room), kCount), 2); }},
        HeldReadCase{"CopyReadingTheGames", records::SharedStep::LockTaken,
                     {TeacherTest::clickRow(2), TeacherTest::button(102)},
                     [](const std::string&) { EXPECT_EQ(teacher::state().COPY.TOTAL, 1); }}),
    CaseName());

// --- Change names and dates ------------------------------------------------------------------------

TEST_F(Section, ChangesAskForEachRankAndCancelKeepsThoseConfirmed) {
  addGames(room, {100, 90, 80});
  const plat::MacStr oldDate = date(directory(room), 3);
  const auto replaceName = [](const char* text) {
    return [text] {
      plat::setSelection(kWin, teacher::kNameField, 0, 255);
      for (const char* p = text; *p; ++p) plat::test::key(static_cast<unsigned char>(*p));
    };
  };
  ASSERT_TRUE(play(open(kPlimNovice,
                        {clickRow(1), clickRow(3), button(100), check([&] {
                           EXPECT_EQ(field(teacher::kMessageField),
                                     "Make changes below (click in a box to edit its contents).");
                           EXPECT_EQ(field(93), "Name #1:");
                           EXPECT_EQ(field(95), "Date #1:");
                           EXPECT_EQ(field(teacher::kNameField), "P100");
                           EXPECT_EQ(control(105).title, "OK");
                           EXPECT_EQ(control(106).title, "Cancel");
                           screenshot("teacher-change-box");
                         }),
                         replaceName("Ann"), key(13), check([] {
                           EXPECT_EQ(field(93), "Name #3:");
                           EXPECT_EQ(field(teacher::kNameField), "P80");
                         }),
                         replaceName("Bo"), button(106)})));
  records::Record h = directory(room);
  EXPECT_EQ(name(h, 1), "Ann");
  EXPECT_EQ(name(h, 3), "P80") << "the rank not confirmed is unchanged";
  EXPECT_EQ(date(h, 3), oldDate);
  EXPECT_EQ(dirWord(h, kLock), 0);
  EXPECT_EQ(trace(), 2);

  // A name of blanks keeps the old name; an emptied date empties the date.
  const auto blanks = [] {
    plat::setSelection(kWin, teacher::kNameField, 0, 255);
    plat::test::typeText("   ");
    plat::setFocus(kWin, teacher::kDateField);
    plat::setSelection(kWin, teacher::kDateField, 0, 255);
    plat::test::key(8);
    plat::test::key(13);
  };
  ASSERT_TRUE(play({clickRow(2), button(100), blanks}, teacher::RECSECTIONLIST));
  h = directory(room);
  EXPECT_EQ(name(h, 2), "P90");
  EXPECT_EQ(date(h, 2), "");
}

// Another copy holds the section while the first of two chosen ranks is stored, and lets it go
// after ten seconds: a Return typed during that wait is not taken for the next rank's, whose entry
// waits for the teacher.
TEST_F(Section, ReturnTypedWhileAChangeWaitsForAnotherCopyIsNotTheNextRanks) {
  addGames(room, {100, 90, 80});
  plat::RecordFile other;
  const std::string path = room;
  const auto holdSection = [&] {
    ASSERT_EQ(other.open(path, true), 0);
    ASSERT_TRUE(other.tryLock(records::kRecLen, 11 * records::kRecLen, true));
    records::hooks().pause = [&other, pause = records::hooks().pause, polls = 0](records::Wait which,
                                                                                int ms) mutable {
      pause(which, ms);
      if (which != records::Wait::RangeLock) return;
      if (++polls == 20) plat::test::key(13);
      if (polls == 200) other.close();
    };
  };
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(1), clickRow(3), button(100), holdSection, key(13)})));
  EXPECT_FALSE(other.isOpen()) << "the wait was for the other copy";
  EXPECT_EQ(field(93), "Name #3:") << "the next rank's entry waits";
  EXPECT_TRUE(control(105).exists);
}

// The records file is replaced on the share (another file renamed over it) while a list is shown:
// a Delete or a Rename is not written into the old file, which nobody reads any more; the conflict
// note is shown and the list is read from the file now at that name, and neither file changes.
TEST_F(Section, AFileReplacedUnderTheListIsNeitherWrittenNorTheNewOneChanged) {
  addGames(room, {50, 40, 30});
  const std::string second = dir.file("second.plimrec"), third = dir.file("third.plimrec");
  for (const std::string& f : {second, third}) {
    ASSERT_EQ(testsupport::createEmptyRecordsFile(f), 0);
    setPasswords(f, "P");
  }
  addGames(second, {90, 80});
  addGames(third, {70});
  // Each old file stays reachable by a name of its own.
  const auto replaceBy = [&](const std::string& by, const std::string& keepOldAs) {
    return check([=, this] {
      ASSERT_EQ(::link(room.c_str(), dir.file(keepOldAs).c_str()), 0);
      ASSERT_EQ(::rename(by.c_str(), room.c_str()), 0);
      newNotes();
    });
  };
  const Bytes first = bytes(room), secondBytes = bytes(second), thirdBytes = bytes(third);
  ASSERT_TRUE(play(open(kPlimNovice,
                        {replaceBy(second, "first.old"), clickRow(1), answer(true), button(101), check([&] {
                           EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{kConflict});
                           EXPECT_EQ(trace(), 2);
                           EXPECT_EQ(teacher::state().NR, 2) << "the new file's list";
                           EXPECT_EQ(bytes(dir.file("first.old")), first);
                           EXPECT_EQ(bytes(room), secondBytes);
                         }),
                         replaceBy(third, "second.old"), clickRow(1), button(100), key(13), check([&] {
                           EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{kConflict});
                           EXPECT_EQ(teacher::state().NR, 1);
                           EXPECT_EQ(bytes(dir.file("second.old")), secondBytes);
                           EXPECT_EQ(bytes(room), thirdBytes);
                         }),
                         clickRow(1), answer(true), button(101)})));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
  EXPECT_EQ(dirWord(directory(room), kCount), 0) << "the file now shown takes the change";
}

// --- Copy and paste --------------------------------------------------------------------------------

struct PasteCase {
  const char* name;
  friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
  std::vector<int> target;             // the games already in the section pasted into
  std::vector<const char*> namesAfter;  // its names by rank afterwards
  int thresholdAfter;
};

class Paste : public Section, public ::testing::WithParamInterface<PasteCase> {};

// Ranks 1 and 3 (100 and 80) copied, pasted into the same section of another file: a game goes
// in when its score is above the section's threshold at that moment, whole, replay included;
// one that is not is left out, and the section's other games and records stay as they were.
TEST_P(Paste, CopiedGamesGoInAboveTheThresholdWhole) {
  const PasteCase& c = GetParam();
  addGames(room, {100, 90, 80});
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  addGames(other, c.target);
  const Bytes before = bytes(other);
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(1), clickRow(3), button(102), check([] {
                                        EXPECT_EQ(field(teacher::kMessageField),
                                                  "2 records have been selected for copying.  Now choose the "
                                                  "Plimshot Novice Game records display for another records file, "
                                                  "and click the Paste button there.");
                                        EXPECT_EQ(trace(), 2);
                                      }),
                                      choose(other), menu(kPlimNovice),
                                      check([] { EXPECT_TRUE(control(103).enabled); }), button(103)})));
  const records::Record from = directory(room), to = directory(other);
  std::vector<std::string> names;
  for (int rank = 1; rank <= dirWord(to, kCount); ++rank) names.push_back(name(to, rank));
  EXPECT_EQ(names, std::vector<std::string>(c.namesAfter.begin(), c.namesAfter.end()));
  EXPECT_EQ(dirWord(to, kThreshold), c.thresholdAfter);
  EXPECT_EQ(dirWord(to, kLock), 0);
  const std::vector<int> sources = {1, 3};
  for (int rank = 1; rank <= dirWord(to, kCount); ++rank) {
    const int slot = dirWord(to, kRanks, rank);
    const auto pasted = std::find_if(sources.begin(), sources.end(), [&](int src) { return name(from, src) == name(to, rank); });
    if (pasted != sources.end()) {
      EXPECT_EQ(date(to, rank), date(from, *pasted));
      EXPECT_EQ(score(to, rank), score(from, *pasted));
      EXPECT_EQ(id(to, rank), id(from, *pasted));
      EXPECT_EQ(game(other, rank), game(room, *pasted)) << "the replay goes with it";
    } else {
      // A game of the section's own keeps its game record.
      const Bytes after = bytes(other);
      EXPECT_EQ(slice(after, (1 + slot) * records::kRecLen, records::kRecLen),
                slice(before, (1 + slot) * records::kRecLen, records::kRecLen)) << name(to, rank);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, Paste,
    ::testing::Values(PasteCase{"IntoAnEmptySection", {}, {"P100", "P80"}, 0},
                      PasteCase{"NoneIntoAFullerSection",
                                {300, 290, 280, 270, 260, 250, 240, 230, 220, 210},
                                {"P300", "P290", "P280", "P270", "P260", "P250", "P240", "P230", "P220", "P210"},
                                210},
                      // 100 goes in and puts out the 90; the threshold is then 100, and 80 is left out.
                      PasteCase{"PartlyAccepted",
                                {200, 190, 180, 170, 160, 150, 140, 130, 120, 90},
                                {"P200", "P190", "P180", "P170", "P160", "P150", "P140", "P130", "P120", "P100"},
                                100}),
    CaseName());

TEST_F(Section, CopyStoppedByAChangedGameKeepsTheEarlierCopy) {
  addGames(room, {100, 90, 80});
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  // The game of rank 2 no longer carries its id: another copy is writing it.
  const std::string path = room;
  const auto breakRank2 = [path] {
    const int slot = dirWord(directory(path), kRanks, 2);
    plat::RecordFile f;
    ASSERT_EQ(f.open(path, true), 0);
    const uint8_t word[2] = {0, 0};   // no game carries id 0
    ASSERT_EQ(f.writeAt(int64_t{1 + slot} * records::kRecLen, word, 2), 0);
  };
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(3), button(102), breakRank2, clickRow(1), clickRow(2), button(102),
                                      check([&] {
                                        EXPECT_EQ(newNotes().back(),
                                                  "Record 2 has been moved to another position, deleted, or "
                                                  "incompletely recorded. Please select again.");
                                        EXPECT_EQ(trace(), 2);
                                      }),
                                      choose(other), menu(kPlimNovice), button(103)})));
  const records::Record to = directory(other);
  ASSERT_EQ(dirWord(to, kCount), 1) << "the copy of rank 3 alone";
  EXPECT_EQ(name(to, 1), "P80");
  EXPECT_EQ(game(other, 1), game(room, 3));
}

// --- Another copy takes the section over -----------------------------------------------------------

struct TakenOverCase {
  const char* name;
  friend void PrintTo(const TakenOverCase& c, std::ostream* os) { *os << c.name; }
  bool localRanges;   // range locks granted only on the computer that takes them, else refused
  bool paste;         // a paste of copied games, else a deletion
};

class TakenOver : public Section, public ::testing::WithParamInterface<TakenOverCase> {};

// The teacher's action holds the section, and is then held (stopped, for the class's other
// computers) past its takeover by another copy, which adds a game. The action writes nothing,
// neither directory nor game records, and shows the conflict note; the list shows the other
// copy's game.
TEST_P(TakenOver, ActionWhoseSectionWasTakenOverWritesNothingAndShowsTheConflict) {
  const TakenOverCase& c = GetParam();
  addGames(room, {100, 90, 80});
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  addGames(other, {70, 60});
  plat::RecordFile::refuseRangeLocks(!c.localRanges);
  plat::RecordFile::grantRangeLocksLocallyOnly(c.localRanges);
  const std::string ranges = c.localRanges ? "--ranges=local" : "--ranges=refused";
  const std::string path = room;
  Bytes afterTakeover;
  int takeovers = 0;
  const auto takeOver = [&] {
    records::hooks().atStep = [&](records::SharedStep step) {
      if (step != records::SharedStep::LockTaken || takeovers++ > 0) return;
      EXPECT_EQ(peer({ranges, "add", path, "1", "95", "TAKER"}), 0);
      afterTakeover = bytes(path);
    };
  };
  std::vector<Action> script;
  if (c.paste) {
    // Two games copied from the other file, then pasted here.
    script = {enter(), typeLine("P"), choose(other), menu(kPlimNovice), clickRow(1), clickRow(2), button(102),
              choose(room), menu(kPlimNovice), takeOver, button(103)};
  } else {
    script = open(kPlimNovice, {clickRow(2), answer(true), takeOver, button(101)});
  }
  ASSERT_TRUE(play(script));
  plat::RecordFile::refuseRangeLocks(false);
  plat::RecordFile::grantRangeLocksLocallyOnly(false);
  EXPECT_EQ(takeovers, 1);
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{kConflict});
  EXPECT_EQ(bytes(room), afterTakeover) << "nothing written after the takeover";
  const records::Record h = directory(room);
  ASSERT_EQ(dirWord(h, kCount), 4);
  EXPECT_EQ(name(h, 2), "TAKER");
  EXPECT_EQ(dirWord(h, kLock), 0);
  EXPECT_FALSE(plat::fileExists(records::lockFileName(room, 1)));
  EXPECT_EQ(trace(), 2) << "the current list";
  EXPECT_EQ(teacher::state().NR, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TakenOver,
    ::testing::Values(TakenOverCase{"DeleteRangeLocksRefused", false, false},
                      TakenOverCase{"DeleteRangeLocksLocal", true, false},
                      TakenOverCase{"PasteRangeLocksRefused", false, true},
                      TakenOverCase{"PasteRangeLocksLocal", true, true}),
    CaseName());

// The paste's lock file is not seen at the check before its first game record: for one look
// (no descriptor left for a moment), for every look, or because a slower copy moved it aside and
// puts it back at the next step. A look that passes is made again and the paste goes in whole;
// a section no longer held gets nothing more written, the conflict note cancels the paste, and
// no listed game points at a record that is not its own.
struct LostLockFileCase {
  const char* name;
  friend void PrintTo(const LostLockFileCase& c, std::ostream* os) { *os << c.name; }
  int failedLooks;   // -1: every look; 0: the lock file moved aside and back instead
  bool cancelled;
};

class PasteLosingItsLockFile : public Section, public ::testing::WithParamInterface<LostLockFileCase> {};

TEST_P(PasteLosingItsLockFile, IsCancelledOrGoesInWholeAndNoGamePointsAtAnotherGamesRecord) {
  const LostLockFileCase& c = GetParam();
  addGames(room, {100, 90, 80});
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  addGames(other, {70, 60});
  const std::string lockFile = records::lockFileName(room, 1), aside = lockFile + ".taker";
  int step = 0;
  const auto loseIt = [&] {
    records::hooks().atStep = [&](records::SharedStep at) {
      if (step == 0 && at == records::SharedStep::LockTaken) {
        step = 1;
        if (c.failedLooks != 0) {
          plat::failFileOp(lockFile, plat::FileOp::Open, EMFILE, c.failedLooks);
        } else {
          ASSERT_EQ(plat::renameFile(lockFile, aside), 0);
        }
      } else if (step == 1 && c.failedLooks == 0) {
        ASSERT_EQ(plat::renameNoReplace(aside, lockFile), 0);
        step = 2;
      }
    };
  };
  ASSERT_TRUE(play({enter(), typeLine("P"), choose(other), menu(kPlimNovice), clickRow(1), clickRow(2),
                    button(102), choose(room), menu(kPlimNovice), loseIt, button(103)}));
  records::hooks().atStep = nullptr;
  plat::clearFileFaults();
  if (step == 1 && c.failedLooks == 0) {
    ASSERT_EQ(plat::renameNoReplace(aside, lockFile), 0);
  }
  EXPECT_EQ(newNotes(), c.cancelled ? std::vector<plat::MacStr>{kConflict} : std::vector<plat::MacStr>{});
  const records::Record h = directory(room);
  EXPECT_EQ(dirWord(h, kCount), c.cancelled ? 3 : 5);
  for (int rank = 1; rank <= dirWord(h, kCount); ++rank)
    EXPECT_EQ(static_cast<int16_t>(plat::getBE16(game(room, rank).data())), id(h, rank)) << "rank " << rank << " has its own game record";
  EXPECT_EQ(trace(), 2) << "the current list";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PasteLosingItsLockFile,
    ::testing::Values(LostLockFileCase{"OneLookFails", 1, false}, LostLockFileCase{"EveryLookFails", -1, true},
                      LostLockFileCase{"MovedAsideAndBack", 0, true}),
    CaseName());

// --- Replay ----------------------------------------------------------------------------------------

TEST_F(Section, ChosenGamesReplayInRankOrderOfferingTheNext) {
  addGames(room, {100, 90, 80, 70});
  const records::State& r = records::state();
  auto atEnd = [&](const char* name, bool more) {
    return check([name, more, &r] {
      EXPECT_EQ(trace(), -12);
      EXPECT_EQ(r.RECNAME, name);
      EXPECT_EQ(control(1).title, more ? "Next Game" : "See\rRecords");
      EXPECT_EQ(control(2).exists, more);
    });
  };
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(4), clickRow(1), clickRow(2), button(99), key(13), atEnd("P100", true),
                                      key(13), key(13), atEnd("P90", true), key(13), key(13), atEnd("P70", false),
                                      key(13)})));
  EXPECT_EQ(trace(), 2);
  EXPECT_EQ(teacher::state().NR, 4);
}

TEST_F(Section, ChosenVorbitGamesReplayThroughTheVorbitReplay) {
  addGames(room, {120, 110}, 23);
  std::vector<std::string> ends;   // the end of each replay: its game and what button 1 offers
  const auto look = check([&ends] {
    if (trace() == -12) ends.push_back(std::string(records::state().RECNAME) + " " + control(1).title);
  });
  std::vector<Action> script = {clickRow(1), clickRow(2), button(99), look};
  for (int i = 0; i < 16; ++i) {
    script.push_back(key(13));
    script.push_back(look);
  }
  ASSERT_TRUE(play(open(kVorbitNovice, script)));
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.front(), "P120 Next Game");
  EXPECT_EQ(ends.back(), "P110 See\rRecords");
  EXPECT_EQ(trace(), 2) << "back to the list";
  EXPECT_EQ(teacher::state().HALLKIND, "VorbitNovice");
}

// --- The list ----------------------------------------------------------------------------------------

struct ListCase {
  const char* name;
  friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
  int w, h;
};

class List : public Section, public ::testing::WithParamInterface<ListCase> {};

TEST_P(List, ChosenRowsAreHighlightedAndTheMessageMeetsNoButton) {
  boot(GetParam().w, GetParam().h);
  setPasswords(room, "P");
  addGames(room, {100, 90, 80, 70, 60, 50, 40, 30, 20});   // one short of full: the list starts lower
  ASSERT_TRUE(play(open(kPlimNovice, {clickRow(2), clickRow(5)})));
  EXPECT_EQ(shell::state().ZCHOICESCOUNT, 2);
  for (const int rank : {2, 5, 3}) {
    const plat::Rect row = shell::selectRowRect(rank);
    const int dark = darkPixels(row.left, row.top, row.right, row.bottom);
    const int all = row.width() * row.height();
    if (rank == 3) EXPECT_LT(dark, all / 2) << "row 3 is not chosen";
    else EXPECT_GT(dark, all / 2) << "row " << rank << " is inverted";
  }
  const plat::Rect m = control(teacher::kMessageField).rect;
  for (int id = 99; id <= 103; ++id) {
    const plat::Rect b = control(id).rect;
    EXPECT_FALSE(m.left < b.right && b.left < m.right && m.top < b.bottom && b.top < m.bottom) << id;
    EXPECT_LE(b.bottom, shell::state().ZWY2) << id;
  }
  screenshot(std::string("teacher-section-list-") + GetParam().name);

  // The change box and its buttons fit in the window too.
  ASSERT_TRUE(play({clickRow(2), button(100)}, teacher::SHOWSECTIONLIST));
  for (const int id : {teacher::kNameField, teacher::kDateField, 105, 106}) {
    ASSERT_TRUE(control(id).exists) << id;
    EXPECT_LE(control(id).rect.bottom, shell::state().ZWY2) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, List,
                         ::testing::Values(ListCase{"class1", 600, 400}, ListCase{"class2", 800, 600}),
                         CaseName());

TEST_F(Section, ReadOnlyFileOffersReplayAndCopyOnly) {
  addGames(room, {100, 90});
  asNobody([&] {
    ASSERT_TRUE(play(open(kPlimNovice, {clickRow(1), button(102), clickRow(2)})));
  });
  EXPECT_EQ(field(teacher::kMessageField).substr(0, 39), "1 record has been selected for copying.");
  EXPECT_TRUE(control(99).enabled);
  EXPECT_TRUE(control(102).enabled);
  EXPECT_FALSE(control(100).enabled);
  EXPECT_FALSE(control(101).enabled);
  EXPECT_FALSE(control(103).enabled) << "no paste into a file that cannot be written";
}

}  // namespace
