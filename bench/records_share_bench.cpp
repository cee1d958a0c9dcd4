// A class sharing one records file, on a busy computer: N copies of the program, each a process
// of its own, add M games each to one section at the same moment, every copy delayed at random
// up to D ms between seeing the section free and taking it: before it makes its lock file, or,
// where none can be made, between reading the lock word free and writing its own (where two
// copies collide when the lock word alone keeps them apart). Busy processes, one for each core,
// run beside them, so that there are more runnable processes than cores.
//
// One iteration is one run. Counters, added up over the runs:
//   lost         of the ten best games of a run, those the section does not list
//   duplicated   listed games whose score is listed twice
//   misrecorded  listed games whose record is another game's (or fails its id check)
//   refused      adds that ended with a note (a damaged or unreadable file)
//   asked        copies that waited the writers' whole bound for a range lock and asked whether
//                to wait again (the run loses that copy's remaining games)
// and over all runs: adds per second (the copies' adds over the runs' wall time) and the slowest
// single add in milliseconds.
//
// Arguments: sharing (0 range locks granted, 1 granted only on the computer that takes them,
// 2 refused; 3 refused, and no lock file can be made either: the lock word alone, which is safe
// only one writer at a time), copies, games each, delay in ms. The half-second pause after an update, which
// only gives the player time to read the message, is left out; every other wait is real.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/layout.h"
#include "records/lock.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "tests/support/recordscopy.h"
#include "tests/support/recordsfile.h"
#include "tests/support/tempdir.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t realMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Processes that only spin, one for each core, ended when it goes.
struct Busy {
  std::vector<pid_t> pids;
  explicit Busy(int n) {
    for (int i = 0; i < n; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);   // never outlives the bench
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids.push_back(pid);
    }
  }
  ~Busy() {
    for (const pid_t pid : pids) ::kill(pid, SIGKILL);
    for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
  }
};

// What a copy tells about each of its adds.
struct AddReport {
  int16_t score;
  int16_t result;   // ZADDRECFAILED
  int32_t micros;
};

// The game of a score carries its score in its first shot, so a record listed for another game
// shows.
void makeGame(records::Record& j, int score) {
  j.fill(0);
  records::setWord(j, records::pm::kShotCount, 1);
  records::setSlotText(j, records::pm::kShots + records::pm::kShotLen, records::pm::kShotLen,
                       "S" + std::to_string(score));
}

[[noreturn]] void runCopy(const std::string& path, int copy, int copies, int games, int delayMs, bool lockFiles,
                          int out) {
  testsupport::becomeRecordsCopy(path);
  records::Hooks& h = records::hooks();
  h.pause = [](records::Wait which, int ms) {
    if (which != records::Wait::AfterUpdate) ::usleep(static_cast<useconds_t>(ms) * 1000);
  };
  h.now = realMs;
  h.note = [](const plat::MacStr&) {};
  // A copy asked whether to wait again for a range lock (exit status 13) waited the writers'
  // whole bound: counted apart.
  std::mt19937 delays(static_cast<uint32_t>(::getpid()));
  const records::SharedStep delayed =
      lockFiles ? records::SharedStep::BeforeLockFile : records::SharedStep::FreeLockRead;
  h.atStep = [&delays, delayMs, delayed](records::SharedStep step) {
    if (step == delayed && delayMs > 0)
      ::usleep(static_cast<useconds_t>(delays() % (static_cast<uint32_t>(delayMs) * 1000 + 1)));
  };
  records::State& s = records::state();
  for (int i = 0; i < games; ++i) {
    // Distinct scores in a scattered order, so that the best games come at any moment.
    const int score = 1 + ((copy * games + i) * 263) % (copies * games);
    makeGame(h.J(), score);
    const auto start = Clock::now();
    records::addFinishedGame(score, "C" + std::to_string(copy));
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    const AddReport r{static_cast<int16_t>(score), s.ZADDRECFAILED, static_cast<int32_t>(micros)};
    if (::write(out, &r, sizeof r) != sizeof r) ::_exit(4);
  }
  ::_exit(0);
}

struct RunResult {
  int lost = 0, duplicated = 0, misrecorded = 0, refused = 0, asked = 0;
  int adds = 0;
  double slowestMs = 0;
};

RunResult oneRun(const std::string& path, int copies, int games, int delayMs, bool lockFiles) {
  RunResult result;
  testsupport::createEmptyRecordsFile(path);
  int reports[2];
  if (::pipe(reports) != 0) std::abort();
  std::vector<pid_t> pids;
  for (int c = 0; c < copies; ++c) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(reports[0]);
      runCopy(path, c, copies, games, delayMs, lockFiles, reports[1]);
    }
    pids.push_back(pid);
  }
  ::close(reports[1]);
  AddReport r{};
  while (::read(reports[0], &r, sizeof r) == sizeof r) {
    ++result.adds;
    if (r.result == -2) ++result.refused;
    result.slowestMs = std::max(result.slowestMs, r.micros / 1000.0);
  }
  ::close(reports[0]);
  for (const pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 13)
      ++result.asked;
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      ++result.refused;
  }

  // The section as the class sees it afterwards.
  records::State& s = records::state();
  s.ZFSREAD = path;
  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
  if (!records::OPENZREADFILE() || !records::GETDIRREC()) {
    result.lost = 10;
    return result;
  }
  const int count = records::word(s.H, records::dir::kCount);
  std::map<int, int> listed;
  for (int rank = 1; rank <= count; ++rank) {
    const int slot = records::wordAt(s.H, records::dir::kRanks, rank);
    const int score = records::wordAt(s.H, records::dir::kScores, slot);
    ++listed[score];
    s.RN = static_cast<int16_t>(rank);
    records::GETGAMEREC();
    const plat::MacStr shot = records::slotText(records::hooks().J(), records::pm::kShots + records::pm::kShotLen,
                                                records::pm::kShotLen);
    if (s.MATCHERROR != 0 || shot != "S" + std::to_string(score)) ++result.misrecorded;
  }
  records::closeAllFiles();
  const int top = copies * games;
  for (int score = top; score > top - 10 && score > 0; --score)
    if (listed.find(score) == listed.end()) ++result.lost;
  for (const auto& [score, times] : listed)
    if (times > 1) result.duplicated += times - 1;
  return result;
}

void BM_ClassAddsGamesAtOnce(benchmark::State& state) {
  const int sharing = static_cast<int>(state.range(0));
  const int copies = static_cast<int>(state.range(1));
  const int games = static_cast<int>(state.range(2));
  const int delayMs = static_cast<int>(state.range(3));
  plat::RecordFile::grantRangeLocksLocallyOnly(sharing == 1);
  plat::RecordFile::refuseRangeLocks(sharing >= 2);
  records::resetState();
  records::hooks().note = [](const plat::MacStr&) {};
  records::hooks().ask = [](const plat::MacStr&, const plat::MacStr&) { return false; };
  testsupport::TempDir folder;
  const std::string path = folder.file("Class.plimrec");
  if (sharing == 3) plat::failFileOp(records::lockFileName(path, 1), plat::FileOp::Create, EACCES);
  const Busy busy(static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
  RunResult total;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const RunResult r = oneRun(path, copies, games, delayMs, sharing != 3);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    total.lost += r.lost;
    total.duplicated += r.duplicated;
    total.misrecorded += r.misrecorded;
    total.refused += r.refused;
    total.asked += r.asked;
    total.adds += r.adds;
    total.slowestMs = std::max(total.slowestMs, r.slowestMs);
  }
  state.counters["lost"] = total.lost;
  state.counters["duplicated"] = total.duplicated;
  state.counters["misrecorded"] = total.misrecorded;
  state.counters["refused"] = total.refused;
  state.counters["asked"] = total.asked;
  state.counters["adds_per_s"] = seconds > 0 ? total.adds / seconds : 0;
  state.counters["slowest_add_ms"] = total.slowestMs;
  plat::RecordFile::grantRangeLocksLocallyOnly(false);
  plat::RecordFile::refuseRangeLocks(false);
  plat::clearFileFaults();
}
BENCHMARK(BM_ClassAddsGamesAtOnce)
    ->ArgNames({"sharing", "copies", "games", "delay_ms"})
    ->Args({0, 8, 6, 30})
    ->Args({1, 8, 6, 30})
    ->Args({2, 8, 6, 30})
    ->Args({3, 8, 6, 30})
    ->Args({0, 30, 6, 30})
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// A copy on this computer stopped while it holds section 1 (Ctrl+Z, a debugger) for `stopped_s`
// seconds, after which it goes on, with `busy` processes that only spin beside it: how long a
// records list of that section waits, on the real clock. Counter: list_wait_s, the slowest of
// the runs.
void BM_ListBesideAStoppedHolder(benchmark::State& state) {
  const int stoppedSeconds = static_cast<int>(state.range(0));
  const Busy busy(static_cast<int>(state.range(1)));
  records::resetState();
  records::hooks().note = [](const plat::MacStr&) {};
  records::hooks().pause = [](records::Wait, int ms) { ::usleep(static_cast<useconds_t>(ms) * 1000); };
  records::hooks().now = realMs;
  records::hooks().ask = [](const plat::MacStr&, const plat::MacStr&) { return false; };
  testsupport::TempDir folder;
  const std::string path = folder.file("Class.plimrec");
  double slowest = 0;
  for (auto _ : state) {
    testsupport::createEmptyRecordsFile(path);
    int held[2];
    if (::pipe(held) != 0) std::abort();
    const pid_t holder = ::fork();
    if (holder == 0) {
      testsupport::becomeRecordsCopy(path);
      records::State& s = records::state();
      s.RECID = 77;
      s.RECNAME = "STOPPED";
      if (!records::OPENZSAVEFILE() || !records::LOCKDIRREC()) ::_exit(2);
      (void)!::write(held[1], "x", 1);
      ::raise(SIGSTOP);
      records::RELEASEDIRREC(true);
      ::_exit(0);
    }
    char b;
    if (::read(held[0], &b, 1) != 1) std::abort();
    ::close(held[0]);
    ::close(held[1]);
    const pid_t resumer = ::fork();
    if (resumer == 0) {
      ::sleep(static_cast<unsigned>(stoppedSeconds));
      ::kill(holder, SIGCONT);
      ::_exit(0);
    }
    records::State& s = records::state();
    s.ZFSREAD = path;
    s.ZDIRREC = 1;
    const auto start = Clock::now();
    if (!records::OPENZREADFILE() || !records::GETDIRREC()) state.SkipWithError("the list failed");
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
    records::closeAllFiles();
    ::kill(holder, SIGCONT);
    ::waitpid(resumer, nullptr, 0);
    ::waitpid(holder, nullptr, 0);
  }
  state.counters["list_wait_s"] = slowest;
}
BENCHMARK(BM_ListBesideAStoppedHolder)
    ->ArgNames({"stopped_s", "busy"})
    ->Args({30, 0})
    ->Args({30, 16})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
