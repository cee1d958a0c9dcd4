#include "records/lock.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include "platform/files.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/rangelock.h"
#include "records/recfile.h"
#include "records/state.h"
#include "records/validate.h"

namespace records {

namespace {
constexpr int kStaleWaitMs = 5000;
constexpr int kLockFilePollMs = 50;
constexpr int kConfirmWaitMs = 20;
constexpr int kSectionRecords = 1 + kGamesPerSection;
// A lock file that is there when this copy makes its own and gone when it looks at it, this many
// times in a row, is none this copy can use.
constexpr int kVanishingTries = 20;
// A lock file holds a token, a record id and a name: anything larger is none.
constexpr std::size_t kLockFileMaxBytes = 4096;
// A held section's lock file that cannot be looked at is looked at this many times in all, 50 ms
// apart, before the section is taken for lost.
constexpr int kHeldLookTries = 20;

// ---- The lock file ----

// 64-bit FNV-1a in hex: the same in every build and on every computer.
std::string nameHash(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325u;
  for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3u;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// The name a lock file is moved aside under before it is removed: its own, a dot and `token`,
// cut short where the folder takes no name that long; the token alone keeps it unique.
std::string asideName(const std::string& lockFile, const std::string& token) {
  return plat::fittedPath(lockFile, "." + token);
}

// What is at a lock file's name: another copy's lock file (a regular file this copy can read:
// its token and holder), or something else (a folder, a FIFO, a link, a file too large or that
// may not be read), known only by which entry it is. Never opened through a link, never written.
struct Seen {
  plat::NameEntry entry;
  std::string token;
  int16_t holder = 0;   // the record id of the copy that made it

  bool exists() const { return entry.exists; }
  bool isLockFile() const { return entry.readable; }
  // The same lock file (its token), or the same other entry (its identity).
  bool same(const Seen& o) const {
    if (!exists() || !o.exists() || isLockFile() != o.isLockFile()) return false;
    return isLockFile() ? token == o.token : entry.id == o.entry.id;
  }
};

std::string lockFileText() {
  const State& s = state();
  return s.lockToken + "\n" + std::to_string(s.lockId) + "\n" + std::string(s.lockName) + "\n";
}

// Looks at the name `path`: noErr and what is there (perhaps nothing), or the result code when
// the name could not be looked at.
int lookAtLockName(const std::string& path, Seen& out) {
  out = {};
  const int e = plat::readNameEntry(path, kLockFileMaxBytes, out.entry);
  if (e != plat::noErr || !out.isLockFile()) return e;
  const std::string text(out.entry.bytes.begin(), out.entry.bytes.end());
  const std::size_t nl = text.find('\n');
  out.token = text.substr(0, nl);
  if (nl != std::string::npos) {
    int id = 0;
    for (std::size_t i = nl + 1; i < text.size() && text[i] >= '0' && text[i] <= '9' && id <= kMaxRecId; ++i)
      id = id * 10 + (text[i] - '0');
    if (id <= kMaxRecId) out.holder = static_cast<int16_t>(id);
  }
  return e;
}

bool isMine(const Seen& seen) {
  const State& s = state();
  return !s.lockToken.empty() && seen.isLockFile() && seen.token == s.lockToken;
}

// Whether the lock file is still this copy's. A look that fails says nothing of the lock file:
// it is made again after a pause, `looks` times in all, before the answer is no.
bool lockFileIsOurs(int looks = 1) {
  const State& s = state();
  if (s.sectionByWordOnly) return true;
  for (int tries = 1;; ++tries) {
    Seen now;
    if (lookAtLockName(s.lockFile, now) == plat::noErr) return isMine(now);
    if (tries >= looks) return false;
    pauseFor(Wait::LookAgain, kLockFilePollMs);
  }
}

// Whether a lock file this copy could not make is one the class must hear of: a folder that
// refuses the copy's files, a full disk, a share that lets a file be made but not read. Not
// another copy's lock file, nor a failure that passes (no descriptor left, a disk that did not
// answer).
void keepRefusedLockFileNote(int code) {
  State& s = state();
  if (code != plat::permErr && code != plat::vLckdErr && code != plat::dskFulErr) return;
  const std::string& file = s.file1.path();
  if (s.lockFilesRefused.contains(file)) return;
  s.refusedNoteDue = file;
  s.refusedNoteCode = code;
}

enum class Made { Held, Busy, Unusable };

// The section's lock file made with this copy's token, and read back once: one that cannot be
// read back (a share that lets a file be made but not read) is no lock to anyone, and is
// removed again: Unusable. Busy also when another copy's has taken its place already.
Made makeLockFile() {
  State& s = state();
  s.lockToken = plat::uniqueToken();
  plat::EntryId& made = s.lockFileId;
  const int e = plat::createExclusive(s.lockFile, lockFileText(), &made);
  if (e != plat::noErr) {
    s.lockToken.clear();
    if (e == plat::dupFNErr) return Made::Busy;
    keepRefusedLockFileNote(e);
    return Made::Unusable;
  }
  Seen back;
  const int look = lookAtLockName(s.lockFile, back);
  if (look == plat::noErr && isMine(back)) return Made::Held;
  if (look == plat::noErr && !(back.exists() && back.entry.id == made)) {
    s.lockToken.clear();   // taken over already: not this copy's to remove
    return Made::Busy;
  }
  // Made, but unreadable or without its token: no other copy could read it either.
  if (look == plat::noErr) keepRefusedLockFileNote(plat::permErr);
  releaseLockFile();
  return Made::Unusable;
}

// One five-second wait on what was `seen` at the lock file's name, looking at it every 50 ms:
// false as soon as it is gone or another, true when it is still the same after the whole wait.
bool sameAfterWait(const Seen& seen) {
  const State& s = state();
  hooks().message(kLockWaitMessage);
  const int64_t start = hooks().now();
  do {
    pauseFor(Wait::LockFileLook, kLockFilePollMs);
    Seen now;
    if (lookAtLockName(s.lockFile, now) != plat::noErr || !now.same(seen)) return false;
  } while (hooks().now() - start < kStaleWaitMs);
  return true;
}

enum class Takeover { Taken, Lost, NotPutBack, Unusable };

// What was `seen` at the lock file's name, unchanged across a whole wait, is renamed aside to a
// name of this copy's; if it is not what was seen (another copy took the old one over and made a
// fresh one meanwhile), it is put back. One that cannot be put back (another copy made one at the
// name meanwhile, or the file system cannot rename without replacing) is removed all the same
// (NotPutBack). Whatever is removed so stays aside only when it is a folder with something in it.
// Unusable when nothing can be moved from the name.
Takeover takeOverLockFile(const Seen& seen) {
  const State& s = state();
  const std::string aside = asideName(s.lockFile, plat::uniqueToken());
  const int e = plat::renameFile(s.lockFile, aside);
  if (e == plat::fnfErr) return Takeover::Lost;
  if (e != plat::noErr) return Takeover::Unusable;
  Seen moved;
  if (lookAtLockName(aside, moved) == plat::noErr && moved.same(seen)) {
    (void)plat::removeEntry(aside);
    return Takeover::Taken;
  }
  if (plat::renameNoReplace(aside, s.lockFile) == plat::noErr) return Takeover::Lost;
  // Its holder looks only at the lock file's name: it has lost this one either way, and starts
  // again at its next check. Left aside, it would stay there for good.
  (void)plat::removeEntry(aside);
  return Takeover::NotPutBack;
}

// Nothing can be moved from the lock file's name: the lock word alone guards the section. The
// note names it the first time this session finds that lock name blocked, so that it can be
// removed; while the same thing stays there, later updates go to the lock word at once. Each
// lock name is remembered apart: every section of a file may have one.
void lockFileInTheWay(const Seen& seen) {
  State& s = state();
  if (s.stuck.insert_or_assign(s.lockFile, State::Stuck{seen.entry.id, seen.token}).second)
    noteWithName(kLockInTheWayNote, s.lockFile);
}

// Whether `seen` is what this copy already found it could not move from the lock file's name.
bool knownStuck(const Seen& seen) {
  const State& s = state();
  const auto at = s.stuck.find(s.lockFile);
  return seen.exists() && at != s.stuck.end() && seen.entry.id == at->second.entry &&
         seen.token == at->second.token;
}

void dropSection() {
  State& s = state();
  releaseLockFile();
  dropRange(s.file1, s.ZDIRREC, kSectionRecords);
  s.sectionHeld = false;
  s.sectionByWordOnly = false;
  s.lockWordWritten = s.updateWritten = false;
  noteRefusedLockFile();
}

// The section's range lock where granted, then its lock file where one can be made (the lock
// word alone guards the section otherwise: sectionByWordOnly). While another copy holds the
// lock file, the range lock is let go and the copy waits; one unchanged across the wait is
// taken over, its holder's record id kept in lockFileHolder, and `tookOver` set. False when the
// user chose not to wait again for another copy's range lock: nothing is held then.
bool takeSection(bool& tookOver) {
  State& s = state();
  int vanished = 0;
  for (;;) {
    if (takeRangeAsWriter(s.file1, s.ZDIRREC, kSectionRecords, kWriterWaitMessage) == Range::GivenUp)
      return false;
    s.sectionHeld = true;
    s.sectionByWordOnly = false;
    atStep(SharedStep::BeforeLockFile);
    const Made made = makeLockFile();
    if (made == Made::Held) {
      // Read under the lock, the section comes from the file, not from this computer's cache.
      s.file1.forgetCached(recordOffset(s.ZDIRREC), recordOffset(kSectionRecords));
      return true;
    }
    Seen seen;
    const int e = made == Made::Busy ? lookAtLockName(s.lockFile, seen) : plat::noErr;
    // Let go between the two looks: made again at once.
    if (made == Made::Busy && e == plat::noErr && !seen.exists() && ++vanished < kVanishingTries) continue;
    if (made == Made::Unusable || e != plat::noErr || !seen.exists() || knownStuck(seen)) {
      s.sectionByWordOnly = true;
      return true;
    }
    vanished = 0;
    dropSection();
    if (!sameAfterWait(seen)) continue;
    atStep(SharedStep::BeforeTakeover);
    switch (takeOverLockFile(seen)) {
      case Takeover::Taken:
        atStep(SharedStep::TookOver);
        tookOver = true;
        s.lockFileHolder = seen.holder;
        break;
      case Takeover::Lost: break;
      case Takeover::NotPutBack:
        // Its holder finds its lock file gone at its next check and starts again; this copy
        // waits as for a busy section, and looks again.
        hooks().message(kLockWaitMessage);
        pauseFor(Wait::Holder, kStaleWaitMs);
        break;
      case Takeover::Unusable:
        lockFileInTheWay(seen);
        if (takeRangeAsWriter(s.file1, s.ZDIRREC, kSectionRecords, kWriterWaitMessage) == Range::GivenUp)
          return false;
        s.sectionHeld = true;
        s.sectionByWordOnly = true;
        return true;
    }
  }
}

// GETDIRREC while taking the section; a directory that fails validation lets the section go,
// and so does a failed read (the file is then refused, and closed).
bool readHeldDirectory() {
  if (GETDIRREC()) return true;
  dropSection();
  return false;
}

// The file was refused while this copy held its section: the update ends there.
bool refused() { return !state().file1.isOpen(); }

bool isThisCopys(const Record& h) {
  const State& s = state();
  return word(h, dir::kLock) == s.lockId && slotText(h, dir::kHolder, dir::kHolderLen) == s.lockName;
}

// The directory as it is on disk now into `h`, in the processor's order, H untouched. False when
// it could not be read: the file was refused.
bool directoryOnDisk(Record& h) {
  State& s = state();
  if (!readOrRefuse(s.ZDIRREC, h, "GETDIRREC", s.ZDIRREC)) return false;
  getDirOrder(h);
  return true;
}

// The lock word and the holder name of the directory on disk: `id` and `name`.
int writeLockWordOnDisk(int16_t id, const plat::MacStr& name) {
  State& s = state();
  Record h{};
  setSlotText(h, dir::kHolder, dir::kHolderLen, name);
  uint8_t word[2];
  plat::putBE16(word, static_cast<uint16_t>(id));
  const int64_t at = recordOffset(s.ZDIRREC);
  const int e = s.file1.writeAt(at + dir::kHolder, h.data() + dir::kHolder, dir::kHolderLen);
  return e != plat::noErr ? e : s.file1.writeAt(at + dir::kLock, word, sizeof word);
}

// This copy's id and name into the lock word and the holder name, in H and on disk. Only they are
// written: the rest of the directory on disk stays as the last holder left it. They are no part
// of the update: a failure here refuses the file, and lets the section go. False then.
bool writeLockWord() {
  State& s = state();
  s.lockWordWas = word(s.H, dir::kLock);
  s.holderWas = slotText(s.H, dir::kHolder, dir::kHolderLen);
  setWord(s.H, dir::kLock, s.lockId);
  setSlotText(s.H, dir::kHolder, dir::kHolderLen, s.lockName);
  s.lockWordWritten = true;
  const int e = writeLockWordOnDisk(s.lockId, s.lockName);
  if (e == plat::noErr) return true;
  giveUpSection();
  refuseFile(plat::FileAction::Change, e, s.file1.path());
  return false;
}

// PUTDIRREC while the section is still this copy's; what the check found (nothing written
// unless Held).
Hold writeHeldDirectory() {
  atStep(SharedStep::BeforeDirectoryWrite);
  const Hold held = sectionStillHeld();
  if (held == Hold::Held) PUTDIRREC();
  return held;
}

// After taking over a dead holder's lock: every rank whose game record does not carry the id
// the directory gives its slot is removed; `removed` tells whether one was. False when a game
// record could not be read: the file was refused.
bool dropBrokenRanks(bool& removed) {
  State& s = state();
  removed = false;
  for (int rank = word(s.H, dir::kCount); rank >= 1; --rank) {
    const int slot = wordAt(s.H, dir::kRanks, rank);
    Record game{};
    if (!readOrRefuse(s.ZGAMESTREC + slot - 1, game, "GETGAMEREC", s.ZGAMESTREC + slot - 1, "READ"))
      return false;
    if (static_cast<int16_t>(plat::getBE16(game.data())) != wordAt(s.H, dir::kIds, slot)) {
      removeRank(s.H, rank);
      removed = true;
    }
  }
  return true;
}

}  // namespace

void removeRank(Record& h, int rank) {
  const int count = word(h, dir::kCount);
  const int16_t freed = wordAt(h, dir::kRanks, rank);
  for (int r = rank; r < count; ++r) setWordAt(h, dir::kRanks, r, wordAt(h, dir::kRanks, r + 1));
  setWordAt(h, dir::kRanks, count, freed);
  setWord(h, dir::kCount, static_cast<int16_t>(count - 1));
  setWord(h, dir::kThreshold, 0);
}

bool LOCKDIRREC() {
  State& s = state();
  s.waitGivenUp = false;
  s.lockFile = lockFileName(s.file1.path(), s.ZDIRREC);
  // RECID and RECNAME change while the section is held (a paste adds games of other ids).
  s.lockId = s.RECID;
  s.lockName = s.RECNAME.substr(0, dir::kHolderLen - 1);
  // The user chose not to wait again for another copy: nothing of this copy's stays written.
  const auto givenUp = [&s] {
    closeAllFiles();
    s.waitGivenUp = true;
    return false;
  };
  for (;;) {
    s.lockFileHolder = 0;
    bool tookOver = false;
    if (!takeSection(tookOver)) return givenUp();
    if (!readHeldDirectory()) return false;
    for (;;) {
      // Wait while another copy holds the lock word; a holder unchanged across the wait has
      // given up, and so has the holder of a lock file this copy took over.
      int16_t remembered = 0;
      while (word(s.H, dir::kLock) != 0 && word(s.H, dir::kLock) != s.lockFileHolder) {
        remembered = word(s.H, dir::kLock);
        hooks().message(kLockWaitMessage);
        dropSection();
        pauseFor(Wait::Holder, kStaleWaitMs);
        if (!takeSection(tookOver)) return givenUp();
        if (!readHeldDirectory()) return false;
        if (word(s.H, dir::kLock) == remembered) break;
      }
      if (word(s.H, dir::kLock) != 0) tookOver = true;
      atStep(SharedStep::FreeLockRead);
      // Stopped here past a takeover, this copy starts again: the directory it read is old. Its
      // lock file read back when it was made; one that cannot be read now is looked at again
      // after a pause, never at once.
      if (!lockFileIsOurs()) {
        dropSection();
        pauseFor(Wait::Retake, kLockFilePollMs);
        if (!takeSection(tookOver)) return givenUp();
        if (!readHeldDirectory()) return false;
        continue;
      }
      if (!writeLockWord()) return false;
      if (!s.sectionByWordOnly) break;
      // The lock word alone: another copy may have written its own at the same moment; the
      // last write stands. The directory is read again, with whatever another copy changed.
      hooks().pause(Wait::Confirm, kConfirmWaitMs);
      if (!readHeldDirectory()) return false;
      if (isThisCopys(s.H)) break;
      tookOver = false;
    }
    bool removed = false;
    if (tookOver && !dropBrokenRanks(removed)) return false;
    if (removed) {
      const Hold held = writeHeldDirectory();
      if (held == Hold::Refused) return false;
      if (held == Hold::Lost) {
        loseSection();
        continue;
      }
    }
    atStep(SharedStep::LockTaken);
    return true;
  }
}

Hold sectionStillHeld() {
  const State& s = state();
  if (!s.sectionHeld) return refused() ? Hold::Refused : Hold::Lost;
  if (!lockFileIsOurs(kHeldLookTries)) return Hold::Lost;
  Record h{};
  if (!directoryOnDisk(h)) return Hold::Refused;
  return isThisCopys(h) ? Hold::Held : Hold::Lost;
}

Hold writeHeldRecord(int n, const Record& rec) {
  State& s = state();
  const Hold held = sectionStillHeld();
  if (held != Hold::Held) return held;
  s.updateWritten = true;
  int e = s.file1.writeRecord(n, rec.data());
  if (e == plat::noErr) e = s.file1.sync();
  if (e != plat::noErr) DISKERROR("ADDPUTGAMEREC", "WRITE", s.file1.path(), n);
  return Hold::Held;
}

bool RELEASEDIRREC(bool clearHolder) {
  State& s = state();
  atStep(SharedStep::BeforeDirectoryWrite);
  const Hold held = sectionStillHeld();
  if (held == Hold::Lost) loseSection();
  if (held != Hold::Held) return false;
  setWord(s.H, dir::kLock, 0);
  if (clearHolder) setSlotText(s.H, dir::kHolder, dir::kHolderLen, "");
  PUTDIRREC();
  if (const int e = s.file1.sync(); e != plat::noErr)
    DISKERROR("PUTDIRREC", numberText(e), s.file1.path(), s.ZDIRREC);
  dropSection();
  return true;
}

void loseSection() {
  State& s = state();
  // Another copy's lock word stays as it is; so does this copy's once a part of the update went
  // out. The directory is read as it is, whatever comes of the read: nothing is refused here.
  Record h{};
  bool ownWord = false;
  if (!s.updateWritten && s.file1.readRecord(s.ZDIRREC, h.data()) == plat::noErr) {
    getDirOrder(h);
    ownWord = isThisCopys(h);
  }
  if (ownWord)
    giveUpSection();
  else
    dropSection();
}

void giveUpSection() {
  State& s = state();
  // A dead holder's lock word goes back too, so that the next copy still checks its games.
  if (s.lockWordWritten && !s.sectionByWordOnly && lockFileIsOurs())
    (void)writeLockWordOnDisk(s.lockWordWas, s.holderWas);   // left as it is when that fails
  dropSection();
}

// Another copy's lock file, one that took this copy's over, is left as it is. One that is this
// copy's (its token, or, unread, the very file it made) is moved aside before it is removed: one
// that another copy made meanwhile is put back, and where that fails left aside, never removed.
// What cannot be looked at is left where it is: at worst this copy's own, which the next copy
// takes over after one wait.
void releaseLockFile() {
  State& s = state();
  if (s.lockToken.empty()) return;
  const auto mine = [&s](const std::string& path) {
    Seen now;
    (void)lookAtLockName(path, now);
    // Read, a lock file is known by its token (another may have the number of one removed).
    return now.isLockFile() ? isMine(now) : now.exists() && now.entry.id == s.lockFileId;
  };
  const std::string aside = asideName(s.lockFile, s.lockToken);
  if (mine(s.lockFile) && plat::renameFile(s.lockFile, aside) == plat::noErr) {
    if (mine(aside))
      (void)plat::removeEntry(aside);
    else
      (void)plat::renameNoReplace(aside, s.lockFile);
  }
  s.lockToken.clear();
}

void noteRefusedLockFile() {
  State& s = state();
  if (s.refusedNoteDue.empty()) return;
  const std::string file = std::exchange(s.refusedNoteDue, {});
  s.lockFilesRefused.insert(file);
  // The folder the lock files go in: the one of the file the name leads to.
  const std::string beside = plat::besideName(file, "");
  hooks().cursor(plat::Cursor::Arrow);
  noteWithName(s.refusedNoteCode == plat::dskFulErr ? kNoLockFilesDiskFullNote : kNoLockFilesNote,
               beside.substr(0, beside.find_last_of('/')));
}

std::string lockFileName(const std::string& recordsFile, int dirrec) {
  const std::string suffix = ".lock-" + std::to_string(dirrec);
  const std::string dotted = plat::besideName(recordsFile, "");
  const std::string lockFile = dotted + suffix;
  if (plat::fittedPath(dotted, suffix) == lockFile) return lockFile;
  // The records file's name cut short, and a hash of all of it (never of the folder, which other
  // computers may reach by another path): every copy makes the same name, and files of one
  // folder whose names differ only past the cut get names of their own.
  return plat::fittedPath(dotted, "~" + nameHash(dotted.substr(dotted.find_last_of('/') + 1)) + suffix);
}

}  // namespace records
