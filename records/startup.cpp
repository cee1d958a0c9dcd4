#include "records/startup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/macroman.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/recfile.h"
#include "records/scrambler.h"
#include "records/state.h"
#include "records/validate.h"

namespace records {

namespace {

constexpr std::size_t kConfigMaxBytes = 1 << 16;
// Why a records file could not be read when its name may not even be looked at.
constexpr const char* kFolderNotEnteredReason =
    "you may not enter its folder, or one above it (someone just added to the class's group "
    "must log out and in again first)";

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// readFile refuses a file larger than it may read with paramErr, which the system's EINVAL and
// EBADF give too: only the size tells them apart.
bool configTooLarge(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return !ec && size > kConfigMaxBytes;
}

Places& placesSet() {
  static Places p = [] {
    const char* test = std::getenv("PLIM_TEST_CONFIG");
    return Places{test != nullptr && *test != 0 ? test : kSystemConfig, ""};
  }();
  return p;
}

// The user's own data folder; empty when the environment names no whole path to one, since a
// relative one would be a different folder for each folder Plimkit is started from.
std::string userDataDir() {
  if (!places().dataHome.empty()) return places().dataHome;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    return std::string(home) + "/.local/share";
  return {};
}

// The user's own records file, or empty when there is no folder of the user's own for it.
std::string ownRecordsPath() {
  const std::string data = userDataDir();
  return data.empty() ? data : data + "/plimora/Records.plimrec";
}

// The type of a file that is not ours, as the note names it.
std::string typeText(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  return ext.empty() ? "????" : ext;
}

enum class Title { Read, Damaged, Unread };

// GETRECTITLE's file could not be opened or read: its note, and file 1 (a list's) untouched.
Title titleUnread(plat::FileAction action, int code) {
  State& s = state();
  s.file2.close();
  noteFileProblem(action, code, s.ZFSWHICH);
  return Title::Unread;
}

// GETRECTITLE: the title of ZFSWHICH, or why there is none (its note shown).
Title readTitle() {
  State& s = state();
  hooks().cursor(plat::Cursor::Watch);
  int e = s.file2.open(s.ZFSWHICH, false);
  bool isRecords = false;
  Record stored{};
  if (e == plat::noErr) {
    e = checkRecordsFile(s.file2, isRecords, &stored);
    if (e != plat::noErr) return titleUnread(plat::FileAction::Read, e);
  } else if (e != plat::notFileErr) {
    return titleUnread(plat::FileAction::Open, e);
  }
  if (!isRecords) {
    s.file2.close();
    hooks().cursor(plat::Cursor::Arrow);
    noteWithName(kDamagedNote, s.ZFSWHICH);
    return Title::Damaged;
  }
  s.HINFO = stored;
  clampInfoTexts(s.HINFO);
  s.ZRECTITLE = slotText(s.HINFO, info::kTitle, info::kTitleLen);
  s.file2.close();
  hooks().cursor(plat::Cursor::Arrow);
  return Title::Read;
}

// Nothing known yet of the current records file: no write access taken, no title, sound words
// cleared.
void forgetCurrentFile() {
  State& s = state();
  s.ZLOCKEDRECFILE = 0;
  s.ZSAVETITLE.clear();
  s.ZNOSOUNDPREF = s.ZNOSWITCHPREF = 0;
}

// The records file's write access, title and sound words, for ZFSSAVE. A file that could not
// be opened or read (its note was shown) is kept as one to try again: currentUnread.
Title takeCurrentFile() {
  State& s = state();
  plat::logState("records", s.ZFSSAVE);
  forgetCurrentFile();
  s.ZFSWHICH = s.ZFSSAVE;
  const Title title = readTitle();
  s.currentUnread = title == Title::Unread;
  // Nothing can be added to, or listed from, a file that is not a records file.
  if (title == Title::Damaged) s.ZLOCKEDRECFILE = -1;
  if (title != Title::Read) return title;
  if (IsFileAccessReadOnly(s.ZFSSAVE) != 0) {
    s.ZLOCKEDRECFILE = -1;
    noteWithName(kReadOnlyNote, s.ZFSSAVE);
  }
  s.ZSAVETITLE = s.ZRECTITLE;
  GETSOUNDPREFS();
  return title;
}

// The current records file as start-up finds it: made, empty, only when no file has its name,
// and never in place of one. False when it could not be looked at, made, opened or read: the
// note names it and says what failed, and the program carries on without it.
bool readCurrentFile() {
  State& s = state();
  if (s.ZFSSAVE.empty()) {
    s.currentUnread = true;
    forgetCurrentFile();
    hooks().note(kNoOwnFolderNote);
    return false;
  }
  bool exists = false;
  int e = plat::lookAt(s.ZFSSAVE, exists);
  plat::FileAction failed = plat::FileAction::Read;
  if (e == plat::noErr && !exists) {
    failed = plat::FileAction::Create;
    // Only the user's own folder is made. A configured file's missing folder is one not made yet,
    // or a typo: made here, it would be this user's, and the class could not write in it.
    if (s.ZFSSAVE == ownRecordsPath()) {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(s.ZFSSAVE).parent_path(), ec);
      if (ec) e = plat::errFromErrno(ec.value());
    }
    if (e == plat::noErr) {
      atStep(SharedStep::CreatingRecordsFile);
      e = plat::createNoReplace(s.ZFSSAVE, emptyRecordsFileBytes());
      if (e == plat::dupFNErr) e = plat::noErr;   // another copy made it meanwhile: it is used
    }
  }
  if (e == plat::noErr) return takeCurrentFile() == Title::Read;
  s.currentUnread = true;
  forgetCurrentFile();
  // A name that may not even be looked at lies in a folder this user may not enter: most often
  // a user just added to the class's group, which counts for it only from its next login.
  if (failed == plat::FileAction::Read && e == plat::permErr)
    noteFileProblem(failed, kFolderNotEnteredReason, s.ZFSSAVE);
  else
    noteFileProblem(failed, e, s.ZFSSAVE);
  return false;
}

}  // namespace

const Places& places() { return placesSet(); }

void setPlaces(Places p) { placesSet() = std::move(p); }

std::string defaultRecordsPath() {
  const std::string& config = places().configFile;
  const std::string own = ownRecordsPath();
  // Something wrong with the configuration: the note names the file, and the user's own file is
  // used, never a name made up from a bad setting (without one, start-up's note says why).
  const auto wrong = [&](const std::string& what) {
    noteWithName("The configuration file shown below " + what + "." + (own.empty() ? "" : kConfigNoteEnd),
                 config);
    return own;
  };
  std::vector<uint8_t> bytes;
  const int e = plat::readFile(config, bytes, kConfigMaxBytes);
  if (e == plat::fnfErr) return own;   // no configuration: nothing set
  if (e == plat::paramErr && configTooLarge(config))
    return wrong("could not be read: it is larger than 64 KB");
  if (e != plat::noErr)
    return wrong("could not be read: " + plat::fileProblemReason(plat::FileAction::Read, e));
  const std::string text(bytes.begin(), bytes.end());
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = trim(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    const std::size_t eq = line.find('=');
    if (line.empty() || line.front() == '#' || eq == std::string_view::npos) continue;
    if (trim(line.substr(0, eq)) != "records") continue;
    const std::string value(trim(line.substr(eq + 1)));
    if (value.empty()) continue;
    // Relative to whatever folder Plimkit was started from, it would be a different file each time.
    if (value.front() != '/')
      return wrong("names the Records file \"" + plat::fromUtf8(value) +
                   "\", which is not a whole path starting with /");
    return value;
  }
  return own;
}

std::vector<uint8_t> emptyRecordsFileBytes() {
  std::vector<uint8_t> bytes(static_cast<std::size_t>(kRecordsFileBytes), 0);
  Record hinfo{};
  setWord(hinfo, info::kVersion, kFileVersion);
  setWord(hinfo, info::kSubversion, kFileSubversion);
  State& s = state();
  for (const int off : {info::kPassword, info::kMasterPassword}) {
    s.PY = ">";   // no password
    ENCRYPT();
    setSlotText(hinfo, off, info::kPasswordLen, s.PX.substr(0, info::kPasswordLen - 1));
  }
  putInfoOrder(hinfo);
  std::copy(hinfo.begin(), hinfo.end(), bytes.begin());
  return bytes;
}

bool looksLikeRecordsFile(const std::string& path, int* error) {
  plat::RecordFile f;
  bool isRecords = false;
  int e = f.open(path, false);
  if (e == plat::noErr) e = checkRecordsFile(f, isRecords);
  if (error != nullptr) *error = e == plat::notFileErr ? plat::noErr : e;
  return e == plat::noErr && isRecords;
}

void startRecordsFile() {
  State& s = state();
  s.ZFSSAVE = defaultRecordsPath();
  readCurrentFile();
}

bool retryCurrentFile() {
  State& s = state();
  if (!s.currentUnread) return true;
  if (!readCurrentFile()) return false;
  if (s.ZFSREAD == s.ZFSSAVE) s.ZREADTITLE = s.ZSAVETITLE;
  if (hooks().currentFileRead) hooks().currentFileRead();
  return true;
}

bool GETRECTITLE() { return readTitle() == Title::Read; }

// As stored: only whether they are zero counts, which the byte order does not change.
void GETSOUNDPREFS() {
  State& s = state();
  s.ZNOSOUNDPREF = word(s.HINFO, info::kSoundOff);
  s.ZNOSWITCHPREF = word(s.HINFO, info::kNoSwitch);
}

int16_t SETINITIALSOUND() { return state().ZNOSOUNDPREF == 0 ? -1 : 0; }

OpenOutcome FINDEROPENREC(const std::string& path) {
  State& s = state();
  plat::FileKind kind = plat::detectKind(path);
  // Told by its contents, a records file must also carry the records file's version.
  const bool checked = kind == plat::FileKind::Records && !path.ends_with(plat::kindExtension(kind));
  if (checked && !looksLikeRecordsFile(path)) kind = plat::FileKind::Unknown;
  s.ZFILETYPE = kind == plat::FileKind::Records ? "plimrec" : plat::fromUtf8(typeText(path));
  switch (kind) {
    case plat::FileKind::Records: {
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) {
        noteWithName(kMissingNote, path);
        return OpenOutcome::RecordsRefused;
      }
      int e = plat::noErr;
      if (!checked && !looksLikeRecordsFile(path, &e)) {
        if (e != plat::noErr)
          noteFileProblem(plat::FileAction::Open, e, path);
        else
          noteWithName(kDamagedNote, path);
        return OpenOutcome::RecordsRefused;
      }
      s.ZFSSAVE = path;
      takeCurrentFile();
      return OpenOutcome::RecordsFile;
    }
    case plat::FileKind::RecordsList:
      noteWithName("This file type is no longer in use. Create a list of Records files (or aliases "
                   "to them) in a folder. Then users can select that folder after choosing "
                   "Open... in the File menu.",
                   path);
      break;
    case plat::FileKind::Curvelab:
      noteWithName("Please start Plimora first, select the program Curvelab, and then open file ",
                   path);
      break;
    case plat::FileKind::Plimshot:
      noteWithName("Please start Plimora first, select the program Plimshot, and then open file ",
                   path);
      break;
    case plat::FileKind::Unknown:
      noteWithName("The file shown below is file type " + s.ZFILETYPE +
                       ", which is not recognized by this application.",
                   path);
      break;
  }
  return OpenOutcome::Refused;
}

}  // namespace records
