// A fresh Plimkit for each test with every subsystem installed as the program installs them, on
// the offscreen platform with its virtual clock; the default records file lives in a folder of
// the test's own. Scripted play goes through the timer, one action per wait.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "curvelab/curvelab.h"
#include "curvelab/state.h"
#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/install.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "tests/support/fresh.h"
#include "tests/support/plimkit.h"
#include "tests/support/script.h"

namespace curvetest {

using testsupport::Action;

struct Ended : std::runtime_error {
  Ended() : std::runtime_error("program ended") {}
};

using testsupport::TempDir;

// Items of the Curvelab menu.
enum Item : int { kHowTo = 1, kInstructions = 3, kRectGrid = 5, kTrigGrid = 7, kSquareGrid = 9, kShowList = 11,
                  kHideList = 12 };
// Its buttons.
enum Button : int { kGraph = 1, kSetBounds = 3, kUndoZooms = 4, kZoom = 5, kZoomOut = 6, kZoomIn = 7, kOK = 8,
                    kCancel = 9 };

// Screen areas that give each class.
inline plat::Point areaOfClass(int cls) {
  switch (cls) {
    case 1: return {600, 400};
    case 2: return {800, 600};
    default: return {1100, 760};
  }
}

class CurvelabTest : public ::testing::Test {
 public:
  void SetUp() override { boot(2); }
  void TearDown() override {
    plat::setTimer(0);
    records::resetState();
    records::resetHooks();
    records::setFatalExit({});
  }

  // A fresh program on screen class `cls`, wired as the program wires itself.
  void boot(int cls) {
    const plat::Point a = areaOfClass(cls);
    testsupport::freshPlimkit(a.h, a.v);
    shell::forgetValidation();
    testsupport::startPlimkit(dir);
    records::setFatalExit([](int) { throw Ended(); });
    started = false;
  }

  // Runs the program, one scripted action per wait, until the script is spent and it waits
  // for more. The first call starts from the main loop, later ones go on waiting where the
  // program waits. False when the program ended instead.
  bool play(std::vector<Action> actions) {
    const shell::Entry first = started ? resumeWaiting : shell::MAINLOOP;
    started = true;
    try {
      return testsupport::playScript(std::move(actions), first);
    } catch (const Ended&) {
      plat::setTimer(0);
      return false;
    }
  }

  // Where a script that ran out left the program: back into the wait it was in. Every Curvelab
  // wait is the equation line's, the panel's, or a page's, each of which the entries below
  // re-enter without changing the screen.
  [[noreturn]] static void resumeWaiting() {
    shell::State& z = shell::state();
    if (z.ZTRACE == -1) shell::jumpTo(shell::PAGELOOP);
    if (z.WINDOWNUM == 13 || z.WINDOWNUM == 0) shell::jumpTo(shell::MAINLOOP);
    // The Set Bounds panel keeps what it held before it opened: a test runs it in one script.
    if (z.ZTRACE == 2) throw std::logic_error("a script ended inside the Set Bounds panel");
    shell::jumpTo(equation::EDITLOOPMODE4);
  }

  static Action program() { return [] { plat::test::chooseMenu(3, 1); }; }
  static Action menu(int item) { return [item] { plat::test::chooseMenu(4, item); }; }
  static Action menu(int m, int item) { return [m, item] { plat::test::chooseMenu(m, item); }; }
  static Action type(const std::string& text) {
    return [text] {
      for (char c : text) plat::test::key(static_cast<unsigned char>(c));
    };
  }
  static Action key(int code, int modifiers = 0) { return [=] { plat::test::key(code, modifiers); }; }
  // An equation typed on a fresh line and sent with Return.
  static Action equationLine(const std::string& text) {
    return [text] {
      for (char c : text) plat::test::key(static_cast<unsigned char>(c));
      plat::test::key(13);
    };
  }
  static Action button(int id) { return [id] { plat::test::clickControl(shell::state().WINDOWNUM, id); }; }
  static Action click(int x, int y, int modifiers = 0) {
    return [=] { plat::test::click(shell::state().WINDOWNUM, {x, y}, 1, modifiers); };
  }
  static Action clearLine() { return key(8, plat::kShift); }
  // Nothing for one turn of the script (3 ticks).
  static Action idle() { return [] {}; }
  static std::vector<Action> idleFor(int turns) { return std::vector<Action>(static_cast<std::size_t>(turns), idle()); }

  // In the Set Bounds panel: the box with the caret emptied, `text` typed, and Tab to the next.
  static Action fillBox(const std::string& text) {
    return [text] {
      for (int i = 0; i < 12; ++i) plat::test::key(8);
      for (char c : text) plat::test::key(static_cast<unsigned char>(c));
      plat::test::key(plat::kKeyTab);
    };
  }
  // Set Bounds, the four boxes filled (empty texts leave a box as it is), Return.
  static std::vector<Action> setBounds(const std::string& lx, const std::string& ux, const std::string& ly,
                                       const std::string& uy) {
    std::vector<Action> a{button(kSetBounds)};
    for (const std::string* t : {&lx, &ux, &ly, &uy}) a.push_back(t->empty() ? key(plat::kKeyTab) : fillBox(*t));
    a.push_back(key(13));
    return a;
  }

  // Curvelab on a grid of the chosen item.
  void startGrid(int item = kRectGrid) { ASSERT_TRUE(play({program(), menu(item)})); }
  // Graphs each equation in turn: Return after a graph first clears the line.
  void graphAll(const std::vector<std::string>& equations) {
    std::vector<Action> a;
    for (const std::string& eq : equations) {
      a.push_back(clearLine());
      a.push_back(equationLine(eq));
    }
    ASSERT_TRUE(play(a));
  }

  static curvelab::State& C() { return curvelab::state(); }
  static graph::State& G() { return graph::state(); }
  static equation::State& E() { return equation::state(); }
  static shell::State& Z() { return shell::state(); }
  static int win() { return shell::state().WINDOWNUM; }
  static plat::MacStr field(int id) { return plat::controlTitle(win(), id); }
  static uint32_t pixel(int x, int y) { return plat::pixelAt(win(), x, y) & 0xFFFFFF; }
  static bool blank(int x, int y) { return pixel(x, y) == 0xFFFFFF; }

  // True when the window shows exactly what `draw` draws inside `area` (dark or not, pixel by
  // pixel): the area is drawn afresh on a blank background, compared and put back.
  static bool shows(plat::Rect area, const std::function<void()>& draw) {
    const int w = win();
    plat::setPort(w);
    const plat::Picture before = plat::copyArea(w, area);
    plat::eraseRect(area);
    draw();
    const plat::Picture expected = plat::copyArea(w, area);
    plat::drawPicture(before, area);
    plat::flush();
    int darkExpected = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
      const bool a = (before.pixels[i] & 0xFFFFFF) != 0xFFFFFF;
      const bool b = (expected.pixels[i] & 0xFFFFFF) != 0xFFFFFF;
      darkExpected += b;
      if (a != b) return false;
    }
    return darkExpected > 0;
  }
  // Plain text with the left end of its baseline at (x, baseline), in the shell's font at
  // `size` and `face`.
  static bool showsText(int x, int baseline, const plat::MacStr& text, int size, int face) {
    shell::useFont(size, face);
    const int width = plat::stringWidth(text);
    const plat::FontInfo fi = plat::fontInfo();
    shell::writeFont();
    const plat::Rect area{x - 1, baseline - fi.ascent, x + width + 1, baseline + fi.descent};
    return shows(area, [&] {
      shell::useFont(size, face);
      plat::textMode(plat::Mode::Or);
      plat::moveTo(x, baseline);
      plat::drawString(text);
      shell::writeFont();
    });
  }

  void screenshot(const std::string& name) { plat::test::screenshot(win(), name); }

  TempDir dir;
  bool started = false;
};

}  // namespace curvetest
