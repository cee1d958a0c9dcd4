// A fresh Plimkit for each test, wired and started as main does: the offscreen platform with
// its virtual clock, a records file of the test's own, and scripted play through the timer
// (the input loops drop input typed ahead of them, so the script feeds one action per wait).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/addgame.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "tests/support/fresh.h"
#include "tests/support/plimkit.h"
#include "tests/support/script.h"

namespace plimstest {

using Action = testsupport::Action;

using testsupport::TempDir;

// Items of the Plimshot menu.
enum Item : int { kHowTo = 1, kNoviceRules = 3, kNoviceGame = 4, kNoviceRecords = 5, kNoviceOther = 6,
                  kExpertRules = 8, kExpertGame = 9, kExpertRecords = 10, kExpertOther = 11 };

class PlimshotTest : public ::testing::Test {
 protected:
  void SetUp() override { boot(800, 600); }

  // A fresh program on a screen area of w × h (600 × 400 gives the small screen class,
  // 800 × 600 the medium and 1100 × 760 the large).
  void boot(int w, int h) {
    testsupport::freshPlimkit(w, h);
    testsupport::startPlimkit(dir);
    recordsPath = records::state().ZFSSAVE;
    ASSERT_EQ(recordsPath, testsupport::defaultRecordsFile(dir));
    plat::test::clearSoundRequests();
  }
  void TearDown() override {
    plat::setTimer(0);
    records::resetState();
    records::resetHooks();
    records::setFatalExit({});
  }

  // Runs the entries from `first`, one scripted action per wait, until the script is spent
  // and the program waits for more. False when the program ended instead.
  bool play(std::vector<Action> actions, shell::Entry first = shell::MAINLOOP) {
    return testsupport::playScript(std::move(actions), first);
  }

  static Action menu(int item) { return testsupport::menu(4, item); }
  static Action program() { return testsupport::menu(3, 3); }
  static Action type(const char* text) { return testsupport::type(text); }
  static Action key(int code) { return testsupport::key(code); }
  static Action shot(const char* text) { return testsupport::typeLine(text); }
  static Action button(int id) { return testsupport::button(id); }
  static Action clearLine() {
    return [] {
      for (int i = 0; i < 60; ++i) plat::test::key(8);
    };
  }

  // Starts Plimshot and a game of the chosen kind.
  void startGame(int item = kNoviceGame) { ASSERT_TRUE(play({program(), menu(item)})); }

  // A board of the test's own: plims at grid points (x, y), absorbers after them.
  static plims::JRecord boardOf(std::initializer_list<std::pair<int, int>> plims,
                                std::initializer_list<std::pair<int, int>> absorbers = {}) {
    plims::JRecord J;
    int i = 0;
    for (auto [x, y] : plims) {
      J.setX(i, static_cast<int16_t>(x + 10));
      J.setY(i, static_cast<int16_t>(y + 8));
      ++i;
    }
    i = plims::NG;
    for (auto [x, y] : absorbers) {
      J.setX(i, static_cast<int16_t>(x + 10));
      J.setY(i, static_cast<int16_t>(y + 8));
      ++i;
    }
    return J;
  }
  // Three plims on Y = 2, nothing on X = 5, ten more out of the way.
  static plims::JRecord fixedBoard() {
    return boardOf({{-6, 2}, {0, 2}, {6, 2}, {-8, -6}, {-4, -6}, {2, -6}, {8, -6}, {-8, 6},
                    {-3, 6}, {3, 6}, {8, 6}, {-2, -2}, {7, -3}});
  }
  // Six plims on Y = 3 and seven on Y = -3: two shots end the game with 63 + 127 points.
  static plims::JRecord twoRowBoard() {
    return boardOf({{-9, 3}, {-6, 3}, {-3, 3}, {1, 3}, {4, 3}, {8, 3}, {-9, -3}, {-6, -3}, {-3, -3},
                    {0, -3}, {3, -3}, {6, -3}, {9, -3}});
  }
  // Plims on Y = X from -6 to 6: one shot ends the game.
  static plims::JRecord diagonalBoard() {
    plims::JRecord J;
    for (int k = 0; k < plims::NG; ++k) {
      J.setX(k, static_cast<int16_t>(k - 6 + 10));
      J.setY(k, static_cast<int16_t>(k - 6 + 8));
    }
    return J;
  }

  // Adds a game of `score` with the record `J` to the Novice section of the current records
  // file directly.
  static void addGame(int score, const plat::MacStr& name, const plims::JRecord& J = plims::JRecord{}) {
    records::State& r = records::state();
    r.ZDIRREC = 1;
    r.ZGAMESTREC = 2;
    // Added from the game's J, which is kept as it was.
    const plims::JRecord live = plims::state().J;
    plims::state().J = J;
    records::addFinishedGame(score, name);
    plims::state().J = live;
  }

  // Puts `J` in play in the current window and continues the game from it.
  bool continueWith(const plims::JRecord& J, std::vector<Action> actions) {
    plims::state().J = J;
    return play(std::move(actions), plims::PMCONTINUE);
  }

  static int16_t shots() { return plims::state().J.shotCount(); }
  static int16_t score() { return plims::state().NP; }
  static int win() { return shell::state().WINDOWNUM; }
  static plat::MacStr field(int id) { return plat::controlTitle(win(), id); }
  static plat::MacStr scoreShown() { return field(20); }
  // How far the middle of the score's digits stands from the middle of the score box, in pixels
  // (not a number when no digit is shown).
  static double scoreOffCentre() {
    const plat::Rect box = shell::state().ZEDITSCORERECT;
    const plat::Picture all = plat::test::grab(win());
    const auto at = [&all](int x, int y) { return all.pixels[size_t(y) * size_t(all.width) + size_t(x)]; };
    const uint32_t paper = at(box.left + 1, box.top + 1);
    int minX = box.right, maxX = box.left - 1;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (at(x, y) != paper) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    if (minX > maxX) return NAN;
    return (minX + maxX + 1) / 2.0 - (box.left + box.right) / 2.0;
  }

  void screenshot(const std::string& name) { plat::test::screenshot(win(), name); }

  TempDir dir;
  std::string recordsPath;
};

}  // namespace plimstest
