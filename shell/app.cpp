#include "shell/app.h"

#include "platform/platform.h"

namespace shell {

namespace {
constexpr int kAppMenu = 254;
}

void start() {
  plat::addMenu(kAppMenu, "Plimora");
  plat::appendMenuItem(kAppMenu, "About Plimkit");
  plat::appendMenuItem(kAppMenu, "-");
  plat::appendMenuItem(kAppMenu, "Quit", 'Q');
}

void run() {
  while (!plat::quitRequested()) {
    plat::Event e = plat::waitEvent();
    if (e.kind == plat::EventKind::Menu && e.menu == kAppMenu && e.item == 3) plat::requestQuit();
  }
}

}  // namespace shell
