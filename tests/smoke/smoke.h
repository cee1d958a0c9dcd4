// Shared by the smoke tests: start a program through its own wiring, find Quit, choose it by
// Ctrl+Q.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/app.h"
#include "platform/menus.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "tests/realkeys.h"

namespace smoke {

// The menu and item of the Quit command; {0, 0} when there is none.
inline std::pair<int, int> quitItem() {
  for (int menu : plat::test::menuBar())
    for (int item = 1; item <= plat::countMenuItems(menu); ++item)
      if (plat::menuItemText(menu, item) == "Quit") return {menu, item};
  return {0, 0};
}

// `start` is what main calls after the platform layer is up; the frame's title must come
// from it.
template <class Start, class Run>
void startShowAndQuit(const std::string& title, Start start, Run run) {
  plat::test::reset();
  plat::setFrameTitle("");  // what an earlier program in this process left
  start();
  EXPECT_EQ(plat::frameTitle(), title);
  ASSERT_FALSE(plat::test::menuBar().empty());
  const auto [menu, item] = quitItem();
  ASSERT_NE(menu, 0) << "no Quit item";
  const plat::test::MenuItemInfo quit = plat::test::menuItem(menu, item);
  EXPECT_EQ(quit.shortcut, 'Q');
  EXPECT_TRUE(quit.enabled);
  plat::test::shortcut('Q');
  run();  // returns once the program has quit; runs out of input otherwise
  EXPECT_TRUE(plat::quitRequested());
}

// Ctrl+W typed for real closes the window in front (the one start-up opened); Ctrl+Q then quits.
template <class Start, class Run>
void startAndCloseWithCtrlW(Start start, Run run) {
  plat::test::reset();
  start();
  const int shown = plat::frontWindow();
  ASSERT_NE(shown, 0) << "start-up opened no window";
  realkeys::ctrl('w');
  realkeys::ctrl('q');
  run();
  EXPECT_TRUE(plat::quitRequested()) << "Ctrl+Q did not reach the menus";
  EXPECT_FALSE(plat::windowExists(shown)) << "Ctrl+W did not close the window";
}

}  // namespace smoke
