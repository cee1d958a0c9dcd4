// Open requests of later launches: where the socket lives, and what a launch does when no
// running copy takes its files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app.h"
#include "platform/events.h"
#include "platform/testdriver.h"
#include "tests/support/env.h"
#include "tests/support/tempdir.h"

namespace {

using testsupport::EnvVar;

int unixSocket(const std::string& path, bool listening) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  if (listening && ::listen(fd, 4) != 0) return -1;
  return fd;
}

bool connects(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(OpenRequestSocket, LivesWhereOnlyItsUserCanReachIt) {
  testsupport::TempDir dir;
  const std::string privateRun = dir.file("run"), openRun = dir.file("open"), tmp = dir.file("tmp");
  ASSERT_EQ(::mkdir(privateRun.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(openRun.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(openRun.c_str(), 0755), 0);   // whatever the umask
  ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
  EnvVar tmpdir("TMPDIR", tmp);
  const std::string cache = dir.file("cache");
  EnvVar cacheHome("XDG_CACHE_HOME", cache);
  const std::string fallbackDir = tmp + "/plimora-" + std::to_string(::geteuid());
  const std::string fallback = fallbackDir + "/app";

  struct Case { const char* what; std::optional<std::string> runtime; std::string socket; };
  const Case cases[] = {
      {"the runtime folder", privateRun, privateRun + "/plimora-app"},
      {"a runtime folder others may enter", openRun, fallback},
      {"a relative runtime folder", std::string("run"), fallback},
      {"no runtime folder", std::nullopt, fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnvVar runtime("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(plat::openRequestSocket("app"), c.socket);
  }
  struct stat st {};
  ASSERT_EQ(::lstat(fallbackDir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A fallback folder that others may enter, that is a link, a file, or that another user owns
  // is never used: the user's own cache folder serves instead, made closed to others.
  EnvVar runtime("XDG_RUNTIME_DIR", std::nullopt);
  const std::string inCache = cache + "/plimora/app";
  ASSERT_EQ(::chmod(fallbackDir.c_str(), 0777), 0);
  EXPECT_EQ(plat::openRequestSocket("app"), inCache);
  ASSERT_EQ(::lstat((cache + "/plimora").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::rmdir(fallbackDir.c_str()), 0);
  ASSERT_EQ(::symlink(privateRun.c_str(), fallbackDir.c_str()), 0);
  EXPECT_EQ(plat::openRequestSocket("app"), inCache);
  ASSERT_EQ(::unlink(fallbackDir.c_str()), 0);
  if (::geteuid() == 0) {   // only root can give the folder to another user
    ASSERT_EQ(::mkdir(fallbackDir.c_str(), 0700), 0);
    ASSERT_EQ(::chown(fallbackDir.c_str(), 65534, 65534), 0);
    EXPECT_EQ(plat::openRequestSocket("app"), inCache);
    ASSERT_EQ(::rmdir(fallbackDir.c_str()), 0);
  }
  ASSERT_EQ(::close(::open(fallbackDir.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
  EXPECT_EQ(plat::openRequestSocket("app"), inCache);
  // A cache folder that is not the user's own either, the fallback still blocked: nowhere is safe.
  ASSERT_EQ(::chmod((cache + "/plimora").c_str(), 0777), 0);
  EXPECT_EQ(plat::openRequestSocket("app"), "");
}

class SecondLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(runDir.c_str(), 0700), 0);
    plat::test::reset();
    socket = plat::openRequestSocket(app);
    ASSERT_EQ(socket, runDir + "/plimora-" + app);
  }
  void TearDown() override { plat::test::reset(); }

  testsupport::TempDir dir;
  const std::string runDir = dir.file("run");
  EnvVar runtime{"XDG_RUNTIME_DIR", runDir};
  const std::string app = "launchtest";
  std::string socket;
};

// The socket of a copy that died stays behind: a launch with a file finds nobody there, opens the
// file itself and listens in its place.
TEST_F(SecondLaunch, WhoseHandOverFailsOpensItsFilesItselfAndListens) {
  const int dead = unixSocket(socket, false);
  ASSERT_GE(dead, 0);
  ::close(dead);
  ASSERT_FALSE(connects(socket));
  const std::string file = dir.file("Group.plimrec");
  std::string arg0 = "plimkit", arg1 = file;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  int argc = 2;
  ASSERT_TRUE(plat::init(argc, argv, app, "Test")) << "not handed over";
  const plat::Event e = plat::waitEvent(0);
  EXPECT_EQ(e.kind, plat::EventKind::OpenFile);
  EXPECT_EQ(e.path, file);
  EXPECT_TRUE(connects(socket)) << "this copy listens now";
}

// A socket at the name that others may use is not this user's running copy: a launch with a file
// hands nothing to it, opens the file itself and listens in its place.
TEST_F(SecondLaunch, ASocketOthersMayUseGetsNothingAndIsReplaced) {
  const int planted = unixSocket(socket, true);
  ASSERT_GE(planted, 0);
  ASSERT_EQ(::chmod(socket.c_str(), 0777), 0);
  const ino_t before = inodeOf(socket);
  const std::string file = dir.file("Group.plimrec");
  std::string arg0 = "plimkit", arg1 = file;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  int argc = 2;
  ASSERT_TRUE(plat::init(argc, argv, app, "Test")) << "not handed over";
  EXPECT_EQ(plat::waitEvent(0).path, file);
  ASSERT_EQ(::fcntl(planted, F_SETFL, O_NONBLOCK), 0);
  EXPECT_LT(::accept(planted, nullptr, nullptr), 0) << "nothing reached the planted socket";
  EXPECT_NE(inodeOf(socket), before);
  EXPECT_TRUE(connects(socket)) << "this copy listens now";
  ::close(planted);
}

// A later copy started without files leaves the name to the copy that answers on it.
TEST_F(SecondLaunch, WithoutFilesLeavesTheNameToTheRunningCopy) {
  const int running = unixSocket(socket, true);
  ASSERT_GE(running, 0);
  ASSERT_EQ(::chmod(socket.c_str(), 0700), 0);   // as a running copy's socket is
  const ino_t before = inodeOf(socket);
  plat::test::listenForOpenRequests(app);
  EXPECT_EQ(inodeOf(socket), before);
  ::close(running);
}

// Pumps the toolkit until `done` holds; false when it never did (a bound, not a timing).
template <class F>
bool pumpUntil(F done) {
  for (int i = 0; i < 400 && !done(); ++i) plat::test::awaitEvent(plat::EventKind::OpenFile, 50);
  return done();
}

// A hand-over message is a few absolute paths, one a line. One of more than 64 KB, or of another
// form, closes its connection unread and queues nothing; a good one after them still comes in.
TEST_F(SecondLaunch, AMessageTooLongOrMalformedIsDroppedUnread) {
  plat::test::listenForOpenRequests(app);
  ASSERT_TRUE(connects(socket));

  // 1 MB of garbage: the copy stops reading after 64 KB and closes the connection.
  const int big = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  socket.copy(addr.sun_path, sizeof addr.sun_path - 1);
  ASSERT_EQ(::connect(big, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const std::string garbage(1 << 20, 'x');
  size_t sent = 0;
  bool closed = false;
  ASSERT_TRUE(pumpUntil([&] {
    const ssize_t n = ::send(big, garbage.data() + sent, garbage.size() - sent, MSG_NOSIGNAL);
    if (n > 0) sent += static_cast<size_t>(n);
    closed = n < 0 && (errno == EPIPE || errno == ECONNRESET);
    return closed || sent == garbage.size();
  }));
  EXPECT_TRUE(closed) << "the connection was closed";
  EXPECT_LT(sent, garbage.size()) << "the message was not read whole";
  ::close(big);

  for (const std::string& message : {std::string("relative/x.plimrec\n"), std::string("/no/newline"),
                                     std::string("/bad\xFF.plimrec\n"), std::string("/a\n\n/b\n"),
                                     std::string("/nul\0x\n", 8)}) {
    SCOPED_TRACE(message);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::send(fd, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
    ::close(fd);
  }
  const std::string good = "/class/Group.plimrec\n/class/Other.plimrec\n";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::send(fd, good.data(), good.size(), MSG_NOSIGNAL), static_cast<ssize_t>(good.size()));
  ::close(fd);
  ASSERT_TRUE(plat::test::awaitEvent(plat::EventKind::OpenFile, 20000));
  plat::Event e = plat::waitEvent(0);
  EXPECT_EQ(e.path, "/class/Group.plimrec") << "nothing came before the good message";
  e = plat::waitEvent(0);
  EXPECT_EQ(e.kind, plat::EventKind::OpenFile);
  EXPECT_EQ(e.path, "/class/Other.plimrec");
}

}  // namespace
