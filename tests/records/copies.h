// Other copies of the program, each in a process of its own sharing one records file, that a
// test holds at named steps of taking a section (records::SharedStep) and lets go when it says:
// the interleaving is the test's, whatever the machine's load. A copy waits on nothing but the
// test: its pauses return at once, so its five-second waits take no time, and the wait for a
// lock file another copy holds ends with that file unchanged exactly when the test holds its
// holder.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

#include "records/hooks.h"
#include "records/lock.h"
#include "tests/support/recordscopy.h"

namespace recordstest {

// What a copy tells the test besides the lock steps: it starts a wait for another holder.
constexpr int kWaitStarts = 100;
constexpr int kEnded = -1;

class Copy {
 public:
  // Forks a copy with fresh records state whose current records file is `path`, and runs
  // `body` in it (its exit status is the copy's). At each step in `told` it tells the test;
  // at the first time of each step in `held` (the first two times of a step in it twice) it
  // then waits until the test lets it go.
  Copy(const std::string& path, std::function<int()> body, std::set<int> told,
       std::multiset<int> held = {}) {
    int report[2], release[2];
    if (::pipe(report) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(report[0]);
      ::close(release[1]);
      auto point = [told, held, out = report[1], in = release[0]](int step) mutable {
        if (!told.contains(step)) return;
        const char b = static_cast<char>(step);
        if (::write(out, &b, 1) != 1) ::_exit(20);
        const auto at = held.find(step);
        if (at == held.end()) return;
        held.erase(at);
        char go;
        if (::read(in, &go, 1) != 1) ::_exit(21);
      };
      testsupport::becomeRecordsCopy(path);
      records::Hooks& h = records::hooks();
      h.message = [&point](const plat::MacStr& m) {
        if (m == records::kLockWaitMessage) point(kWaitStarts);
      };
      h.atStep = [&point](records::SharedStep step) { point(static_cast<int>(step)); };
      ::_exit(body());
    }
    ::close(report[1]);
    ::close(release[0]);
    report_ = report[0];
    release_ = release[1];
  }
  ~Copy() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(report_);
    ::close(release_);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  // The next step the copy tells, or kEnded once it has ended. A copy that has told nothing
  // for two minutes is stuck: the test fails rather than hangs.
  int next() {
    pollfd p{report_, POLLIN, 0};
    if (::poll(&p, 1, 120000) != 1) {
      ADD_FAILURE() << "the copy told nothing for two minutes";
      return kEnded;
    }
    char b;
    return ::read(report_, &b, 1) == 1 ? b : kEnded;
  }
  // Lets a copy held at a step go on.
  void release() {
    const char go = 1;
    if (::write(release_, &go, 1) != 1) ADD_FAILURE() << "the copy is gone";
  }
  // Reads what the copy tells until it ends; returns its exit status (100 + a signal).
  int finish(std::vector<int>* told = nullptr) {
    for (int step = next(); step != kEnded; step = next())
      if (told != nullptr) told->push_back(step);
    return end();
  }
  // Ends the copy at once, as a computer switched off would.
  void kill() { ::kill(pid_, SIGKILL); }
  int end() {
    int status = 0;
    const pid_t pid = pid_;
    pid_ = -1;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int report_ = -1, release_ = -1;
};

inline int step(records::SharedStep s) { return static_cast<int>(s); }

}  // namespace recordstest
