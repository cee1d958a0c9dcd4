// The Teacher Options program: its set-up, menu, entry and main screen, the title and sound
// settings, choosing and creating records files, the passwords that guard a records file, and
// the records-section editor. Entries never return; they end in another entry or a menu action.
#pragma once
#include <string>

#include "platform/files.h"
#include "platform/types.h"
#include "records/rangelock.h"

namespace teacher {

// --- Shell, menu and settings ------------------------------------------------------------------
void TEACHERSETUP();                  // the set-up hook: the program menu and the files
[[noreturn]] void TOENTER();
[[noreturn]] void TOENTERNOCHECK();
[[noreturn]] void TOMENUCHOICE();
void TOREFRESH();
[[noreturn]] void TOMAINSCREEN();
[[noreturn]] void TOMENUWAIT();       // a screen that waits for the menus only
void TOMENUOFF();
void TOMENUON();
void TOMENUITEMS();
void TOFILEHEADER();
[[noreturn]] void CHANGETITLE();
[[noreturn]] void SOUNDSETTINGS();
[[noreturn]] void CHOOSETOFILE();

// --- Access control ------------------------------------------------------------------------------
// The passwords of the file worked on, read through file 2 into HINFO, DISKPASS and
// DISKMASTERPASS; the wait cursor shows until the next wait for the user. A file that is not a usable records file gets the damaged-file note and the
// screen goes back (main screen, or the menus alone before the password was given).
void READDISKPASSWD();
// TYPEDPASSWD's stored form into the password or master password slot of the file worked on. A
// form that cannot be made, or a file that cannot be changed, gets its note, TYPEDPASSWD is
// wiped and the main screen follows; nothing is stored.
void PUTDISKPASSWD();
void PUTDISKMASTERPASS();
void CHECKTOACCESS();
// READDISKPASSWD, then the password test: a failure re-enters Teacher Options.
void passwordTest();
[[noreturn]] void ASKTOPASSWORD();
[[noreturn]] void FIRSTPASSWORD();
[[noreturn]] void PASSWORDOPTIONS();
[[noreturn]] void MASTERCHOICE();     // step 6 of the password options
[[noreturn]] void CHOOSEPASSWORD();
[[noreturn]] void SAVEPASSWORD();
[[noreturn]] void CHECKMASTERPASS();
[[noreturn]] void SAVEMASTERPASS();
// One password entry on logical row `row`: false when Cancel (button 2) was pressed.
bool TYPEPASSWORD(int row);
void PASSWORDBOX();
void REDRAWPASSWORDBOX();
void WIPEPASSWORDS();
// The records-file check of a chosen file, before anything is read from it: a records file's
// size and version, and a password form in both slots (`usable`). The result code of a failed
// open or read (noErr when the file was read, or is no regular file), and which one failed.
int usableRecordsFile(const std::string& path, bool& usable, plat::FileAction& failed);
// The file worked on cannot be used: all files closed, the note (the damaged-file note, or
// `note`), and the screen goes back (main screen, or the menus alone before the password was
// given).
[[noreturn]] void damagedFile(const std::string& path);
[[noreturn]] void refuseWorkedFile(const plat::MacStr& note);

// --- Records-section editor ----------------------------------------------------------------------
[[noreturn]] void SEERECSECTION();
[[noreturn]] void RECSECTIONLIST();
[[noreturn]] void SHOWSECTIONLIST();  // the list with the message as it stands
void RECSECTIONHEADER();
void RECSECTIONBUTTONS();
[[noreturn]] void NEXTTOREPLAY();
bool moreToReplay();
void CHECKDIRCURRENT();
// The section's lock taken and the directory compared with the list's. Where the user chose not
// to wait again for another copy, `givenUpNote` is shown with the file's name, and the list.
void LOCKDIRCHECK(const char* givenUpNote = records::kChangeNotMadeNote);
// Whether H differs from H2, the directory the list was shown from.
bool COMPAREDIRREC();
[[noreturn]] void DIRCONFLICT();
// The section's lock released with the directory written; when another copy took the section
// over meanwhile nothing is written and the conflict note is shown (DIRCONFLICT).
void RELEASEORCONFLICT();
[[noreturn]] void RECEDITEXIT();
[[noreturn]] void REPLAYRECORDS();
[[noreturn]] void CHANGENAMEDATE();
[[noreturn]] void DELETERECORDS();
[[noreturn]] void COPYRECORDS();
[[noreturn]] void PASTERECORDS();
// The copy buffer's games into the section held under its lock (file 1 open for writing), each
// whose score is above the section's threshold at its turn. Once the section is no longer held
// (another copy took it over, or its lock file could not be looked at), nothing more is written
// and the conflict note cancels the paste; a refused file goes back to the list.
void PASTEGAMES();

// --- Creating a records file ---------------------------------------------------------------------
[[noreturn]] void CREATERECFILE();

// Fills the Teacher Options row of the shell's hook table, its set-up service and the replay
// hooks of the records lists.
void install();

}  // namespace teacher
