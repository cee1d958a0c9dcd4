// Record files, result codes, locks between processes, safe replacement, names and kinds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <QString>

#include "platform/files.h"
#include "tests/support/classgroup.h"
#include "tests/support/fifo.h"
#include "tests/support/tempdir.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some cases run a step as nobody, who must reach the folder.
    std::string tmpl = (testsupport::tempRoot(testsupport::Reach::Others) / "plimfiles.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> contents(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::vector<uint8_t> pattern(std::size_t n, int seed) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31);
    return v;
  }

  // Runs `body` in a child process and returns its exit status (or -1 when it did not exit).
  template <class F>
  static int inChild(F body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(Files, RecordsReadBackByteForByteAtAnyNumber) {
  RecordFile f;
  ASSERT_EQ(f.create(path("r.plimrec")), noErr);
  EXPECT_TRUE(f.isOpen());
  EXPECT_TRUE(f.writable());
  for (int n : {3, 0, 44, 12}) ASSERT_EQ(f.writeRecord(n, pattern(kRecordSize, n).data()), noErr);
  EXPECT_EQ(f.size(), 45 * 1024);
  // Records of another size count in their own size.
  ASSERT_EQ(f.writeRecord(100, pattern(58, 99).data(), 58), noErr);
  f.close();

  ASSERT_EQ(f.open(path("r.plimrec"), false), noErr);
  EXPECT_FALSE(f.writable());
  std::vector<uint8_t> buf(kRecordSize);
  for (int n : {0, 3, 12, 44}) {
    ASSERT_EQ(f.readRecord(n, buf.data()), noErr);
    EXPECT_EQ(buf, pattern(kRecordSize, n)) << "record " << n;
  }
  std::vector<uint8_t> small(58);
  ASSERT_EQ(f.readRecord(100, small.data(), 58), noErr);
  EXPECT_EQ(small, pattern(58, 99));
  // A record in a never-written gap reads as zeros.
  ASSERT_EQ(f.readRecord(7, buf.data()), noErr);
  EXPECT_EQ(buf, std::vector<uint8_t>(kRecordSize, 0));

  // Past the end: eofErr, and the buffer holds no stale bytes.
  std::fill(buf.begin(), buf.end(), 0xAA);
  EXPECT_EQ(f.readRecord(45, buf.data()), eofErr);
  EXPECT_EQ(lastError(), eofErr);
  EXPECT_EQ(buf, std::vector<uint8_t>(kRecordSize, 0));
  EXPECT_EQ(f.readRecord(-1, buf.data()), posErr);
  // Writing through a read-only open is refused.
  EXPECT_EQ(f.writeRecord(0, buf.data()), wrPermErr);
  ASSERT_EQ(f.readRecord(0, buf.data()), noErr);
  EXPECT_EQ(lastError(), noErr);
  EXPECT_EQ(buf, pattern(kRecordSize, 0));
}

TEST(FileWords, BigEndian) {
  uint8_t b[4];
  putBE16(b, 0x1234);
  EXPECT_EQ(b[0], 0x12);
  EXPECT_EQ(b[1], 0x34);
  putBE16(b, static_cast<uint16_t>(int16_t{-2}));
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xFE);
  EXPECT_EQ(static_cast<int16_t>(getBE16(b)), -2);
  const uint8_t w[] = {0x80, 0x01};
  EXPECT_EQ(getBE16(w), 0x8001);
}

// Names from outside may name anything: none of these may block, and none is taken for a file.
TEST_F(Files, OnlyRegularFilesOpenAndNothingElseBlocks) {
  ASSERT_EQ(::mkfifo(path("x.plimrec").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(path("plain").c_str(), 0600), 0);
  const std::string folder = dir_.string(), fifo = path("x.plimrec"), device = "/dev/null";
  for (const std::string& p : {folder, fifo, path("plain"), device}) {
    SCOPED_TRACE(p);
    RecordFile f;
    EXPECT_EQ(f.open(p, false), notFileErr);
    EXPECT_EQ(f.open(p, true), notFileErr);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(lastError(), notFileErr);
    EXPECT_FALSE(canWrite(p));
    std::vector<uint8_t> got;
    EXPECT_EQ(readFile(p, got), notFileErr);
  }
  RecordFile f;
  EXPECT_EQ(f.create(fifo), notFileErr);
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
  EXPECT_EQ(detectKind(path("plain")), FileKind::Unknown);
  // A regular file still opens.
  write("r", pattern(kRecordSize, 1));
  ASSERT_EQ(f.open(path("r"), true), noErr);
  EXPECT_EQ(f.size(), static_cast<int64_t>(kRecordSize));
}

TEST_F(Files, FailuresGiveResultCodes) {
  RecordFile f;
  EXPECT_EQ(f.open(path("missing"), false), fnfErr);
  EXPECT_EQ(lastError(), fnfErr);
  EXPECT_FALSE(f.isOpen());
  uint8_t buf[kRecordSize];
  EXPECT_EQ(f.readRecord(0, buf), fnOpnErr);
  EXPECT_EQ(f.writeRecord(0, buf), fnOpnErr);
  errno = EAGAIN;
  EXPECT_FALSE(f.tryLock(0, 2, true));
  EXPECT_EQ(errno, EBADF) << "waiting cannot help";
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(f.create(path("no/such/folder/x")), fnfErr);

  struct Case { int err; int code; };
  const Case table[] = {{0, noErr}, {ENOENT, fnfErr}, {EACCES, permErr}, {EPERM, permErr},
                        {EROFS, vLckdErr}, {ENOSPC, dskFulErr}, {EMFILE, tmfoErr},
                        {ENAMETOOLONG, bdNamErr}, {EIO, ioErr}, {EBUSY, fBsyErr}};
  for (const auto& c : table) EXPECT_EQ(errFromErrno(c.err), c.code) << c.err;
}

// The write-access test must see what the user sees. Root may write anything, so a child that
// runs as nobody takes the test when we are root.
TEST_F(Files, WriteAccessTest) {
  write("open.plimrec", pattern(64, 1));
  write("locked.plimrec", pattern(64, 2));
  ::chmod(path("open.plimrec").c_str(), 0666);
  ::chmod(path("locked.plimrec").c_str(), 0444);
  ::chmod(dir_.c_str(), 0755);

  EXPECT_TRUE(canWrite(path("open.plimrec")));
  EXPECT_EQ(lastError(), noErr);
  EXPECT_FALSE(canWrite(path("missing.plimrec")));
  EXPECT_EQ(lastError(), noErr) << "the test leaves no error behind";

  auto asUser = [&] {
    const bool open = canWrite(path("open.plimrec"));
    const bool locked = canWrite(path("locked.plimrec"));
    return (open ? 1 : 0) | (locked ? 2 : 0) | (lastError() == noErr ? 4 : 0);
  };
  int result;
  if (::geteuid() == 0) {
    result = inChild([&] {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 100;
      return asUser();
    });
  } else {
    result = asUser();
  }
  EXPECT_EQ(result, 1 | 4) << "open file writable, locked file read-only, no error left";
  EXPECT_EQ(contents("locked.plimrec"), pattern(64, 2));
}

TEST_F(Files, LongName) {
  write("Plimshot scores.plimrec", {});
  write("caf\u00E9 \u03C0.curvelab", {});
  write("cafe\u0301", {});                       // decomposed accent
  write("snow \u2603.plimrec", {});
  write("bad \xFF.plimrec", {});
  const std::string longest(255, 'n');
  write(longest, {});

  EXPECT_EQ(longName(path("Plimshot scores.plimrec")), "Plimshot scores.plimrec");
  EXPECT_EQ(longName(path("caf\u00E9 \u03C0.curvelab")), "caf\x8E \xB9.curvelab");
  EXPECT_EQ(longName(path("cafe\u0301")), "caf\x8E");
  EXPECT_EQ(longName(path(longest)), longest);
  EXPECT_EQ(longName(path("snow \u2603.plimrec")), "");
  EXPECT_EQ(longName(path("bad \xFF.plimrec")), "");
  EXPECT_EQ(longName(path("missing")), "");
  EXPECT_EQ(longName(dir_.string()), longName(dir_.string() + "/")) << "a folder has its name";
  EXPECT_EQ(longName(dir_.string()), dir_.filename().string());
  EXPECT_EQ(shownPath("/a/snow \u2603.plimrec"), "/a/snow ?.plimrec") << "named, whatever its letters";
  EXPECT_EQ(shownPath("rel/cafe\u0301"), "rel/caf\x8E") << "as named, accents composed";
  EXPECT_TRUE(fileExists(path(longest)));
  EXPECT_FALSE(fileExists(path("missing")));
  EXPECT_FALSE(fileExists(dir_.string()));
}

// What a note says of a file problem: the action, the reason in plain words and the file as named.
TEST_F(Files, FileProblemNotesSayWhatFailedInPlainWords) {
  struct Case {
    FileAction action;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {FileAction::Save, fnfErr, "could not be saved: the folder does not exist."},
      {FileAction::Open, fnfErr, "could not be opened: it does not exist."},
      {FileAction::Open, permErr, "could not be opened: you may not read it."},
      {FileAction::Create, permErr, "could not be created: you may not write in that folder."},
      {FileAction::Change, permErr, "could not be changed: you may not change it."},
      {FileAction::Save, dskFulErr, "could not be saved: the disk is full."},
      {FileAction::Save, vLckdErr, "could not be saved: the disk it is on cannot be written to."},
      {FileAction::Read, ioErr, "could not be read: the disk reported an error."},
      {FileAction::Open, notFileErr, "could not be opened: it is a folder or a device, not a file."},
      {FileAction::Save, notFolderErr, "could not be saved: a part of its path is not a folder."},
      {FileAction::Read, -5000, "could not be read: the system reported error -5000."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fileProblemNote(c.action, c.code, "/a/caf\u00E9.plimrec"),
              "The file shown below " + std::string(c.text) + "\r/a/caf\x8E.plimrec");

  // The results the calls give for the problems a user meets.
  RecordFile f;
  EXPECT_EQ(f.create(path("no/such/folder/x")), fnfErr);
  write("plain", {1});
  EXPECT_EQ(replaceFile(path("plain/x"), {1}), notFolderErr) << "a file where a folder should be";
  EXPECT_EQ(replaceFile(dir_.string(), {1}), notFileErr) << "a folder where the file should be";
  failFileOp(path("plain"), FileOp::Open, EACCES, 1);
  EXPECT_EQ(f.open(path("plain"), false), permErr);
  EXPECT_EQ(f.open(path("plain"), false), noErr) << "the fault was for one call";
  failFileOp(path("full"), FileOp::Write, ENOSPC);
  EXPECT_EQ(replaceFile(path("full"), {1, 2}), dskFulErr);
  EXPECT_FALSE(fileExists(path("full"))) << "nothing is left of a failed save";
  clearFileFaults();
  EXPECT_EQ(replaceFile(path("full"), {1, 2}), noErr);

  // A code with no words of its own: the system's error behind it, never another call's.
  std::vector<uint8_t> bytes;
  failFileOp(path("plain"), FileOp::Read, EINVAL, 1);
  EXPECT_EQ(readFile(path("plain"), bytes), paramErr);
  EXPECT_EQ(fileProblemReason(FileAction::Read, paramErr), "the system reported error EINVAL (Invalid argument)");
  EXPECT_EQ(readFile(path("full"), bytes, 1), paramErr) << "larger than asked for";
  EXPECT_EQ(fileProblemReason(FileAction::Read, paramErr), "the system reported error -50");
  failFileOp(path("plain"), FileOp::Open, EBADF, 1);
  EXPECT_EQ(f.open(path("plain"), false), paramErr);
  EXPECT_EQ(fileProblemReason(FileAction::Open, paramErr), "the system reported error EBADF (Bad file descriptor)");
  EXPECT_EQ(f.open(path("plain"), false), noErr);
  EXPECT_EQ(fileProblemReason(FileAction::Open, paramErr), "the system reported error -50");
}

// An open file knows whether its name still leads to it.
TEST_F(Files, AnOpenFileTellsWhenAnotherIsPutInItsPlace) {
  write("r", {1});
  write("other", {2});
  RecordFile f;
  ASSERT_EQ(f.open(path("r"), true), noErr);
  EXPECT_TRUE(f.isAtItsName());
  ASSERT_EQ(::rename(path("other").c_str(), path("r").c_str()), 0);
  EXPECT_FALSE(f.isAtItsName());
  ASSERT_EQ(::unlink(path("r").c_str()), 0);
  EXPECT_FALSE(f.isAtItsName());
}

// Two processes: while a child holds a section's lock, the parent cannot take it; a lock of
// another section is free; when the holder dies its lock goes with it.
TEST_F(Files, ByteRangeLocksBetweenProcesses) {
  write("shared.plimrec", std::vector<uint8_t>(45 * kRecordSize));
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  auto holder = [&](bool exclusive) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      RecordFile f;
      char ok = f.open(path("shared.plimrec"), true) == noErr && f.tryLock(1024, 2, exclusive) ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      char c;
      (void)!::read(done[0], &c, 1);  // waits until killed
      ::_exit(0);
    }
    char ok = 0;
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    return pid;
  };

  RecordFile mine;
  ASSERT_EQ(mine.open(path("shared.plimrec"), true), noErr);

  pid_t pid = holder(true);
  EXPECT_FALSE(mine.tryLock(1024, 2, true));
  EXPECT_FALSE(mine.tryLock(1025, 1, false));
  EXPECT_TRUE(mine.tryLock(12 * 1024, 2, true)) << "another section is free";
  mine.unlock(12 * 1024, 2);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(mine.tryLock(1024, 2, true)) << "the dead holder's lock is gone";
  mine.unlock(1024, 2);

  pid = holder(false);
  EXPECT_TRUE(mine.tryLock(1024, 2, false)) << "shared locks share";
  mine.unlock(1024, 2);
  EXPECT_FALSE(mine.tryLock(1024, 2, true));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(mine.tryLock(1024, 2, true));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Within one process each open file has its own locks, and closing it releases them.
TEST_F(Files, LocksOfTwoOpenFilesAndClose) {
  write("shared.plimrec", std::vector<uint8_t>(45 * kRecordSize));
  RecordFile a, b;
  ASSERT_EQ(a.open(path("shared.plimrec"), true), noErr);
  ASSERT_EQ(b.open(path("shared.plimrec"), true), noErr);
  ASSERT_TRUE(a.tryLock(0, 2, true));
  EXPECT_FALSE(b.tryLock(0, 2, true));
  EXPECT_TRUE(errno == EAGAIN || errno == EACCES) << "worth waiting for";
  a.unlock(0, 2);
  EXPECT_TRUE(b.tryLock(0, 2, true));
  EXPECT_FALSE(a.tryLock(0, 2, false));
  b.close();
  EXPECT_TRUE(a.tryLock(0, 2, true));

  RecordFile reader;
  ASSERT_EQ(reader.open(path("shared.plimrec"), false), noErr);
  EXPECT_FALSE(reader.tryLock(4096, 2, true));
  EXPECT_EQ(errno, EBADF) << "a read-only open never gets an exclusive lock";
  EXPECT_TRUE(reader.tryLock(4096, 2, false));
}

TEST_F(Files, ReplaceFile) {
  write("work.curvelab", pattern(1024, 1));
  ::chmod(path("work.curvelab").c_str(), 0640);
  ASSERT_EQ(replaceFile(path("work.curvelab"), pattern(1024, 2)), noErr);
  EXPECT_EQ(contents("work.curvelab"), pattern(1024, 2));
  struct stat st {};
  ::stat(path("work.curvelab").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions kept";

  ASSERT_EQ(replaceFile(path("new.curvelab"), pattern(10, 3)), noErr);
  EXPECT_EQ(contents("new.curvelab"), pattern(10, 3));

  // Through a symbolic link the file it names is replaced; the link stays.
  fs::create_symlink(path("work.curvelab"), path("link.curvelab"));
  ASSERT_EQ(replaceFile(path("link.curvelab"), pattern(20, 4)), noErr);
  EXPECT_TRUE(fs::is_symlink(path("link.curvelab")));
  EXPECT_EQ(contents("work.curvelab"), pattern(20, 4));

  EXPECT_EQ(replaceFile(path("nowhere/x.curvelab"), pattern(10, 5)), fnfErr);
  EXPECT_EQ(lastError(), fnfErr);

  std::vector<uint8_t> got;
  EXPECT_EQ(readFile(path("work.curvelab"), got), noErr);
  EXPECT_EQ(got, pattern(20, 4));
  EXPECT_EQ(readFile(path("work.curvelab"), got, 19), paramErr);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(readFile(path("missing"), got), fnfErr);
}

// A write that fails half-way (the disk fills: here a file-size limit) leaves the old file whole
// and no temporary file behind.
TEST_F(Files, FailedReplaceKeepsOldFile) {
  write("work.plimshot", pattern(1024, 1));
  const int code = inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit lim{512, 512};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 100;
    return -replaceFile(path("work.plimshot"), pattern(2048, 2));
  });
  EXPECT_EQ(code, -dskFulErr);
  EXPECT_EQ(contents("work.plimshot"), pattern(1024, 1));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "no temporary file left";
}

// A file written record by record beside its name takes the name only when put in place; one
// that is not leaves nothing behind, and the old file stays.
TEST_F(Files, FileBuiltBesideItsNameReplacesItOnlyWhenPutInPlace) {
  write("class.plimrec", pattern(2048, 1));
  {
    RecordFile f;
    ASSERT_EQ(f.createBeside(path("class.plimrec")), noErr);
    EXPECT_NE(f.path(), path("class.plimrec"));
    ASSERT_EQ(f.writeRecord(0, pattern(1024, 2).data()), noErr);
    EXPECT_EQ(contents("class.plimrec"), pattern(2048, 1)) << "the old file until then";
  }
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "a file never put in place is removed";
  EXPECT_EQ(contents("class.plimrec"), pattern(2048, 1));

  RecordFile f;
  ASSERT_EQ(f.createBeside(path("class.plimrec")), noErr);
  ASSERT_EQ(f.writeRecord(0, pattern(1024, 3).data()), noErr);
  ASSERT_EQ(f.putInPlace(), noErr);
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(contents("class.plimrec"), pattern(1024, 3));
  EXPECT_EQ(f.createBeside(path("nowhere/x.plimrec")), fnfErr);
}

// A file is built beside its name under a temporary name made from it. For a name near the
// limit of one name (255 bytes) that one is cut short, between characters, and the file is made
// and replaced all the same, with nothing else left in the folder; so too where the file system
// says it takes longer names than that (FAT and exFAT say 1530 bytes).
TEST_F(Files, FilesOfTheLongestNamesAreMadeAndReplaced) {
  // `bytes` long, in ASCII or in Japanese (three bytes a character) after one or two ASCII
  // letters, so that a cut at a fixed byte falls inside a character.
  const auto nameOf = [](std::size_t bytes, bool japanese) {
    if (!japanese) return std::string(bytes, 'n');
    std::string name(bytes % 3, 'n');
    while (name.size() < bytes) name += "\u65E5";
    return name;
  };
  const auto onlyThere = [&](const std::string& name) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{name}) << "nothing else left";
  };
  for (const long reported : {0L, 1530L}) {   // 0: as the file system says
    reportNameLimit(reported);
    for (const std::size_t bytes : {247u, 248u, 255u}) {
      for (const bool japanese : {false, true}) {
        SCOPED_TRACE(std::to_string(bytes) + (japanese ? " bytes, Japanese" : " bytes, ASCII") +
                     (reported != 0 ? ", 1530 said" : ""));
        const std::string name = nameOf(bytes, japanese), file = path(name);
        ASSERT_EQ(name.size(), bytes);
        for (int seed : {1, 2}) {   // made, then replaced
          RecordFile f;
          ASSERT_EQ(f.createBeside(file, true), noErr);
          const std::string temporary = fs::path(f.path()).filename().string();
          EXPECT_LE(temporary.size(), 255u);
          EXPECT_EQ(QString::fromUtf8(temporary).toUtf8().toStdString(), temporary) << "whole characters";
          ASSERT_EQ(f.writeAt(0, pattern(100, seed).data(), 100), noErr);
          ASSERT_EQ(f.putInPlace(), noErr);
          EXPECT_EQ(contents(name), pattern(100, seed));
          onlyThere(name);
        }
        ASSERT_TRUE(fs::remove(file));
        ASSERT_EQ(createNoReplace(file, pattern(10, 3)), noErr);
        EXPECT_EQ(createNoReplace(file, pattern(10, 4)), dupFNErr);
        EXPECT_EQ(contents(name), pattern(10, 3));
        onlyThere(name);
        ASSERT_TRUE(fs::remove(file));
      }
    }
  }
  clearFileFaults();
}

// A name and its tail are cut to 255 bytes however long a name the file system says it takes
// (FAT and exFAT say 1530 bytes), and to less where it says less.
TEST_F(Files, FittedNamesTakeAtMost255BytesWhateverTheFileSystemSays) {
  const std::string name(250, 'n');
  const std::pair<long, std::size_t> cases[] = {{1530, 248}, {256, 248}, {143, 136}};   // said, kept
  for (const auto& [reported, kept] : cases) {
    SCOPED_TRACE(reported);
    reportNameLimit(reported);
    EXPECT_EQ(fittedPath(path(name), ".XXXXXX"), path(name.substr(0, kept)) + ".XXXXXX");
    EXPECT_EQ(fittedPath(path("Room 12"), ".lock-1"), path("Room 12.lock-1"));
  }
  clearFileFaults();
}

// ---- Names in a shared folder ----

TEST_F(Files, ExclusiveCreationTakesANameOnlyOnce) {
  ASSERT_EQ(createExclusive(path(".lock"), "first\n"), noErr);
  EXPECT_EQ(createExclusive(path(".lock"), "second\n"), dupFNErr);
  EXPECT_EQ(contents(".lock"), (std::vector<uint8_t>{'f', 'i', 'r', 's', 't', '\n'}));
  struct stat st {};
  ASSERT_EQ(::stat(path(".lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "every copy reads it";
  failFileOp(path(".other"), FileOp::Create, EACCES);
  EXPECT_EQ(createExclusive(path(".other"), "x"), permErr) << "a folder the user may not write in";
  clearFileFaults();
  EXPECT_FALSE(fs::exists(path(".other")));
}

TEST_F(Files, RenameWithoutReplacingNeverReplaces) {
  for (const bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "links refused" : "links");
    write("new", pattern(10, 1));
    write("taken", pattern(10, 2));
    if (linksRefused) {
      failFileOp(path("taken"), FileOp::Link, EPERM);
      failFileOp(path("free"), FileOp::Link, EPERM);
    }
    EXPECT_EQ(renameNoReplace(path("new"), path("taken")), linksRefused ? unimpErr : dupFNErr);
    EXPECT_EQ(contents("taken"), pattern(10, 2));
    EXPECT_EQ(contents("new"), pattern(10, 1));
    EXPECT_EQ(renameNoReplace(path("new"), path("free")), linksRefused ? unimpErr : noErr);
    EXPECT_EQ(fs::exists(path("new")), linksRefused);
    clearFileFaults();
    fs::remove(path("free"));
  }
  EXPECT_EQ(renameFile(path("new"), path("taken")), noErr) << "a plain rename replaces";
  EXPECT_EQ(contents("taken"), pattern(10, 1));
  EXPECT_EQ(removeEntry(path("taken")), noErr);
  EXPECT_EQ(removeEntry(path("taken")), fnfErr);
}

// A new shared file is put in place whole, and never where a file is: by a link, or, where the
// file system refuses links and renames that do not replace, created under its name.
TEST_F(Files, NewFileIsNeverPutInPlaceOfAnother) {
  for (const bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "links refused" : "links");
    const std::string made = path(linksRefused ? "b.plimrec" : "a.plimrec");
    if (linksRefused) failFileOp(made, FileOp::Link, EPERM);
    ASSERT_EQ(createNoReplace(made, pattern(3000, 1)), noErr);
    EXPECT_EQ(createNoReplace(made, pattern(3000, 2)), dupFNErr);
    clearFileFaults();
    std::vector<uint8_t> got;
    ASSERT_EQ(readFile(made, got), noErr);
    EXPECT_EQ(got, pattern(3000, 1));
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.plimrec", "b.plimrec"})) << "no temporary file left";
}

// A new shared file may be written by the group (and the others) exactly when they may write in
// its folder, whatever the umask.
TEST_F(Files, NewSharedFileTakesTheFoldersWriteBits) {
  const mode_t mask = ::umask(077);
  struct Case { const char* folder; mode_t folderMode; mode_t fileMode; };
  const Case cases[] = {{"own", 0755, 0600}, {"class", 0775, 0660}, {"all", 0777, 0666}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    fs::create_directory(path(c.folder));
    ASSERT_EQ(::chmod(path(c.folder).c_str(), c.folderMode), 0);
    const std::string made = path(std::string(c.folder) + "/R.plimrec");
    ASSERT_EQ(createNoReplace(made, pattern(10, 1)), noErr);
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.fileMode);
    RecordFile f;
    const std::string beside = path(std::string(c.folder) + "/S.plimrec");
    ASSERT_EQ(f.createBeside(beside, true), noErr);
    ASSERT_EQ(f.putInPlace(), noErr);
    ASSERT_EQ(::stat(beside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.fileMode) << "built beside its name";
  }
  ::umask(mask);
}

// A class folder: the class's group, group write, no set-group-ID bit. Every file made in it
// takes the folder's group, as a set-group-ID folder would give it, so that the class can write
// the records files: one made at start-up (linked into place, or created under its name where
// links are refused), one Teacher Options makes beside its name, and the lock files, which stay
// readable by all and writable by their maker only. A file made in place of another keeps that
// one's group and mode.
TEST_F(Files, FilesMadeInAClassFolderTakeItsGroup) {
  const std::optional<gid_t> group = testsupport::classGroup();
  if (!group) GTEST_SKIP() << testsupport::kNoClassGroup;
  const mode_t mask = ::umask(022);
  const std::string folder = path("class");
  ASSERT_NO_FATAL_FAILURE(testsupport::makeClassFolder(folder, *group));

  const std::string linked = folder + "/Linked.plimrec", created = folder + "/Created.plimrec",
                    beside = folder + "/Beside.plimrec", lock = folder + "/.Linked.plimrec.lock-1";
  ASSERT_EQ(createNoReplace(linked, pattern(10, 1)), noErr);
  failFileOp(created, FileOp::Link, EPERM);
  ASSERT_EQ(createNoReplace(created, pattern(10, 1)), noErr);
  clearFileFaults();
  {
    RecordFile f;
    ASSERT_EQ(f.createBeside(beside, true), noErr);
    ASSERT_EQ(f.writeRecord(0, pattern(1024, 1).data()), noErr);
    ASSERT_EQ(f.putInPlace(), noErr);
  }
  ASSERT_EQ(createExclusive(lock, "token\n"), noErr);
  struct stat st {};
  struct Case { const std::string& file; mode_t mode; };
  for (const Case& c : {Case{linked, 0664}, Case{created, 0664}, Case{beside, 0664}, Case{lock, 0644}}) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(::stat(c.file.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, *group) << "the folder's group";
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }

  // Put in place of a file of another group of the user's: that file's group and mode stay.
  const gid_t other = ::geteuid() == 0 ? 12346 : ::getegid();
  const std::string old = folder + "/Old.plimrec";
  write("class/Old.plimrec", pattern(10, 2));
  ASSERT_EQ(::chown(old.c_str(), static_cast<uid_t>(-1), other), 0);
  ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
  {
    RecordFile f;
    ASSERT_EQ(f.createBeside(old, true), noErr);
    ASSERT_EQ(f.putInPlace(), noErr);
  }
  ASSERT_EQ(::stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, other);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ::umask(mask);
}

// A user who may not give the folder's group still gets its files, in its own group, and that
// group may not write them: the folder granted it nothing. The group may write them only when
// they have the folder's group and it may write in the folder; the others exactly when they may
// write in the folder (and then the file's group too), unless it is sticky: there everybody may
// make files but each file is its maker's, so a sticky folder open to all gives the others no
// write, and the group only what the rule above gives it (a set-group-ID folder gives its group
// to a user outside it too). Lock files stay read by all, written by their maker. Made by the
// folder's owner, as root a child of another user, in the class's group but not in the other.
TEST_F(Files, SharedFilesGetGroupWriteOnlyWithTheFoldersGroup) {
  const bool root = ::geteuid() == 0;
  const std::optional<gid_t> classGroup = testsupport::classGroup();
  const uid_t user = root ? 65534 : ::geteuid();
  const gid_t own = root ? 65534 : ::getegid();
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  struct Case { const char* folder; bool usersGroup; mode_t folderMode; mode_t fileMode; };
  const Case cases[] = {{"class-775", true, 0775, 0664},    {"class-755", true, 0755, 0644},
                        {"class-777", true, 0777, 0666},    {"class-1777", true, 01777, 0664},
                        {"class-3777", true, 03777, 0664},  {"other-775", false, 0775, 0644},
                        {"other-755", false, 0755, 0644},   {"other-777", false, 0777, 0666},
                        {"other-1777", false, 01777, 0644}, {"other-3777", false, 03777, 0664}};
  int ran = 0;
  for (const Case& c : cases) {
    if (c.usersGroup ? !classGroup : !root) continue;   // only root makes a folder of another group
    const gid_t group = c.usersGroup ? *classGroup : 12346;
    const bool foldersGroup = c.usersGroup || (c.folderMode & S_ISGID) != 0;
    const std::string folder = path(c.folder);
    SCOPED_TRACE(folder);
    ++ran;
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), user, group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const std::string linked = folder + "/R.plimrec", created = folder + "/C.plimrec",
                      beside = folder + "/S.plimrec", lock = folder + "/.R.plimrec.lock-1";
    const int code = inChild([&] {
      if (root) {
        const gid_t groups[] = {*classGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(own) != 0 || ::setuid(user) != 0) return 10;
      }
      ::umask(022);
      if (createNoReplace(linked, pattern(10, 1)) != noErr) return 1;
      failFileOp(created, FileOp::Link, EPERM);   // made under its name, then filled
      if (createNoReplace(created, pattern(10, 1)) != noErr) return 2;
      RecordFile f;
      if (f.createBeside(beside, true) != noErr || f.putInPlace() != noErr) return 3;
      return createExclusive(lock, "token\n") == noErr ? 0 : 4;
    });
    ASSERT_EQ(code, 0);
    struct Made { const std::string& file; mode_t mode; };
    for (const Made& m : {Made{linked, c.fileMode}, Made{created, c.fileMode}, Made{beside, c.fileMode},
                          Made{lock, 0644}}) {
      SCOPED_TRACE(m.file);
      struct stat st {};
      ASSERT_EQ(::stat(m.file.c_str(), &st), 0);
      EXPECT_EQ(st.st_gid, foldersGroup ? group : own);
      EXPECT_EQ(st.st_mode & 07777, m.mode);
    }
  }
  if (ran == 0) GTEST_SKIP() << testsupport::kNoClassGroup;
}

TEST_F(Files, LookingAtANameTellsMissingFromUnreadable) {
  write("here", pattern(4, 1));
  bool exists = false;
  EXPECT_EQ(lookAt(path("here"), exists), noErr);
  EXPECT_TRUE(exists);
  EXPECT_EQ(lookAt(path("gone"), exists), noErr);
  EXPECT_FALSE(exists);
  failFileOp(path("here"), FileOp::Look, EIO, 1);
  EXPECT_EQ(lookAt(path("here"), exists), ioErr) << "a share that did not answer";
  EXPECT_FALSE(exists);
  EXPECT_EQ(lookAt(path("here"), exists), noErr) << "the next look";
  EXPECT_TRUE(exists);
  EXPECT_EQ(lookAt(path("here/inside"), exists), notFolderErr) << "a file where a folder should be";
}

// What a name in a shared folder holds is looked at without following a link at it: a regular
// file small enough is read; anything else is known only by which entry it is, the link itself
// for a link. Followed, a link to a file elsewhere holding a lock file's text would pass for that
// lock file, and so would a larger file read in part. A link is renamed and removed as itself;
// what it leads to stays.
TEST_F(Files, NameEntriesAreLookedAtWithoutFollowingLinks) {
  const auto idOf = [](const std::string& p, bool followed = false) {
    struct stat st {};
    EXPECT_EQ(followed ? ::stat(p.c_str(), &st) : ::lstat(p.c_str(), &st), 0) << p;
    return EntryId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  };
  constexpr std::size_t kMax = 4096;
  const std::string text = "0123456789abcdef0123456789abcdef\n77\nX\n";
  EntryId made;
  ASSERT_EQ(createExclusive(path("lock"), text, &made), noErr);
  EXPECT_EQ(made, idOf(path("lock")));
  fs::create_directory(path("elsewhere"));
  ASSERT_EQ(createExclusive(path("elsewhere/lock"), text), noErr);
  write("limit", std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(::truncate(path("limit").c_str(), kMax), 0);
  write("large", std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(::truncate(path("large").c_str(), kMax + 1), 0);
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  testsupport::makeSocket(path("socket"));
  fs::create_symlink(path("elsewhere/lock"), path("link"));
  fs::create_symlink("/dev/zero", path("zero"));
  fs::create_symlink(path("nowhere"), path("dangling"));

  struct Case {
    const char* name;
    bool readable;
  };
  for (const Case& c : {Case{"lock", true}, Case{"limit", true}, Case{"large", false}, Case{"folder", false},
                        Case{"fifo", false}, Case{"socket", false}, Case{"link", false}, Case{"zero", false},
                        Case{"dangling", false}}) {
    SCOPED_TRACE(c.name);
    NameEntry e;
    ASSERT_EQ(readNameEntry(path(c.name), kMax, e), noErr);
    EXPECT_TRUE(e.exists);
    EXPECT_EQ(e.id, idOf(path(c.name))) << "the entry itself, never what a link leads to";
    EXPECT_EQ(e.readable, c.readable);
    if (c.readable) EXPECT_EQ(e.bytes, contents(c.name));
    else EXPECT_TRUE(e.bytes.empty());
  }
  NameEntry link;
  ASSERT_EQ(readNameEntry(path("link"), kMax, link), noErr);
  EXPECT_NE(link.id, idOf(path("link"), true)) << "not the file it leads to";
  NameEntry gone;
  EXPECT_EQ(readNameEntry(path("gone"), kMax, gone), noErr);
  EXPECT_FALSE(gone.exists);

  EXPECT_EQ(renameFile(path("link"), path("link.aside")), noErr);
  EXPECT_EQ(removeEntry(path("link.aside")), noErr);
  EXPECT_EQ(contents("elsewhere/lock"), std::vector<uint8_t>(text.begin(), text.end())) << "what the link led to stays";
  EXPECT_EQ(removeEntry(path("fifo")), noErr);
  EXPECT_EQ(removeEntry(path("socket")), noErr);
  EXPECT_EQ(removeEntry(path("folder")), noErr);
  fs::create_directory(path("full"));
  write("full/x", {1});
  EXPECT_NE(removeEntry(path("full")), noErr) << "a folder with something in it stays";
  EXPECT_TRUE(fileExists(path("full/x")));
}

// Only an open that fails for what the entry is (an entry this user may not open) tells that
// something other than a readable file is there. Any other failure, descriptors used up or a
// share that did not answer, is a failed look, never another copy's readable lock file taken
// for something else.
TEST_F(Files, ANameThatCouldNotBeOpenedIsKnownOnlyWhenTheFailureTellsWhatItIs) {
  EntryId made;
  ASSERT_EQ(createExclusive(path("lock"), "token\n12\nAMY\n", &made), noErr);
  struct Case { int err; int code; };
  for (const Case& c : {Case{EACCES, noErr}, Case{EPERM, noErr}, Case{EMFILE, tmfoErr},
                        Case{ENFILE, tmfoErr}, Case{EIO, ioErr}, Case{ESTALE, ioErr}}) {
    SCOPED_TRACE(c.err);
    failFileOp(path("lock"), FileOp::Open, c.err, 1);
    NameEntry e;
    EXPECT_EQ(readNameEntry(path("lock"), 4096, e), c.code);
    EXPECT_EQ(lastError(), c.code);
    EXPECT_FALSE(e.readable);
    EXPECT_TRUE(e.bytes.empty());
    EXPECT_EQ(e.exists, c.code == noErr) << "known by itself, or not at all";
    if (c.code == noErr) {
      EXPECT_EQ(e.id, made);
    }
  }
  // Descriptors really used up: no number below the limit is free.
  const int code = inChild([&] {
    const int free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (free < 0) return 10;
    ::close(free);
    const rlimit lim{static_cast<rlim_t>(free), static_cast<rlim_t>(free)};
    if (::setrlimit(RLIMIT_NOFILE, &lim) != 0) return 11;
    NameEntry e;
    return readNameEntry(path("lock"), 4096, e) == tmfoErr && !e.exists ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(Files, RangeLocksGrantedOnlyLocallyHoldNothing) {
  write("shared.plimrec", std::vector<uint8_t>(45 * kRecordSize));
  RecordFile a, b;
  ASSERT_EQ(a.open(path("shared.plimrec"), true), noErr);
  ASSERT_EQ(b.open(path("shared.plimrec"), true), noErr);
  RecordFile::grantRangeLocksLocallyOnly(true);
  EXPECT_TRUE(a.tryLock(0, 2, true));
  EXPECT_TRUE(b.tryLock(0, 2, true)) << "granted, though another holds it";
  RecordFile::grantRangeLocksLocallyOnly(false);
  EXPECT_TRUE(a.tryLock(0, 2, true)) << "none was taken";
}

TEST_F(Files, BesideNameFollowsLinksAndTokensDiffer) {
  write("R.plimrec", pattern(4, 1));
  fs::create_directory(path("elsewhere"));
  fs::create_symlink(path("R.plimrec"), path("elsewhere/link.plimrec"));
  EXPECT_EQ(besideName(path("elsewhere/link.plimrec"), ".lock-1"), fs::canonical(dir_).string() + "/.R.plimrec.lock-1");
  const std::string a = uniqueToken(), b = uniqueToken();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}

TEST_F(Files, SameFileFollowsLinksAndIgnoresSpelling) {
  write("a.plimrec", pattern(10, 1));
  write("b.plimrec", pattern(10, 1));
  fs::create_symlink(path("a.plimrec"), path("link.plimrec"));
  fs::create_hard_link(path("a.plimrec"), path("hard.plimrec"));
  EXPECT_TRUE(sameFile(path("a.plimrec"), (dir_ / "." / "a.plimrec").string()));
  EXPECT_TRUE(sameFile(path("a.plimrec"), path("link.plimrec")));
  EXPECT_TRUE(sameFile(path("hard.plimrec"), path("a.plimrec")));
  EXPECT_FALSE(sameFile(path("a.plimrec"), path("b.plimrec")));
  EXPECT_FALSE(sameFile(path("a.plimrec"), path("missing.plimrec")));
}

TEST_F(Files, KindsByExtensionThenContents) {
  auto saved = [](std::size_t size, std::size_t at, uint16_t word) {
    std::vector<uint8_t> v(size);
    putBE16(v.data() + at, word);
    return v;
  };
  struct Case { std::string name; std::vector<uint8_t> bytes; FileKind kind; };
  const Case cases[] = {
      {"class.plimrec", {}, FileKind::Records},
      {"GRAPH.CURVELAB", {1, 2}, FileKind::Curvelab},
      {"game.plimshot", {}, FileKind::Plimshot},
      {"old.plimlist", {}, FileKind::RecordsList},
      {"records", std::vector<uint8_t>(45 * 1024), FileKind::Records},
      {"records short", std::vector<uint8_t>(44 * 1024), FileKind::Unknown},
      {"graph", saved(1024, 0, 0x4315), FileKind::Curvelab},
      {"game", saved(1024, 0, 0x4336), FileKind::Plimshot},
      {"graph v2 old layout", saved(2048, 1024, 0x2317), FileKind::Curvelab},
      {"graph long", saved(3000, 0, 0x4319), FileKind::Curvelab},
      {"vorbit", saved(1024, 0, 0x4341), FileKind::Unknown},
      {"version 0", saved(1024, 0, 0x0315), FileKind::Unknown},
      {"version 9", saved(1024, 0, 0x9315), FileKind::Unknown},
      {"odd size", saved(1500, 0, 0x4315), FileKind::Unknown},
      {"notes.txt", {'h', 'i'}, FileKind::Unknown},
  };
  for (const auto& c : cases) {
    write(c.name, c.bytes);
    EXPECT_EQ(detectKind(path(c.name)), c.kind) << c.name;
  }
  EXPECT_EQ(detectKind(path("missing")), FileKind::Unknown);
  EXPECT_EQ(detectKind(dir_.string()), FileKind::Unknown);

  EXPECT_STREQ(kindExtension(FileKind::Records), ".plimrec");
  EXPECT_STREQ(kindExtension(FileKind::Unknown), "");
  struct Ext { std::string in; FileKind kind; std::string out; };
  const Ext exts[] = {
      {"work", FileKind::Curvelab, "work.curvelab"},
      {"work.CurveLab", FileKind::Curvelab, "work.CurveLab"},
      {"work.txt", FileKind::Plimshot, "work.txt.plimshot"},
      {"dir.plimshot/work", FileKind::Plimshot, "dir.plimshot/work.plimshot"},
      {"list", FileKind::RecordsList, "list.plimlist"},
      {"x", FileKind::Unknown, "x"},
  };
  for (const auto& e : exts) EXPECT_EQ(withExtension(e.in, e.kind), e.out) << e.in;
}

}  // namespace
