#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/fileinfo.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/validate.h"
#include "helpers.h"
#include "copies.h"
#include "tests/support/env.h"
#include "tests/support/fifo.h"
#include "tests/support/nobody.h"
#include "tests/support/recordsfile.h"

namespace records {
namespace {

using recordstest::RecordsTest;

// Runs `body` unable to write files of others' (root writes any file: act as nobody for it).
template <class F>
void withoutWriteAccess(const std::string& file, const std::filesystem::path& folder, F body) {
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  testsupport::asNobody(body);
  ::chmod(file.c_str(), 0644);
}

// Changes the info record of a records file on disk.
void editInfo(const std::string& path, void (*edit)(Record&)) {
  plat::RecordFile f;
  ASSERT_EQ(f.open(path, true), 0);
  Record r{};
  ASSERT_EQ(f.readRecord(0, r.data()), 0);
  getInfoOrder(r);
  edit(r);
  putInfoOrder(r);
  ASSERT_EQ(f.writeRecord(0, r.data()), 0);
}

// Adds a one-shot game of `score` under `names` to the current records file.
void makeGameIn(int score, const char* names) {
  Record& j = recordstest::gameJ();
  j.fill(0);
  setWord(j, pm::kShotCount, 1);
  setSlotText(j, pm::kShots + pm::kShotLen, pm::kShotLen, "S" + std::to_string(score));
  addFinishedGame(score, names);
}

// Start-up reads its configuration and makes its default records file in the test's folder,
// which nobody reaches for the cases of a user who may not write.
class Startup : public RecordsTest {
 protected:
  Startup() : RecordsTest(testsupport::Reach::Others) {}
};

TEST_F(Startup, MissingDefaultFileIsCreatedEmptyAndWorks) {
  startRecordsFile();
  State& s = state();
  EXPECT_EQ(s.ZFSSAVE, dir.file("plimora/Records.plimrec"));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(s.ZLOCKEDRECFILE, 0);
  EXPECT_EQ(s.ZSAVETITLE, "");
  EXPECT_EQ(SETINITIALSOUND(), -1);
  EXPECT_TRUE(looksLikeRecordsFile(s.ZFSSAVE));
  EXPECT_EQ(plat::detectKind(s.ZFSSAVE), plat::FileKind::Records);

  // Four empty sections with free locks and threshold 0.
  s.ZFSREAD = s.ZFSSAVE;
  ASSERT_TRUE(OPENZREADFILE());
  for (const int16_t d : kSectionDirs) {
    s.ZDIRREC = d;
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(word(s.H, dir::kCount), 0);
    EXPECT_EQ(word(s.H, dir::kLock), 0);
    EXPECT_EQ(word(s.H, dir::kThreshold), 0);
  }
  GETRESINFOREC();
  EXPECT_EQ(word(s.HINFO, info::kVersion), 4);
  EXPECT_EQ(word(s.HINFO, info::kSubversion), 3);
  EXPECT_TRUE(isBlankPassword(slotText(s.HINFO, info::kPassword, info::kPasswordLen)));
  EXPECT_TRUE(isBlankPassword(slotText(s.HINFO, info::kMasterPassword, info::kPasswordLen)));
  closeAllFiles();

  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
  addFinishedGame(12, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
}

// A default records file that is no file (here a FIFO, which would hold any open that waits for
// a writer) gives the damaged-file note at once; nothing can be added to it.
TEST_F(Startup, DefaultRecordsNameThatIsNoFileGivesTheNote) {
  std::filesystem::create_directories(dir.path() / "plimora");
  const std::string fifo = dir.file("plimora/Records.plimrec");
  testsupport::makeFifo(fifo);
  testsupport::FifoWatch watch(fifo);
  startRecordsFile();
  EXPECT_FALSE(watch.readerWasBlocked());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::string(kDamagedNote) + "\r" + fifo);
  EXPECT_EQ(state().ZLOCKEDRECFILE, -1);
}

// The default records file there but, for a moment, not to be looked at, opened or read (a
// share that did not answer): start-up leaves it as it is, byte for byte, with a note that names
// it and says what failed, and carries on without a current records file; the next records
// action reads it, and adds its game to it.
TEST_F(Startup, CurrentFileUnreadableForAMomentIsNeverReplacedAndUsedNextTime) {
  struct Case {
    const char* what;
    plat::FileOp op;
    int err;
    const char* note;
  };
  const Case cases[] = {
      {"the look", plat::FileOp::Look, EIO, "could not be read: the disk reported an error."},
      {"the open", plat::FileOp::Open, EACCES, "could not be opened: you may not read it."},
      {"the read", plat::FileOp::Read, EIO, "could not be read: the disk reported an error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State& s = state();
    const std::string path = dir.file("plimora/Records.plimrec");
    std::filesystem::create_directories(dir.path() / "plimora");
    ASSERT_EQ(testsupport::createEmptyRecordsFile(path), 0);
    editInfo(path, [](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "Room 12"); });
    s.ZFSSAVE = path;
    makeGameIn(40, "KEPT");
    std::vector<uint8_t> before;
    ASSERT_EQ(plat::readFile(path, before), 0);

    notes.clear();
    plat::failFileOp(path, c.op, c.err, 1);
    startRecordsFile();
    plat::clearFileFaults();
    EXPECT_EQ(notes, std::vector<plat::MacStr>{"The file shown below " + std::string(c.note) + "\r" + path});
    std::vector<uint8_t> after;
    ASSERT_EQ(plat::readFile(path, after), 0);
    EXPECT_EQ(after, before) << "untouched, byte for byte";
    EXPECT_EQ(s.ZFSSAVE, path);
    EXPECT_TRUE(s.currentUnread);
    EXPECT_EQ(s.ZSAVETITLE, "");
    EXPECT_EQ(s.ZLOCKEDRECFILE, 0) << "a finished game still asks for the file";

    // The next records action: a finished game's offer, then its update.
    EXPECT_TRUE(scoreBeatsThreshold(55));
    EXPECT_FALSE(s.currentUnread);
    EXPECT_EQ(s.ZSAVETITLE, "Room 12");
    makeGameIn(55, "NEXT");
    EXPECT_EQ(s.ZADDRECFAILED, 0);
    EXPECT_EQ(notes.size(), 1u) << "no note more";
    s.ZFSREAD = path;
    ASSERT_TRUE(OPENZREADFILE());
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(word(s.H, dir::kCount), 2);
    closeAllFiles();
    std::filesystem::remove(path);
  }
}

// A failure that lasts gets its note at each records action, and refuses it; the file is read
// as soon as it can be.
TEST_F(Startup, CurrentFileStillUnreadableRefusesEachActionWithItsNote) {
  State& s = state();
  const std::string path = dir.file("plimora/Records.plimrec");
  std::filesystem::create_directories(dir.path() / "plimora");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(path), 0);
  plat::failFileOp(path, plat::FileOp::Look, ESTALE, 2);
  startRecordsFile();
  EXPECT_FALSE(scoreBeatsThreshold(10)) << "no offer";
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1], notes[0]);
  makeGameIn(10, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_TRUE(looksLikeRecordsFile(path));
  plat::clearFileFaults();
}

// Start-up never makes a file in place of another: two copies that start at once, neither
// finding the file, make one between them, and the second uses the first one's, as it has been
// changed meanwhile. So too where the file system refuses links and renames that do not replace.
TEST_F(Startup, TwoCopiesStartingAtOnceMakeOneFileAndNeitherReplacesTheOthers) {
  for (const bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "links refused" : "links");
    const std::string path = dir.file("plimora/Records.plimrec");
    std::filesystem::remove_all(dir.path() / "plimora");
    if (linksRefused) plat::failFileOp(path, plat::FileOp::Link, EPERM);
    const auto startsAndAdds = [](int score, const char* names) {
      return [score, names] {
        startRecordsFile();
        makeGameIn(score, names);
        return state().ZADDRECFAILED == 0 ? 0 : 5;
      };
    };
    const int creating = static_cast<int>(SharedStep::CreatingRecordsFile);
    recordstest::Copy first(path, startsAndAdds(30, "FIRST"), {creating}, {creating});
    ASSERT_EQ(first.next(), creating) << "it found no file";
    recordstest::Copy second(path, startsAndAdds(20, "SECOND"), {creating});
    std::vector<int> told;
    EXPECT_EQ(second.finish(&told), 0);
    EXPECT_EQ(told, std::vector<int>{creating});
    first.release();
    EXPECT_EQ(first.finish(), 0);
    plat::clearFileFaults();

    State& s = state();
    s.ZFSREAD = path;
    ASSERT_TRUE(OPENZREADFILE());
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(word(s.H, dir::kCount), 2) << "the second copy's game was not lost";
    closeAllFiles();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "plimora"))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Records.plimrec"}) << "no file left beside it";
  }
}

// A new records file is written by the group when its folder is: a class folder gives a file
// the class can write.
TEST_F(Startup, NewFileTakesTheFoldersGroupAndOtherWriteBits) {
  const mode_t mask = ::umask(022);
  for (const mode_t folder : {mode_t{0755}, mode_t{0775}, mode_t{0777}}) {
    std::filesystem::remove_all(dir.path() / "plimora");
    std::filesystem::create_directories(dir.path() / "plimora");
    ASSERT_EQ(::chmod((dir.path() / "plimora").c_str(), folder), 0);
    startRecordsFile();
    struct stat st {};
    ASSERT_EQ(::stat(state().ZFSSAVE.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, folder & 0666) << std::oct << folder;
  }
  ::umask(mask);
  EXPECT_TRUE(notes.empty());
}

// The installation's configuration names the class's records file; without one, the user's own.
TEST_F(Startup, DefaultLocationComesFromTheConfiguration) {
  EXPECT_EQ(defaultRecordsPath(), dir.file("plimora/Records.plimrec")) << "no configuration";
  const std::string conf = places().configFile;
  EXPECT_EQ(conf, dir.file("plimkit.conf"));
  ASSERT_EQ(testsupport::writeText(conf, "# x\nother = 1\nrecords =\n records = /s/C.plimrec \nrecords=/t/D.plimrec\n"), 0);
  EXPECT_EQ(defaultRecordsPath(), "/s/C.plimrec");
  EXPECT_TRUE(notes.empty());
}

// A configuration that cannot be used gets a note naming it and what is wrong; start-up then
// makes the user's own records file, and nothing anywhere else (never in the folder it was
// started from).
TEST_F(Startup, ConfigurationProblemsAreNamedAndTheUsersOwnFileIsUsed) {
  const std::string conf = places().configFile;
  const std::string big = "records=/s/C.plimrec\n" + std::string(70000, '#');
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string problem;
  };
  // A configuration that would do, whose `op` fails with `err`.
  const auto failing = [&](plat::FileOp op, int err) {
    return [&conf, op, err] {
      ASSERT_EQ(testsupport::writeText(conf, "records=/s/C.plimrec\n"), 0);
      plat::failFileOp(conf, op, err);
    };
  };
  const Case cases[] = {
      {"a relative path", [&] { ASSERT_EQ(testsupport::writeText(conf, "records=rel/x.plimrec\n"), 0); },
       "names the Records file \"rel/x.plimrec\", which is not a whole path starting with /"},
      {"a path from the home", [&] { ASSERT_EQ(testsupport::writeText(conf, "records = ~/x.plimrec\n"), 0); },
       "names the Records file \"~/x.plimrec\", which is not a whole path starting with /"},
      {"unreadable", failing(plat::FileOp::Open, EACCES), "could not be read: you may not read it"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(conf.c_str(), 0755), 0); },
       "could not be read: it is a folder or a device, not a file"},
      {"a FIFO", [&] { testsupport::makeFifo(conf); }, "could not be read: it is a folder or a device, not a file"},
      {"over 64 KB", [&] { ASSERT_EQ(testsupport::writeText(conf, big), 0); },
       "could not be read: it is larger than 64 KB"},
      // The system's EINVAL and EBADF come back as the code a file too large gets: the note names
      // the system's error.
      {"EINVAL on the read", failing(plat::FileOp::Read, EINVAL),
       "could not be read: the system reported error EINVAL (Invalid argument)"},
      {"EBADF on the open", failing(plat::FileOp::Open, EBADF),
       "could not be read: the system reported error EBADF (Bad file descriptor)"},
  };
  const std::filesystem::path startedIn = dir.path() / "started-in";
  const testsupport::CurrentFolder startedThere(startedIn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(conf);
    std::filesystem::remove_all(dir.path() / "plimora");
    c.plant();
    notes.clear();
    startRecordsFile();
    plat::clearFileFaults();
    EXPECT_EQ(notes, std::vector<plat::MacStr>{"The configuration file shown below " + c.problem +
                                               ". Plimora keeps its records in your own Records file.\r" +
                                               conf});
    EXPECT_EQ(state().ZFSSAVE, dir.file("plimora/Records.plimrec"));
    EXPECT_TRUE(looksLikeRecordsFile(state().ZFSSAVE));
    EXPECT_TRUE(std::filesystem::is_empty(startedIn)) << "nothing made where Plimkit was started";
  }
  std::filesystem::remove_all(conf);
}

// A configured records file below a file, not a folder: the note says so, and names the file.
TEST_F(Startup, PathThroughAFileSaysAPartOfItIsNotAFolder) {
  ASSERT_EQ(testsupport::writeText(dir.file("plain"), "x"), 0);
  const std::string path = dir.file("plain/Room12.plimrec");
  ASSERT_EQ(testsupport::writeText(places().configFile, "records=" + path + "\n"), 0);
  startRecordsFile();
  EXPECT_EQ(notes, std::vector<plat::MacStr>{
                       "The file shown below could not be read: a part of its path is not a folder.\r" + path});
  EXPECT_TRUE(state().currentUnread);
}

// A configured records file not made yet in a folder the user may not enter (a member of the
// class's group who has not logged in since being added to it): the note says so, and how that is
// mended, rather than that the user may not read the file; nothing is made.
TEST_F(Startup, ConfiguredFileInAFolderTheUserMayNotEnterSaysSo) {
  const std::filesystem::path folder = dir.path() / "class";
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "Room12.plimrec").string(), told = dir.file("notes");
  ASSERT_EQ(testsupport::writeText(places().configFile, "records=" + path + "\n"), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0), 0);   // not even its owner enters it
  recordstest::Copy student(path, [&] {
    testsupport::readAsAUserOfTheClass();   // root enters any folder
    std::string all;
    hooks().note = [&all](const plat::MacStr& m) { all += m + "\n"; };
    startRecordsFile();
    return testsupport::writeText(told, all) == 0 && state().currentUnread ? 0 : 6;
  }, {});
  EXPECT_EQ(student.finish(), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  std::vector<uint8_t> notesTold;
  ASSERT_EQ(plat::readFile(told, notesTold), 0);
  EXPECT_EQ(std::string(notesTold.begin(), notesTold.end()),
            "The file shown below could not be read: you may not enter its folder, or one above it (someone "
            "just added to the class's group must log out and in again first).\r" + path + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Every entry under `root`, as paths relative to it.
std::set<std::string> entriesUnder(const std::filesystem::path& root) {
  std::set<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    found.insert(std::filesystem::relative(e.path(), root).string());
  return found;
}

// Start-up makes only the user's own data folder, with its missing parents. A configured file's
// missing folder is not made (it would be this user's, and the class could not write in it): the
// note names the file. With no whole XDG_DATA_HOME or HOME there is no own file, never one under
// the folder Plimkit was started from: start-up goes on without one, and says why.
TEST_F(Startup, OnlyTheUsersOwnFolderIsMade) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;   // there before start-up
    const char* readOnly;               // one of them the user may not write in, or none
    const char* configured;             // the configuration's records file, or none
    const char* dataHome;               // the data folder start-up is given, or none: the environment's
    std::optional<std::string> xdgDataHome, home;   // "@" stands for the case's folder
    const char* current;                // the current records file, or none
    std::vector<std::string> made;
    const char* notMade;                // why the current file could not be created, or none
    bool ownFolderNote;
  };
  const char* const missing = "the folder does not exist";
  const std::vector<std::string> ownFolder = {"home", "home/.local", "home/.local/share",
                                              "home/.local/share/plimora",
                                              "home/.local/share/plimora/Records.plimrec"};
  const Case cases[] = {
      {"a configured file in a missing folder", {"class"}, nullptr, "class/room12/Room12.plimrec", "data",
       {}, {}, "class/room12/Room12.plimrec", {}, missing, false},
      {"a configured file in a missing folder the user cannot make", {"locked"}, "locked",
       "locked/room12/Room12.plimrec", "data", {}, {}, "locked/room12/Room12.plimrec", {}, missing, false},
      {"a configured file in an existing class folder", {"class"}, nullptr, "class/Room12.plimrec", "data",
       {}, {}, "class/Room12.plimrec", {"class/Room12.plimrec"}, nullptr, false},
      {"the user's own data folder missing", {}, nullptr, nullptr, "home/.local/share", {}, {},
       "home/.local/share/plimora/Records.plimrec", ownFolder, nullptr, false},
      {"the user's own data folder where the user cannot make it", {"locked"}, "locked", nullptr,
       "locked/share", {}, {}, "locked/share/plimora/Records.plimrec", {}, "you may not write in that folder",
       false},
      {"XDG_DATA_HOME relative, HOME whole", {}, nullptr, nullptr, nullptr, "home/.local/share", "@/home",
       "home/.local/share/plimora/Records.plimrec", ownFolder, nullptr, false},
      {"HOME unset", {}, nullptr, nullptr, nullptr, {}, {}, nullptr, {}, nullptr, true},
      {"HOME relative", {}, nullptr, nullptr, nullptr, {}, "home", nullptr, {}, nullptr, true},
      {"XDG_DATA_HOME and HOME relative", {}, nullptr, nullptr, nullptr, "share", "home", nullptr, {}, nullptr,
       true},
  };
  // Nobody must reach the cases' folders.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::filesystem::path startedIn = dir.path() / "started-in";
  const testsupport::CurrentFolder startedThere(startedIn);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path root = dir.path() / std::to_string(++n);
    std::filesystem::create_directory(root);
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);   // nobody's way in, whatever the umask
    const auto at = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (!v || v->front() != '@') return v;
      return root.string() + v->substr(1);
    };
    const testsupport::EnvVar xdg("XDG_DATA_HOME", at(c.xdgDataHome)), home("HOME", at(c.home));
    for (const std::string& f : c.folders) {
      std::filesystem::create_directory(root / f);
      ASSERT_EQ(::chmod((root / f).c_str(), 0755), 0);
    }
    const std::string conf = (root / "plimkit.conf").string();
    if (c.configured != nullptr) {
      ASSERT_EQ(testsupport::writeText(conf, "records=" + (root / c.configured).string() + "\n"), 0);
      ASSERT_EQ(::chmod(conf.c_str(), 0644), 0);
    }
    setPlaces({conf, c.dataHome != nullptr ? (root / c.dataHome).string() : ""});
    if (c.readOnly != nullptr) {
      ASSERT_EQ(::chmod((root / c.readOnly).c_str(), 0555), 0);
    }
    const std::set<std::string> there = entriesUnder(root);
    notes.clear();

    if (c.readOnly != nullptr) {
      testsupport::asNobody([] { startRecordsFile(); });   // root makes folders anywhere
      ::chmod((root / c.readOnly).c_str(), 0755);
    } else {
      startRecordsFile();
    }

    State& s = state();
    const std::string current = c.current != nullptr ? (root / c.current).string() : "";
    EXPECT_EQ(s.ZFSSAVE, current);
    std::vector<std::string> made;
    for (const std::string& e : entriesUnder(root))
      if (!there.contains(e)) made.push_back(e);
    EXPECT_EQ(made, c.made);
    EXPECT_TRUE(std::filesystem::is_empty(startedIn)) << "nothing made where Plimkit was started";
    std::vector<plat::MacStr> expected;
    if (c.ownFolderNote) expected.push_back(kNoOwnFolderNote);
    if (c.notMade != nullptr)
      expected.push_back("The file shown below could not be created: " + std::string(c.notMade) + ".\r" + current);
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(s.currentUnread, !expected.empty());
    EXPECT_EQ(looksLikeRecordsFile(current), expected.empty());
  }
}

// With no records file of the user's own, each records action says why it cannot be done, and
// none makes a file; a records file handed over is then used. A configuration that cannot be used
// does not promise the user's own file then.
TEST_F(Startup, WithoutAFolderOfYourOwnRecordsActionsSayWhyAndMakeNothing) {
  const testsupport::EnvVar xdg("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
  const std::string conf = places().configFile;
  setPlaces({conf, ""});
  ASSERT_EQ(testsupport::writeText(conf, "records=rel/x.plimrec\n"), 0);
  const std::filesystem::path startedIn = dir.path() / "started-in";
  const testsupport::CurrentFolder startedThere(startedIn);
  State& s = state();
  startRecordsFile();
  EXPECT_EQ(SETINITIALSOUND(), -1) << "sound on, as with a new file";
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "The configuration file shown below names the Records file \"rel/x.plimrec\", which is "
                      "not a whole path starting with /.\r" + conf);
  notes.erase(notes.begin());

  EXPECT_FALSE(scoreBeatsThreshold(1000)) << "no offer";
  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
  makeGameIn(1000, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, -2);
  s.ZFSREAD = s.ZFSSAVE;
  EXPECT_FALSE(OPENZREADFILE()) << "a records list";
  EXPECT_FALSE(retryCurrentFile());
  EXPECT_EQ(notes, std::vector<plat::MacStr>(
                       5, "Plimora has no folder of your own to keep its records in: neither XDG_DATA_HOME nor "
                          "HOME names a whole path. No Records are kept or shown until a Records file is opened "
                          "from the file manager or named on the command line."));
  EXPECT_TRUE(std::filesystem::is_empty(startedIn));

  const std::string handed = newRecordsFile();
  EXPECT_EQ(FINDEROPENREC(handed), OpenOutcome::RecordsFile);
  EXPECT_FALSE(s.currentUnread);
  EXPECT_TRUE(scoreBeatsThreshold(1000));
  makeGameIn(1000, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
  EXPECT_EQ(notes.size(), 5u);
}

// A records file the user may not write, at start-up or handed over: the note that says so, and
// no record scoring; once it may be written, neither.
TEST_F(Startup, ReadOnlyFileGivesTheNoteAndNoRecordScoring) {
  State& s = state();
  const std::string path = newRecordsFile();
  ASSERT_EQ(testsupport::writeText(places().configFile, "records=" + path + "\n"), 0);
  ASSERT_EQ(::chmod(places().configFile.c_str(), 0644), 0);   // read by all, as the installation's
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"start-up", [] { startRecordsFile(); }},
      {"an open request", [&] { EXPECT_EQ(FINDEROPENREC(path), OpenOutcome::RecordsFile); }},
  };
  for (const auto& [what, take] : ways) {
    SCOPED_TRACE(what);
    notes.clear();
    withoutWriteAccess(path, dir.path(), [&] {
      EXPECT_EQ(IsFileAccessReadOnly(path), -1);
      take();
    });
    EXPECT_EQ(s.ZFSSAVE, path);
    EXPECT_EQ(s.ZLOCKEDRECFILE, -1);
    EXPECT_EQ(notes, std::vector<plat::MacStr>{"You do not have access to write to the file shown below. You "
                                               "will not be able to save record scoring games in it.\r" + path});
    EXPECT_EQ(plat::lastError(), 0) << "the test leaves no error behind";

    notes.clear();
    take();
    EXPECT_EQ(IsFileAccessReadOnly(path), 0);
    EXPECT_EQ(s.ZLOCKEDRECFILE, 0);
    EXPECT_TRUE(notes.empty());
  }
  EXPECT_EQ(IsFileAccessReadOnly(dir.file("nothing-here")), -1);
}

TEST_F(Startup, TitleAndSoundWordsAreReadAsStored) {
  State& s = state();
  const std::string path = dir.file("plimora/Records.plimrec");
  std::filesystem::create_directories(dir.path() / "plimora");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(path), 0);
  editInfo(path, [](Record& r) {
    setWord(r, info::kSoundOff, 1);
    setSlotText(r, info::kTitle, info::kTitleLen, "Room 12");
  });
  startRecordsFile();
  EXPECT_EQ(s.ZFSSAVE, path);
  EXPECT_EQ(s.ZSAVETITLE, "Room 12");
  EXPECT_NE(s.ZNOSOUNDPREF, 0);
  EXPECT_EQ(s.ZNOSOUNDPREF, word(s.HINFO, info::kSoundOff)) << "unconverted";
  EXPECT_EQ(s.ZNOSWITCHPREF, 0);
  EXPECT_EQ(SETINITIALSOUND(), 0);

  // A title slot whose length byte runs past it is clamped.
  editInfo(path, [](Record& r) { r[info::kTitle] = 200; });
  startRecordsFile();
  EXPECT_EQ(s.ZSAVETITLE.size(), 61u);
  EXPECT_TRUE(notes.empty());
}

TEST_F(Startup, OpenRequestsByKind) {
  State& s = state();
  s.ZFSSAVE = newRecordsFile("Default.plimrec");
  const std::string other = newRecordsFile("Other.plimrec");
  editInfo(other, [](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "Other"); });
  const std::string noExtension = dir.file("Shared");
  std::filesystem::copy_file(other, noExtension);

  EXPECT_EQ(FINDEROPENREC(other), OpenOutcome::RecordsFile);
  EXPECT_EQ(s.ZFSSAVE, other);
  EXPECT_EQ(s.ZSAVETITLE, "Other");
  EXPECT_EQ(FINDEROPENREC(noExtension), OpenOutcome::RecordsFile) << "told by its contents";
  EXPECT_TRUE(notes.empty());

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    plat::MacStr note;
    OpenOutcome outcome = OpenOutcome::Refused;
  };
  std::vector<uint8_t> curvelab(1024, 0);
  curvelab[0] = 0x43;   // version 4, subversion 3, Curvelab
  curvelab[1] = 0x10;
  const Case cases[] = {
      {"work.curvelab", curvelab,
       "Please start Plimora first, select the program Curvelab, and then open file "},
      {"game.plimshot", std::vector<uint8_t>(1024, 0),
       "Please start Plimora first, select the program Plimshot, and then open file "},
      {"old.plimlist", {1, 2, 3},
       "This file type is no longer in use. Create a list of Records files (or aliases to them) in "
       "a folder. Then users can select that folder after choosing Open... in the File menu."},
      {"notes.txt", {'h', 'i'},
       "The file shown below is file type txt, which is not recognized by this application."},
      {"short.plimrec", std::vector<uint8_t>(2048, 0), std::string(kDamagedNote),
       OpenOutcome::RecordsRefused},
      {"sized", std::vector<uint8_t>(46080, 0),
       "The file shown below is file type ????, which is not recognized by this application."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.clear();
    ASSERT_EQ(plat::replaceFile(dir.file(c.name), c.bytes), 0);
    EXPECT_EQ(FINDEROPENREC(dir.file(c.name)), c.outcome);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], c.note + "\r" + dir.file(c.name)) << "the note names the whole path";
    EXPECT_EQ(s.ZFSSAVE, noExtension) << "the current records file stays";
  }

  // A folder named as a records file, and a records file that may not be read: the notes name
  // them.
  const std::string folder = dir.file("folder.plimrec"), unreadable = dir.file("locked.plimrec");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(testsupport::createEmptyRecordsFile(unreadable), 0);
  plat::failFileOp(unreadable, plat::FileOp::Open, EACCES);
  notes.clear();
  EXPECT_EQ(FINDEROPENREC(folder), OpenOutcome::RecordsRefused);
  EXPECT_EQ(FINDEROPENREC(unreadable), OpenOutcome::RecordsRefused);
  plat::clearFileFaults();
  EXPECT_EQ(notes, (std::vector<plat::MacStr>{
                       std::string(kDamagedNote) + "\r" + folder,
                       "The file shown below could not be opened: you may not read it.\r" + unreadable}));
  EXPECT_EQ(s.ZFSSAVE, noExtension);
}

}  // namespace
}  // namespace records
