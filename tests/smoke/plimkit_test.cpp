#include "records/startup.h"
#include "shell/app.h"
#include "tests/smoke/smoke.h"
#include "tests/support/plimkit.h"

TEST(Smoke, PlimkitStartsShowsItsMenusAndQuitsWithCtrlQ) {
  testsupport::TempDir dataHome;
  smoke::startShowAndQuit("Plimora", [&] { testsupport::startPlimkit(dataHome); },
                          [] { shell::run(); });
  // Start-up went through the records service, not a stand-in: it made the default file.
  EXPECT_TRUE(records::looksLikeRecordsFile(testsupport::defaultRecordsFile(dataHome)));
}
