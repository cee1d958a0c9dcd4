// The current records file: where the installation keeps the default one, reading its write
// access, title and sound words at start-up, and files handed to the program by open requests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

namespace records {

// Where start-up looks for the installation's configuration file and the user's data folder.
constexpr const char* kSystemConfig = "/etc/plimora/plimkit.conf";
struct Places {
  std::string configFile;   // the installation's configuration file
  std::string dataHome;     // the user's data folder; empty: $XDG_DATA_HOME, else ~/.local/share
};
// The program's own: kSystemConfig and the user's data folder. For tests that run the built
// program as a separate process, PLIM_TEST_CONFIG names the configuration file in its place.
const Places& places();
// Tests point both into a folder of their own.
void setPlaces(Places p);
// The installation's default records file: the `records=` line of the configuration file, else
// Records.plimrec in the user's data folder; empty when the user has no data folder (neither
// XDG_DATA_HOME nor HOME names a whole path). A configuration file that cannot be read, is no
// regular file or is larger than 64 KB, or whose `records=` is not a whole path, gets a note
// that names it and says what is wrong; the user's own records file is used then.
std::string defaultRecordsPath();

// Start-up: ZFSSAVE := the default records file, made as a new, empty records file only when
// no file has its name (never in place of one, whatever another copy does at the same moment);
// then its write access, title and sound words. Only the user's own data folder is made when
// missing, never the folder of a configured file. A file that cannot be looked at, made, opened
// or read gets a note that names it and says what failed (no data folder of the user's own:
// kNoOwnFolderNote); the program then carries on without a current records file
// (currentUnread), and the next records action tries it again. The caller then sets ZONSOUND
// from SETINITIALSOUND().
void startRecordsFile();
// Before a records action on the current records file: when start-up could not read it, it is
// tried again as start-up tries it (its note shown again when it fails, or the damaged-file
// note). True when the file was read, now or before; its title then goes to the listed file's
// too when that is the same.
bool retryCurrentFile();

// The title of ZFSWHICH into ZRECTITLE (record 0 read as stored, on file 2). A name that is
// no records file of this version (no regular file, another size or version) gets the
// damaged-file note, a file that cannot be opened or read the note that says why: false, and
// ZRECTITLE is left as it was. File 1 is not touched.
bool GETRECTITLE();
// ZNOSOUNDPREF and ZNOSWITCHPREF from the info record GETRECTITLE just read.
void GETSOUNDPREFS();
// The ZONSOUND a program starts with: -1 (on) when ZNOSOUNDPREF is 0, else 0.
int16_t SETINITIALSOUND();

// An open request for `path`.
enum class OpenOutcome {
  RecordsFile,     // it is now the current records file (ZFSSAVE, ZSAVETITLE, sound words);
                   // the caller remembers them as every program's start (HOLDPREFS)
  RecordsRefused,  // a records file that is missing or damaged: its note was shown and the
                   // current records file stays, at launch as later
  Refused          // another kind of file: its note was shown; at launch the program then
                   // ends, with program windows open it keeps running
};
OpenOutcome FINDEROPENREC(const std::string& path);

// A new, empty records file: blank passwords, no title, sound on and switchable, version 4,
// subversion 3, four empty sections.
std::vector<uint8_t> emptyRecordsFileBytes();

// True when the file has a records file's size and its info record's version and subversion.
// `error`, when given, receives the result code of a failed open or read (noErr when the file
// was read, or is no regular file).
bool looksLikeRecordsFile(const std::string& path, int* error = nullptr);

// Notes.
constexpr const char* kReadOnlyNote =
    "You do not have access to write to the file shown below. "
    "You will not be able to save record scoring games in it.";
constexpr const char* kDamagedNote = "The Records file shown below is damaged and cannot be used.";
constexpr const char* kMissingNote = "The Records file shown below cannot be found.";
constexpr const char* kConfigNoteEnd = " Plimora keeps its records in your own Records file.";
constexpr const char* kNoOwnFolderNote =
    "Plimora has no folder of your own to keep its records in: neither XDG_DATA_HOME nor HOME "
    "names a whole path. No Records are kept or shown until a Records file is opened from the "
    "file manager or named on the command line.";

}  // namespace records
