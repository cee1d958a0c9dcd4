// The passwords of a records file: their entry, choice, change and blanking, the password test
// before every change while other copies change the file, and the wipe when the window is left.
#include "tests/teacher/fixture.h"

namespace {

using namespace teachertest;

// The prompt in field kText + 1 once Teacher Options has been entered; tests compare against it to
// show that a password was taken and the main screen followed.
constexpr const char* kMainLine = "Select from the menu bar at the top of the screen.";

class Access : public TeacherTest {
 protected:
  // Reads the stored form in the slot at `slotOffset` of the file at `path` straight from disk and
  // asks records whether `typed` matches it, so each check sees what another copy would see, not
  // this copy's memory.
  static bool opens(const std::string& path, int slotOffset, const char* typed) {
    return records::passwordMatches(slot(path, slotOffset), typed);
  }
  static bool blank(const std::string& path, int slotOffset) {
    return records::isBlankPassword(slot(path, slotOffset));
  }
  // A raw byte search over the whole file, used to show that no plain form of a password was
  // written anywhere in it.
  static bool contains(const Bytes& b, const std::string& text) {
    return std::search(b.begin(), b.end(), text.begin(), text.end()) != b.end();
  }
};

TEST_F(Access, EntryShowsOneXPerCapitalOrDigitAndBackspaceStartsAgain) {
  setPasswords(room, "A9");
  const teacher::State& t = teacher::state();
  // Filled in by the first check from the teacher state, then read by the later checks through
  // `inside`, which runs only one row inside the frame's top and bottom.
  int top = 0, bottom = 0;
  // Pixels in the frame's inside, at columns x1..x2-1.
  auto inside = [&](int x1, int x2) { return darkPixels(x1, top + 1, x2, bottom - 1); };
  ASSERT_TRUE(play({enter(), check([&] {
                      top = t.ZPASSY1;
                      bottom = t.ZPASSY2;
                      const int mid = (top + bottom) / 2;
                      // The frame runs from column 118 to column 519, so its inside is columns 119
                      // to 518; each edge is checked as one dark pixel with a light one just
                      // outside it.
                      EXPECT_EQ(darkPixels(118, mid, 119, mid + 1), 1) << "the frame's left edge";
                      EXPECT_EQ(darkPixels(117, mid, 118, mid + 1), 0);
                      EXPECT_EQ(darkPixels(519, mid, 520, mid + 1), 1) << "its right edge";
                      EXPECT_EQ(darkPixels(520, mid, 521, mid + 1), 0);
                      EXPECT_EQ(inside(119, 519), 0);
                      EXPECT_FALSE(control(1).enabled) << "OK waits for a character";
                    }),
                    type("a%9"), key(27), check([&] {
                      // Each accepted character draws an X 8 pixels wide, one every 16 pixels from
                      // column 120: 'a' gives the X at 120..127 and '9' the X at 136..143, while
                      // '%' and Esc give none.
                      EXPECT_GT(inside(120, 128), 0) << "the first X";
                      EXPECT_GT(inside(136, 144), 0) << "the second X";
                      EXPECT_EQ(inside(128, 136), 0);
                      EXPECT_EQ(inside(144, 519), 0) << "'%' and Esc drew nothing";
                      EXPECT_TRUE(control(1).enabled);
                      screenshot("teacher-password-entry");
                    }),
                    type("bcdefghijklmnopqrstuvwx"), check([&] {
                      // 'a', '9' and these 23 letters make 25 characters, so the 25th X starts at
                      // 120 + 16 × 24 = 504 and ends at 511.
                      EXPECT_GT(inside(120 + 16 * 24, 120 + 16 * 24 + 8), 0) << "the 25th X";
                    }),
                    type("Y7"), check([&] { EXPECT_EQ(darkPixels(520, top + 1, 560, bottom - 1), 0) << "no 26th X"; }),
                    key(8), check([&] {
                      EXPECT_EQ(inside(119, 519), 0) << "Backspace took every X";
                      EXPECT_FALSE(control(1).enabled);
                    }),
                    key(13), check([] { EXPECT_EQ(trace(), -1) << "Return with nothing typed does nothing"; }),
                    type("a%9"), key(13)}));
  EXPECT_EQ(field(kText + 1), kMainLine) << "the entry was A9";
}

// The first-password notice's three texts stand at even gaps on every screen class: each
// field is as many lines high as it shows.
TEST_F(Access, FirstPasswordNoticeHasEvenGaps) {
  // One size per screen class, each booted fresh, so the gaps are measured wherever the field
  // heights differ.
  for (auto [w, h] : {std::pair{600, 400}, std::pair{800, 600}, std::pair{1100, 760}}) {
    boot(w, h);
    ASSERT_TRUE(play({enter(), check([&] {
      ASSERT_EQ(trace(), 6);
      SCOPED_TRACE(shell::state().ZSCREEN);
      // The first and last rows of dark ink of each text.
      int first[3], last[3];
      const plat::Picture shown = plat::test::grab(kWin);
      for (int i = 0; i < 3; ++i) {
        const plat::Rect r = control(kText + 1 + i).rect;
        first[i] = last[i] = -1;
        // The scan starts 4 rows above each field and ends 8 rows below it, so ink drawn a little
        // outside a field's rectangle still counts toward its first and last rows.
        for (int y = r.top - 4; y < r.bottom + 8; ++y)
          if (darkPixels(shown, r.left, y, r.right, y + 1) > 0) {
            if (first[i] < 0) first[i] = y;
            last[i] = y;
          }
        ASSERT_GE(first[i], 0) << "text " << i + 1;
      }
      // The gap from text 2 to text 3 must be within one pixel of the gap from text 1 to text 2;
      // the message gives all six rows so a failure shows which text moved.
      EXPECT_NEAR(first[2] - last[1], first[1] - last[0], 1)
          << "texts at rows " << first[0] << ".." << last[0] << ", " << first[1] << ".." << last[1] << ", "
          << first[2] << ".." << last[2];
      if (shell::state().ZSCREEN == 3) screenshot("teacher-first-password-class3");
    })}));
  }
}

TEST_F(Access, FirstPasswordIsTypedTwiceStoredAsAHashAndOpensInCapitals) {
  ASSERT_TRUE(play({enter(), check([&] {
                      EXPECT_EQ(trace(), 6);
                      EXPECT_EQ(field(kText), "Teacher Options ");
                      EXPECT_EQ(control(1).title, "Continue");
                      EXPECT_FALSE(plat::test::menuItem(4, 0).enabled);
                      screenshot("teacher-first-password");
                    }),
                    key(13), check([] {
                      EXPECT_EQ(field(kText + 2), " Type the password you want for this records file.");
                      EXPECT_EQ(control(2).title, "Cancel");
                    }),
                    typeLine("abc1"), check([] { EXPECT_EQ(field(kText), "Just to be sure --\r\rType the password again."); }),
                    typeLine("abd1"), check([&] {
                      EXPECT_EQ(field(kText + 1), "The password you just typed does\rnot match the first one you typed.");
                      EXPECT_EQ(control(1).title, "Start Over");
                      EXPECT_TRUE(blank(room, 424)) << "nothing stored yet";
                    }),
                    key(13), typeLine("abc1"), typeLine("abc1"),
                    check([] { EXPECT_EQ(field(kText + 5), "Ok.  That is now the password."); }), key(13)}));
  EXPECT_EQ(field(kText + 1), kMainLine);
  const plat::MacStr stored = slot(room, 424);
  // Only a hash is stored, and neither the typed "abc1" nor its capitalised form "ABC1" appears
  // anywhere in the file's bytes.
  EXPECT_EQ(stored.substr(0, 10), "$argon2id$");
  const Bytes file = bytes(room);
  EXPECT_FALSE(contains(file, "ABC1"));
  EXPECT_FALSE(contains(file, "abc1"));

  // The next visit asks for it; a wrong one may be tried again.
  ASSERT_TRUE(play({[] { plat::test::closeBox(kWin); }, enter(), typeLine("ABC2"),
                    check([] { EXPECT_EQ(field(kText), "That is not the correct password."); }), key(13),
                    typeLine("ABC1")}));
  EXPECT_EQ(field(kText + 1), kMainLine);
}

// `name` comes first because CaseName builds the test's name from it; PrintTo shows the same name
// in failure output.
struct MasterCase {
  const char* name;
  friend void PrintTo(const MasterCase& c, std::ostream* os) { *os << c.name; }
  const char* entered;
  bool askedForTheMaster;
};

class Master : public Access, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(Master, EitherPasswordOpensButOnlyTheMasterChangesTheMaster) {
  const MasterCase c = GetParam();
  setPasswords(room, "P", "M");
  // Button 4 picks the master password option and button 1 confirms it, as the options test shows
  // OK enabled only once a choice stands.
  std::vector<Action> script = {enter(), typeLine(c.entered), menu(kPasswords), button(4), button(1)};
  // Entered with the regular password, the teacher must prove the master first; the wrong answer P
  // is refused once before M is accepted.
  if (c.askedForTheMaster) {
    script.push_back(check([] {
      EXPECT_EQ(field(kText), "Before you can change the master password,\ryou must type the current master "
                              "password.\r\rType the master password here.");
    }));
    script.push_back(typeLine("P"));
    script.push_back(check([] { EXPECT_EQ(field(kText), "That is not the correct master password."); }));
    script.push_back(key(13));
    script.push_back(typeLine("M"));
  }
  script.push_back(check([] { EXPECT_EQ(field(kText + 2), " Type the master password you want for this records file."); }));
  script.push_back(typeLine("N"));
  script.push_back(typeLine("N"));
  script.push_back(check([] { EXPECT_EQ(field(kText + 5), "Ok.  That is now the master password."); }));
  script.push_back(key(13));
  ASSERT_TRUE(play(script));
  EXPECT_EQ(field(kText + 1), kMainLine);
  // The new master N sits in slot 922, and the regular password P in slot 424 is untouched by the
  // change.
  EXPECT_TRUE(opens(room, 922, "N"));
  EXPECT_TRUE(opens(room, 424, "P"));
}

INSTANTIATE_TEST_SUITE_P(Entered, Master,
                         ::testing::Values(MasterCase{"WithThePassword", "P", true},
                                           MasterCase{"WithTheMaster", "M", false}),
                         CaseName());

TEST_F(Access, OptionsBlankThePasswordAndTheNextVisitorChoosesOne) {
  setPasswords(room, "P");
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kPasswords), check([] {
                      EXPECT_EQ(field(kText), "Password Change Options");
                      EXPECT_EQ(control(2).title, "Change the password");
                      EXPECT_EQ(control(4).title, "Set the master password (currently blank)");
                      EXPECT_FALSE(control(1).enabled);
                    }),
                    button(5), check([&] {
                      // Choosing to blank the master while the regular password is set brings this
                      // warning, yet the choice stays selected.
                      EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{
                                                "Since the regular password isn't blank, if you blank the master "
                                                "password, you will need to know the regular password to use "
                                                "Teacher Options on this file."});
                      EXPECT_EQ(control(5).value, 1) << "the choice stands";
                      EXPECT_TRUE(control(1).enabled);
                      screenshot("teacher-password-options");
                    }),
                    button(3), check([] {
                      EXPECT_EQ(control(5).value, 0);
                      EXPECT_EQ(control(3).value, 1);
                    }),
                    key(13), check([] { EXPECT_EQ(field(kText), "Ok.  The password is now blank."); }), key(13)}));
  EXPECT_EQ(field(kText + 1), kMainLine);
  EXPECT_TRUE(blank(room, 424));

  // With the password blanked, the next visit goes straight to the first-password notice instead
  // of asking for one.
  ASSERT_TRUE(play({[] { plat::test::closeBox(kWin); }, enter()}));
  EXPECT_EQ(field(kText + 1), "Access to this option will be restricted to those who know the correct password.");
}

// --- Other copies change the passwords meanwhile ---------------------------------------------------

struct ElsewhereCase {
  const char* name;
  friend void PrintTo(const ElsewhereCase& c, std::ostream* os) { *os << c.name; }
  const char* entered;
  bool refused;
};

class Elsewhere : public Access, public ::testing::WithParamInterface<ElsewhereCase> {};

TEST_P(Elsewhere, PasswordStoredByAnotherCopyRefusesTheNextChangeUnlessMasterGiven) {
  const ElsewhereCase c = GetParam();
  setPasswords(room, "P", "M");
  std::string path = room;
  // While this copy is inside Teacher Options, another process stores Q in slot 424; the title
  // change that follows must first check the password again against the file.
  ASSERT_TRUE(play({enter(), typeLine(c.entered), check([path] { EXPECT_EQ(peer({"password", path, "424", "Q"}), 0); }),
                    menu(kTitle), typeLine("Class")}));
  // Entered with the regular password P, the change is refused and the title slot at byte 526
  // keeps its zero; entered with the master M, which the other copy left alone, the title "Class"
  // is written.
  if (c.refused) {
    EXPECT_EQ(trace(), -1) << "back to the password screen";
    EXPECT_EQ(field(kText), "Teacher Options ");
    EXPECT_EQ(bytes(room)[526], 0);
  } else {
    EXPECT_EQ(field(kText + 1), kMainLine);
    EXPECT_EQ(slot(room, 526), "Class");
  }
  EXPECT_TRUE(opens(room, 424, "Q"));
}

INSTANTIATE_TEST_SUITE_P(Entered, Elsewhere,
                         ::testing::Values(ElsewhereCase{"WithThePassword", "P", true},
                                           ElsewhereCase{"WithTheMaster", "M", false}),
                         CaseName());

TEST_F(Access, BlankMasterCannotBeSetWithAProofThatNoLongerOpensTheFile) {
  setPasswords(room, "P");
  const plat::MacStr master = slot(room, 922);
  std::string path = room;
  // The other copy changes the regular password just before the new master is typed, so P, this
  // visit's proof of access, no longer opens the file and setting the master must be refused.
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kPasswords), button(4), button(1),
                    check([path] { EXPECT_EQ(peer({"password", path, "424", "Q"}), 0); }), typeLine("M"),
                    typeLine("M")}));
  EXPECT_EQ(trace(), -1) << "back to the password screen";
  // The slot is compared with what was read before the visit, so a blank form rewritten in some
  // other way would fail here as well.
  EXPECT_EQ(slot(room, 922), master) << "the master password is still blank";
  EXPECT_TRUE(blank(room, 922));
}

struct ChangedCase {
  const char* name;
  friend void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.name; }
  std::vector<Action> change;   // the current file's password becomes Q, and Q is given here
};

class Changed : public Access, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(Changed, CreatingAfterTheCurrentFilesPasswordChangedAsksNothing) {
  setPasswords(room, "P");
  const std::string made = dir.file("New.plimrec");
  std::vector<Action> script = {enter(), typeLine("P")};
  script.insert(script.end(), GetParam().change.begin(), GetParam().change.end());
  // The save answer is queued before File > Create, so the save dialog it opens gets this path.
  script.push_back([made] { plat::test::answerSave(made); });
  script.push_back(menu(kCreate));
  ASSERT_TRUE(play(script));
  EXPECT_TRUE(opens(room, 424, "Q"));
  // Creating a file after the password changed must not ask for it again, and the new file carries
  // the current password Q, not the P this visit started with.
  EXPECT_NE(trace(), -1) << "no password asked";
  EXPECT_EQ(field(kText + 2).substr(0, 40), "File 'New.plimrec' has been created.\r\rSt");
  EXPECT_TRUE(opens(made, 424, "Q"));
}

INSTANTIATE_TEST_SUITE_P(
    Where, Changed,
    ::testing::Values(
        // Changed in this visit through the password options.
        ChangedCase{"Here", {TeacherTest::menu(kPasswords), TeacherTest::button(2), TeacherTest::key(13),
                             TeacherTest::typeLine("Q"), TeacherTest::typeLine("Q"), TeacherTest::key(13)}},
        // Changed by another copy: the next change sends the teacher back to give it.
        ChangedCase{"Elsewhere", {TeacherTest::check([] {
                                    // Here the path comes from records state, as this lambda
                                    // captures nothing from the fixture.
                                    EXPECT_EQ(TeacherTest::peer({"password", records::state().ZFSSAVE, "424", "Q"}), 0);
                                  }),
                                  TeacherTest::menu(kTitle), TeacherTest::typeLine("T"), TeacherTest::typeLine("Q")}}),
    CaseName());

// --- Password forms planted in the shared file ---------------------------------------------------

struct PlantedCase {
  const char* name;
  friend void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }
  const char* from;   // in a form hashed at the tests' cost ("$argon2id$v=19$m=8,t=1,p=1$...")
  const char* to;
};

class Planted : public Access, public ::testing::WithParamInterface<PlantedCase> {
 protected:
  // A form some copy that can write the shared file might plant: the tests' own with its
  // parameters changed, salt and hash kept.
  plat::MacStr plantedForm() const {
    // The tests' own cost gives a form with m=8, t=1 and p=1, which each case rewrites into one a
    // planting copy might write.
    plat::MacStr form = records::storedPasswordForm("P");
    const std::string from = GetParam().from;
    const std::size_t at = form.find(from);
    EXPECT_NE(at, plat::MacStr::npos) << form;
    return form.replace(at, from.size(), GetParam().to);
  }
  void plant(int offset, const plat::MacStr& form) {
    editInfo(room, [&](records::Record& r) { records::setSlotText(r, offset, records::info::kPasswordLen, form); });
    // The file's bytes and the hash-check count are taken right after the form is planted, so
    // expectRefused measures only what the program did afterward.
    planted = bytes(room);
    checks = records::passwordHashChecks();
  }
  // The damaged-file note at once, nothing written, and nothing hashed against the planted form.
  void expectRefused() {
    // The note is the damaged-file text, then a carriage return, then the file's path.
    EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{records::kDamagedNote + plat::MacStr("\r") + room});
    EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
    EXPECT_EQ(bytes(room), planted);
    // An unchanged hash-check count shows the planted form was rejected from its text alone,
    // before any hashing at its cost.
    EXPECT_EQ(records::passwordHashChecks(), checks);
  }
  Bytes planted;
  std::size_t checks = 0;
};

TEST_P(Planted, FormAtEntryIsADamagedSlot) {
  setPasswords(room, "P");
  plant(records::info::kPassword, plantedForm());
  ASSERT_TRUE(play({enter()}));
  expectRefused();
  // The damaged slot is found on entry, before any password screen is shown.
  EXPECT_NE(trace(), -1) << "no password asked for";
}

TEST_P(Planted, FormPlantedBeforeAPasswordChangeIsADamagedSlot) {
  setPasswords(room, "P");
  const plat::MacStr form = plantedForm();
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kPasswords), button(2), key(13), typeLine("Q"),
                    check([&] { plant(records::info::kPassword, form); }), typeLine("Q")}));
  expectRefused();
}

TEST_P(Planted, MasterFormPlantedBeforeTheMasterIsAskedIsADamagedSlot) {
  setPasswords(room, "P", "M");
  const plat::MacStr form = plantedForm();
  // The master slot is damaged after the master option is chosen and before the confirmation that
  // asks for the master.
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kPasswords), button(4),
                    check([&] { plant(records::info::kMasterPassword, form); }), button(1)}));
  expectRefused();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Planted,
    ::testing::Values(PlantedCase{"FourGigabytes", "m=8,t=1,p=1", "m=4194304,t=1,p=1"},
                      PlantedCase{"BillionPasses", "m=8,t=1,p=1", "m=8,t=999999999,p=1"},
                      PlantedCase{"SixtyFourLanes", "m=8,t=1,p=1", "m=65536,t=2,p=64"},
                      PlantedCase{"Argon2i", "$argon2id$", "$argon2i$"},
                      PlantedCase{"Version16", "v=19", "v=16"}),
    CaseName());

// A password that cannot be prepared for storing is not stored: a note names the file, the main
// screen follows with the proof of access as it was, and the same password can be set later.
TEST_F(Access, PasswordFormThatCannotBeMadeGetsANoteAndStoresNothing) {
  const Bytes before = bytes(room);
  // Hashing is switched off for the first-password entry only and switched back on in the next
  // check, so the later change through the options can store the password.
  records::setHashingUnavailable(true);
  ASSERT_TRUE(play({enter(), key(13), typeLine("abc"), typeLine("abc"), check([&] {
                      records::setHashingUnavailable(false);
                      EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
                      EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{
                                                "The file shown below could not be changed: the password could not be "
                                                "prepared for storing on this computer.\r" + room});
                      EXPECT_EQ(bytes(room), before);
                      // The password of the failed entry stays in neither the matched nor the
                      // typed field, so the visit goes on with the proof of access it had before.
                      EXPECT_EQ(teacher::state().MATCHEDPASSWD, "");
                      EXPECT_EQ(teacher::state().TYPEDPASSWD, "");
                      EXPECT_EQ(field(kText + 1), "Select from the menu bar at the top of the screen.");
                    }),
                    menu(kPasswords), button(2), key(13), typeLine("abc"), typeLine("abc")}));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
  // The stored "abc" opens with "ABC", the capitals it is stored as.
  EXPECT_TRUE(opens(room, 424, "ABC")) << "the same password is stored once it can be";
}

// A password that cannot be written (the disk fails as the info record goes out) is not stored:
// the note names the file, the main screen follows with the password as it was and the file
// unchanged, and the same change can be made once the file can be written.
TEST_F(Access, PasswordThatCannotBeWrittenGetsANoteAndTheOldOneStays) {
  setPasswords(room, "P");
  const Bytes before = bytes(room);
  const std::string path = room;
  ASSERT_TRUE(play({enter(), typeLine("P"), menu(kPasswords), button(2), key(13), typeLine("Q"),
                    [path] { plat::failFileOp(path, plat::FileOp::Write, EIO, 1); }, typeLine("Q"), check([&] {
                      EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
                      EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{
                                                "The file shown below could not be changed: the disk reported an "
                                                "error.\r" + room});
                      EXPECT_EQ(bytes(room), before);
                      // After the failed write, the old password P still opens the file.
                      EXPECT_TRUE(opens(room, 424, "P"));
                      EXPECT_EQ(teacher::state().TYPEDPASSWD, "");
                      EXPECT_EQ(field(kText + 1), kMainLine);
                      EXPECT_TRUE(plat::test::menuItem(4, 0).enabled) << "Teacher Options stay open";
                    }),
                    menu(kPasswords), button(2), key(13), typeLine("Q"), typeLine("Q"), key(13)}));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
  EXPECT_TRUE(opens(room, 424, "Q")) << "stored once it can be";
  // From one record length on, the bytes match the file from before the visit, so the retried
  // change rewrote only the first, info, record.
  EXPECT_EQ(slice(bytes(room), records::kRecLen, 44 * records::kRecLen),
            slice(before, records::kRecLen, 44 * records::kRecLen))
      << "nothing but the info record changed";
}

// --- Leaving the window ----------------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
  Action leave;
};

class Leave : public Access, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leave, LeavingTheWindowWipesEveryPasswordAndTheNextEntryAsksAgain) {
  setPasswords(room, "P", "M");
  const teacher::State& t = teacher::state();
  // The teacher enters from program 3's window, and the check shows that a correct entry fills the
  // teacher state's copies of the password before the window is left.
  ASSERT_TRUE(play({programs(3), menu(4), enter(), typeLine("P"), check([&] {
                      EXPECT_EQ(t.MATCHEDPASSWD, "P");
                      EXPECT_EQ(t.ZSAVEFILEPASSWD, "P");
                      EXPECT_FALSE(t.DISKPASS.empty());
                    }),
                    GetParam().leave}));
  EXPECT_FALSE(plat::windowExists(kWin));
  for (const plat::MacStr* p : {&t.AB, &t.TYPEDPASSWD, &t.PASTR, &t.ZSAVEFILEPASSWD, &t.MATCHEDPASSWD,
                                &t.DISKMASTERPASS, &t.DISKPASS})
    EXPECT_TRUE(p->empty());
  // Neither typed password may be left in PY of the records state.
  for (const char* typed : {"P", "M"}) EXPECT_NE(records::state().PY, typed);
  ASSERT_TRUE(play({enter()}));
  // trace() at -1 shows that the new entry shows the password screen again.
  EXPECT_EQ(trace(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Leave,
    ::testing::Values(LeaveCase{"Switch", [] { plat::test::chooseMenu(5, 1); }},
                      LeaveCase{"Close", [] { plat::test::closeBox(kWin); }},
                      LeaveCase{"Reactivation", [] {
                                  // A Resume event makes the program active again; this case
                                  // expects it to wipe the passwords and close the window, as the
                                  // menu switch and the close box do.
                                  plat::Event e;
                                  e.kind = plat::EventKind::Resume;
                                  plat::test::postEvent(e);
                                }}),
    CaseName());

}  // namespace
