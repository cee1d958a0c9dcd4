// Fresh state for a test of Plimkit: the offscreen platform on a screen area of w × h, every
// subsystem's state new and the decks empty. The fixture then starts the program
// (testsupport::startPlimkit) and drives it.
#pragma once
#include "curvelab/state.h"
#include "equation/state.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "matchplot/state.h"
#include "platform/testdriver.h"
#include "plims/state.h"
#include "records/hooks.h"
#include "records/state.h"
#include "shell/keyfilter.h"
#include "shell/state.h"
#include "tests/support/places.h"
#include "vorbit/state.h"

namespace testsupport {

inline void freshPlimkit(int w, int h) {
  plat::test::reset(w, h);
  plat::test::forceScreenSize(w, h);
  shell::resetState();
  graph::resetState();
  equation::state() = {};
  curvelab::resetState();
  plims::resetState();
  matchplot::resetState();
  vorbit::resetState();
  records::resetState();
  records::resetHooks();
  matchplot::resetDecks();
  shell::forgetFieldClasses();
  useOwnPlaces();
}

}  // namespace testsupport
