// Teacher Options' entry, menu, main screen and the settings of the file worked on: its title,
// its sound settings, and choosing another records file.
#include <optional>

#include "shell/draw.h"
#include "tests/support/fifo.h"
#include "tests/support/recordsfile.h"
#include "tests/teacher/fixture.h"

namespace {

using namespace teachertest;

// The line that the second text field shows on the main screen; tests compare field(kText + 1)
// with it to tell that the main screen is up.
constexpr const char* kMainLine = "Select from the menu bar at the top of the screen.";
// The line in field(kText + 1) on entry when no password was set and the file can be written; it
// also shows after a start-up read failure clears.
constexpr const char* kFirstLine = "Access to this option will be restricted to those who know the correct password.";

// Adds nothing to TeacherTest; it only names the plain TEST_F cases below.
class Menu : public TeacherTest {};

// --- Entry ---------------------------------------------------------------------------------------

struct EntryCase {
  const char* name;
  // PrintTo lets gtest print a case by its name in failure messages instead of dumping the
  // struct's bytes.
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
  // password sets the room file's password to "P" before entry; readOnly plays the whole script
  // inside asNobody.
  bool password, readOnly;
};

class Entry : public TeacherTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, PasswordAndWriteAccessDecideTheFirstScreenAndTheMenu) {
  const EntryCase c = GetParam();
  // Without this the room file keeps its blank password, which gives the other first screens.
  if (c.password) setPasswords(room, "P");
  const char* const readOnlyNote =
      "You do not have access to write to file Room12.plimrec. You will not be able to make changes to it.";
  // Items 1 and 4 drop "or Change" when the file cannot be written; the same rule is checked for
  // item 4 inside expectMenu.
  const std::string item1 = c.readOnly ? "See Plimshot Novice Game Records" : "See or Change Plimshot Novice Game Records";
  // titleOn says whether item 0 of menu 4 is enabled, which is true only on the main screen. Items
  // 7 to 9 follow write access, 12 and 15 are always enabled, and the menu holds 17 items in every
  // case.
  auto expectMenu = [&](bool titleOn) {
    EXPECT_EQ(plat::test::menuItem(4, 0).enabled, titleOn);
    EXPECT_EQ(plat::test::menuItem(4, 1).text, item1);
    EXPECT_EQ(plat::test::menuItem(4, 4).text,
              c.readOnly ? "See Vorbit Novice Game Records" : "See or Change Vorbit Novice Game Records");
    // Streaming the item number makes a failure say which of the three items was wrong.
    for (int item = 7; item <= 9; ++item) EXPECT_EQ(plat::test::menuItem(4, item).enabled, !c.readOnly) << item;
    EXPECT_TRUE(plat::test::menuItem(4, 12).enabled);
    EXPECT_TRUE(plat::test::menuItem(4, 15).enabled);
    EXPECT_EQ(plat::countMenuItems(4), 17);
  };
  // This check runs right after entry, before any password is typed, so it sees the first screen.
  std::vector<Action> script = {enter(), check([&] {
    const std::vector<plat::MacStr> notes = newNotes();
    // Only the read-only cases may have raised a note by now, and it is exactly the one about
    // write access.
    EXPECT_EQ(notes, c.readOnly ? std::vector<plat::MacStr>{readOnlyNote} : std::vector<plat::MacStr>{});
    if (c.password) {
      // With a password the program waits for it: trace() is -1, the heading keeps a trailing
      // space and item 0 stays disabled.
      EXPECT_EQ(trace(), -1);
      EXPECT_EQ(field(kText), "Teacher Options ");
      expectMenu(false);
    } else if (!c.readOnly) {
      EXPECT_EQ(field(kText + 1), kFirstLine);
      expectMenu(false);
    } else {
      EXPECT_EQ(field(kText + 1), kMainLine);
      expectMenu(true);
    }
  })};
  // The answer is typed in lower case against "P", and the checks below still expect the main
  // screen.
  if (c.password) script.push_back(typeLine("p"));
  if (c.readOnly) {
    // ASSERT_TRUE inside the lambda only returns from the lambda, but the fatal failure is still
    // recorded for the test.
    asNobody([&] { ASSERT_TRUE(play(script)); });
  } else {
    ASSERT_TRUE(play(script));
  }
  // The blank writable case stays on kFirstLine, so only the other three cases end on the main
  // screen with item 0 enabled.
  if (c.password || c.readOnly) {
    EXPECT_EQ(field(kText + 1), kMainLine);
    expectMenu(true);
  }
}

// The four values cover every combination of the two flags.
INSTANTIATE_TEST_SUITE_P(Files, Entry,
                         ::testing::Values(EntryCase{"PasswordWritable", true, false},
                                           EntryCase{"PasswordReadOnly", true, true},
                                           EntryCase{"BlankWritable", false, false},
                                           EntryCase{"BlankReadOnly", false, true}),
                         CaseName());

TEST_F(Menu, MainScreenShowsTheFileAndTakesMenuChoicesOnly) {
  setPasswords(room, "P");
  // 'x' and Return are typed once the main screen is up; the checks below show that they leave it
  // as it was.
  ASSERT_TRUE(play({enter(), typeLine("P"), key('x'), key(13)}));
  EXPECT_EQ(trace(), 0);
  EXPECT_EQ(field(kHeaderName), "Room12.plimrec");
  // This placeholder stands in the header whenever the file's title is empty.
  EXPECT_EQ(field(kHeaderTitle), "(no title given yet)");
  EXPECT_EQ(field(kText), "Teacher Options");
  EXPECT_EQ(field(kText + 1), kMainLine);
  // Any dark pixel across the full 640-pixel width of the heading's rows counts as the heading
  // being drawn.
  EXPECT_GT(darkPixels(0, control(kText).rect.top, 640, control(kText).rect.bottom), 0)
      << "the heading is drawn";
  screenshot("teacher-main-screen");
}

// "Choose a Records File from the disk directory" and "Create a New Records File" stand bold and
// underlined above their dialogs.
TEST_F(Menu, ChooseAndCreateHeadingsAreBoldAndUnderlined) {
  setPasswords(room, "P");
  // Each case pairs a menu item with the heading its dialog must show.
  struct Case { int item; const char* heading; };
  for (const Case c : {Case{kChoose, "Choose a Records File from the disk directory"},
                       Case{kCreate, "Create a New Records File"}}) {
    SCOPED_TRACE(c.heading);
    // This stays false if no dialog appears, and the check after play catches that case.
    bool looked = false;
    // The callback is registered before menu(c.item) opens the dialog, so it runs while the dialog
    // is on screen.
    ASSERT_TRUE(play({enter(), typeLine("P"), [&] {
      plat::test::lookWhileShown([&] {
        looked = true;
        ASSERT_EQ(field(kText), c.heading);
        const plat::Rect r = control(kText).rect;
        const plat::Picture shown = plat::test::grab(kWin);
        // The longest run of dark pixels in any row of the heading, and the dark pixels of the
        // rows above it (the letters).
        int longest = 0, underline = r.bottom, letters = 0;
        for (int y = r.top; y < r.bottom; ++y) {
          int run = 0;
          for (int x = r.left; x < r.right; ++x) {
            // The run resets on each light pixel and at every new row. So a row that holds 230
            // dark pixels in a row, against 12 in any letter row, sets longest to 230 and marks
            // that row as the underline.
            run = darkPixels(shown, x, y, x + 1, y + 1) ? run + 1 : 0;
            // The comparison is strict, so the first row that reaches the longest run is the one
            // kept as the underline.
            if (run > longest) {
              longest = run;
              underline = y;
            }
          }
        }
        // The rows from r.top up to underline - 1 are counted, which leaves out the underline row
        // and the row just above it.
        letters = darkPixels(shown, r.left, r.top, r.right, underline - 1);
        // The same letters drawn plain and bold on the canvas below, where nothing else is.
        plat::setPort(kWin);
        const shell::State& z = shell::state();
        // The strip from y 300 to 340 is erased before each drawing, so the dark count holds only
        // this heading's ink in the given face.
        auto inkOf = [&](int face) {
          shell::useFont(z.ZOTTEXTSIZE, face);
          plat::eraseRect({0, 300, 640, 340});
          plat::moveTo(10, 325);
          plat::drawString(c.heading);
          return darkPixels(0, 300, 640, 340);
        };
        // Bold is the text face with kBold added, drawn at the same size as the plain one.
        const int plain = inkOf(z.ZOTTEXTFACE), bold = inkOf(z.ZOTTEXTFACE | plat::kBold);
        const int width = plat::stringWidth(c.heading);
        // The strip is erased again so that the probe drawing leaves nothing on the window.
        plat::eraseRect({0, 300, 640, 340});
        // For a heading 200 pixels wide, the longest run must reach 180.
        EXPECT_GE(longest, width * 9 / 10) << "an underline as long as the heading";
        // The count may differ from bold ink by up to a twentieth: with bold at 1000, anything
        // from 950 to 1050 passes. The plain count is printed to show which face was drawn.
        EXPECT_NEAR(letters, bold, bold / 20) << "bold letters (plain would be " << plain << ")";
      });
    }, menu(c.item)}));
    EXPECT_TRUE(looked) << "a dialog was shown";
    // The dialog closes without a choice, and the main screen comes back.
    EXPECT_EQ(field(kText + 1), kMainLine) << "cancelled: the main screen";
  }
}

// --- Title -----------------------------------------------------------------------------------------

TEST_F(Menu, TitleIsCutStoredAndShownAtOnceWhileTheGamesKeepTheirs) {
  setPasswords(room, "P");
  // The whole file is saved first so that every byte outside the title can be compared afterwards.
  const Bytes before = bytes(room);
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kTitle), check([&] {
                      EXPECT_EQ(field(kText + 1), "Enter the new title below (up to 61 characters):");
                      EXPECT_TRUE(control(teacher::kTitleField).exists);
                      EXPECT_EQ(control(1).title, "OK");
                      EXPECT_EQ(control(2).title, "Cancel");
                      screenshot("teacher-title");
                    }),
                    typeLine("  Room 12")}));
  const Bytes after = bytes(room);
  // The title is stored at offset 526 as a length byte followed by its text. The leading spaces
  // are gone, so seven characters remain.
  EXPECT_EQ(slice(after, 526, 8), (Bytes{0x07, 'R', 'o', 'o', 'm', ' ', '1', '2'}));
  // Bytes 526 to 587 form the title slot, of which only the first eight are pinned. Every other
  // byte of the first 1024 must be unchanged.
  EXPECT_EQ(slice(after, 0, 526), slice(before, 0, 526));
  EXPECT_EQ(slice(after, 588, 1024 - 588), slice(before, 588, 1024 - 588));
  EXPECT_EQ(field(kHeaderTitle), "Room 12") << "the main screen shows it at once";

  // The games keep the title they took at start-up.
  ASSERT_TRUE(play({programs(3), menu(5)}));
  EXPECT_EQ(records::state().ZREADTITLE, "");
}

// Another copy holds the info record's range lock and never lets it go: the change of title
// reads the file twice (for the password test, then to check the file), waiting five seconds each
// time, then waits for the other copy as a writer and asks, naming the file, whether to wait again,
// 40 seconds after Return. The window says what it waits for all the while. Given up, nothing is
// written, and the note says that the change was not made.
TEST_F(Menu, TitleChangeBesideACopyThatNeverLetsGoIsNotMadeWhenGivenUp) {
  setPasswords(room, "P");
  const Bytes before = bytes(room);
  // A second handle on the same file, kept open by the test, plays the other copy of the program.
  plat::RecordFile other;
  const std::string path = room;
  int64_t returnAt = 0, askedAt = 0;
  plat::MacStr shownWhenAsked;
  // This runs after the title dialog opens and before typing. It locks the first record's range
  // and never unlocks it, then installs a callback that notes the time, the message text and a
  // screenshot when the question appears.
  const auto holdRecordZero = [&] {
    ASSERT_EQ(other.open(path, true), 0);
    ASSERT_TRUE(other.tryLock(0, records::kRecLen, true));
    plat::test::lookWhileShown([&] {
      askedAt = plat::clockMs();
      shownWhenAsked = field(teacher::kMessageField);
      plat::test::screenshot(kWin, "teacher-title-waiting");
    });
  };
  // The clock is read just before Return, so askedAt - returnAt measures the program's whole wait.
  const auto typeTitle = [&] {
    plat::test::typeText("Room 12");
    returnAt = plat::clockMs();
    plat::test::key(13);
  };
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kTitle), holdRecordZero, typeTitle}));
  const auto alerts = plat::test::alertsShown();
  // The question comes second to last and the note about the unmade change comes last.
  ASSERT_GE(alerts.size(), 2u);
  EXPECT_EQ(alerts[alerts.size() - 2].kind, "caution");
  EXPECT_EQ(alerts[alerts.size() - 2].message, records::stillBusyQuestion(room, 30));
  EXPECT_EQ(alerts[alerts.size() - 2].button, "Try Again");
  // The question must come at least 40 seconds after Return and less than 100 ms past that.
  EXPECT_GE(askedAt - returnAt, 40000);
  EXPECT_LT(askedAt - returnAt, 40100);
  EXPECT_EQ(shownWhenAsked, records::kWriterWaitMessage);
  // This holds every text the message field showed during the run. The wait message of the reads
  // must be among them, besides the writer message that was up when the question came.
  const auto shown = plat::test::textsShown(kWin, teacher::kMessageField);
  EXPECT_NE(std::find(shown.begin(), shown.end(), plat::MacStr(records::kLockWaitMessage)), shown.end())
      << "the reads said what they waited for";
  EXPECT_EQ(alerts.back().kind, "note");
  // The note gives its message, then a carriage return, then the file's path.
  EXPECT_EQ(alerts.back().message, std::string(records::kChangeNotMadeNote) + "\r" + room);
  EXPECT_EQ(bytes(room), before) << "nothing written";
  EXPECT_EQ(field(kHeaderTitle), "(no title given yet)");
}

TEST_F(Menu, EmptiedTitleIsStoredEmptyAndCancelChangesNothing) {
  // A separate peer process stores the old title before the program starts.
  ASSERT_EQ(peer({"title", room, "Old title"}), 0);
  // Selecting characters 0 to 255 covers any title the field can hold; backspace then deletes them
  // all.
  const auto clear = [] {
    plat::setSelection(kWin, teacher::kTitleField, 0, 255);
    plat::test::key(8);
  };
  // No password is chosen: Cancel on the choice leaves it blank.
  ASSERT_TRUE(play({enter(), key(13), button(2), menu(kTitle), type("New"), button(2), check([&] {
                      EXPECT_EQ(slot(room, 526), "Old title") << "Cancel stores nothing";
                      EXPECT_EQ(field(kHeaderTitle), "Old title");
                    }),
                    menu(kTitle), clear, key(13)}));
  // A zero length byte at offset 526 means the title is stored empty.
  EXPECT_EQ(bytes(room)[526], 0);
  EXPECT_EQ(field(kHeaderTitle), "(no title given yet)");
}

// --- Sound settings ------------------------------------------------------------------------------

struct SoundCase {
  const char* name;
  friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
  // current says whether the settings are changed in the room file or in Other.plimrec after
  // choosing it. plimshotItems is the count of menu 4 items the game is expected to show
  // afterwards.
  bool current;
  int plimshotItems;
};

class Sound : public TeacherTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(Sound, ButtonsFourAndSixStoreBothWordsAndReachTheGamesOfTheCurrentFile) {
  const SoundCase c = GetParam();
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  const std::string target = c.current ? room : other;
  const Bytes before = bytes(target);
  // Return and button 2 leave the password blank, as in the test above.
  std::vector<Action> script = {enter(), key(13), button(2)};   // no password chosen
  if (!c.current) {
    // The answer is queued before menu(kChoose), so the open dialog that the menu item brings up
    // receives this path.
    script.push_back([other] { plat::test::answerOpen(other); });
    script.push_back(menu(kChoose));
  }
  script.push_back(menu(kSound));
  script.push_back(check([&] {
    // For a fresh file, buttons 3 and 5 are set and 4 and 6 are clear, the two pairs acting as
    // radio buttons.
    EXPECT_EQ(control(3).value, 1);
    EXPECT_EQ(control(4).value, 0);
    EXPECT_EQ(control(5).value, 1);
    EXPECT_EQ(control(6).value, 0);
    EXPECT_EQ(control(6).title, "Users cannot switch sound from its initial setting");
    if (c.current) screenshot("teacher-sound");
  }));
  // Pressing buttons 4 and 6 moves both pairs to their other choice, as the following check shows.
  script.push_back(button(4));
  script.push_back(button(6));
  script.push_back(check([&] {
    EXPECT_EQ(control(3).value, 0);
    EXPECT_EQ(control(4).value, 1);
    EXPECT_EQ(control(5).value, 0);
    EXPECT_EQ(control(6).value, 1);
  }));
  script.push_back(button(1));
  ASSERT_TRUE(play(script));
  EXPECT_EQ(field(kText + 1), kMainLine);
  const Bytes after = bytes(target);
  // Both settings are stored as 16-bit words holding 1, high byte first, at offsets 418 and 420.
  // All other bytes of the first 1024 keep their values.
  EXPECT_EQ(slice(after, 418, 4), (Bytes{0, 1, 0, 1}));
  EXPECT_EQ(slice(after, 0, 418), slice(before, 0, 418));
  EXPECT_EQ(slice(after, 422, 1024 - 422), slice(before, 422, 1024 - 422));

  ASSERT_TRUE(play({programs(3)}));
  // The game's menu count shows which settings it took up: 12 items when the current file was
  // changed, 14 when another file was.
  EXPECT_EQ(plat::countMenuItems(4), c.plimshotItems);
}

INSTANTIATE_TEST_SUITE_P(Files, Sound,
                         ::testing::Values(SoundCase{"CurrentFile", true, 12}, SoundCase{"AnotherFile", false, 14}),
                         CaseName());

TEST_F(Menu, SoundScreenShowsTheFileSettingsAndCancelKeepsThem) {
  // Both words are set to 1 beforehand, so buttons 4 and 6 must show as chosen.
  editInfo(room, [](records::Record& r) {
    records::setWord(r, records::info::kSoundOff, 1);
    records::setWord(r, records::info::kNoSwitch, 1);
  });
  const Bytes before = bytes(room);
  ASSERT_TRUE(play({enter(), key(13), button(2), menu(kSound), check([] {
                      EXPECT_EQ(control(4).value, 1);
                      EXPECT_EQ(control(6).value, 1);
                    }),
                    button(3), button(2)}));
  EXPECT_EQ(bytes(room), before);
}

// --- The section chosen from the menu --------------------------------------------------------------

TEST_F(Menu, SectionItemsSetTheSectionAndPlaceTheList) {
  // This adds two games with scores 50 and 40 under directory record 23.
  addGames(room, {50, 40}, 23);
  ASSERT_TRUE(play({enter(), key(13), button(2), menu(kVorbitNovice)}));
  const teacher::State& t = teacher::state();
  EXPECT_EQ(t.T, "Vorbit");
  EXPECT_EQ(plims::state().NS, "Novice");
  EXPECT_EQ(records::state().ZDIRREC, 23);
  // The games record is expected to be the one just after the directory record.
  EXPECT_EQ(records::state().ZGAMESTREC, 24);
  EXPECT_EQ(shell::state().ZPART, 4);
  EXPECT_EQ(shell::state().WG, 2);
  EXPECT_EQ(t.HALLKIND, "VorbitNovice");
  EXPECT_EQ(trace(), 2);
  // A 100-pixel baseline means the pixel rows from 88 to 100 hold row 1's letters.
  EXPECT_EQ(shell::state().ZSELECTY, 100) << "row 1's baseline";
  EXPECT_GT(darkPixels(0, 88, 640, 101), 0) << "row 1 is drawn there";

  // The message field lies between the button columns.
  const plat::Rect m = control(teacher::kMessageField).rect;
  // The rectangles meet only if they overlap on both axes. With strict comparisons, a button that
  // merely touches the field's edge does not count as meeting it.
  for (int id = 99; id <= 103; ++id) {
    const plat::Rect b = control(id).rect;
    const bool meets = m.left < b.right && b.left < m.right && m.top < b.bottom && b.top < m.bottom;
    EXPECT_FALSE(meets) << "button " << id;
  }
  EXPECT_EQ(field(teacher::kMessageField),
            "Select one or more records, then select one of the buttons.  To de-select a selected "
            "record, click on it a second time.");
}

// --- Choosing a records file ---------------------------------------------------------------------

struct ChooseCase {
  const char* name;
  friend void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }
  // Each case stores this text as the chosen file's password through setPasswords.
  const char* password;   // of the chosen file
  // asked says whether choosing the file must lead to the password prompt instead of the main
  // screen.
  bool asked;
};

class Choose : public TeacherTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(Choose, MatchedOrBlankPasswordGoesToTheMainScreenAnotherAsksForIt) {
  const ChooseCase c = GetParam();
  setPasswords(room, "P");
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  setPasswords(other, c.password);
  // The title is changed by the peer process, and the program must read it when the file is
  // chosen.
  ASSERT_EQ(peer({"title", other, "Class B"}), 0);
  ASSERT_TRUE(play({enter(), typeLine("P"), [other] { plat::test::answerOpen(other); }, menu(kChoose)}));
  // The file switches even when its password is still to be asked for.
  EXPECT_EQ(records::state().ZFSCHANGE, other);
  EXPECT_EQ(records::state().ZREADTITLE, "Class B");
  EXPECT_EQ(field(kHeaderName), "Other.plimrec");
  EXPECT_EQ(field(kHeaderTitle), "Class B");
  if (c.asked) {
    // A different password brings the password prompt: trace() is -1 and item 0 is disabled.
    EXPECT_EQ(trace(), -1);
    EXPECT_FALSE(plat::test::menuItem(4, 0).enabled);
  } else {
    EXPECT_EQ(field(kText + 1), kMainLine);
  }
}

INSTANTIATE_TEST_SUITE_P(Passwords, Choose,
                         ::testing::Values(ChooseCase{"SamePassword", "P", false},
                                           ChooseCase{"Blank", ">", false},
                                           ChooseCase{"Another", "Q", true}),
                         CaseName());

struct RefusedCase {
  const char* name;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
  const char* file;
  // make builds the chosen name on disk before the program is started.
  void (*make)(const std::string& path);
};

class Refused : public TeacherTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, ChosenNameThatIsNoRecordsFileIsRefusedAndNothingChanges) {
  setPasswords(room, "P");
  const std::string chosen = dir.file(GetParam().file);
  GetParam().make(chosen);
  // A reader that would wait on a FIFO for ever is let go, and counted, after a second.
  std::optional<testsupport::FifoWatch> watch;
  if (std::filesystem::is_fifo(chosen)) watch.emplace(chosen);
  ASSERT_TRUE(play({enter(), typeLine("P"), [chosen] { plat::test::answerOpen(chosen); }, menu(kChoose)}));
  if (watch) { EXPECT_FALSE(watch->readerWasBlocked()); }
  const std::vector<plat::MacStr> notes = newNotes();
  ASSERT_EQ(notes.size(), 1u);
  // Only the first 60 characters, the fixed message through its carriage return, are compared.
  EXPECT_EQ(notes[0].substr(0, 60), "The Records file shown below is damaged and cannot be used.\r");
  // The refusal is only a note, so the program must not have raised its fatal window.
  EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
  // The current file stays the room file, and the header still names it.
  EXPECT_EQ(records::state().ZFSCHANGE, room);
  EXPECT_EQ(field(kHeaderName), "Room12.plimrec");
  EXPECT_EQ(field(kText + 1), kMainLine);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Refused,
    ::testing::Values(
        RefusedCase{"ThousandBytes", "x.plimrec", [](const std::string& p) { ASSERT_EQ(plat::replaceFile(p, Bytes(1000, 'x')), 0); }},
        RefusedCase{"Fifo", "f.plimrec", [](const std::string& p) { testsupport::makeFifo(p); }},
        RefusedCase{"Folder", "d.plimrec", [](const std::string& p) { std::filesystem::create_directory(p); }},
        RefusedCase{"BlankSlots", "b.plimrec", [](const std::string& p) {
                      // The file starts as a good empty records file, and then only one slot is
                      // spoiled.
                      ASSERT_EQ(testsupport::createEmptyRecordsFile(p), 0);
                      TeacherTest::editInfo(p, [](records::Record& r) {
                        // The master password slot, 102 bytes long, is filled with two spaces.
                        records::setSlotText(r, records::info::kMasterPassword, 102, "  ");
                      });
                    }}),
    CaseName());

TEST_F(Menu, CurrentFileWithAnEmptyPasswordSlotIsRefusedAtEntry) {
  // The password slot of the current file is emptied before entry.
  editInfo(room, [](records::Record& r) { records::setSlotText(r, records::info::kPassword, 102, ""); });
  const Bytes before = bytes(room);
  ASSERT_TRUE(play({enter()}));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{"The Records file shown below is damaged and cannot be used.\r" + room});
  EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
  // Entry is refused: item 0 is disabled, no text control exists, and the file keeps every byte.
  EXPECT_FALSE(plat::test::menuItem(4, 0).enabled) << "nothing but the other menus";
  EXPECT_FALSE(control(kText).exists);
  EXPECT_EQ(bytes(room), before);
}

// --- The current records file unread at start-up -----------------------------------------------------

// The program starts while the class's records file cannot be looked at (a share that did not
// answer, once, or twice). Start-up leaves the file as it is with a note naming it; entering
// Teacher Options is the next records action: it reads the file then, and shows its title, and
// so does every program after; while the file still cannot be read, it gets the note again and
// offers only the other menus.
class UnreadAtStart : public TeacherTest, public ::testing::WithParamInterface<int> {
 public:
  // The empty override leaves out the fixture's own start-up, because this test must plant file
  // faults before the program starts.
  void SetUp() override {}
};

TEST_P(UnreadAtStart, TeacherOptionsReadsTheFileNextAndShowsItsTitle) {
  const int failures = GetParam();
  // The program's state is rebuilt by hand here, since SetUp did nothing.
  testsupport::freshPlimkit(800, 600);
  teacher::resetState();
  shell::forgetValidation();
  const std::string current = testsupport::defaultRecordsFile(dir);
  std::filesystem::create_directories(std::filesystem::path(current).parent_path());
  ASSERT_EQ(testsupport::createEmptyRecordsFile(current), 0);
  // The title slot is 62 bytes long.
  editInfo(current, [](records::Record& r) { records::setSlotText(r, records::info::kTitle, 62, "Room 12"); });
  const Bytes before = bytes(current);
  // The next `failures` Look operations on this path fail with EIO; start-up uses up the first of
  // them.
  plat::failFileOp(current, plat::FileOp::Look, EIO, failures);
  testsupport::startPlimkit(dir);
  // A fatal exit throws Ended, so it ends the test instead of the process.
  records::setFatalExit([](int) { throw Ended(); });
  const plat::MacStr note = "The file shown below could not be read: the disk reported an error.\r" + current;
  // Start-up leaves exactly one note, which names the file, and leaves the file untouched.
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{note});
  EXPECT_EQ(bytes(current), before);

  ASSERT_TRUE(play({enter()}));
  // With two failures, entry meets the second one: the same note comes again and only the other
  // menus are offered. Closing the window and entering again then succeeds.
  if (failures == 2) {
    EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{note});
    EXPECT_FALSE(control(kText).exists) << "the other menus only";
    ASSERT_TRUE(play({[] { plat::test::closeBox(kWin); }, enter()}));
  }
  EXPECT_TRUE(newNotes().empty());
  EXPECT_EQ(field(kText + 1), kFirstLine);
  EXPECT_EQ(field(kHeaderTitle), "Room 12");
  // The title the other programs start with is taken from this read as well.
  EXPECT_EQ(shell::state().held.ZSAVETITLE, "Room 12") << "every program starts with it";
  EXPECT_EQ(bytes(current), before);
  // Clearing the planted faults keeps them from reaching later tests.
  plat::clearFileFaults();
}

INSTANTIATE_TEST_SUITE_P(Failures, UnreadAtStart, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) {
                           // The parameter 1 is named "Once" and 2 is named "Twice" in the test
                           // names.
                           return p.param == 1 ? std::string("Once") : std::string("Twice");
                         });

}  // namespace
