// Teacher Options' slow steps, at the cost a class's records file really uses: one password check
// (the test every change runs), one password change (its stored form made and written into the
// shared file), and a paste of ten copied games into a full section under its lock.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/services.h"
#include "records/addgame.h"
#include "records/hooks.h"
#include "records/lock.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "teacher/state.h"
#include "teacher/teacher.h"
#include "tests/support/recordscopy.h"
#include "tests/support/recordsfile.h"
#include "tests/support/tempdir.h"

namespace {

void quietRecords() {
  records::resetState();
  testsupport::quietRecordsCopy();
  records::hooks().note = [](const plat::MacStr&) { std::abort(); };
  plat::seedRandom(7);
  records::resetPasswordHashCost();
}

void BM_PasswordCheck(benchmark::State& state) {
  quietRecords();
  const plat::MacStr stored = records::storedPasswordForm("ROOM12");
  const plat::MacStr master = records::storedPasswordForm(">");
  for (auto _ : state) {
    benchmark::DoNotOptimize(records::SECURITYFAILED(stored, master, "ROOM12"));
  }
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

void BM_PasswordChange(benchmark::State& state) {
  quietRecords();
  testsupport::TempDir folder;
  const std::string file = folder.file("Room12.plimrec");
  testsupport::createEmptyRecordsFile(file);
  records::state().ZFSCHANGE = file;
  for (auto _ : state) {
    teacher::state().TYPEDPASSWD = "ROOM12";
    teacher::PUTDISKPASSWD();
    records::closeAllFiles();
  }
}
BENCHMARK(BM_PasswordChange)->Unit(benchmark::kMillisecond);

// The game records of the copy: ten Plimshot games that all beat the section's threshold.
void fillCopy() {
  teacher::GameBuffer& c = teacher::state().COPY;
  c = teacher::GameBuffer{};
  for (int n = 1; n <= 10; ++n) {
    c.NAME[n] = "Copied " + std::to_string(n);
    c.DATE[n] = "05/04/24";
    c.SCORE[n] = static_cast<int16_t>(500 + n);
    c.ID[n] = static_cast<int16_t>(100 + n);
    uint8_t* rec = c.ARRAY.data() + (n - 1) * records::kRecLen;
    rec[0] = static_cast<uint8_t>(c.ID[n]);
    rec[74] = 1;   // one shot, in the processor's order
  }
  c.TOTAL = 10;
}

void BM_PasteTenIntoAFullSection(benchmark::State& state) {
  quietRecords();
  testsupport::TempDir folder;
  const std::string file = folder.file("Room12.plimrec");
  testsupport::createEmptyRecordsFile(file);
  records::State& r = records::state();
  r.ZFSSAVE = file;
  r.ZDIRREC = 1;
  r.ZGAMESTREC = 2;
  for (int score = 100; score > 0; score -= 10) records::addFinishedGame(score, "Full");
  std::vector<uint8_t> full;
  plat::readFile(file, full);
  fillCopy();
  r.ZFSCHANGE = file;
  r.ZOTLOCKED = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plat::replaceFile(file, full);
    state.ResumeTiming();
    records::OPENZCHANGEFILE();
    r.RECID = 4242;
    records::LOCKDIRREC();
    teacher::PASTEGAMES();
    records::RELEASEDIRREC(false);
    records::closeAllFiles();
  }
}
BENCHMARK(BM_PasteTenIntoAFullSection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
