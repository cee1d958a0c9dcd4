#include "records/recfile.h"

#include "platform/macroman.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/rangelock.h"
#include "records/startup.h"
#include "records/state.h"
#include "records/validate.h"

namespace records {

namespace {

// Opens `path` as file 1; a failure is fatal, a name that is no records file is refused.
bool openFile1(const std::string& path, bool writable, const plat::MacStr& label,
               const plat::MacStr& location, int parameter, bool errorIsParameter) {
  State& s = state();
  s.file1.close();   // one records file open at a time; its locks go with it
  s.sectionHeld = s.infoHeld = false;
  int e = s.file1.open(path, writable);
  if (e == plat::notFileErr) {
    closeAllFiles();
    noteWithName(kDamagedNote, path);
    return false;
  }
  if (e != plat::noErr)
    DISKERROR(label, location + (errorIsParameter ? "" : numberText(e)), path,
              errorIsParameter ? e : parameter);
  bool isRecords = false;
  e = checkRecordsFile(s.file1, isRecords);
  if (e != plat::noErr) DISKERROR(label, "READ" + numberText(e), path, 0);
  if (!isRecords) {
    refuseDamagedFile();
    return false;
  }
  return true;
}

void writeOrDie(int n, const Record& rec, const plat::MacStr& label, int parameter) {
  State& s = state();
  int e = s.file1.writeRecord(n, rec.data());
  if (e == plat::noErr) e = s.file1.sync();
  if (e != plat::noErr) DISKERROR(label, numberText(e), s.file1.path(), parameter);
}

}  // namespace

void readOrDie(int n, Record& rec, const plat::MacStr& label, int parameter,
               const plat::MacStr& what) {
  State& s = state();
  if (const int e = readShared(n, rec); e != plat::noErr)
    DISKERROR(label, what + numberText(e), s.file1.path(), parameter);
}

bool OPENZREADFILE() {
  return openFile1(state().ZFSREAD, false, "OPENZREADFILE", "OPEN", 0, true);
}

bool OPENZSAVEFILE() {
  return openFile1(state().ZFSSAVE, true, "OPENZSAVEFILE", "OPEN", 0, true);
}

bool OPENZCHANGEFILE() {
  State& s = state();
  return openFile1(s.ZFSCHANGE, s.ZOTLOCKED == 0, "OPENZCHANGEFILE", "OPEN", s.ZOTLOCKED, false);
}

void closeAllFiles() {
  State& s = state();
  s.file1.close();   // closing drops every range lock taken through it
  s.file2.close();
  s.sectionHeld = false;
  s.infoHeld = false;
}

bool scoreBeatsThreshold(int score) {
  State& s = state();
  const std::string listed = s.ZFSREAD;
  s.ZFSREAD = s.ZFSSAVE;
  bool beats = false;
  if (OPENZREADFILE()) {
    if (GETDIRREC())
      beats = score > word(s.H, dir::kThreshold);
    else
      refuseDamagedFile();
  }
  closeAllFiles();
  s.ZFSREAD = listed;
  return beats;
}

bool GETDIRREC() {
  State& s = state();
  readOrDie(s.ZDIRREC, s.H, "GETDIRREC", s.ZDIRREC);
  ConvertGetDirrec();
  return acceptDir(s.H);
}

void PUTDIRREC() {
  State& s = state();
  ConvertPutDirrec();
  const int e = s.file1.writeRecord(s.ZDIRREC, s.H.data());
  ConvertGetDirrec();
  if (e != plat::noErr) DISKERROR("PUTDIRREC", numberText(e), s.file1.path(), s.ZDIRREC);
}

void GETRESINFOREC() {
  State& s = state();
  readOrDie(0, s.HINFO, "GETRESINFOREC", 0);
  ConvertGetHInfo();
  clampInfoTexts(s.HINFO);
}

void PUTRELINFOREC() {
  State& s = state();
  ConvertPutHInfo();
  Record out = s.HINFO;
  ConvertGetHInfo();
  writeOrDie(0, out, "PUTRELINFOREC", 0);
}

void updateInfoRecord(const std::function<void(Record& hinfo)>& change) {
  State& s = state();
  takeRange(s.file1, 0, 1, true);
  s.infoHeld = true;
  GETRESINFOREC();
  change(s.HINFO);
  PUTRELINFOREC();
  dropRange(s.file1, 0, 1);
  s.infoHeld = false;
}

void refuseDamagedFile() {
  State& s = state();
  const std::string path = s.file1.path();
  closeAllFiles();
  noteWithName(kDamagedNote, path);
}

void noteWithName(const plat::MacStr& message, const std::string& path) {
  hooks().note(message + "\r" + GetLongFileNameFromFSRef(path));
}

int checkRecordsFile(plat::RecordFile& f, bool& isRecords, Record* stored) {
  isRecords = false;
  if (f.size() != kRecordsFileBytes) return plat::noErr;
  Record info{};
  takeRange(f, 0, 1, false);
  const int e = f.readRecord(0, info.data());
  dropRange(f, 0, 1);
  if (e != plat::noErr) return e;
  if (stored != nullptr) *stored = info;
  getInfoOrder(info);
  isRecords = infoValid(info);
  return plat::noErr;
}

}  // namespace records
