// Open requests of later launches: where the socket lives, and what a launch does when no
// running copy takes its files.
#include <gtest/gtest.h>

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
  ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
  EnvVar tmpdir("TMPDIR", tmp);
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

  // A fallback folder that others may enter, that is a link, or that another user owns is
  // never used.
  EnvVar runtime("XDG_RUNTIME_DIR", std::nullopt);
  ASSERT_EQ(::chmod(fallbackDir.c_str(), 0777), 0);
  EXPECT_EQ(plat::openRequestSocket("app"), "");
  ASSERT_EQ(::rmdir(fallbackDir.c_str()), 0);
  ASSERT_EQ(::symlink(privateRun.c_str(), fallbackDir.c_str()), 0);
  EXPECT_EQ(plat::openRequestSocket("app"), "");
  ASSERT_EQ(::unlink(fallbackDir.c_str()), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::mkdir(fallbackDir.c_str(), 0700), 0);
    ASSERT_EQ(::chown(fallbackDir.c_str(), 65534, 65534), 0);
    EXPECT_EQ(plat::openRequestSocket("app"), "");
  }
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

// A later copy started without files leaves the name to the copy that answers on it.
TEST_F(SecondLaunch, WithoutFilesLeavesTheNameToTheRunningCopy) {
  const int running = unixSocket(socket, true);
  ASSERT_GE(running, 0);
  const ino_t before = inodeOf(socket);
  plat::test::listenForOpenRequests(app);
  EXPECT_EQ(inodeOf(socket), before);
  ::close(running);
}

}  // namespace
