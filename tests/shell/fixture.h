// A fresh Plimkit shell on the offscreen platform for each test: a screen area of a chosen size,
// the programs' own hook rows with stand-in screens (tests/support/standins.h), start-up run up to
// the main loop. These tests hold the shell's machinery against simple program windows on purpose
// (the programs behind its seams are tested with the real wiring in integration_test.cpp and in
// each program's tests); resetWithArea() alone leaves the wiring to the test.
#pragma once
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/testdriver.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/windows.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "tests/support/fresh.h"
#include "tests/support/standins.h"

namespace shelltest {

// Screen areas that give each class.
inline plat::Point areaOfClass(int cls) {
  switch (cls) {
    case 1: return {600, 400};
    case 2: return {800, 600};
    default: return {1100, 760};
  }
}

// Goes on with the wait every stand-in screen and home window sits in (the input the test
// queued is already there, so the wait is not the flushing one).
[[noreturn]] inline void continueWaiting() {
  shell::State& s = shell::state();
  do {
    shell::WAITEVENT();
  } while (s.ZMENUAFLAG == 0);
  shell::jumpTo(shell::MENUACTION);
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { startShell(2); }

  void startShell(int cls) {
    const plat::Point a = areaOfClass(cls);
    startWithArea(a.h, a.v);
  }

  void startWithArea(int w, int h) {
    resetWithArea(w, h);
    testsupport::installStandIns();
    shell::startupSequence();
  }

  // Fresh platform layer and state, nothing started.
  void resetWithArea(int w, int h) {
    testsupport::freshPlimkit(w, h);
    shell::forgetValidation();
  }

  // Runs the entries from `first` until the scripted input runs out; returns false when the
  // program ended instead.
  bool runUntilStarved(shell::Entry first = shell::MAINLOOP) {
    try {
      shell::runEntries(first);
    } catch (const plat::test::Starved&) {
      return true;
    }
    return false;
  }

  static shell::State& S() { return shell::state(); }
};

}  // namespace shelltest
