/*
 * Opens a records file as file 1 and reads and writes its info record (record 0) and directory
 * record ZDIRREC. Every open, close and refusal clears State's sectionHeld, infoHeld,
 * file1WaitedOut, lockWordWritten and updateWritten together with the file, since the range locks
 * go with it. readOrRefuse is the one path for failed reads: DISKERROR once part of a held
 * section's update is written, otherwise the section is let go and the file refused.
 * updateInfoRecord does a read-modify-write of record 0 under its exclusive lock, waited for as a
 * writer waits.
 */
#include "records/recfile.h"

#include "platform/macroman.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/lock.h"
#include "records/rangelock.h"
#include "records/startup.h"
#include "records/state.h"
#include "records/validate.h"

namespace records {

namespace {

// Opens `path` as file 1. A name that is no records file gets the damaged-file note, a file
// that cannot be opened or read the note that says why; either way nothing is open then.
bool openFile1(const std::string& path, bool writable) {
  State& s = state();
  releaseLockFile();
  s.file1.close();   // one records file open at a time; its locks go with it
  s.sectionHeld = s.infoHeld = s.file1WaitedOut = false;
  s.lockWordWritten = s.updateWritten = false;
  // A current file that could not be read at start-up is tried again first; when that fails its
  // note is already shown.
  if (s.currentUnread && path == s.ZFSSAVE && !retryCurrentFile()) return false;
  int e = s.file1.open(path, writable);
  // A name that is no regular file gets the damaged-file note, not the open-failure note.
  if (e == plat::notFileErr) {
    closeAllFiles();
    noteWithName(kDamagedNote, path);
    return false;
  }
  if (e != plat::noErr) {
    refuseFile(plat::FileAction::Open, e, path);
    return false;
  }
  bool isRecords = false;
  // The info record is read with file1WaitedOut, so a wait used up here is not spent again by the
  // reads that follow.
  e = checkRecordsFile(s.file1, isRecords, nullptr, &s.file1WaitedOut);
  if (e != plat::noErr) {
    refuseFile(plat::FileAction::Read, e, path);
    return false;
  }
  if (!isRecords) {
    refuseDamagedFile();
    return false;
  }
  return true;
}

}  // namespace

bool readOrRefuse(int n, Record& rec, const plat::MacStr& label, int parameter,
                  const plat::MacStr& what) {
  State& s = state();
  const int e = readShared(n, rec);
  if (e == plat::noErr) return true;
  // The section is let go before refuseFile closes everything, and only while it is held; with
  // updateWritten set, DISKERROR ends the program instead.
  if (s.sectionHeld) {
    if (s.updateWritten) DISKERROR(label, what + numberText(e), s.file1.path(), parameter);
    giveUpSection();
  }
  refuseFile(plat::FileAction::Read, e, s.file1.path());
  return false;
}

bool OPENZREADFILE() { return openFile1(state().ZFSREAD, false); }

bool OPENZSAVEFILE() { return openFile1(state().ZFSSAVE, true); }

bool OPENZCHANGEFILE() {
  State& s = state();
  // ZOTLOCKED nonzero opens the file for reading only.
  return openFile1(s.ZFSCHANGE, s.ZOTLOCKED == 0);
}

void closeAllFiles() {
  State& s = state();
  releaseLockFile();
  s.file1.close();   // closing drops every range lock taken through it
  s.file2.close();
  s.sectionHeld = s.infoHeld = s.file1WaitedOut = false;
  s.lockWordWritten = s.updateWritten = false;
  noteRefusedLockFile();
}

bool scoreBeatsThreshold(int score) {
  State& s = state();
  // OPENZREADFILE opens ZFSREAD, so the listed file's name and title are swapped out here and
  // restored on every path below.
  const std::string listed = s.ZFSREAD;
  const plat::MacStr listedTitle = s.ZREADTITLE;
  s.ZFSREAD = s.ZFSSAVE;
  bool beats = false;
  // Tried again, an unread current file may turn out to be one nobody may write.
  if (OPENZREADFILE() && s.ZLOCKEDRECFILE == 0) {
    if (GETDIRREC())
      beats = score > word(s.H, dir::kThreshold);
    else
      refuseDamagedFile();
  }
  closeAllFiles();
  s.ZFSREAD = listed;
  s.ZREADTITLE = listedTitle;
  return beats;
}

bool GETDIRREC() {
  State& s = state();
  if (!readOrRefuse(s.ZDIRREC, s.H, "GETDIRREC", s.ZDIRREC)) return false;
  // H is made the processor's order before acceptDir validates it.
  ConvertGetDirrec();
  return acceptDir(s.H);
}

void PUTDIRREC() {
  State& s = state();
  // Marked before the write, so that a later failed read under this section goes through DISKERROR
  // rather than a note.
  if (s.sectionHeld) s.updateWritten = true;
  ConvertPutDirrec();
  const int e = s.file1.writeRecord(s.ZDIRREC, s.H.data());
  // Converted back right after the write, so H stays in the processor's order for the callers
  // whatever the result.
  ConvertGetDirrec();
  if (e != plat::noErr) DISKERROR("PUTDIRREC", numberText(e), s.file1.path(), s.ZDIRREC);
}

bool GETRESINFOREC() {
  State& s = state();
  if (!readOrRefuse(0, s.HINFO, "GETRESINFOREC", 0)) return false;
  ConvertGetHInfo();
  clampInfoTexts(s.HINFO);
  return true;
}

bool PUTRELINFOREC() {
  State& s = state();
  ConvertPutHInfo();
  // The stored-order copy is written, while HINFO goes back to the processor's order before the
  // write, even if the write fails.
  const Record out = s.HINFO;
  ConvertGetHInfo();
  int e = s.file1.writeRecord(0, out.data());
  // Synced only after a successful write.
  if (e == plat::noErr) e = s.file1.sync();
  if (e == plat::noErr) return true;
  refuseFile(plat::FileAction::Change, e, s.file1.path());
  return false;
}

namespace {

bool changeInfoRecord(const std::function<void(Record& hinfo)>& change) {
  State& s = state();
  const Range lock = takeRangeAsWriter(s.file1, 0, 1, kWriterWaitMessage);
  if (lock == Range::GivenUp) {
    // The path is copied before closeAllFiles, which closes file 1 and so loses its path.
    const std::string path = s.file1.path();
    closeAllFiles();
    noteWithName(kChangeNotMadeNote, path);
    return false;
  }
  // Where the file system refuses range locks the record is read fresh and written back at once.
  s.infoHeld = lock == Range::Taken;
  // On a failed read or write the file is refused: closeAllFiles drops the lock and clears
  // infoHeld, so no dropRange is needed there.
  if (!GETRESINFOREC()) return false;
  atStep(SharedStep::InfoRead);
  change(s.HINFO);
  if (!PUTRELINFOREC()) return false;
  if (s.infoHeld) dropRange(s.file1, 0, 1);
  s.infoHeld = false;
  return true;
}

}  // namespace

bool updateInfoRecord(const std::function<void(Record& hinfo)>& change) {
  const bool made = changeInfoRecord(change);
  // Runs whether or not the change was made.
  discardInputAfterWait();
  return made;
}

void refuseDamagedFile() {
  State& s = state();
  if (!s.file1.isOpen()) return;
  // Copied first: closeAllFiles closes the file that holds this path.
  const std::string path = s.file1.path();
  closeAllFiles();
  noteWithName(kDamagedNote, path);
}

void refuseFile(plat::FileAction action, int code, std::string path) {
  // `path` is a copy, so it is still valid after file 1 is closed.
  closeAllFiles();
  noteFileProblem(action, code, path);
}

void noteWithName(const plat::MacStr& message, const std::string& path) {
  hooks().note(message + "\r" + plat::shownPath(path));
}

int checkRecordsFile(plat::RecordFile& f, bool& isRecords, Record* stored, bool* waitedOut) {
  isRecords = false;
  // A wrong size gives noErr with isRecords false; nothing is read.
  if (f.size() != kRecordsFileBytes) return plat::noErr;
  Record info{};
  const int e = readAsReader(f, 0, info, waitedOut, kLockWaitMessage);
  if (e != plat::noErr) return e;
  // `stored` gets the bytes before getInfoOrder converts `info` for the version check.
  if (stored != nullptr) *stored = info;
  getInfoOrder(info);
  isRecords = infoValid(info);
  return plat::noErr;
}

}  // namespace records
