// Files by path: record files, whole-file reads and safe replacement, byte-range locks,
// the write-access test, long names and file kinds.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "platform/app.h"
#include "platform/macroman.h"

namespace plat {
namespace {

int gLastError = noErr;
int gLastSystemError = 0;   // the errno behind gLastError; 0 when the call gave it on its own
int gSystemError = 0;       // the errno a step of the call under way turned into a result code
bool gRefuseRangeLocks = false;
bool gLocalRangeLocks = false;

struct FileFault {
  std::string path;
  FileOp op;
  int err;
  int times;
};
std::vector<FileFault> gFaults;
long gReportedNameLimit = 0;   // a test's, in place of the file system's; 0: none

// The errno a test made `op` on `path` fail with, or 0.
int injected(const std::string& path, FileOp op) {
  for (auto it = gFaults.begin(); it != gFaults.end(); ++it) {
    if (it->op != op || it->path != path) continue;
    const int err = it->err;
    if (it->times > 0 && --it->times == 0) gFaults.erase(it);
    errno = err;
    return err;
  }
  return 0;
}

// The result code of the system's error `err`, which the call's result then keeps.
int fromSystem(int err) {
  gSystemError = err;
  return errFromErrno(err);
}

int setResult(int code) {
  gLastError = code;
  gLastSystemError = code != noErr && errFromErrno(gSystemError) == code ? gSystemError : 0;
  gSystemError = 0;
  return code;
}
int fail() { return setResult(fromSystem(errno)); }

// open(2) and close(2) retried across signals.
int openRetry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode); while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens `path` without waiting (a FIFO would block the open until a writer came) and keeps the
// descriptor only when it names a regular file, back in blocking mode. Returns the result code;
// `fd` is the descriptor after noErr.
int openRegular(const char* path, int flags, mode_t mode, int& fd) {
  fd = openRetry(path, flags | O_NONBLOCK, mode);
  if (fd < 0) return errno == EISDIR ? notFileErr : fromSystem(errno);
  struct stat st {};
  int result = noErr;
  if (::fstat(fd, &st) != 0) {
    result = fromSystem(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result = notFileErr;
  } else {
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) result = fromSystem(errno);
  }
  if (result != noErr) {
    ::close(fd);
    fd = -1;
  }
  return result;
}

int writeAll(int fd, const uint8_t* buf, std::size_t len, int64_t offset) {
  while (len > 0) {
    const ssize_t n = ::pwrite(fd, buf, len, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fromSystem(errno);
    }
    if (n == 0) return dskFulErr;
    buf += n;
    len -= static_cast<std::size_t>(n);
    offset += n;
  }
  return noErr;
}

// The directory part of a path ("." when it has none) and its last component.
std::string dirOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string baseOf(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path a link leads to (the path as given where there is no such file yet).
std::string realOf(const std::string& path) {
  std::string real = path;
  if (char* r = ::realpath(path.c_str(), nullptr)) {
    real = r;
    std::free(r);
  }
  return real;
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

void syncFolder(const std::string& dir) {
  if (const int dfd = openRetry(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Gives the new file open at `fd` the group of `from` (its folder, or the file it replaces), as
// a set-group-ID folder would, so that a class folder's files stay the class's. Only where the
// user may give it that group: otherwise (EPERM, or a file system that keeps no groups) it
// keeps the user's own, and the file is made all the same. Called before the file is filled,
// and before its mode is set (a change of group may clear set-ID bits). True when the file has
// that group now, as the file system tells it afterwards.
bool takeGroupOf(int fd, const std::string& from) {
  struct stat want {}, have {};
  if (::stat(from.c_str(), &want) != 0 || ::fstat(fd, &have) != 0) return false;
  if (have.st_gid == want.st_gid) return true;
  (void)::fchown(fd, static_cast<uid_t>(-1), want.st_gid);
  return ::fstat(fd, &have) == 0 && have.st_gid == want.st_gid;
}

// The new file open at `fd`, shared by the users of its folder `dir`: given the folder's group
// where it may be, and then the permissions of a shared file of the group it has.
mode_t shareInFolder(int fd, const std::string& dir) {
  const bool foldersGroup = takeGroupOf(fd, dir);
  return static_cast<mode_t>(sharedFileMode(dir, foldersGroup));
}

// The template mkostemp names a temporary file by, beside the file `name` in `dir`: "." + name +
// ".XXXXXX", cut short where needed. It only needs to be unique in the folder, which mkostemp
// sees to.
std::string temporaryBeside(const std::string& dir, const std::string& name) {
  return fittedPath(dir + "/." + name, ".XXXXXX");
}

// Writes `len` bytes from the start of a new file, syncs and closes it. The result code.
int fillAndClose(int fd, const uint8_t* bytes, std::size_t len) {
  int e = writeAll(fd, bytes, len, 0);
  if (e == noErr && ::fsync(fd) != 0) e = fromSystem(errno);
  if (::close(fd) != 0 && e == noErr) e = fromSystem(errno);
  return e;
}

EntryId idOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// A new file under `path` itself, made only when no file has that name (dupFNErr when one
// does), filled and synced; removed again when filling failed. It has its folder's group where
// the user may give it that, and, whatever the umask, a shared file's permissions (`shared`) or
// a lock file's: read by all, written by its maker. `made`, when given, receives its identity.
int createFilled(const std::string& path, const uint8_t* bytes, std::size_t len, bool shared,
                 EntryId* made = nullptr) {
  const int fd = openRetry(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return errno == EEXIST ? dupFNErr : fromSystem(errno);
  const std::string dir = dirOf(path);
  if (shared) {
    ::fchmod(fd, shareInFolder(fd, dir));
  } else {
    takeGroupOf(fd, dir);
    ::fchmod(fd, 0644);
  }
  if (struct stat st {}; made != nullptr && ::fstat(fd, &st) == 0) *made = idOf(st);
  const int e = fillAndClose(fd, bytes, len);
  if (e != noErr) ::unlink(path.c_str());
  return e;
}

// errno of a link(2) that the file system refused, as some network file systems refuse them.
bool linkRefused(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS || e == EMLINK; }

bool endsWithNoCase(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

constexpr FileKind kKnownKinds[] = {FileKind::Records, FileKind::Curvelab, FileKind::Plimshot,
                                    FileKind::RecordsList};
constexpr int64_t kRecordsFileSize = 45 * static_cast<int64_t>(kRecordSize);

// The version word of saved work: version, subversion, program and checked item, 4 bits each
// from the high end. Versions up to the current one (4) are read; programs 1 and 3 save work.
FileKind kindOfVersionWord(uint16_t w) {
  const int version = w >> 12;
  const int program = (w >> 4) & 0xF;
  if (version < 1 || version > 4) return FileKind::Unknown;
  if (program == 1) return FileKind::Curvelab;
  if (program == 3) return FileKind::Plimshot;
  return FileKind::Unknown;
}

}  // namespace

int errFromErrno(int e) {
  switch (e) {
    case 0: return noErr;
    case ENOENT: return fnfErr;
    case ENOTDIR: return notFolderErr;
    case EACCES: case EPERM: return permErr;
    case EROFS: return vLckdErr;
    case ENOSPC: case EDQUOT: case EFBIG: return dskFulErr;
    case ENAMETOOLONG: case ELOOP: return bdNamErr;
    case EMFILE: case ENFILE: return tmfoErr;
    case EBUSY: case ETXTBSY: return fBsyErr;
    case EAGAIN: return fLckdErr;
    case EISDIR: return notFileErr;
    case EINVAL: case EBADF: return paramErr;
    case ESPIPE: case EOVERFLOW: return posErr;
    default: return ioErr;
  }
}

uint16_t getBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
void putBE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

int lastError() { return gLastError; }

// ---- RecordFile ----

RecordFile::~RecordFile() { close(); }

int RecordFile::open(const std::string& path, bool writable) {
  close();
  if (injected(path, FileOp::Open) != 0) return fail();
  int fd = -1;
  if (const int e = openRegular(path.c_str(), writable ? O_RDWR : O_RDONLY, 0, fd); e != noErr)
    return setResult(e);
  fd_ = fd;
  writable_ = writable;
  path_ = path;
  return setResult(noErr);
}

// Truncated only once it is known to be a regular file.
int RecordFile::create(const std::string& path) {
  close();
  if (injected(path, FileOp::Create) != 0) return fail();
  int fd = -1;
  if (const int e = openRegular(path.c_str(), O_RDWR | O_CREAT, 0666, fd); e != noErr)
    return setResult(e);
  if (::ftruncate(fd, 0) != 0) {
    const int e = fromSystem(errno);
    ::close(fd);
    return setResult(e);
  }
  fd_ = fd;
  writable_ = true;
  path_ = path;
  return setResult(noErr);
}

// A temporary file is made in the target's own folder, so that the rename cannot cross file
// systems and replaces the target in one step.
int RecordFile::createBeside(const std::string& target, bool shared) {
  close();
  const std::string real = realOf(target);
  if (injected(target, FileOp::Create) != 0 || injected(real, FileOp::Create) != 0) return fail();
  std::string tmp = temporaryBeside(dirOf(real), baseOf(real));
  if (tmp.size() > 4095) return setResult(bdNamErr);
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail();
  // Keep the old file's permissions and group; a new file gets the usual ones, or a shared
  // file's with its folder's group.
  struct stat st {};
  mode_t mode;
  if (::stat(real.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
    takeGroupOf(fd, real);
  } else {
    mode = shared ? shareInFolder(fd, dirOf(real)) : 0666 & ~currentUmask();
  }
  if (::fchmod(fd, mode) != 0) {
    const int e = fromSystem(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return setResult(e);
  }
  fd_ = fd;
  writable_ = true;
  path_ = tmp;
  target_ = real;
  return setResult(noErr);
}

int RecordFile::putInPlace() {
  if (fd_ < 0 || target_.empty()) return setResult(fnOpnErr);
  int e = ::fsync(fd_) == 0 ? noErr : fromSystem(errno);
  if (::close(fd_) != 0 && e == noErr) e = fromSystem(errno);
  fd_ = -1;
  if (e == noErr && ::rename(path_.c_str(), target_.c_str()) != 0) e = fromSystem(errno);
  if (e != noErr) ::unlink(path_.c_str());
  const std::string dir = dirOf(target_);
  target_.clear();
  close();
  if (e != noErr) return setResult(e);
  syncFolder(dir);
  return setResult(noErr);
}

// Closing the descriptor also drops every lock taken through it. A temporary file that was
// never put in place goes with it.
void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  if (!target_.empty()) ::unlink(path_.c_str());
  fd_ = -1;
  writable_ = false;
  path_.clear();
  target_.clear();
}

int RecordFile::readRecord(int n, uint8_t* buf, std::size_t size) {
  if (n < 0) return setResult(posErr);
  return readAt(static_cast<int64_t>(n) * static_cast<int64_t>(size), buf, size);
}

int RecordFile::writeRecord(int n, const uint8_t* buf, std::size_t size) {
  if (n < 0) return setResult(posErr);
  return writeAt(static_cast<int64_t>(n) * static_cast<int64_t>(size), buf, size);
}

// A short read leaves the rest of the buffer zero, never stale.
int RecordFile::readAt(int64_t offset, uint8_t* buf, std::size_t len) {
  if (fd_ < 0) return setResult(fnOpnErr);
  if (offset < 0) return setResult(posErr);
  if (injected(path_, FileOp::Read) != 0) {
    std::memset(buf, 0, len);
    return fail();
  }
  std::size_t got = 0;
  while (got < len) {
    const ssize_t n = ::pread(fd_, buf + got, len - got, offset + static_cast<int64_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      std::memset(buf + got, 0, len - got);
      return fail();
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < len) {
    std::memset(buf + got, 0, len - got);
    return setResult(eofErr);
  }
  return setResult(noErr);
}

int RecordFile::writeAt(int64_t offset, const uint8_t* buf, std::size_t len) {
  if (fd_ < 0) return setResult(fnOpnErr);
  if (!writable_) return setResult(wrPermErr);
  if (offset < 0) return setResult(posErr);
  if (injected(target_.empty() ? path_ : target_, FileOp::Write) != 0) return fail();
  return setResult(writeAll(fd_, buf, len, offset));
}

int RecordFile::sync() {
  if (fd_ < 0) return setResult(fnOpnErr);
  if (::fsync(fd_) != 0) return fail();
  return setResult(noErr);
}

// The size in bytes, or a (negative) result code.
int64_t RecordFile::size() {
  if (fd_ < 0) return setResult(fnOpnErr);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return fail();
  setResult(noErr);
  return st.st_size;
}

// On failure errno tells why: EAGAIN or EACCES while another holder has the range, anything
// else when waiting cannot help (EBADF: not open, or an exclusive lock on a read-only open).
bool RecordFile::tryLock(int64_t offset, int64_t len, bool exclusive) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  if (gRefuseRangeLocks) {
    errno = ENOLCK;
    return false;
  }
  if (gLocalRangeLocks) return true;
  struct flock fl {};
  fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = len;
  int r;
  do r = ::fcntl(fd_, F_OFD_SETLK, &fl); while (r != 0 && errno == EINTR);
  return r == 0;
}

void RecordFile::refuseRangeLocks(bool refuse) { gRefuseRangeLocks = refuse; }
void RecordFile::grantRangeLocksLocallyOnly(bool grant) { gLocalRangeLocks = grant; }

void RecordFile::forgetCached(int64_t offset, int64_t len) {
  if (fd_ >= 0) ::posix_fadvise(fd_, offset, len, POSIX_FADV_DONTNEED);
}

bool RecordFile::isAtItsName() const {
  struct stat open {}, named {};
  if (fd_ < 0 || ::fstat(fd_, &open) != 0 || ::stat(path_.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void failFileOp(const std::string& path, FileOp op, int err, int times) {
  gFaults.push_back({path, op, err, times});
}

void reportNameLimit(long bytes) { gReportedNameLimit = bytes; }

void clearFileFaults() {
  gFaults.clear();
  gReportedNameLimit = 0;
}

void RecordFile::unlock(int64_t offset, int64_t len) {
  if (fd_ < 0 || gLocalRangeLocks) return;
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = len;
  int r;
  do r = ::fcntl(fd_, F_OFD_SETLK, &fl); while (r != 0 && errno == EINTR);
}

// ---- whole files ----

// A file larger than maxBytes is not one of ours: refused, not cut short.
int readFile(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes) {
  out.clear();
  RecordFile f;
  if (const int e = f.open(path, false); e != noErr) return e;
  const int64_t size = f.size();
  if (size < 0) return static_cast<int>(size);
  if (static_cast<uint64_t>(size) > maxBytes) return setResult(paramErr);
  out.resize(static_cast<std::size_t>(size));
  const int e = f.readAt(0, out.data(), out.size());
  if (e != noErr) out.clear();
  return e;
}

// The new contents go to a temporary file in the same directory, are synced, and take the old
// name in one rename; the directory is synced so the rename lasts. Any failure leaves the old
// file as it was. A symbolic link is followed, so the file it names is the one replaced.
int replaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  RecordFile f;
  if (const int e = f.createBeside(path); e != noErr) return e;
  if (const int e = f.writeAt(0, bytes.data(), bytes.size()); e != noErr) return e;
  return f.putInPlace();
}

// ---- names in a shared folder ----

int lookAt(const std::string& path, bool& exists) {
  exists = false;
  if (injected(path, FileOp::Look) != 0) return fail();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    exists = true;
    return setResult(noErr);
  }
  return errno == ENOENT ? setResult(noErr) : fail();
}

int readNameEntry(const std::string& path, std::size_t maxBytes, NameEntry& out) {
  out = {};
  // Opened without waiting (a FIFO), never through a link at the name, and only for reading.
  const int fd = injected(path, FileOp::Open) != 0
                     ? -1
                     : openRetry(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  struct stat st {};
  if (fd < 0) {
    if (errno == ENOENT) return setResult(noErr);
    // A link, an entry this user may not open, or a socket: known by itself. Any other failure
    // (no descriptor left, a share that did not answer) says nothing of what is there.
    if (errno != ELOOP && errno != EACCES && errno != EPERM && errno != ENXIO) return fail();
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? setResult(noErr) : fail();
    out.exists = true;
    out.id = idOf(st);
    return setResult(noErr);
  }
  int e = ::fstat(fd, &st) == 0 ? noErr : fromSystem(errno);
  if (e == noErr) {
    out.exists = true;
    out.id = idOf(st);
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= maxBytes) {
      out.bytes.resize(static_cast<std::size_t>(st.st_size));
      std::size_t got = 0;
      if (injected(path, FileOp::Read) != 0) e = fromSystem(errno);
      while (e == noErr && got < out.bytes.size()) {
        const ssize_t n = ::pread(fd, out.bytes.data() + got, out.bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) e = fromSystem(errno);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      out.bytes.resize(got);
      out.readable = e == noErr;
      if (e != noErr) out.bytes.clear();
    }
  }
  ::close(fd);
  return setResult(e);
}

int createExclusive(const std::string& path, const std::string& bytes, EntryId* made) {
  if (injected(path, FileOp::Create) != 0) return fail();
  // Every copy reads the holder's token, whatever the umask of the one that made the file.
  return setResult(
      createFilled(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, made));
}

int renameNoReplace(const std::string& from, const std::string& to) {
  // A test's fault stands for a file system that refuses both ways.
  if (injected(to, FileOp::Link) == 0) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return setResult(noErr);
    }
    if (errno == EEXIST) return setResult(dupFNErr);
    if (!linkRefused(errno)) return fail();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
      return setResult(noErr);
    if (errno == EEXIST) return setResult(dupFNErr);
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return fail();
  }
  return setResult(unimpErr);
}

int renameFile(const std::string& from, const std::string& to) {
  if (injected(from, FileOp::Rename) != 0) return fail();
  return ::rename(from.c_str(), to.c_str()) == 0 ? setResult(noErr) : fail();
}

int removeEntry(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return setResult(noErr);
  if (errno != EISDIR && errno != EPERM) return fail();
  return ::rmdir(path.c_str()) == 0 ? setResult(noErr) : fail();
}

int createNoReplace(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (injected(path, FileOp::Create) != 0) return fail();
  const std::string dir = dirOf(path);
  std::string tmp = temporaryBeside(dir, baseOf(path));
  if (tmp.size() > 4095) return setResult(bdNamErr);
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail();
  ::fchmod(fd, shareInFolder(fd, dir));
  int e = fillAndClose(fd, bytes.data(), bytes.size());
  if (e == noErr) e = renameNoReplace(tmp, path);
  if (e != noErr) ::unlink(tmp.c_str());
  if (e != unimpErr) {
    if (e == noErr) syncFolder(dir);
    return setResult(e);
  }
  // Neither a link nor a rename that does not replace: made under its own name, then filled.
  e = createFilled(path, bytes.data(), bytes.size(), true);
  if (e == noErr) syncFolder(dir);
  return setResult(e);
}

unsigned sharedFileMode(const std::string& folder, bool foldersGroup) {
  mode_t mode = (0666 & ~currentUmask() & ~mode_t{0022}) | 0600;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (foldersGroup && (st.st_mode & S_IWGRP) != 0) mode |= 0060;
    // The file's group is among the others: never shut out of what everybody may do. A sticky
    // folder lets everybody make files, not change others' (as /tmp): its files stay their makers'.
    if ((st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0) mode |= 0066;
  }
  return mode;
}

std::string fittedPath(const std::string& path, const std::string& tail) {
  const std::string head = baseOf(path);
  // FAT and exFAT say 1530 bytes (255 UTF-16 units at six bytes each), more than a name of
  // theirs may hold: no limit above 255 bytes is taken at its word.
  const long limit =
      gReportedNameLimit != 0 ? gReportedNameLimit : ::pathconf(dirOf(path).c_str(), _PC_NAME_MAX);
  const std::size_t max = limit > 0 ? std::min<std::size_t>(static_cast<std::size_t>(limit), 255) : 255;
  if (head.size() + tail.size() <= max) return path + tail;
  std::size_t keep = max > tail.size() ? max - tail.size() : 0;
  while (keep > 0 && (static_cast<unsigned char>(head[keep]) & 0xC0) == 0x80) --keep;
  return path.substr(0, path.size() - head.size() + keep) + tail;
}

std::string besideName(const std::string& path, const std::string& suffix) {
  const std::string real = realOf(path);
  return dirOf(real) + "/." + baseOf(real) + suffix;
}

std::string uniqueToken() {
  uint8_t bytes[16] = {};
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
    else if (errno != EINTR) break;
  }
  if (got < sizeof bytes) {
    std::random_device dev;
    for (; got < sizeof bytes; ++got) bytes[got] = static_cast<uint8_t>(dev());
  }
  char hex[2 * sizeof bytes + 1];
  for (std::size_t i = 0; i < sizeof bytes; ++i) std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
  return hex;
}

// Opens the file for reading and writing and closes it at once. Leaves no error behind,
// whatever the answer.
bool canWrite(const std::string& path) {
  int fd = -1;
  const int e = openRegular(path.c_str(), O_RDWR, 0, fd);
  setResult(noErr);
  if (e != noErr) return false;
  ::close(fd);
  return true;
}

MacStr longName(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  // Names on disk may hold decomposed accents; Mac Roman has only the composed letters.
  const QByteArray name =
      QString::fromUtf8(baseOf(path)).normalized(QString::NormalizationForm_C).toUtf8();
  bool ok = true;
  MacStr mac = fromUtf8(name.toStdString(), &ok);
  if (!ok || mac.empty() || mac.size() > 255) return {};
  return mac;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// ---- notes ----

MacStr fileProblemReason(FileAction action, int code) {
  const bool reading = action == FileAction::Open || action == FileAction::Read;
  const bool making = action == FileAction::Save || action == FileAction::Create;
  switch (code) {
    case fnfErr:
      return making ? "the folder does not exist" : "it does not exist";
    case permErr: case wrPermErr:
      if (reading) return "you may not read it";
      return making ? "you may not write in that folder" : "you may not change it";
    case vLckdErr: return "the disk it is on cannot be written to";
    case dskFulErr: return "the disk is full";
    case bdNamErr: return "its name is too long or cannot be used";
    case tmfoErr: return "too many files are open";
    case fBsyErr: case fLckdErr: return "it is in use";
    case notFileErr: return "it is a folder or a device, not a file";
    case notFolderErr: return "a part of its path is not a folder";
    case eofErr: return "it is shorter than it should be";
    case ioErr: return "the disk reported an error";
    default: break;
  }
  // The system's own name of the error, where it gave the last failing call this code.
  if (code == gLastError && gLastSystemError != 0) {
    const char* name = ::strerrorname_np(gLastSystemError);
    const char* text = ::strerrordesc_np(gLastSystemError);
    if (name != nullptr && text != nullptr)
      return "the system reported error " + std::string(name) + " (" + text + ")";
  }
  return "the system reported error " + std::to_string(code);
}

MacStr fileProblemNote(FileAction action, int code, const std::string& path) {
  return fileProblemNote(action, fileProblemReason(action, code), path);
}

void fileProblemAlert(FileAction action, int code, const std::string& path) {
  setCursor(Cursor::Arrow);
  noteAlert(fileProblemNote(action, code, path));
}

MacStr fileProblemNote(FileAction action, const MacStr& reason, const std::string& path) {
  const char* done = "opened";
  switch (action) {
    case FileAction::Open: done = "opened"; break;
    case FileAction::Read: done = "read"; break;
    case FileAction::Save: done = "saved"; break;
    case FileAction::Create: done = "created"; break;
    case FileAction::Change: done = "changed"; break;
  }
  return "The file shown below could not be " + std::string(done) + ": " + reason + ".\r" + shownPath(path);
}

MacStr shownPath(const std::string& path) {
  return fromUtf8(QString::fromUtf8(path).normalized(QString::NormalizationForm_C).toStdString());
}

// ---- kinds ----

const char* kindExtension(FileKind k) {
  switch (k) {
    case FileKind::Records: return ".plimrec";
    case FileKind::Curvelab: return ".curvelab";
    case FileKind::Plimshot: return ".plimshot";
    case FileKind::RecordsList: return ".plimlist";
    case FileKind::Unknown: break;
  }
  return "";
}

std::string withExtension(const std::string& path, FileKind k) {
  const std::string_view ext = kindExtension(k);
  if (ext.empty() || endsWithNoCase(path, ext)) return path;
  return path + std::string(ext);
}

// By extension first; then a records file by its size, and saved work (1024 bytes, or 2048 and
// more in the older layout, whose work is in record 1) by a version word at the start of
// record 1 or of the file.
FileKind detectKind(const std::string& path) {
  for (FileKind k : kKnownKinds)
    if (endsWithNoCase(path, kindExtension(k))) return k;

  const int saved = gLastError, savedSystem = gLastSystemError;
  FileKind kind = FileKind::Unknown;
  RecordFile f;
  if (fileExists(path) && f.open(path, false) == noErr) {
    constexpr auto kRecord = static_cast<int64_t>(kRecordSize);
    const int64_t size = f.size();
    uint8_t word[2];
    if (size == kRecordsFileSize) {
      kind = FileKind::Records;
    } else if (size >= 2 * kRecord && f.readAt(kRecord, word, 2) == noErr) {
      kind = kindOfVersionWord(getBE16(word));
    }
    if (kind == FileKind::Unknown && (size == kRecord || size >= 2 * kRecord) &&
        f.readAt(0, word, 2) == noErr)
      kind = kindOfVersionWord(getBE16(word));
  }
  gLastError = saved;  // looking is not a file operation of the program's
  gLastSystemError = savedSystem;
  return kind;
}

}  // namespace plat
