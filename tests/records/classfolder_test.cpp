// A records file in a class folder: a folder of the class's group that the class may write in,
// without the set-group-ID bit. The files Plimkit makes there are the class's to write.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "records/lock.h"
#include "records/recfile.h"
#include "helpers.h"
#include "tests/support/classgroup.h"

namespace records {
namespace {

using recordstest::RecordsTest;

class ClassFolder : public RecordsTest {
 protected:
  ClassFolder() : RecordsTest(testsupport::Reach::Others) {}   // another member reaches it
  void SetUp() override {
    RecordsTest::SetUp();
    group = testsupport::classGroup();
    if (!group) GTEST_SKIP() << testsupport::kNoClassGroup;
    savedMask = ::umask(022);
    // The default records file's folder (start-up makes it in the test's folder) is the class
    // folder.
    folder = dir.file("plimora");
    ASSERT_NO_FATAL_FAILURE(testsupport::makeClassFolder(folder, *group));
  }
  void TearDown() override {
    if (group) ::umask(savedMask);
    RecordsTest::TearDown();
  }
  static void expectGroupAndMode(const std::string& path, gid_t group, mode_t mode) {
    SCOPED_TRACE(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, group) << "the class folder's group";
    EXPECT_EQ(st.st_mode & 07777, mode);
  }

  std::optional<gid_t> group;
  std::string folder;
  mode_t savedMask = 022;
};

// The first copy's records file and lock file take the folder's group: the records file with
// group write, as the folder has it; the lock file readable by all, written by its maker only.
TEST_F(ClassFolder, RecordsFileAndLockFileTakeTheFoldersGroup) {
  startRecordsFile();
  State& s = state();
  ASSERT_EQ(s.ZFSSAVE, folder + "/Records.plimrec");
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(s.ZLOCKEDRECFILE, 0);
  expectGroupAndMode(s.ZFSSAVE, *group, 0664);

  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
  s.RECID = 1234;
  s.RECNAME = "AMY";
  ASSERT_TRUE(OPENZSAVEFILE());
  ASSERT_TRUE(LOCKDIRREC());
  const std::string lock = lockFileName(s.ZFSSAVE, 1);
  ASSERT_TRUE(std::filesystem::exists(lock)) << "the section is held through its lock file";
  expectGroupAndMode(lock, *group, 0644);
  EXPECT_TRUE(RELEASEDIRREC(true));
  closeAllFiles();
}

// Another member of the class, who did not make the file, starts with it writable: no
// read-only note, and a finished game may be offered a place.
TEST_F(ClassFolder, AnotherMemberOfTheClassMayWriteTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another member of the class";
  startRecordsFile();
  ASSERT_TRUE(notes.empty());
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);   // the other member reaches the folder
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const gid_t groups[] = {*group};
    if (::setgroups(1, groups) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
    resetState();
    notes.clear();
    startRecordsFile();
    if (!notes.empty()) ::_exit(1);
    ::_exit(state().ZLOCKEDRECFILE == 0 ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a note was shown (the file read-only), 2: it was taken as read-only";
}

}  // namespace
}  // namespace records
