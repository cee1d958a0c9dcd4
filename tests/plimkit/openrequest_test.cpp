// Names that reach Plimkit from outside: the command line, a later launch (the real program,
// run as a second process), File > Open and the choice of another group's records file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app.h"
#include "records/startup.h"
#include "tests/plims/fixture.h"
#include "tests/support/env.h"
#include "tests/support/fifo.h"
#include "tests/support/process.h"
#include "tests/support/recordsfile.h"

namespace {

using namespace plimstest;

using testsupport::EnvVar;

class OpenRequests : public PlimshotTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(runtimeDir.c_str(), 0700), 0);
    PlimshotTest::SetUp();
  }

  // The environment of the program started again as a separate process, `env` added.
  std::map<std::string, std::string> launchEnv(std::map<std::string, std::string> env) {
    env.emplace("XDG_RUNTIME_DIR", runtimeDir);
    env["XDG_DATA_HOME"] = dir.file("second");
    env["PLIM_TEST_CONFIG"] = dir.file("second/plimkit.conf");   // never the machine's
    env["QT_QPA_PLATFORM"] = "offscreen";
    return env;
  }
  // The program, at `argv`'s files, started again as a separate process: 0 when it handed its
  // files to a running copy and ended.
  int secondLaunch(const std::string& file, std::map<std::string, std::string> env = {}) {
    return testsupport::runProcess({PLIMKIT_BINARY, file}, launchEnv(std::move(env)), 30000);
  }
  // This copy listens as the program does, and takes the file a second launch hands over.
  void handOverBySecondLaunch(const std::string& file, std::map<std::string, std::string> env = {}) {
    plat::test::listenForOpenRequests(plimkit::kAppName);
    ASSERT_EQ(secondLaunch(file, std::move(env)), 0) << "the second launch hands its file over and ends";
    ASSERT_TRUE(plat::test::awaitEvent(plat::EventKind::OpenFile, 10000));
  }

  static plat::MacStr lastNote() {
    const auto shown = plat::test::alertsShown();
    return shown.empty() ? plat::MacStr() : shown.back().message;
  }

  std::string runtimeDir = dir.file("run");
  EnvVar runtime{"XDG_RUNTIME_DIR", runtimeDir};
};

// The note for the damaged records file `path`, named by its whole path.
plat::MacStr damaged(const std::string& path) { return std::string(records::kDamagedNote) + "\r" + path; }

// A FIFO named like a records file never holds the program: each way its name can come in, the
// note is shown and the program goes on, at launch as later.
TEST_F(OpenRequests, AFifoGetsItsNoteWhereverItsNameComesFrom) {
  const std::string fifo = dir.file("x.plimrec");
  testsupport::makeFifo(fifo);
  const std::string current = recordsPath;

  {
    SCOPED_TRACE("the command line");
    testsupport::FifoWatch watch(fifo);
    plat::test::openRequest(fifo);
    EXPECT_TRUE(play({})) << "the program goes on";
    EXPECT_FALSE(watch.readerWasBlocked());
    EXPECT_EQ(lastNote(), damaged(fifo));
    EXPECT_EQ(records::state().ZFSSAVE, current);
  }
  {
    SCOPED_TRACE("a second launch");
    handOverBySecondLaunch(fifo);
    testsupport::FifoWatch watch(fifo);
    const size_t before = plat::test::alertsShown().size();
    EXPECT_TRUE(play({}));
    EXPECT_FALSE(watch.readerWasBlocked());
    EXPECT_EQ(plat::test::alertsShown().size(), before + 1);
    EXPECT_EQ(lastNote(), damaged(fifo));
    EXPECT_EQ(records::state().ZFSSAVE, current);
  }
  {
    SCOPED_TRACE("File > Open");
    startGame();
    const int game = win();
    testsupport::FifoWatch watch(fifo);
    plat::test::answerOpen(fifo);
    EXPECT_TRUE(play({[] { plat::test::chooseMenu(1, 1); }}, equation::EDITLOOPMODE4));
    EXPECT_FALSE(watch.readerWasBlocked());
    EXPECT_EQ(lastNote(),
              "This file's contents appear to have changed since it was saved. Please select another file.");
    EXPECT_EQ(win(), game);
  }
  {
    SCOPED_TRACE("another group's records");
    testsupport::FifoWatch watch(fifo);
    plat::test::answerOpen(fifo);
    EXPECT_TRUE(play({menu(kNoviceOther)}, equation::EDITLOOPMODE4));
    EXPECT_FALSE(watch.readerWasBlocked());
    EXPECT_EQ(lastNote(), damaged(fifo));
    EXPECT_EQ(records::state().ZFSREAD, current);
    EXPECT_EQ(shell::state().ZTRACE, -3);
  }
}

TEST_F(OpenRequests, AMissingRecordsFileOnTheCommandLineIsNamedAndTheCurrentOneStays) {
  plat::test::openRequest(dir.file("Gone.plimrec"));
  EXPECT_TRUE(play({}));
  EXPECT_EQ(lastNote(), std::string(records::kMissingNote) + "\r" + dir.file("Gone.plimrec"));
  EXPECT_EQ(records::state().ZFSSAVE, recordsPath);
}

// Another user can leave a socket, or anything else, at the name earlier copies listened on in the
// shared temporary folder, where this user cannot remove it. Whatever is there neither receives
// the path nor keeps the program from listening and taking a second launch's file. (A folder
// with a socket in it stays even for an administrator, who can remove a planted socket.)
TEST_F(OpenRequests, WhatIsPlantedAtTheOldNameNeitherGetsTheFileNorStopsTheHandOver) {
  enum class Plant { Socket, FolderWithASocket };
  for (const Plant plant : {Plant::Socket, Plant::FolderWithASocket}) {
    SCOPED_TRACE(plant == Plant::Socket ? "a socket" : "a folder with a socket");
    boot(800, 600);
    const std::string tmp = dir.file(plant == Plant::Socket ? "tmp1" : "tmp2");
    ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
    std::string where = tmp + "/plimora-plimkit-" + std::to_string(::geteuid());
    if (plant == Plant::FolderWithASocket) {
      ASSERT_EQ(::mkdir(where.c_str(), 0777), 0);
      where += "/s";
    }
    const int planted = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(planted, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(where.size(), sizeof addr.sun_path);
    std::copy(where.begin(), where.end(), addr.sun_path);
    ASSERT_EQ(::bind(planted, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(planted, 8), 0);
    ASSERT_EQ(::chmod(tmp.c_str(), 0555), 0);
    {
      EnvVar tmpdir("TMPDIR", tmp);
      const std::string group = dir.file("Group.plimrec");
      ASSERT_EQ(testsupport::createEmptyRecordsFile(group), 0);
      handOverBySecondLaunch(group, {{"TMPDIR", tmp}});
      EXPECT_TRUE(play({}));
      EXPECT_EQ(records::state().ZFSSAVE, group) << "the handed-over records file is the current one";
      errno = 0;
      EXPECT_LT(::accept(planted, nullptr, nullptr), 0);
      EXPECT_EQ(errno, EAGAIN) << "nothing reached the planted socket";
    }
    ::close(planted);
    ::chmod(tmp.c_str(), 0700);
  }
}

// Another user may make the folder the program falls back on in the temporary folder (when the
// runtime folder is not set) before this user does. The program then listens in the user's own
// cache folder, and a second launch finds it there.
TEST_F(OpenRequests, AFolderPlantedAtTheFallbackNameNeitherStopsListeningNorTheHandOver) {
  const std::string tmp = dir.file("tmp"), cache = dir.file("cache");
  ASSERT_EQ(::mkdir(tmp.c_str(), 0755), 0);
  const std::string planted = tmp + "/plimora-" + std::to_string(::geteuid());
  ASSERT_EQ(::mkdir(planted.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  }
  EnvVar tmpdir("TMPDIR", tmp), cacheHome("XDG_CACHE_HOME", cache), noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const std::string group = dir.file("Group.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(group), 0);
  handOverBySecondLaunch(group, {{"TMPDIR", tmp}, {"XDG_CACHE_HOME", cache}, {"XDG_RUNTIME_DIR", ""}});
  EXPECT_TRUE(play({}));
  EXPECT_EQ(records::state().ZFSSAVE, group) << "the handed-over records file is the current one";
  struct stat st {};
  ASSERT_EQ(::lstat((cache + "/plimora/" + plimkit::kAppName).c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(std::filesystem::directory_iterator(planted), std::filesystem::directory_iterator())
      << "nothing went into the planted folder";
}

// A second launch never hands over names that the running copy would drop unread (a message
// over 64 KB, or a name that breaks the one-name-a-line form): it sends nothing, and opens the
// files itself as a launch does when no copy runs, instead of ending as if they had been taken.
TEST_F(OpenRequests, NamesTheRunningCopyWouldDropAreOpenedByTheSecondLaunchItself) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
  };
  Case overCap{"names over 64 KB", {}};
  std::size_t total = 0;
  for (int i = 0; total <= 64 * 1024; ++i) {
    overCap.files.push_back(dir.file(std::string(200, 'n') + std::to_string(i) + ".txt"));
    total += overCap.files.back().size() + 1;
  }
  const Case cases[] = {overCap, {"a name with a line break", {dir.file("two\n/lines.txt")}}};
  plat::test::listenForOpenRequests(plimkit::kAppName);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The launch tells through the state log whether it stays as a copy of its own; the test
    // holds the log's write end too, so that reading waits for its first line.
    const std::string log = dir.file("state" + std::to_string(++n));
    testsupport::makeFifo(log);
    const int logFd = ::open(log.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(logFd, 0);
    std::vector<std::string> argv = {PLIMKIT_BINARY};
    argv.insert(argv.end(), c.files.begin(), c.files.end());
    const pid_t pid = testsupport::startProcess(argv, launchEnv({{"PLIM_STATE_LOG", log}}));
    ASSERT_GT(pid, 0);
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    ASSERT_GE(pidFd, 0);
    // Whichever comes first: the launch ends (as after a hand-over), or it logs its start.
    pollfd ready[2] = {{logFd, POLLIN, 0}, {pidFd, POLLIN, 0}};
    int polled;
    do polled = ::poll(ready, 2, -1); while (polled < 0 && errno == EINTR);
    std::string line;
    if ((ready[0].revents & POLLIN) != 0) {
      char buf[512];
      if (const ssize_t got = ::read(logFd, buf, sizeof buf); got > 0) line.assign(buf, static_cast<std::size_t>(got));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pidFd);
    ::close(logFd);
    EXPECT_EQ(line.substr(0, line.find(' ', line.find(' ') + 1)), std::to_string(pid) + " data")
        << "the launch ended with status " << WEXITSTATUS(status) << " as if a running copy had taken its files";
  }
}

// A file handed over while a program window is open never ends the program: saved work and
// files of no known kind get their notes, and the window's game is as it was.
TEST_F(OpenRequests, FilesHandedOverWithAWindowOpenGetNotesAndTheGameStays) {
  startGame();
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2")}));
  const plims::JRecord before = plims::state().J;
  const int window = win();
  const std::string damaged = dir.file("damaged.plimshot"), notes = dir.file("notes.txt");
  { std::ofstream(damaged) << "not a game"; }
  { std::ofstream(notes) << "some notes"; }
  for (const std::string& file : {damaged, notes}) {
    SCOPED_TRACE(file);
    handOverBySecondLaunch(file);
    const size_t alerts = plat::test::alertsShown().size();
    EXPECT_TRUE(play({}, equation::EDITLOOPMODE4)) << "the program goes on";
    EXPECT_EQ(plat::test::alertsShown().size(), alerts + 1);
    EXPECT_EQ(win(), window);
    EXPECT_TRUE(plat::windowExists(window));
    EXPECT_EQ(plims::state().J.bytes, before.bytes);
    EXPECT_EQ(shots(), 1);
  }
  EXPECT_EQ(plat::test::alertsShown().back().message,
            "The file shown below is file type txt, which is not recognized by this application.\r" + notes);
}

}  // namespace
