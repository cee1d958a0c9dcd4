// Another copy of Plimkit in a process of its own (just forked) that shares a records file with
// the others: fresh records state, hooks that show nothing and do not wait, a fatal report or a
// note that ends the process, the system's random source, and `path` as its current and listed
// records file, section 1. Callers set the hooks they need on top.
#pragma once
#include <unistd.h>

#include <string>

#include "platform/services.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/state.h"

namespace testsupport {

inline void becomeRecordsCopy(const std::string& path) {
  records::resetState();
  records::Hooks& h = records::hooks();
  h.pause = [](records::Wait, int) {};
  h.message = [](const plat::MacStr&) {};
  h.cursor = [](plat::Cursor) {};
  h.note = [](const plat::MacStr&) { ::_exit(4); };
  records::setFatalExit([](int) { ::_exit(3); });
  plat::setRandomSource({});
  plat::seedRandomFromSystem();
  records::State& s = records::state();
  s.ZFSSAVE = s.ZFSREAD = path;
  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
}

}  // namespace testsupport
