#include "shell/app.h"
#include "tests/smoke/smoke.h"

TEST(Smoke, PlimkitStartsShowsItsMenusAndQuitsWithCtrlQ) {
  smoke::startShowAndQuit("Plimora", [] { shell::start(); }, [] { shell::run(); });
}
