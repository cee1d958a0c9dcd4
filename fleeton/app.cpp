#include "fleeton/app.h"

#include "platform/platform.h"

namespace fleeton {

namespace {
constexpr int kAppMenu = 254;
}

void start() {
  plat::addMenu(kAppMenu, "Fleeton");
  plat::appendMenuItem(kAppMenu, "About Fleeton");
  plat::appendMenuItem(kAppMenu, "-");
  plat::appendMenuItem(kAppMenu, "Quit", 'Q');
}

void run() {
  while (!plat::quitRequested()) {
    plat::Event e = plat::waitEvent();
    if (e.kind == plat::EventKind::Menu && e.menu == kAppMenu && e.item == 3) plat::requestQuit();
  }
}

}  // namespace fleeton
