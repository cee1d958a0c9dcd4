// Files by path. Record files of 1024-byte records with explicit offsets, big-endian words,
// byte-range locks shared between processes, the write-access test and the long name.
// Errors are result codes: 0 for none, a negative number naming each kind of failure (OSErr).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/dialogs.h"
#include "platform/types.h"

namespace plat {

enum OSErr : int {
  noErr = 0, dskFulErr = -34, ioErr = -36, bdNamErr = -37, fnOpnErr = -38, eofErr = -39,
  posErr = -40, tmfoErr = -42, fnfErr = -43, fLckdErr = -45, vLckdErr = -46,
  fBsyErr = -47, dupFNErr = -48, paramErr = -50, permErr = -54, wrPermErr = -61,
  unimpErr = -4,       // the file system cannot do what was asked
  notFileErr = -1302,  // the name is a folder, a FIFO, a device or a socket, not a file
  notFolderErr = -1407 // a part of the path before the last is a file, not a folder
};
int errFromErrno(int e);

constexpr std::size_t kRecordSize = 1024;

uint16_t getBE16(const uint8_t* p);
void putBE16(uint8_t* p, uint16_t v);

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing regular file; writable asks for read and write. Returns the result code:
  // notFileErr for anything else, found without waiting (a FIFO never blocks the open).
  int open(const std::string& path, bool writable);
  // Creates (or truncates) a regular file for reading and writing; notFileErr as open.
  int create(const std::string& path);
  // Creates a new, empty temporary file beside `target` (a link to it followed), for reading
  // and writing, with the permissions and group `target` has. A new name gets the usual ones,
  // or, when `shared`, the folder's group and the permissions of a file the folder's users
  // share (sharedFileMode). A group the user may not give stays the user's own. path() names
  // the temporary file until putInPlace gives it `target`'s name; its name is cut short where
  // a long `target` name leaves no room for it.
  int createBeside(const std::string& target, bool shared = false);
  // Syncs and closes the file made by createBeside, then renames it over its target in one
  // step and syncs the folder. On failure the temporary file is removed and the target stays
  // as it was. Closing such a file without this also removes it.
  int putInPlace();
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool writable() const { return writable_; }
  const std::string& path() const { return path_; }

  // Record n (from 0) of `size` bytes at offset n*size. A short read is eofErr.
  int readRecord(int n, uint8_t* buf, std::size_t size = kRecordSize);
  int writeRecord(int n, const uint8_t* buf, std::size_t size = kRecordSize);
  int readAt(int64_t offset, uint8_t* buf, std::size_t len);
  int writeAt(int64_t offset, const uint8_t* buf, std::size_t len);
  int sync();
  int64_t size();
  // Drops what this computer keeps cached of the range, so that the next read comes from the
  // disk or the file server: a network file system without a lock manager would otherwise
  // serve pages read before another computer's update.
  void forgetCached(int64_t offset, int64_t len);
  // True while the name the file was opened by still leads to this open file (the same device
  // and inode): false once another file was put in its place or it was removed.
  bool isAtItsName() const;

  // Open-file-description byte-range locks: released on close and when the process dies.
  // tryLock returns true when taken at once; on failure errno is EAGAIN or EACCES while
  // another holder has the range, anything else when waiting cannot help.
  bool tryLock(int64_t offset, int64_t len, bool exclusive);
  void unlock(int64_t offset, int64_t len);
  // Tests: every byte-range lock is refused (errno ENOLCK), as a file system without them
  // refuses them. Copies forked after the call refuse them too.
  static void refuseRangeLocks(bool refuse);
  // Tests: every byte-range lock is granted and none is taken, as a network file system
  // without a lock manager grants locks that hold only on the computer that takes them. Copies
  // forked after the call are granted theirs too.
  static void grantRangeLocksLocallyOnly(bool grant);

 private:
  int fd_ = -1;
  bool writable_ = false;
  std::string path_;
  std::string target_;   // createBeside: the name the file takes when put in place
};

// The result code of the last failing call of this header (0 after success).
int lastError();

// What a user's own action tried to do with a file, for the note that tells it could not.
enum class FileAction { Open, Read, Save, Create, Change };
// Why it could not, in plain words, from the result code of the failing call: "the folder does
// not exist", "you may not read it", "the disk is full"; a code with no words of its own by the
// system's error behind it, where the last failing call of this header gave it ("the system
// reported error EINVAL (Invalid argument)"), else by its number.
MacStr fileProblemReason(FileAction action, int code);
// A note's text: "The file shown below could not be saved: the disk is full." with, after a
// return, the file as the user named it (its whole path; characters Mac Roman lacks as '?').
MacStr fileProblemNote(FileAction action, int code, const std::string& path);
// The same with a reason of the caller's own.
MacStr fileProblemNote(FileAction action, const MacStr& reason, const std::string& path);
// That note shown, with the arrow cursor (any watch of the failed action is over).
void fileProblemAlert(FileAction action, int code, const std::string& path);
// A file's whole path for a note, as the user or the configuration named it; characters Mac
// Roman lacks as '?'.
MacStr shownPath(const std::string& path);

// Tests: calls of `op` on the file `path` (the name the program uses; a save's or a new file's
// final name) fail with the system error `err` (an errno value) as a failing disk, a full disk
// or a file the user may not read would, `times` times (-1: until cleared).
// Look is lookAt; Link stands for a file system that refuses both ways of renameNoReplace;
// Rename is renameFile from `path` (a folder where the user may not move another's file).
enum class FileOp { Open, Create, Read, Write, Look, Link, Rename };
void failFileOp(const std::string& path, FileOp op, int err, int times = -1);
// Tests: every folder's file system says it takes names of `bytes` bytes, as FAT and exFAT say
// 1530 of names that hold 255 characters. Cleared with the faults.
void reportNameLimit(long bytes);
void clearFileFaults();

// Reads or replaces a whole file. Replacing writes a temporary file beside it, syncs and renames.
int readFile(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes = 1 << 20);
int replaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

// ---- Names in a folder that several computers share ----

// Looks at the name without opening it. noErr with `exists` false only when the system says no
// such name exists (ENOENT); any other failure (a disk or a network that did not answer, a
// folder the user may not enter) is its result code, and says nothing about the file.
int lookAt(const std::string& path, bool& exists);
// Which entry of a folder a name leads to: the same entry whatever its contents or times.
struct EntryId {
  uint64_t device = 0, inode = 0;
  bool operator==(const EntryId&) const = default;
};
// What a name in a shared folder holds, looked at without following a link at it and without
// writing: whether something is there, which entry it is, and, for a regular file of at most
// `maxBytes` that this user may read, its bytes (`readable`; a folder, a FIFO, a socket, a link,
// a larger file or one that may not be read is known only by its identity).
struct NameEntry {
  bool exists = false;
  EntryId id;
  bool readable = false;
  std::vector<uint8_t> bytes;
};
// noErr when the name could be looked at, whatever it holds; the result code when not even that
// (a share that did not answer, a folder the user may not search, no file descriptor left), or
// when the read of a file it opened failed.
int readNameEntry(const std::string& path, std::size_t maxBytes, NameEntry& out);
// Creates `path` holding `bytes` only where no file has that name (O_CREAT | O_EXCL: one step
// on local file systems, NFSv3 and later, and SMB), readable by everybody, of its folder's group
// where the user may give it that. dupFNErr when the name is taken. `made`, when given, receives
// the new file's identity.
int createExclusive(const std::string& path, const std::string& bytes, EntryId* made = nullptr);
// Gives the file `from` the name `to` only while no file has that name: a hard link and the
// old name removed, or, where links are refused, a rename that does not replace. dupFNErr when
// the name is taken; unimpErr when the file system does neither (`from` stays as it was).
int renameNoReplace(const std::string& from, const std::string& to);
// Renames `from` to `to`, replacing a file of that name; a link is renamed, never followed.
int renameFile(const std::string& from, const std::string& to);
// Removes whatever the name holds: a file, a link (not what it leads to), a FIFO, an empty folder.
int removeEntry(const std::string& path);
// A new file holding `bytes` at `path`, never in place of another: written and synced beside
// it, then given the name by renameNoReplace, or, where the file system does neither, created
// under its final name with O_CREAT | O_EXCL and then filled. dupFNErr when a file has the name
// (it is left as it is). The new file has, where the user may give it that, its folder's group
// (as a set-group-ID folder gives it), and sharedFileMode's permissions for the group it has.
int createNoReplace(const std::string& path, const std::vector<uint8_t>& bytes);
// The permissions of a new file that the users of `folder` share: the others may write it (and
// read it) exactly when they may write in the folder and it is not sticky, and so may its group
// then, or when it has the folder's group (`foldersGroup`) and that group may write in the
// folder; otherwise read as the umask allows, write for the owner.
unsigned sharedFileMode(const std::string& folder, bool foldersGroup);
// `path` + `tail`, the last name of `path` cut short, between two UTF-8 characters, where the
// name with `tail` would be longer than its folder takes: as its file system says, never more
// than 255 bytes (FAT and exFAT say more than they take), and 255 where it does not say.
std::string fittedPath(const std::string& path, const std::string& tail);
// The path "." + the file's name + `suffix` in the folder of the file `path` leads to (links
// followed), so that every name of the file gives the same one.
std::string besideName(const std::string& path, const std::string& suffix);
// 32 hexadecimal digits from the system's random source: a name or token no other copy of the
// program, on any computer, will draw.
std::string uniqueToken();

// True when the file is a regular file that can be opened for writing (and so the records can
// be changed).
bool canWrite(const std::string& path);
// True when both names lead to one existing file (the same device and inode), however spelt.
bool sameFile(const std::string& a, const std::string& b);
// The file's name in Mac Roman, at most 255 bytes (a folder's too); empty when there is no
// such file or its name cannot be written in Mac Roman.
MacStr longName(const std::string& path);
bool fileExists(const std::string& path);

// File kinds: by extension first, then by contents (size, version word).
FileKind detectKind(const std::string& path);
const char* kindExtension(FileKind k);   // ".plimrec", ".curvelab", ".plimshot", ".plimlist"
std::string withExtension(const std::string& path, FileKind k);  // adds it when missing

}  // namespace plat
