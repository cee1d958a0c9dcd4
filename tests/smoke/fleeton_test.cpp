/*
 * Smoke tests that run Fleeton's own start and run through the shared helpers in smoke.h.
 */
#include "fleeton/app.h"
#include "tests/smoke/smoke.h"

TEST(Smoke, FleetonStartsShowsItsMenusAndQuitsWithCtrlQ) {
  smoke::startShowAndQuit("Fleeton", [] { fleeton::start(); }, [] { fleeton::run(); });
}

TEST(Smoke, FleetonClosesItsWindowWithCtrlW) {
  smoke::startAndCloseWithCtrlW([] { fleeton::start(); }, [] { fleeton::run(); });
}
