// Teacher Options' set-up, menu, entry, main screen and window refresh, and the settings reached
// from the menu: the title, the sound settings and the choice of another records file.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"
#include "teacher/screen.h"
#include "teacher/state.h"
#include "teacher/teacher.h"
#include "vorbit/game.h"

namespace teacher {

namespace {

shell::State& Z() { return shell::state(); }
records::State& R() { return records::state(); }

// Must equal the number of entries in the list built in TOMENUITEMS (17). Their positions are the
// item numbers that TOMENUCHOICE switches on: 1, 2, 4, 5, 7, 8, 9, 12 and 15, with "-" separators
// in between.
constexpr int kMenuItems = 17;
// Field ids 30 to 33 sit below kFirstText (40), so a screen's own texts never reuse a header id.
constexpr int kHeaderFirst = 30;   // the file header's four fields

plat::MacStr fileName(const std::string& path) { return records::GetLongFileNameFromFSRef(path); }

// Selects a records section. For example, ("Plimshot", "Novice", 1, 0) sets directory record 1,
// game-start record 2 and part 0. HALLKIND becomes T followed by NS ("PlimshotNovice").
// pasteAllowed compares that value with COPYKIND, so games copied from a section can only be
// pasted into a section of the same kind.
void setSection(const char* t, const char* ns, int dirrec, int part) {
  State& s = state();
  plims::State& p = plims::state();
  s.T = t;
  p.NS = ns;
  R().ZDIRREC = static_cast<int16_t>(dirrec);
  // Each section's game-start record directly follows its directory record, so directories 1, 12,
  // 23 and 34 give start records 2, 13, 24 and 35.
  R().ZGAMESTREC = static_cast<int16_t>(dirrec + 1);
  Z().ZPART = static_cast<int16_t>(part);
  s.HALLKIND = s.T + p.NS;
}

}  // namespace

// Leaves the Teacher Options menu built but with item 0 off, and points both the file to change
// and the file to read at the current records file, titles included. It only prepares state;
// TOENTER is what draws a screen.
void TEACHERSETUP() {
  State& s = state();
  records::State& r = R();
  shell::PROGRAMTITLE();
  Z().ZBARMENU = 4;
  Z().ZPROGMENU = 3;
  // The password matched during a visit is forgotten; the file listed and the file changed
  // start as the current records file (tried again first when start-up could not read it).
  records::wipePassword(s.ZSAVEFILEPASSWD);
  // Runs before the copies below so that ZFSSAVE and ZSAVETITLE hold whatever the retry left in
  // them.
  records::retryCurrentFile();
  r.ZFSCHANGE = r.ZFSSAVE;
  s.ZCHANGETITLE = r.ZSAVETITLE;
  r.ZFSREAD = r.ZFSSAVE;
  r.ZREADTITLE = r.ZSAVETITLE;
  TOMENUOFF();
}

// Rebuilds the whole menu each time it is called. A locked file (nonzero ZOTLOCKED) loses the "or
// Change " wording and has items 7 to 9 disabled. Item 0 follows the menuOn flag kept in the
// teacher state, so a rebuild never changes whether the menu is on.
void TOMENUITEMS() {
  const bool locked = R().ZOTLOCKED != 0;
  const std::string a = locked ? "" : "or Change ";
  const std::vector<std::string> items = {
      "See " + a + "Plimshot Novice Game Records",
      "See " + a + "Plimshot Expert Game Records",
      "-",
      "See " + a + "Vorbit Novice Game Records",
      "See " + a + "Vorbit Expert Game Records",
      "-",
      "Change the Title of this Records File",
      "Change the Passwords of this Records File",
      "Change the Sound Settings for users of this Records File",
      "-",
      "-",
      "Choose a Records File from a disk directory",
      "-",
      "-",
      "Create a new Records File",
      "-",
      "-"};
  // The c_str pointers stay valid only while `items` is alive and unchanged. Both vectors live
  // until the end of this function, which is after buildMenu has used them.
  std::vector<const char*> texts;
  for (const std::string& t : items) texts.push_back(t.c_str());
  const int menu = Z().ZBARMENU;
  const bool titleOn = state().menuOn;
  shell::buildMenu(menu, "Teacher Options", texts.data(), kMenuItems);
  // Items 7 to 9 (title, passwords, sound settings) change the file itself, so a locked file
  // disables them.
  for (int item = 7; item <= 9; ++item) shell::setMenuItemState(menu, item, locked ? 0 : 1);
  plat::enableMenuItem(menu, 0, titleOn);
}

// menuOn is stored before the rebuild so that later calls to TOMENUITEMS, such as the one in
// CHOOSETOFILE, keep the same item 0 state.
void TOMENUOFF() {
  state().menuOn = false;
  TOMENUITEMS();
}

void TOMENUON() {
  state().menuOn = true;
  TOMENUITEMS();
}

// Draws the four header fields, ids 30 to 33, at logical rows 0, 10, 25 and 35, naming the file to
// be changed (ZFSCHANGE). An empty title shows a placeholder in plain text instead of the bold
// title.
void TOFILEHEADER() {
  const State& s = state();
  centredText(kHeaderFirst, 0, "Records File Name:", Style::Text);
  centredText(kHeaderFirst + 1, 10, fileName(R().ZFSCHANGE), Style::TextBold);
  centredText(kHeaderFirst + 2, 25, "Title:", Style::Text);
  if (s.ZCHANGETITLE.empty())
    centredText(kHeaderFirst + 3, 35, "(no title given yet)", Style::Text);
  else
    centredText(kHeaderFirst + 3, 35, s.ZCHANGETITLE, Style::TextBold);
}

// shell::jumpTo does not come back to its caller; the fall-through cases in TOMENUCHOICE rely on
// this. Each branch here is therefore final, and CHECKTOACCESS runs only when the unread-file
// branch is not taken.
void TOENTER() {
  TOMENUOFF();
  // A current records file still unread (its note shown): the other menus only.
  if (R().currentUnread && R().ZFSCHANGE == R().ZFSSAVE) {
    clearScreen();
    shell::jumpTo(TOMENUWAIT);
  }
  CHECKTOACCESS();
  shell::jumpTo(TOENTERNOCHECK);
}

// The order of the checks matters. A non-blank disk password is asked for first, even on a locked
// file. Only a file with a blank password reaches the lock test, and an unlocked one of those goes
// to FIRSTPASSWORD.
void TOENTERNOCHECK() {
  TOMENUOFF();
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
  if (!records::isBlankPassword(state().DISKPASS)) shell::jumpTo(ASKTOPASSWORD);
  if (R().ZOTLOCKED != 0) shell::jumpTo(TOMAINSCREEN);
  shell::jumpTo(FIRSTPASSWORD);
}

// Clearing ZBUTTON and ZK stops a click or key left over from the previous screen from being read.
// The loop has no exit of its own: only a menu action, taken through waitOrLeave, leaves it.
void TOMENUWAIT() {
  shell::State& z = Z();
  z.ZBUTTON = z.ZK = 0;
  for (;;) waitOrLeave();
}

void TOMAINSCREEN() {
  shell::State& z = Z();
  // A ZTRACE of 0 makes TOREFRESH draw nothing. Everything on this screen is fields and buttons,
  // which redraw themselves.
  z.ZTRACE = 0;
  // Unchecks any menu item left checked, and records that none is checked.
  if (z.ZMENUCHECKED > 0) plat::checkMenuItem(z.ZBARMENU, z.ZMENUCHECKED, false);
  z.ZMENUCHECKED = 0;
  clearScreen();
  z.ZMODE = 0;
  plat::setCursor(plat::Cursor::Arrow);
  TOMENUON();
  TOFILEHEADER();
  // centredText returns the logical row below the heading, so the instruction line starts two rows
  // under it whatever the header font's height.
  const int next = centredText(kFirstText, 87, "Teacher Options", Style::Header);
  centredText(kFirstText + 1, next + 2, "Select from the menu bar at the top of the screen.", Style::Text);
  shell::VALIDATEWINDOW();
  shell::jumpTo(TOMENUWAIT);
}

// Files are closed before any choice. Cases 1, 2, 4 and 5 set up a section and then reach
// SEERECSECTION. The other choices jump away directly, with no break needed because jumpTo does
// not return. Separator items and unknown numbers go back to the main screen.
void TOMENUCHOICE() {
  shell::State& z = Z();
  records::closeAllFiles();
  switch (z.ZMENUONE) {
    case 1:
      plims::PLIMSETUP();
      setSection("Plimshot", "Novice", 1, 0);
      break;
    case 2:
      plims::PLIMSETUP();
      setSection("Plimshot", "Expert", 12, 1);
      break;
    case 4:
      vorbit::VORBITSETUP();
      // Both Vorbit sections use part 4. NEXTTOREPLAY tests for part 4 to choose the Vorbit replay
      // over the Plimshot one.
      setSection("Vorbit", "Novice", 23, 4);
      z.WG = 2;
      break;
    case 5:
      vorbit::VORBITSETUP();
      setSection("Vorbit", "Expert", 34, 4);
      z.WG = 3;
      break;
    case 7: shell::jumpTo(CHANGETITLE);
    case 8: shell::jumpTo(PASSWORDOPTIONS);
    case 9: shell::jumpTo(SOUNDSETTINGS);
    case 12: shell::jumpTo(CHOOSETOFILE);
    case 15: shell::jumpTo(CREATERECFILE);
    default: shell::jumpTo(TOMAINSCREEN);
  }
  shell::jumpTo(SEERECSECTION);
}

// Redraws what fields and buttons cannot draw for themselves. ZTRACE 2 is set by SHOWSECTIONLIST
// and 3 by DELETERECORDS while its confirmation is up; both redraw the section header and list.
// For those, the chosen rows are highlighted again only when the section has records.
void TOREFRESH() {
  switch (Z().ZTRACE) {
    case 2:
    case 3:
      shell::CLEARWINDOW();
      RECSECTIONHEADER();
      if (state().NR > 0) shell::HILITECHOICES();
      break;
    case -1: REDRAWPASSWORDBOX(); break;
    default: break;   // texts are fields and buttons, which draw themselves
  }
}

// Title editor. The field is opened in class 3, with width MAXEDITWIDTH[3], and the same class is
// given to CLIPFIELDTEXT through ATEMP. Return (13) accepts and Escape (27) cancels. The new title
// goes to the info record of the file being changed and, only if that write succeeds, to the
// titles kept in memory.
void CHANGETITLE() {
  shell::State& z = Z();
  State& s = state();
  const int win = z.WINDOWNUM;
  z.ZTRACE = 0;
  clearScreen();
  TOFILEHEADER();
  const int width = z.MAXEDITWIDTH[3];
  const int left = z.ZCENTERX - width / 2, right = left + width;
  textField(kFirstText, 70, left, right,
            "The title is used when displaying the list of record scores in Plimshot and Vorbit.  "
            "The title will be centered automatically.",
            Style::Text);
  textField(kFirstText + 1, 110, left, right, "Enter the new title below (up to 61 characters):",
            Style::Text);
  useStyle(Style::General);
  const int top = shell::logToPixY(130);
  const int height = lineHeight() + 4;
  shell::openClassedField(kTitleField, {left, top, right, top + height}, s.ZCHANGETITLE, 3);
  useStyle(Style::Text);
  const plat::MacStr limit = "Character limit reached";
  const int limitTop = top + height + 2;
  plat::addStaticText(win, kLimitField,
                      {z.ZWX2 - plat::stringWidth(limit) - 14, limitTop, z.ZWX2 - 4, limitTop + lineHeight() + 2}, "");
  // ERRMESSEF names the empty field on the right where "Character limit reached" is shown, sized
  // to fit that message.
  z.ERRMESSEF = kLimitField;
  const int buttonTop = limitTop + lineHeight() + 6;
  button(1, {z.ZCENTERX - 70, buttonTop, z.ZCENTERX - 10, buttonTop + z.ZBUTTONHALFHT}, "OK", true);
  button(2, {z.ZCENTERX + 10, buttonTop, z.ZCENTERX + 70, buttonTop + z.ZBUTTONHALFHT}, "Cancel");
  z.ZBUTTONESC = 2;
  shell::EDITITEMSON();
  plat::setFocus(win, kTitleField);
  const int end = static_cast<int>(s.ZCHANGETITLE.size());
  plat::setSelection(win, kTitleField, end, end);
  shell::writeFont();
  shell::VALIDATEWINDOW();
  for (;;) {
    waitOrLeave();
    // Edit menu commands are applied to the title field itself.
    if (z.ZMENUZERO == shell::kEditMenu) shell::FIELDEDITCOMMAND(kTitleField, z.ZMENUONE);
    if (z.ZK == 13 || z.ZK == 27) break;
  }
  // Whether the edit was cancelled is noted before the field is read and closed, since closing the
  // fields ends the edit.
  const bool cancelled = z.ZK == 27;
  // The text is taken and clipped while the field still exists, using the General style the field
  // was drawn in. It is then copied out of z.A before the fields are closed.
  z.A = plat::controlTitle(win, kTitleField);
  z.ATEMP = 3;
  useStyle(Style::General);
  shell::CLIPFIELDTEXT();
  shell::writeFont();
  const plat::MacStr title = z.A;
  shell::CLOSEALLFIELDS();
  shell::CLOSEALLBUTTONS();
  if (cancelled) shell::jumpTo(TOMAINSCREEN);

  openWaitLine();   // the change may wait for another copy
  passwordTest();
  if (!records::OPENZCHANGEFILE()) shell::jumpTo(TOMAINSCREEN);
  // Only the title slot of the info record is rewritten. If the update fails, the titles in memory
  // are left as they were, so they still match the file.
  const bool changed = records::updateInfoRecord([&title](records::Record& h) {
    records::setSlotText(h, records::info::kTitle, records::info::kTitleLen, title);
  });
  if (!changed) shell::jumpTo(TOMAINSCREEN);
  s.ZCHANGETITLE = title;
  R().ZREADTITLE = title;
  plat::setCursor(plat::Cursor::Arrow);
  shell::jumpTo(TOMAINSCREEN);
}

// Sound settings for the file being changed. The radio buttons start from the kSoundOff and
// kNoSwitch words of HINFO, each compared with 1. On OK both words are written back together. On
// the small screen (ZSCREEN 1) the file header is left out and the text starts at pixel 15.
void SOUNDSETTINGS() {
  shell::State& z = Z();
  const int win = z.WINDOWNUM;
  z.ZTRACE = 0;
  clearScreen();
  READDISKPASSWD();
  const bool small = z.ZSCREEN == 1;
  int y = 15;   // pixels
  if (!small) {
    TOFILEHEADER();
    useStyle(Style::TextBold);
    // The text begins 15 pixels below the descent of the bold title line at logical row 35.
    y = baselineY(35) + plat::fontInfo().descent + 15;
  }
  const int gap = small ? 15 : 20;
  const int left = pixX(small ? 6 : 32), right = pixX(small ? 314 : 288);
  int id = kFirstText;
  y = textFieldAt(id++, y, left, right, "Sound Settings", Style::Header, 1);
  y = textFieldAt(id++, y + 4, left, right,
                  "These sound settings control the sound made in Plimshot when a graph hits a "
                  "plim or a shot absorber.  These settings apply to users whose record scoring "
                  "games would be saved in this Records file.",
                  Style::Text, 0);
  const records::Record& h = R().HINFO;
  const bool soundOff = records::word(h, records::info::kSoundOff) == 1;
  const bool noSwitch = records::word(h, records::info::kNoSwitch) == 1;
  useStyle(Style::Text);
  const int rh = lineHeight() + 4;
  // Places one radio button, indented 16 pixels, and returns the pixel row below it, so the
  // buttons stack one under another.
  auto radio = [&](int n, int top, const plat::MacStr& t, bool on) {
    plat::addRadioButton(win, n, {left + 16, top, right, top + rh}, t, on ? 1 : 0);
    return top + rh;
  };
  y = textFieldAt(id++, y + gap, left, right,
                  "What is the sound setting when a user starts the program?", Style::Text, 0);
  y = radio(3, y, "Sound is initially ON", !soundOff);
  y = radio(4, y, "Sound is initially OFF", soundOff);
  y = textFieldAt(id++, y + gap, left, right, "Can users switch the sound setting?",
                  Style::Text, 0);
  y = radio(5, y, "Users can switch sound on and off", !noSwitch);
  y = radio(6, y, "Users cannot switch sound from its initial setting", noSwitch);
  y += gap;
  button(1, {z.ZCENTERX + 5, y, z.ZCENTERX + 65, y + z.ZBUTTONHALFHT}, "OK", true);
  button(2, {z.ZCENTERX - 80, y, z.ZCENTERX - 20, y + z.ZBUTTONHALFHT}, "Cancel");
  z.ZBUTTONESC = 2;
  shell::writeFont();
  shell::VALIDATEWINDOW();
  for (;;) {
    waitOrLeave();
    const int b = z.ZBUTTON;
    if (b >= 3 && b <= 6) {
      // Buttons 3 and 4 form one pair and 5 and 6 the other. The partner of b is 7 - b or 11 - b:
      // 3 gives 4, 4 gives 3, 5 gives 6 and 6 gives 5.
      const int other = b <= 4 ? 7 - b : 11 - b;
      plat::setControlValue(win, b, 1);
      plat::setControlValue(win, other, 0);
    }
    if (z.ZK == 13 || z.ZK == 27) break;
  }
  if (z.ZK == 13) {
    // Only buttons 4 ("initially OFF") and 6 ("cannot switch") are read. Their partners are always
    // the opposite value.
    const int16_t off = plat::controlValue(win, 4) != 0 ? 1 : 0;
    const int16_t fixed = plat::controlValue(win, 6) != 0 ? 1 : 0;
    openWaitLine();   // the change may wait for another copy
    passwordTest();
    if (!records::OPENZCHANGEFILE()) shell::jumpTo(TOMAINSCREEN);
    const bool changed = records::updateInfoRecord([off, fixed](records::Record& info) {
      records::setWord(info, records::info::kSoundOff, off);
      records::setWord(info, records::info::kNoSwitch, fixed);
    });
    if (!changed) shell::jumpTo(TOMAINSCREEN);
    // The games take the current file's settings from the next program set-up on.
    if (plat::sameFile(R().ZFSCHANGE, z.held.ZFSSAVE)) {
      z.held.ZNOSOUNDPREF = off;
      z.held.ZNOSWITCHPREF = fixed;
    }
    plat::setCursor(plat::Cursor::Arrow);
  }
  shell::jumpTo(TOMAINSCREEN);
}

// Chooses another records file through the open dialog. The file's contents are checked first,
// then its title is read with ZFSWHICH pointed at it. Only when all of that succeeds do the read
// file, the changed file and both titles move to it; on any failure the previous file stays and
// the main screen returns.
void CHOOSETOFILE() {
  shell::State& z = Z();
  records::State& r = R();
  State& s = state();
  z.ZTRACE = 0;
  clearScreen();
  centredText(kFirstText, -2, "Choose a Records File from the disk directory", Style::TextBoldUnderlined);
  const auto chosen =
      plat::openDialog("Choose a Records file. (Only Records-type files can be selected.)",
                       {plat::FileKind::Records});
  if (!chosen) shell::jumpTo(TOMAINSCREEN);
  // Told by its contents before anything is taken from it.
  bool usable = false;
  plat::FileAction failed{};
  // usableRecordsFile returns an error code. It also sets `failed` to the file action that went
  // wrong and `usable` to whether the contents read as a records file.
  if (const int e = usableRecordsFile(*chosen, usable, failed); e != plat::noErr) {
    records::noteFileProblem(failed, e, *chosen);
    shell::jumpTo(TOMAINSCREEN);
  }
  if (!usable) {
    records::noteWithName(records::kDamagedNote, *chosen);
    shell::jumpTo(TOMAINSCREEN);
  }
  // If GETRECTITLE fails, ZFSWHICH is restored, so a file whose title could not be read never
  // stays selected.
  const std::string before = r.ZFSWHICH;
  r.ZFSWHICH = *chosen;
  if (!records::GETRECTITLE()) {
    r.ZFSWHICH = before;
    shell::jumpTo(TOMAINSCREEN);
  }
  r.ZFSREAD = *chosen;
  r.ZREADTITLE = r.ZRECTITLE;
  r.ZFSCHANGE = *chosen;
  s.ZCHANGETITLE = r.ZREADTITLE;
  CHECKTOACCESS();
  // The menu is rebuilt after the access check, so its wording and items 7 to 9 follow ZOTLOCKED
  // as it now stands for the new file.
  TOMENUITEMS();
  // A nonzero result sends the user through the password entry path instead of straight to the
  // main screen.
  if (records::SECURITYFAILED(s.DISKPASS, s.DISKMASTERPASS, s.MATCHEDPASSWD) != 0)
    shell::jumpTo(TOENTERNOCHECK);
  shell::jumpTo(TOMAINSCREEN);
}

}  // namespace teacher
