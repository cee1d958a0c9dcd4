// Another copy of the program at another computer of the class, as the Teacher Options tests
// need one: it changes a shared records file through the records code, in a process of its own.
//   teacher_peer password FILE SLOT TEXT   store TEXT's password form in slot 424 or 922
//   teacher_peer add FILE DIRREC SCORE NAME  add a one-shot game to a section
//   teacher_peer title FILE TEXT            change the file's title
// A first argument --ranges=refused or --ranges=local shares the file as a file system without
// byte-range locks, or with locks that hold only on the computer that takes them, would.
// Exit status 0 when done.
#include <sodium.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/files.h"
#include "platform/services.h"
#include "records/addgame.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/state.h"

namespace {

void quiet() {
  records::Hooks& h = records::hooks();
  // Every copy this one waits for is the test's, held still until this one ends.
  h.pause = [](records::Wait, int) {};
  h.message = [](const plat::MacStr&) {};
  h.cursor = [](plat::Cursor) {};
  h.note = [](const plat::MacStr&) { std::_Exit(4); };
  records::setFatalExit([](int) { std::_Exit(3); });
  plat::setRandomSource({});
  plat::seedRandomFromSystem();
}

bool openForChange(const std::string& file) {
  records::State& r = records::state();
  r.ZFSCHANGE = file;
  r.ZOTLOCKED = 0;
  return records::OPENZCHANGEFILE();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]).starts_with("--ranges=")) {
    const std::string how = argv[1] + 9;
    plat::RecordFile::refuseRangeLocks(how == "refused");
    plat::RecordFile::grantRangeLocksLocallyOnly(how == "local");
    ++argv;
    --argc;
  }
  if (argc < 4) return 2;
  quiet();
  records::setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  const std::string cmd = argv[1], file = argv[2];
  records::State& r = records::state();
  if (cmd == "password" && argc == 5) {
    const int slot = std::atoi(argv[3]);
    const plat::MacStr form = records::storedPasswordForm(argv[4]);
    if (form.empty() || !openForChange(file)) return 5;
    records::updateInfoRecord([&](records::Record& info) {
      records::setSlotText(info, slot, records::info::kPasswordLen, form);
    });
    return 0;
  }
  if (cmd == "title") {
    if (!openForChange(file)) return 5;
    const plat::MacStr title = argv[3];
    records::updateInfoRecord([&](records::Record& info) {
      records::setSlotText(info, records::info::kTitle, records::info::kTitleLen, title);
    });
    return 0;
  }
  if (cmd == "add" && argc == 6) {
    r.ZFSSAVE = file;
    r.ZDIRREC = static_cast<int16_t>(std::atoi(argv[3]));
    r.ZGAMESTREC = static_cast<int16_t>(r.ZDIRREC + 1);
    records::Record& j = records::hooks().J();
    j.fill(0);
    records::setWord(j, records::pm::kShotCount, 1);
    records::setSlotText(j, records::pm::kShots + records::pm::kShotLen, records::pm::kShotLen, "Y=1");
    records::addFinishedGame(std::atoi(argv[4]), argv[5]);
    return r.ZADDRECFAILED == 0 ? 0 : 6;
  }
  return 2;
}
