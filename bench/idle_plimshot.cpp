// Benchmark-only: Plimkit as main.cpp starts it, taken into a Plimshot Novice game, then left
// at rest with the equation line's caret blinking. bench/idle_cpu.sh measures it.
#include "apps/plimkit/install.h"
#include "platform/app.h"
#include "platform/events.h"
#include "platform/testdriver.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  // Its own name, so that it never hands itself to a Plimkit that is running.
  if (!plat::init(argc, argv, "plimkit-idle", plimkit::kFrameTitle)) return 0;
  plimkit::install();
  shell::start();
  // The Programs menu's Plimshot, then the Plimshot menu's Novice Game, one per timer beat as
  // a user would choose them; then the timer stops and nothing but the caret wakes the program.
  static int step = 0;
  plat::setTimer(0.5, [] {
    switch (step++) {
      case 0: plat::test::chooseMenu(3, 3); break;
      case 1: plat::test::chooseMenu(4, 4); break;
      default: plat::setTimer(0); break;
    }
  });
  const int status = shell::run();
  plat::shutdown();
  return status;
}
