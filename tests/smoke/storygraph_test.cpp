/*
 * Smoke tests that run Storygraph's own start and run through the shared helpers in smoke.h.
 */
#include "storygraph/app.h"
#include "tests/smoke/smoke.h"

TEST(Smoke, StorygraphStartsShowsItsMenusAndQuitsWithCtrlQ) {
  smoke::startShowAndQuit("Storygraph", [] { storygraph::start(); }, [] { storygraph::run(); });
}

TEST(Smoke, StorygraphClosesItsWindowWithCtrlW) {
  smoke::startAndCloseWithCtrlW([] { storygraph::start(); }, [] { storygraph::run(); });
}
