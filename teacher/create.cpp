// Creating a new, empty records file with the passwords and sound settings of the current one.
#include <array>

#include "platform/platform.h"
#include "records/byteorder.h"
#include "records/fileinfo.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/password.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "teacher/screen.h"
#include "teacher/state.h"
#include "teacher/teacher.h"

namespace teacher {

namespace {

shell::State& Z() { return shell::state(); }
records::State& R() { return records::state(); }

constexpr int kProgressField = kFirstText + 1;

plat::MacStr progressText(int count) {
  return "Please wait -- creating the file.\rBlocks remaining to write:  " + shell::STRNUM(count);
}

// The file worked on before the creation began, put back when it fails.
struct WorkedOn {
  std::string file;
  plat::MacStr title, matched;
};

// Nothing was created (a temporary file is removed with `f`): the note that names the file and
// says why, and the main screen on the file worked on before, as after Cancel.
[[noreturn]] void failed(plat::RecordFile& f, int code, const std::string& path, WorkedOn& before) {
  State& s = state();
  f.close();
  R().ZFSCHANGE = before.file;
  s.ZCHANGETITLE = before.title;
  records::wipePassword(s.MATCHEDPASSWD);
  s.MATCHEDPASSWD = before.matched;
  records::wipePassword(before.matched);
  records::noteFileProblem(plat::FileAction::Create, code, path);
  shell::jumpTo(TOMAINSCREEN);
}

// Record 0 of the new file from the current file's, as stored: no title, the latest version.
records::Record newInfoRecord() {
  const shell::State& z = Z();
  records::Record info = R().HINFO;
  records::setWord(info, records::info::kFirstWord, 0);
  records::setWord(info, records::info::kVersion, z.ZLATESTVERSION);
  records::setWord(info, records::info::kSubversion, z.ZLATESTSUBVERSION);
  std::fill_n(info.begin() + records::info::kTitle, records::info::kTitleLen, uint8_t{0});
  records::putInfoOrder(info);
  return info;
}

}  // namespace

void CREATERECFILE() {
  shell::State& z = Z();
  records::State& r = R();
  State& s = state();
  const int win = z.WINDOWNUM;
  z.ZTRACE = 0;
  clearScreen();
  centredText(kFirstText, z.ZSCREEN == 1 ? -4 : 0, "Create a New Records File",
              Style::TextBoldUnderlined);
  std::string path;
  for (;;) {
    const auto chosen = plat::saveDialog(
        "Select a folder and enter the file name for the Records file you want to create.", "",
        plat::FileKind::Records);
    if (!chosen) shell::jumpTo(TOMAINSCREEN);
    path = *chosen;
    // The class's own records would be lost.
    if (!plat::sameFile(path, r.ZFSSAVE)) break;
    records::hooks().note("The current Records file cannot be replaced. Please choose another name.");
  }

  // The current records file's password is the one asked for.
  WorkedOn before{r.ZFSCHANGE, s.ZCHANGETITLE, s.MATCHEDPASSWD};
  r.ZFSCHANGE = r.ZFSSAVE;
  s.ZCHANGETITLE = r.ZSAVETITLE;
  s.MATCHEDPASSWD = s.ZSAVEFILEPASSWD;
  passwordTest();

  clearScreen();
  useStyle(Style::Text);
  const int top = shell::logToPixY(100);
  int toWrite = records::kRecordsInFile;
  plat::addStaticText(win, kProgressField, {pixX(50), top, z.ZWX2 - 8, top + 2 * lineHeight() + 4},
                      progressText(toWrite));
  shell::writeFont();
  plat::flush();
  const records::Record info = newInfoRecord();

  // Written beside the chosen name and put in its place when whole: an old file of that name
  // stays as it was until then, and no half-written file is left.
  plat::RecordFile f;
  if (const int e = f.createBeside(path, true); e != plat::noErr) failed(f, e, path, before);
  const std::array<uint8_t, records::kRecLen> zero{};
  for (int n = 0; n < records::kRecordsInFile; ++n) {
    if (const int e = f.writeRecord(n, n == 0 ? info.data() : zero.data()); e != plat::noErr)
      failed(f, e, path, before);
    --toWrite;
    plat::setControlTitle(win, kProgressField, progressText(toWrite));
    plat::flush();
  }
  if (const int e = f.putInPlace(); e != plat::noErr) failed(f, e, path, before);
  records::wipePassword(before.matched);
  plat::setCursor(plat::Cursor::Arrow);
  plat::removeControl(win, kProgressField);

  r.ZFSCHANGE = path;
  r.ZFSREAD = path;
  s.ZCHANGETITLE.clear();
  r.ZREADTITLE.clear();
  r.ZOTLOCKED = 0;
  TOMENUITEMS();

  clearScreen();
  int left, right;
  blockMargins(left, right);
  left = pixX(24);
  int row = z.ZSCREEN == 1 ? 5 : 20;
  const plat::MacStr blocks[4] = {
      "File '" + records::GetLongFileNameFromFSRef(path) + "' has been created.\r\r" +
          "Students and Teachers can use the new records file by opening the file in the file manager.",
      "You can give your records file a title by selecting the option 'Change the title of this "
      "records file' in the Teacher Options menu above.  The title you give will be used in "
      "Plimshot, Vorbit, and Teacher Options when displaying the records.",
      "Passwords and sound settings for your new records file were copied from file " +
          records::GetLongFileNameFromFSRef(r.ZFSSAVE) + ".",
      "You can change the passwords for your new records file by selecting the option 'Change the "
      "passwords for this records file' in the Teacher Options menu above."};
  for (int i = 0; i < 4; ++i) row = textField(kFirstText + 2 + i, row, left, right, blocks[i], Style::Text) + 5;
  shell::VALIDATEWINDOW();
  shell::jumpTo(TOMENUWAIT);
}

}  // namespace teacher
