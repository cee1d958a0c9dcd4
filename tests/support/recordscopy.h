// Another copy of Plimkit in a process of its own (just forked) that shares a records file with
// the others: fresh records state, hooks that show nothing and do not wait, a fatal report, a note
// or a question that ends the process, the system's random source, and `path` as its current and
// listed records file, section 1. Callers set the hooks they need on top.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/services.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/state.h"

namespace testsupport {

// The copy's own clock, which its pauses move on and nothing else: its waits end on its own
// time, whatever the machine's load. A caller that sets a pause of its own decides whether it
// moves this clock.
inline int64_t& copyClockMs() {
  static int64_t ms = 0;
  return ms;
}

// The hooks of a copy that shows nothing and takes no real time: its pauses only move its clock;
// a note ends it with exit status 4, a question with 13, a fatal report with 3.
inline void quietRecordsCopy() {
  records::Hooks& h = records::hooks();
  h.pause = [](records::Wait, int ms) { copyClockMs() += ms; };
  h.now = [] { return copyClockMs(); };
  h.message = [](const plat::MacStr&) {};
  h.cursor = [](plat::Cursor) {};
  h.discardInput = [] {};
  h.note = [](const plat::MacStr&) { ::_exit(4); };
  h.ask = [](const plat::MacStr&, const plat::MacStr&) -> bool { ::_exit(13); };
  records::setFatalExit([](int) { ::_exit(3); });
  plat::setRandomSource({});
  plat::seedRandomFromSystem();
}

inline void becomeRecordsCopy(const std::string& path) {
  records::resetState();
  quietRecordsCopy();
  records::State& s = records::state();
  s.ZFSSAVE = s.ZFSREAD = path;
  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
}

}  // namespace testsupport
