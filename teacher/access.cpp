// The passwords that guard a records file: reading and storing them, the entry of a password,
// the screens that ask for, choose, change and blank them, the access check and the wipe.
#include "platform/platform.h"
#include "records/byteorder.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "records/validate.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/state.h"
#include "shell/windows.h"
#include "teacher/screen.h"
#include "teacher/state.h"
#include "teacher/teacher.h"

namespace teacher {

namespace {

// Guards a records file with two stored password forms, the password and the master password,
// which READDISKPASSWD reads from the file's info record into DISKPASS and DISKMASTERPASS. Every
// check re-runs that read, so each decision uses what is in the file now. TYPEPASSWORD collects
// the keys into AB and hands the entry over in TYPEDPASSWD. The screens compare that entry with
// the disk forms, and on a match takeMatched makes it MATCHEDPASSWD, the proof that later checks
// rely on. Screens move on through shell::jumpTo instead of returning, and typed and stored texts
// are wiped as soon as they are no longer needed.
shell::State& Z() { return shell::state(); }
records::State& R() { return records::state(); }

// The entry stops taking characters once it holds this many.
constexpr int kMaxPassword = static_cast<int>(records::kMaxTypedChars);
constexpr const char* kMasterWord = "master password";

// Reads the fixed-length password text that starts at `offset` in the info record.
plat::MacStr passwordSlot(const records::Record& info, int offset) {
  return records::slotText(info, offset, records::info::kPasswordLen);
}

// The info record of `f` as checkRecordsFile read it, turned to the processor's order:
// `usable` true when the file is a records file with a password form in both slots. The result
// code of the read.
int readUsableInfo(plat::RecordFile& f, records::Record& info, bool& usable) {
  // A read failure comes back as a nonzero code, and the slots are not looked at.
  const int e = records::checkRecordsFile(f, usable, &info);
  if (e != plat::noErr || !usable) return e;
  // The slots are turned to the processor's order and clamped before they are read, so the form
  // checks see the same text the callers will.
  records::getInfoOrder(info);
  records::clampInfoTexts(info);
  // A records file whose slots do not both hold a stored form counts as not usable, and
  // READDISKPASSWD treats it as damaged.
  usable = records::isStoredPasswordForm(passwordSlot(info, records::info::kPassword)) &&
           records::isStoredPasswordForm(passwordSlot(info, records::info::kMasterPassword));
  return e;
}

// A password matched or just set becomes the proof of access. The current records file's own
// password is kept too, for creating records files: the first one of the visit, and any later
// one while the current file is the file worked on.
void takeMatched(const plat::MacStr& password) {
  State& s = state();
  const records::State& r = R();
  s.MATCHEDPASSWD = password;
  // The first match of the visit always sets ZSAVEFILEPASSWD. After that it changes only while
  // ZFSCHANGE is the same file as ZFSSAVE, so matching another file's password leaves it alone.
  if (s.ZSAVEFILEPASSWD.empty() || plat::sameFile(r.ZFSCHANGE, r.ZFSSAVE)) s.ZSAVEFILEPASSWD = password;
}

bool opensFile(const plat::MacStr& typed) {
  const State& s = state();
  // Either stored password opens the file, so the master password also works at the ordinary
  // entry.
  return records::passwordMatches(s.DISKPASS, typed) || records::passwordMatches(s.DISKMASTERPASS, typed);
}

// A block of lines whose left edge is where its first line would start if it were centred.
int blockUnderFirstLine(int id, int row, const plat::MacStr& text) {
  const shell::State& z = Z();
  useStyle(Style::Text);
  const plat::MacStr first = text.substr(0, text.find('\r'));
  const int left = z.ZCENTERX - plat::stringWidth(first) / 2;
  return textField(id, row, left, z.ZWX2 - 2, text, Style::Text);
}

// The "Try Again" notice after a wrong password; Return goes back to the entry.
void wrongPassword(int row, const plat::MacStr& text) {
  shell::State& z = Z();
  z.ZTRACE = 6;
  clearScreen();
  // centredText returns the row below the notice, and the button goes 4 rows under it.
  const int next = centredText(kFirstText, row, text, Style::Text);
  button(1, buttonAt(z.ZCENTERX - 40, next + 4, 80), "Try Again", true);
  waitForReturn();
}

void cancelButton(int entryRow) {
  shell::State& z = Z();
  button(2, buttonAt(z.ZCENTERX + 90, entryRow + 16, 60), "Cancel");
  // Button 2 is the one TYPEPASSWORD treats as Cancel.
  z.ZBUTTONESC = 2;
}

void drawX(int n) {
  const State& s = state();
  shell::writeFont();
  // Each X takes 8 scaled units, after a 2-pixel inset from the box edge. The fourth X (n = 3)
  // starts at ZPASSX1 + 2 + scaled(24), on the baseline of the row the box was drawn for.
  plat::moveTo(s.ZPASSX1 + 2 + shell::scaled(8 * n), baselineY(s.PASSWDSTZY));
  plat::drawString("X");
}

// Stores `form`, a stored password form, in the slot at `offset` of the file worked on. A file
// that cannot be opened, read or written is refused with its note and the main screen follows.
// TYPEDPASSWD is wiped whenever the store fails.
void storePassword(const plat::MacStr& form, int offset) {
  // The record is updated only after OPENZCHANGEFILE succeeds, because && stops at the first
  // false.
  const bool stored = records::OPENZCHANGEFILE() &&
                      records::updateInfoRecord([&form, offset](records::Record& info) {
                        records::setSlotText(info, offset, records::info::kPasswordLen, form);
                      });
  if (!stored) {
    records::wipePassword(state().TYPEDPASSWD);
    shell::jumpTo(TOMAINSCREEN);
  }
}

// The stored form of TYPEDPASSWD. A form that cannot be made (the hashing library did not
// start) stores nothing: TYPEDPASSWD is wiped, the note names the file, and the main screen
// follows.
plat::MacStr storedFormOrRefuse() {
  State& s = state();
  plat::MacStr form = records::storedPasswordForm(s.TYPEDPASSWD);
  // An empty result means no form could be made.
  if (form.empty()) {
    records::wipePassword(s.TYPEDPASSWD);
    records::noteFileProblem(plat::FileAction::Change,
                             "the password could not be prepared for storing on this computer",
                             R().ZFSCHANGE);
    shell::jumpTo(TOMAINSCREEN);
  }
  return form;
}

// SAVEPASSWORD and SAVEMASTERPASS.
[[noreturn]] void savePassword(bool master) {
  shell::State& z = Z();
  State& s = state();
  // The line is left up through the read and the write, and it is removed only by the screens
  // drawn after them.
  openWaitLine();   // for the reads and the write, which may wait for another copy
  // The check runs against the file's current passwords, so a change another copy made after this
  // screen opened is seen here.
  READDISKPASSWD();
  // A nonzero result means MATCHEDPASSWD no longer opens the file, and the new password is
  // refused, as in passwordTest.
  bool refused = records::SECURITYFAILED(s.DISKPASS, s.DISKMASTERPASS, s.MATCHEDPASSWD) != 0;
  // Changing the master password also needs the stored master password to be blank or to be the
  // proof of access itself.
  if (master && !refused)
    refused = !records::isBlankPassword(s.DISKMASTERPASS) &&
              !records::passwordMatches(s.DISKMASTERPASS, s.MATCHEDPASSWD);
  if (refused) {
    records::wipePassword(s.TYPEDPASSWD);
    clearScreen();
    shell::jumpTo(TOENTER);
  }
  // Taken before the store, because TYPEDPASSWD is wiped right after it.
  const bool blank = s.TYPEDPASSWD == records::kBlankPassword;
  // The proof of access changes only once the new password is in the file.
  if (master) PUTDISKMASTERPASS(); else PUTDISKPASSWD();
  // A blank password is never made the proof of access.
  if (!blank) takeMatched(s.TYPEDPASSWD);
  records::wipePassword(s.TYPEDPASSWD);
  z.ZTRACE = 0;
  shell::CLOSEALLBUTTONS();
  const plat::MacStr what = master ? kMasterWord : "password";
  int next;
  if (blank) {
    clearScreen();
    next = centredText(kFirstText, 92, "Ok.  The " + what + " is now blank.", Style::Text);
  } else {
    // The earlier screen's text stays, and only the message field is replaced by the confirmation
    // block.
    plat::removeControl(z.WINDOWNUM, kMessageField);
    int left, right;
    blockMargins(left, right);
    next = textField(kFirstText + 5, z.VT + 25, pixX(56), right, "Ok.  That is now the " + what + ".",
                     Style::Text);
  }
  button(1, buttonAt(z.ZCENTERX - 40, next + 4, 80), "Continue", true);
  waitForReturn();
  shell::jumpTo(TOMAINSCREEN);
}

}  // namespace

int usableRecordsFile(const std::string& path, bool& usable, plat::FileAction& failed) {
  usable = false;
  plat::RecordFile f;
  failed = plat::FileAction::Open;
  // A file that is not a records file is no error here: the result is noErr with `usable` false.
  // Only a real open failure returns its code.
  if (const int e = f.open(path, false); e != plat::noErr) return e == plat::notFileErr ? plat::noErr : e;
  // From here on a failure code belongs to the read, and `failed` tells the caller which step it
  // was.
  failed = plat::FileAction::Read;
  records::Record info{};
  return readUsableInfo(f, info, usable);
}

void refuseWorkedFile(const plat::MacStr& note) {
  records::closeAllFiles();
  plat::setCursor(plat::Cursor::Arrow);
  clearScreen();
  records::hooks().note(note);
  // Before the password was given the file offers nothing but the menus.
  shell::jumpTo(state().menuOn ? TOMAINSCREEN : TOMENUWAIT);
}

void damagedFile(const std::string& path) {
  // The damaged-file note, with the file's shown path on a line of its own.
  refuseWorkedFile(plat::MacStr(records::kDamagedNote) + "\r" + plat::shownPath(path));
}

void READDISKPASSWD() {
  State& s = state();
  records::State& r = R();
  plat::setCursor(plat::Cursor::Watch);
  // A copy changing the file holds this read up to five seconds: the line says so meanwhile.
  const bool ownLine = openWaitLine();
  // Only read: the file need not be writable for it.
  r.file2.close();
  // A file that opens but is not a records file is reported as damaged, and any other open failure
  // gets its own note. Both refusals leave this function.
  if (const int e = r.file2.open(r.ZFSCHANGE, false); e == plat::notFileErr)
    damagedFile(r.ZFSCHANGE);
  else if (e != plat::noErr)
    refuseWorkedFile(plat::fileProblemNote(plat::FileAction::Open, e, r.ZFSCHANGE));
  records::Record info{};
  bool usable = false;
  // Only a failed read is refused here; a file that reads fine but is not usable is handled after
  // file2 is closed.
  if (const int e = readUsableInfo(r.file2, info, usable); e != plat::noErr)
    refuseWorkedFile(plat::fileProblemNote(plat::FileAction::Read, e, r.ZFSCHANGE));
  r.file2.close();
  // The wait line is removed only when this call opened it, so a caller's own wait line, as in
  // savePassword, stays up.
  if (ownLine) plat::removeControl(Z().WINDOWNUM, kMessageField);
  // Checked after the close, so a damaged file does not stay open.
  if (!usable) damagedFile(r.ZFSCHANGE);
  r.HINFO = info;
  // The old texts are wiped before they are overwritten.
  records::wipePassword(s.DISKPASS);
  records::wipePassword(s.DISKMASTERPASS);
  s.DISKPASS = passwordSlot(info, records::info::kPassword);
  s.DISKMASTERPASS = passwordSlot(info, records::info::kMasterPassword);
  s.ZCHANGETITLE = records::slotText(info, records::info::kTitle, records::info::kTitleLen);
}

void PUTDISKPASSWD() { storePassword(storedFormOrRefuse(), records::info::kPassword); }
void PUTDISKMASTERPASS() { storePassword(storedFormOrRefuse(), records::info::kMasterPassword); }

void CHECKTOACCESS() {
  records::State& r = R();
  // ZOTLOCKED is 0 for a writable file and -1 for one open only for reading. A read-only file
  // still has its passwords read, so access can still be checked.
  r.ZOTLOCKED = 0;
  if (records::IsFileAccessReadOnly(r.ZFSCHANGE) != 0) {
    r.ZOTLOCKED = -1;
    records::hooks().note("You do not have access to write to file " +
                          records::GetLongFileNameFromFSRef(r.ZFSCHANGE) +
                          ". You will not be able to make changes to it.");
  }
  READDISKPASSWD();
}

void passwordTest() {
  State& s = state();
  READDISKPASSWD();
  // A nonzero result sends the user back to the password entry.
  if (records::SECURITYFAILED(s.DISKPASS, s.DISKMASTERPASS, s.MATCHEDPASSWD) != 0) {
    clearScreen();
    shell::jumpTo(TOENTER);
  }
}

void PASSWORDBOX() {
  const shell::State& z = Z();
  State& s = state();
  shell::writeFont();
  // The box is scaled(200) wide around the centre, with 2 more pixels on the left for the X inset.
  // With scaled(200) = 200 and ZCENTERX 320, it spans 218 to 420.
  const int half = shell::scaled(200) / 2;
  s.ZPASSX1 = static_cast<int16_t>(z.ZCENTERX - half - 2);
  s.ZPASSX2 = static_cast<int16_t>(z.ZCENTERX + half);
  // The top sits one scaled unit above the text row, and the height is one line plus that margin
  // on both sides.
  s.ZPASSY1 = static_cast<int16_t>(shell::logToPixY(z.VT) - shell::scaled(1) - 1);
  s.ZPASSY2 = static_cast<int16_t>(s.ZPASSY1 + lineHeight() + shell::scaled(2) + 1);
  // Remembered so that drawX puts each X on the baseline of this row.
  s.PASSWDSTZY = z.VT;
  const plat::Rect frame{s.ZPASSX1, s.ZPASSY1, s.ZPASSX2, s.ZPASSY2};
  plat::penSize(1, 1);
  plat::eraseRect(frame);
  plat::frameRect(frame);
  shell::penSizeNormal();
  plat::flush();
}

void REDRAWPASSWORDBOX() {
  PASSWORDBOX();
  // Repaints the box and one X for each character typed so far; the characters themselves are not
  // redrawn.
  for (int n = 0; n < state().PASSWDLEN; ++n) drawX(n);
  plat::flush();
}

bool TYPEPASSWORD(int row) {
  shell::State& z = Z();
  State& s = state();
  const int win = z.WINDOWNUM;
  z.ZTRACE = -1;
  // Every entry starts empty: any earlier text in AB is wiped and the count is reset.
  records::wipePassword(s.AB);
  s.PASSWDLEN = 0;
  z.VT = static_cast<int16_t>(row);
  PASSWORDBOX();
  button(1, buttonAt(z.ZCENTERX - 30, row + 16, 60), "OK", true);
  // OK stays disabled until a character is typed. The loop below changes it only when its state
  // differs from whether PASSWDLEN > 0.
  plat::enableControl(win, 1, false);
  shell::VALIDATEWINDOW();
  for (;;) {
    if (plat::controlEnabled(win, 1) != (s.PASSWDLEN > 0)) plat::enableControl(win, 1, s.PASSWDLEN > 0);
    plat::setCursor(plat::Cursor::Arrow);
    shell::WAITEVENT();
    // A menu choice abandons the entry after wiping what was typed.
    if (z.ZMENUAFLAG != 0) {
      records::wipePassword(s.AB);
      shell::jumpTo(shell::MENUACTION);
    }
    // Cancel returns false with nothing in TYPEDPASSWD.
    if (z.ZBUTTON == 2) {
      records::wipePassword(s.AB);
      s.PASSWDLEN = 0;
      plat::removeControl(win, 1);
      z.ZBUTTONRETURN = 0;
      return false;
    }
    int key = z.ZK;
    if ((z.ZMODIFIERS & 0x100) != 0) continue;   // Ctrl with a key is no character
    // Letters are upper-cased, so 'b' and 'B' give the same password.
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    // Backspace clears the whole entry, not one character, and redraws the box empty.
    if (key == plat::kKeyBackspace) {
      records::wipePassword(s.AB);
      s.PASSWDLEN = 0;
      PASSWORDBOX();
    } else if (key == 13) {
      // Return on an empty entry is ignored.
      if (s.PASSWDLEN == 0) continue;
      s.TYPEDPASSWD = s.AB;
      records::wipePassword(s.AB);
      plat::removeControl(win, 1);
      z.ZBUTTONRETURN = 0;
      return true;
    } else if (((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) && s.PASSWDLEN < kMaxPassword) {
      // The X is drawn at the position given by the count before it is raised, so the first X goes
      // at n = 0.
      drawX(s.PASSWDLEN);
      plat::flush();
      ++s.PASSWDLEN;
      s.AB += static_cast<char>(key);
    }
  }
}

void ASKTOPASSWORD() {
  State& s = state();
  // After a wrong password the whole screen is drawn again, and the loop ends only through jumpTo.
  for (;;) {
    TOMENUOFF();
    clearScreen();
    TOFILEHEADER();
    centredText(kFirstText, 70, "Teacher Options ", Style::Header);
    const int next = blockUnderFirstLine(kFirstText + 1, 90,
                                         "  Before you can use these options,\r  you must type the "
                                         "password.\r\r  Type the password here.");
    // No Cancel button is drawn on this screen, and the result of the entry is not looked at.
    TYPEPASSWORD(next + 4);
    // The entry is compared with the file as it is after the typing.
    READDISKPASSWD();
    const bool ok = opensFile(s.TYPEDPASSWD);
    if (ok) {
      takeMatched(s.TYPEDPASSWD);
      records::wipePassword(s.TYPEDPASSWD);
      shell::jumpTo(TOMAINSCREEN);
    }
    records::wipePassword(s.TYPEDPASSWD);
    wrongPassword(90, "That is not the correct password.");
  }
}

void FIRSTPASSWORD() {
  shell::State& z = Z();
  z.ZTRACE = 6;
  TOMENUOFF();
  clearScreen();
  TOFILEHEADER();
  centredText(kFirstText, 60, "Teacher Options ", Style::Header);
  int left, right;
  blockMargins(left, right);
  int next = textField(kFirstText + 1, 80, left, right,
                       "Access to this option will be restricted to those who know the correct password.",
                       Style::Text);
  next = textField(kFirstText + 2, next + 4, left, right,
                   "The password for this records file has not been chosen yet.  On the next screen, "
                   "you will be asked to choose a password.",
                   Style::Text);
  next = textField(kFirstText + 3, next + 4, left, right,
                   "When you choose the password, it will be stored in this records file.  After that, "
                   "anyone who wants to use Teacher Options on this records file will need to type the "
                   "password first.",
                   Style::Text);
  // On screen 1 the button sits at the bottom of the window; otherwise it goes 10 rows under the
  // last block.
  const int top = z.ZSCREEN == 1 ? z.ZWY2 - z.ZBUTTONHALFHT - 2 * z.gqzXFrame - 2
                                 : shell::logToPixY(next + 10);
  button(1, {z.ZCENTERX - 40, top, z.ZCENTERX + 40, top + z.ZBUTTONHALFHT}, "Continue", true);
  waitForReturn();
  z.ZTRACE = 0;
  // PASS gives CHOOSEPASSWORD its wording, and "password" makes it save through SAVEPASSWORD.
  state().PASS = "password";
  shell::jumpTo(CHOOSEPASSWORD);
}

void PASSWORDOPTIONS() {
  shell::State& z = Z();
  const State& s = state();
  const int win = z.WINDOWNUM;
  z.ZTRACE = 0;
  clearScreen();
  READDISKPASSWD();
  TOFILEHEADER();
  const int next = centredText(kFirstText, 50, "Password Change Options", Style::Header);
  int left, right;
  blockMargins(left, right);
  // The titles follow what is stored in the file now.
  const bool blank = records::isBlankPassword(s.DISKPASS);
  const bool masterBlank = records::isBlankPassword(s.DISKMASTERPASS);
  const plat::MacStr titles[4] = {
      blank ? "Set the password (currently blank)" : "Change the password", "Make the password blank",
      masterBlank ? "Set the master password (currently blank)" : "Change the master password",
      "Make the master password blank"};
  useStyle(Style::Text);
  const int rh = lineHeight() + 6;
  int y = shell::logToPixY(next) + 2;
  // The radio buttons are numbered 2 to 5, with titles[n - 2] as their titles. These numbers are
  // the ZSELECTN values the switch below acts on.
  for (int n = 2; n <= 5; ++n, y += rh)
    plat::addRadioButton(win, n, {left + 16, y, right, y + rh}, titles[n - 2], 0);
  y += 6;
  button(1, {z.ZCENTERX - 90, y, z.ZCENTERX - 30, y + z.ZBUTTONHALFHT}, "OK", true);
  plat::enableControl(win, 1, false);
  button(6, {z.ZCENTERX + 30, y, z.ZCENTERX + 90, y + z.ZBUTTONHALFHT}, "Cancel");
  z.ZBUTTONESC = 6;
  y += z.ZBUTTONHALFHT + 2 * z.gqzXFrame + 6;
  y = textFieldAt(kFirstText + 1, y, left, right,
                  "When the password is blank, the next person to choose Teacher Options for this "
                  "records file will be asked to set the password.",
                  Style::Text);
  textFieldAt(kFirstText + 2, y + 4, left, right,
              "When the master password is blank, anyone who chooses Teacher Options for this records "
              "file and successfully matches the password will be allowed to set the master password.",
              Style::Text);
  // -1 means no choice has been made yet.
  z.ZSELECTN = -1;
  shell::VALIDATEWINDOW();
  for (;;) {
    waitOrLeave();
    const int b = z.ZBUTTON;
    if (b == 6) break;
    if (b >= 2 && b <= 5) {
      // The buttons form a group only through this code: the previous choice is cleared before the
      // new one is set.
      if (z.ZSELECTN >= 2) plat::setControlValue(win, z.ZSELECTN, 0);
      plat::setControlValue(win, b, 1);
      z.ZSELECTN = static_cast<int16_t>(b);
      plat::enableControl(win, 1, true);
      if (b == 5 && !blank)
        records::hooks().note(
            "Since the regular password isn't blank, if you blank the master password, you will "
            "need to know the regular password to use Teacher Options on this file.");
    }
    // Return leaves the loop only once a choice has been made.
    if (z.ZK == 13 && z.ZSELECTN >= 2) break;
  }
  clearScreen();
  if (z.ZBUTTON == 6) shell::jumpTo(TOMAINSCREEN);
  // 2 chooses a new password, 3 saves a blank one, and 4 and 5 go on to MASTERCHOICE. jumpTo does
  // not return, so no case falls through.
  switch (z.ZSELECTN) {
    case 2:
      state().PASS = "password";
      shell::jumpTo(CHOOSEPASSWORD);
    case 3:
      state().TYPEDPASSWD = records::kBlankPassword;
      shell::jumpTo(SAVEPASSWORD);
    default: shell::jumpTo(MASTERCHOICE);
  }
}

void MASTERCHOICE() {
  State& s = state();
  READDISKPASSWD();
  // The master password is asked for unless it is blank or is already the proof of access. After
  // CHECKMASTERPASS matches it, takeMatched makes it MATCHEDPASSWD, so the next pass here goes
  // straight on.
  const bool ask = !records::isBlankPassword(s.DISKMASTERPASS) &&
                   !records::passwordMatches(s.DISKMASTERPASS, s.MATCHEDPASSWD);
  if (ask) shell::jumpTo(CHECKMASTERPASS);
  // 4 sets a new master password; any other choice blanks it.
  if (Z().ZSELECTN == 4) {
    s.PASS = kMasterWord;
    shell::jumpTo(CHOOSEPASSWORD);
  }
  s.TYPEDPASSWD = records::kBlankPassword;
  shell::jumpTo(SAVEMASTERPASS);
}

void CHECKMASTERPASS() {
  State& s = state();
  for (;;) {
    Z().ZTRACE = 0;
    clearScreen();
    TOFILEHEADER();
    const int row = blockUnderFirstLine(kFirstText, 90,
                                        "Before you can change the master password,\ryou must type the "
                                        "current master password.\r\rType the master password here.") +
                    4;
    cancelButton(row);
    if (!TYPEPASSWORD(row)) {
      clearScreen();
      shell::jumpTo(TOMAINSCREEN);
    }
    READDISKPASSWD();
    // Only the master password is accepted here, unlike at the ordinary entry.
    const bool ok = records::passwordMatches(s.DISKMASTERPASS, s.TYPEDPASSWD);
    if (ok) {
      takeMatched(s.TYPEDPASSWD);
      records::wipePassword(s.TYPEDPASSWD);
      shell::jumpTo(MASTERCHOICE);
    }
    records::wipePassword(s.TYPEDPASSWD);
    wrongPassword(88, "That is not the correct master password.");
  }
}

void CHOOSEPASSWORD() {
  shell::State& z = Z();
  State& s = state();
  // Copied once: it picks both the wording and the save screen used after a match.
  const plat::MacStr p = s.PASS;
  int left, right;
  blockMargins(left, right);
  for (;;) {
    z.ZTRACE = 0;
    clearScreen();
    TOFILEHEADER();
    const int next = textField(kFirstText, 60, left, right,
                               "Choose a " + p + " for these records.  The " + p +
                                   " can consist of up to 25 letters and numbers.  We suggest that the " +
                                   p + " be at least four characters long, to make it difficult to guess.",
                               Style::Text);
    textField(kFirstText + 1, next + 3, left, right,
              "To help keep the " + p + " a secret, the computer will not display the keys you type for the " +
                  p + ".  Instead, it will just display X's to let you know your keys are being accepted.",
              Style::Text);
    int row = centredText(kFirstText + 2, 150, " Type the " + p + " you want for this records file.", Style::Text) + 5;
    cancelButton(row);
    if (!TYPEPASSWORD(row)) {
      clearScreen();
      shell::jumpTo(TOMAINSCREEN);
    }
    // The first entry is held in PASTR while the second is typed.
    s.PASTR = s.TYPEDPASSWD;
    records::wipePassword(s.TYPEDPASSWD);

    clearScreen();
    row = textField(kFirstText, 56, pixX(56), right, "Just to be sure --\r\rType the " + p + " again.",
                    Style::Text) +
          4;
    cancelButton(row);
    if (!TYPEPASSWORD(row)) {
      records::wipePassword(s.PASTR);
      clearScreen();
      shell::jumpTo(TOMAINSCREEN);
    }
    // Both entries were upper-cased as they were typed, so "abc" and "ABC" count as the same.
    const bool same = s.TYPEDPASSWD == s.PASTR;
    records::wipePassword(s.PASTR);
    // A match goes straight to the save screen. A mismatch wipes both entries, shows the notice
    // and starts over from the first screen.
    if (same) shell::jumpTo(p == kMasterWord ? SAVEMASTERPASS : SAVEPASSWORD);
    records::wipePassword(s.TYPEDPASSWD);
    z.ZTRACE = 0;
    shell::CLOSEALLBUTTONS();
    const int below = textField(kFirstText + 1, row + 15, pixX(56), right,
                                "The " + p + " you just typed does\rnot match the first one you typed.",
                                Style::Text);
    button(1, buttonAt(z.ZCENTERX - 40, below + 4, 80), "Start Over", true);
    waitForReturn();
  }
}

void SAVEPASSWORD() { savePassword(false); }
void SAVEMASTERPASS() { savePassword(true); }

void WIPEPASSWORDS() {
  State& s = state();
  records::State& r = R();
  // Wipes every string that may hold a password, including PX and PY in the records state.
  for (plat::MacStr* p : {&s.AB, &s.TYPEDPASSWD, &s.PASTR, &s.ZSAVEFILEPASSWD, &s.MATCHEDPASSWD,
                          &s.DISKMASTERPASS, &s.DISKPASS, &r.PX, &r.PY})
    records::wipePassword(*p);
  s.PASSWDLEN = 0;
}

}  // namespace teacher
