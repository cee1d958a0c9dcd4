// Starts Plimkit in a test as main does: the hook rows emptied and filled by plimkit::install(),
// then the start-up sequence. The default records file is made in the test's own data folder.
#pragma once
#include <cstdlib>
#include <string>

#include "apps/plimkit/install.h"
#include "shell/app.h"
#include "shell/hooks.h"
#include "tests/support/tempdir.h"

namespace testsupport {

// The records file start-up makes in `dataHome` (the user's data folder of the test).
inline std::string defaultRecordsFile(const TempDir& dataHome) {
  return dataHome.file("plimora/Records.plimrec");
}

// The platform layer must be reset and the subsystems' state fresh.
inline void startPlimkit(const TempDir& dataHome) {
  ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
  shell::resetHooks();
  plimkit::install();
  shell::start();
}

}  // namespace testsupport
