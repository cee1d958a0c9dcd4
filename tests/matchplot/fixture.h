// A fresh Plimkit with Matchplot installed for each test: the offscreen platform with its
// virtual clock, the program wired as main wires it, and scripted input fed one action per wait
// through the timer (the input loops drop input typed ahead of them).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "matchplot/program.h"
#include "matchplot/state.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "plims/state.h"
#include "records/hooks.h"
#include "records/state.h"
#include "shell/flow.h"
#include "tests/support/fresh.h"
#include "tests/support/plimkit.h"
#include "tests/support/script.h"
#include "shell/hooks.h"
#include "shell/keyfilter.h"
#include "shell/draw.h"
#include "shell/menus.h"
#include "shell/state.h"

namespace matchtest {

using Action = testsupport::Action;

// Items of the Matchplot menu.
enum Item : int { kHowTo = 1, kInstructions = 3, kLines = 5, kParabolas = 6, kCircles = 7,
                  kEllipses = 8, kHyperbolas = 9, kMixed = 11 };

class MatchplotTest : public ::testing::Test {
 protected:
  void SetUp() override { boot(800, 600); }
  void TearDown() override {
    plat::setTimer(0);
    plat::setRandomSource({});
    records::resetState();
    records::resetHooks();
  }

  // A fresh program on a screen area of w × h (800 × 600 gives the medium screen class).
  void boot(int w, int h) {
    testsupport::freshPlimkit(w, h);
    testsupport::startPlimkit(dir);
  }

  // Runs the entries from `first`, one scripted action per wait, until the script is spent and
  // the program waits for more. False when the program ended instead.
  bool play(std::vector<Action> actions, shell::Entry first = shell::MAINLOOP) {
    return testsupport::playScript(std::move(actions), first);
  }


  static Action program() { return [] { plat::test::chooseMenu(3, 2); }; }
  static Action menu(int item) { return [item] { plat::test::chooseMenu(4, item); }; }
  static Action key(int code) { return [code] { plat::test::key(code); }; }
  static Action type(const char* text) {
    return [text] {
      for (const char* p = text; *p; ++p) plat::test::key(static_cast<unsigned char>(*p));
    };
  }
  static Action button(int id) {
    return [id] { plat::test::clickControl(shell::state().WINDOWNUM, id); };
  }

  static int win() { return shell::state().WINDOWNUM; }
  static plat::MacStr field(int id) { return plat::controlTitle(win(), id); }
  static uint32_t pixel(int h, int v) { return plat::pixelAt(win(), h, v) & 0xFFFFFFu; }
  // Pixels in a rectangle that are not the white background.
  static int inkIn(plat::Rect r) {
    int n = 0;
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h) n += pixel(h, v) != 0xFFFFFFu;
    return n;
  }

  void screenshot(const std::string& name) { plat::test::screenshot(win(), name); }

  // The colour of a colour number as the window's pixels hold it.
  static uint32_t rgbOf(int colourNumber) {
    const plat::RGB c = plat::colorRGB(static_cast<plat::Color>(shell::colorNumberToPlat(colourNumber)));
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
  }
  // Pixels of a colour number inside the game grid of the medium screen class.
  static int gridPixels(int colourNumber) {
    const uint32_t rgb = rgbOf(colourNumber);
    int n = 0;
    for (int v = 12; v <= 333; ++v)
      for (int h = 120; h <= 521; ++h) n += pixel(h, v) == rgb;
    return n;
  }

  // The next cards of deck k of `kind` will be these, in order (the deal gives them their sign).
  static void stack(int kind, int k, std::initializer_list<int> cards) {
    matchplot::DeckStore& d = matchplot::decks();
    const int V = d.JMX[size_t(d.IMX[size_t(kind)] + k)];
    const int n = static_cast<int>(cards.size());
    d.KMX[size_t(V)] = static_cast<int16_t>(n);
    int p = V + 1 + n;  // the deal takes the last card that is left
    for (int c : cards) d.KMX[size_t(p--)] = static_cast<int16_t>(c);
  }
  // Random draws that give these values first (randomInt(2): 0 gives 1, 1 gives 2).
  static void scriptRandom(std::vector<uint32_t> values) {
    plat::setRandomSource([values, i = std::size_t(0)]() mutable { return i < values.size() ? values[i++] : 7u; });
  }
  // The radio button of a choice page, then OK.
  static std::vector<Action> choose(int radio) { return {button(radio), key(13)}; }
  // Matchplot > item, then "Choose a starting level" with `level` (kinds 1 to 4).
  bool startAt(int item, int level) {
    const std::string digits = std::to_string(level);
    return play({program(), menu(item), button(4), key(13), typeString(digits), key(13)});
  }
  static Action typeString(std::string text) {
    return [text] {
      for (char c : text) plat::test::key(static_cast<unsigned char>(c));
    };
  }
  // An equation typed and entered.
  static Action enter(std::string text) {
    return [text] {
      for (char c : text) plat::test::key(static_cast<unsigned char>(c));
      plat::test::key(13);
    };
  }
  static Action clearLine() {
    return [] {
      for (int i = 0; i < 40; ++i) plat::test::key(8);
    };
  }
  static shell::State& Z() { return shell::state(); }
  static matchplot::State& M() { return matchplot::state(); }
  static const plat::MacStr& message() { return equation::state().EDITMESS; }

  testsupport::TempDir dir;
};

}  // namespace matchtest
