// Starts Plimkit in a test as main does: the hook rows emptied and filled by plimkit::install(),
// then the start-up sequence. Start-up reads its configuration and makes the default records
// file in the test's own folder.
#pragma once
#include <string>

#include "apps/plimkit/install.h"
#include "shell/app.h"
#include "shell/hooks.h"
#include "tests/support/places.h"
#include "tests/support/tempdir.h"

namespace testsupport {

// The records file start-up makes in `dataHome` (the user's data folder of the test).
inline std::string defaultRecordsFile(const TempDir& dataHome) {
  return dataHome.file("plimora/Records.plimrec");
}

// The platform layer must be reset and the subsystems' state fresh.
inline void startPlimkit(const TempDir& dataHome) {
  usePlacesIn(dataHome.path());
  shell::resetHooks();
  plimkit::install();
  shell::start();
}

}  // namespace testsupport
