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

// Ctrl+W typed for real closes a program's window, as in the other two programs. The keys come
// one per wait, as a user types them: the input loops drop what was typed ahead of them.
TEST(Smoke, PlimkitClosesItsWindowWithCtrlW) {
  testsupport::TempDir dataHome;
  plat::test::reset();
  testsupport::startPlimkit(dataHome);
  plat::test::chooseMenu(3, 3);  // Programs > Plimshot: its home window
  static int step;
  static int shown;
  step = 0;
  shown = 0;
  plat::setTimer(0.05, [] {
    switch (step++) {
      case 0: break;
      case 1: shown = plat::frontWindow(); realkeys::ctrl('w'); break;
      case 2: realkeys::ctrl('q'); break;
      default: plat::setTimer(0); break;
    }
  });
  shell::run();
  plat::setTimer(0);
  EXPECT_EQ(shown, 13) << "Plimshot's home window did not open";
  EXPECT_TRUE(plat::quitRequested()) << "Ctrl+Q did not reach the menus";
  EXPECT_FALSE(plat::windowExists(13)) << "Ctrl+W did not close the window";
}
