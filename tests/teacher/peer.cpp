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

#include "platform/files.h"
#include "records/addgame.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/state.h"
#include "tests/support/recordscopy.h"

namespace {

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
  // Every copy this one waits for is the test's, held still until this one ends: its pauses
  // take no time, and a question ends it (exit status 13).
  testsupport::quietRecordsCopy();
  records::setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  const std::string cmd = argv[1], file = argv[2];
  records::State& r = records::state();
  if (cmd == "password" && argc == 5) {
    const int slot = std::atoi(argv[3]);
    const plat::MacStr form = records::storedPasswordForm(argv[4]);
    if (form.empty() || !openForChange(file)) return 5;
    const bool stored = records::updateInfoRecord([&](records::Record& info) {
      records::setSlotText(info, slot, records::info::kPasswordLen, form);
    });
    return stored ? 0 : 6;
  }
  if (cmd == "title") {
    if (!openForChange(file)) return 5;
    const plat::MacStr title = argv[3];
    const bool changed = records::updateInfoRecord([&](records::Record& info) {
      records::setSlotText(info, records::info::kTitle, records::info::kTitleLen, title);
    });
    return changed ? 0 : 6;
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
