#include "storygraph/app.h"
#include "tests/smoke/smoke.h"

TEST(Smoke, StorygraphStartsShowsItsMenusAndQuitsWithCtrlQ) {
  smoke::startShowAndQuit("Storygraph", [] { storygraph::start(); }, [] { storygraph::run(); });
}
