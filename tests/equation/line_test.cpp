// The equation line on the shell: the input loop driven by scripted keys, clicks and menus.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "equation/checker.h"
#include "equation/keys.h"
#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/ui.h"
#include "shell/state.h"
#include "tests/support/plimkit.h"

namespace {

using equation::state;

class Line : public ::testing::Test {
 protected:
  // States are reset before the window opens because its bounds are read from ZWX2 and ZWY2 of the
  // shell state that was just reset, not from anything an earlier test left behind.
  void SetUp() override {
    plat::test::reset(800, 600);
    plat::test::forceScreenSize(800, 600);
    shell::resetState();
    graph::resetState();
    // Value-initializes the whole equation state, so no text, caret or message from an earlier
    // test carries over.
    state() = {};
    testsupport::startPlimkit(dataHome);
    shell::State& z = shell::state();
    plat::openWindow(1, "Curvelab", {0, 0, z.ZWX2, z.ZWY2});
    plat::setPort(1);
    z.WINDOWNUM = 1;
    z.ZPROGRAM = 1;
    z.ZPART = 1;  // the Expert game's line: 38 columns
    z.VT = 171;
    z.WT = 186;
    shell::RETURNISONE();
  }

  // The loop drops input typed ahead of it, so the script is fed one action at a time from
  // the timer while the loop waits; when it is spent, the window's close box ends the wait.
  void script(std::vector<std::function<void()>> actions) {
    // These are static because the timer callback captures nothing and must still reach them; each
    // call replaces both, so only one script runs at a time.
    static std::vector<std::function<void()>> pending;
    static std::size_t next;
    pending = std::move(actions);
    next = 0;
    // One action runs per tick, every 0.05 seconds. The tick after the last action stops the timer
    // and clicks window 1's close box, so a two-action script ends on its third tick.
    plat::setTimer(0.05, [] {
      if (next < pending.size()) {
        pending[next++]();
      } else {
        plat::setTimer(0);
        plat::test::closeBox(1);
      }
    });
  }
  // Only the pointer is captured and its characters are read later, when the action runs, so text
  // must outlive the script, as string literals do. The cast passes bytes above 127 as codes 128
  // to 255 rather than as negatives.
  static std::function<void()> keys(const char* text) {
    return [text] {
      for (const char* p = text; *p; ++p) plat::test::key(static_cast<unsigned char>(*p));
    };
  }
  static std::function<void()> key(int code, int modifiers = 0) {
    return [code, modifiers] { plat::test::key(code, modifiers); };
  }

  // Runs a service mode; true when it returned by itself, false when the script ran out and
  // the close box took the loop to the menu-action dispatcher.
  bool service(int mode) {
    // Cleared first so that any nonzero value afterwards was set during this run.
    shell::state().ZMENUAFLAG = 0;
    graph::QSERVICE(mode);
    // Stops the timer in case the mode returned before the script was spent, so no leftover action
    // fires during a later test.
    plat::setTimer(0);
    return shell::state().ZMENUAFLAG == 0;
  }

  testsupport::TempDir dataHome;
};

// Typed letters are upper-cased in QS, while QZ holds the checked form with the implied product
// written out.
TEST_F(Line, ReturnAcceptsACheckedEquation) {
  script({keys("y=2x+1"), key(plat::kKeyReturn)});
  ASSERT_TRUE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QEXIT, 0);
  EXPECT_EQ(state().QS, "Y=2X+1");
  EXPECT_EQ(state().QZ, "Y=2*X+1  ");
  EXPECT_EQ(state().ZCONIC, 1);
  EXPECT_EQ(shell::state().ZATEQARROW, 0);
  plat::test::screenshot(1, "equation_line_accepted");
}

TEST_F(Line, ASyntaxMessageKeepsTheLineAndTheNextKeyErasesIt) {
  // Each check is an action of its own, so it reads the state between key events while the loop is
  // still waiting.
  std::vector<std::function<void()>> steps{keys("y=x=2"), key(plat::kKeyReturn), [] {
    EXPECT_EQ(state().QERROR, 5);
    EXPECT_EQ(state().QMSTATE, 2);
    EXPECT_EQ(state().QS, "Y=X=2");
    plat::test::screenshot(1, "equation_line_message");
  }};
  // This backspace both erases the message and deletes the final 2; the next one removes the
  // second '=', so Return sees Y=X.
  steps.push_back(key(plat::kKeyBackspace));
  steps.push_back([] { EXPECT_EQ(state().QMSTATE, 0) << "the first key erases the message"; });
  steps.push_back(key(plat::kKeyBackspace));
  steps.push_back(key(plat::kKeyReturn));
  script(steps);
  ASSERT_TRUE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QMSTATE, 0);
  EXPECT_EQ(state().QS, "Y=X");
}

TEST_F(Line, KeysTypedAheadOfAMessageAreDropped) {
  // All typing happens inside one action, so "zz" is queued before the loop has handled Return and
  // shown its message; it is dropped. Nothing is accepted, so the close box ends the wait and
  // service returns false.
  script({[] {
    plat::test::typeText("y=x=2");
    plat::test::key(plat::kKeyReturn);
    plat::test::typeText("zz");
  }});
  EXPECT_FALSE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QS, "Y=X=2");
}

TEST_F(Line, EmptyLineDimsButtonOneAndIgnoresReturn) {
  // Button 1 starts enabled; Return on the empty line dims it, and typing one character enables it
  // again.
  plat::addPushButton(1, 1, {10, 400, 100, 430}, "Graph");
  script({key(plat::kKeyReturn), [] { EXPECT_FALSE(plat::controlEnabled(1, 1)); }, keys("X"),
          [] { EXPECT_TRUE(plat::controlEnabled(1, 1)); }});
  EXPECT_FALSE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QS, "X");
}

TEST_F(Line, ButtonTwoClearsTheLineAndOtherButtonsLeave) {
  plat::addPushButton(1, 2, {110, 400, 200, 430}, "Clear");
  plat::addPushButton(1, 3, {210, 400, 300, 430}, "Other");
  // Button 2 empties the line while the loop keeps running; button 3 makes the service return,
  // with the results checked below.
  script({keys("Y=X"), [] { plat::test::clickControl(1, 2); },
          [] { EXPECT_EQ(state().QS, ""); }, keys("X"), [] { plat::test::clickControl(1, 3); }});
  ASSERT_TRUE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QS, "X");
  EXPECT_EQ(state().QEXIT, 1);
  EXPECT_EQ(shell::state().ZBUTTON, 3);
  EXPECT_EQ(shell::state().ZK, 27);
}

TEST_F(Line, AfterAGraphReturnClearsTheLineAndTheDimmedButtonIsIgnored) {
  plat::addPushButton(1, 1, {10, 400, 100, 430}, "Graph");
  plat::addPushButton(1, 2, {110, 400, 200, 430}, "Clear");
  // This recreates the state after a graph: the line drawn by mode 9, the caret at its end, and a
  // message showing.
  state().QS = "Y=X";
  graph::QSERVICE(9);  // drawn as it stands
  equation::EQCURSOREND();
  state().QMSTATE = 1;  // the program's result message
  // Point (50, 415) lies inside button 1's rectangle, 10 to 100 by 400 to 430. The button is
  // dimmed here, so the click changes nothing, and Return then clears both the message and the
  // line.
  script({[] { plat::test::click(1, {50, 415}); },
          [] {
            EXPECT_EQ(state().QMSTATE, 1) << "a click on the dimmed button keeps the message";
            EXPECT_EQ(shell::state().ZBUTTONRETURN, 2);
          },
          key(plat::kKeyReturn),
          [] {
            EXPECT_EQ(state().QMSTATE, 0);
            EXPECT_EQ(state().QS, "");
            EXPECT_EQ(shell::state().ZBUTTONRETURN, 1);
          }});
  // This mode does not return by itself here; the close box ends it once the script is spent.
  EXPECT_FALSE(service(graph::kEqReenter));
}

TEST_F(Line, PracticeLineReturnLeavesWithoutACheck) {
  // ZPART 5 makes Return leave with QEXIT 1 without checking, so even a line ending in '+' is
  // handed back.
  shell::state().ZPART = 5;
  state().QS = "X^2+(Y-3)^2=16";
  script({keys("+"), key(plat::kKeyReturn)});
  ASSERT_TRUE(service(graph::kEqResetPractice));
  EXPECT_EQ(state().QEXIT, 1);
  EXPECT_EQ(state().QS, "X^2+(Y-3)^2=16+") << "the caret starts after the text";
  EXPECT_EQ(state().QSTART, 12);
}

TEST_F(Line, EditMenuPastesIntoTheLine) {
  plat::putClipboard("Y=X^2");
  // While the exponent after '^' is pending, the line shows '?' in its place; the next digit
  // replaces it.
  script({[] { plat::test::chooseMenu(shell::kEditMenu, shell::state().ZMENUPASTE); },
          keys("+X"), key('^'),
          [] {
            EXPECT_EQ(state().QS, "Y=X^2+X?");
            plat::test::screenshot(1, "equation_line_exponent");
          },
          key('3'), key(plat::kKeyReturn)});
  ASSERT_TRUE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QS, "Y=X^2+X^3");
  EXPECT_EQ(state().ZGENERAL, 1);
}

TEST_F(Line, PastedMarkupCharactersAreDrawnAsThemselves) {
  // To the renderer "|B" means red from here on; in the line it is a bar and a B.
  plat::putClipboard("Y=|BX");
  script({[] { plat::test::chooseMenu(shell::kEditMenu, shell::state().ZMENUPASTE); }});
  EXPECT_FALSE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QLEFT, 5);
  const equation::State& e = state();
  const shell::State& z = shell::state();
  // Maps a logical x to a window pixel through the shell's offset and scale ratio. For example, an
  // offset of 10 with a ratio of 1/1 maps logical 24 to pixel 34.
  auto pix = [&](int logical) { return z.ZXOFF + z.ZSCALEN * logical / z.ZSCALED; };
  int barDark = 0, red = 0;
  // Scans only the frame's interior, leaving out its border lines.
  for (int v = e.ZEQFRAMEY1 + 1; v < e.ZEQFRAMEY2; ++v)
    for (int h = e.ZEQFRAMEX1 + 1; h < e.ZEQFRAMEX2; ++h) {
      const uint32_t p = plat::pixelAt(1, h, v);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Each character is 8 logical units wide from column QSTART, so the bar, the third
      // character, spans 8*(QSTART+2) up to 8*(QSTART+3).
      const bool inBarColumn = h >= pix(8 * (e.QSTART + 2)) && h < pix(8 * (e.QSTART + 3));
      if (inBarColumn && r < 80 && g < 80 && b < 80) ++barDark;
      // Any strongly red pixel inside the frame would mean "|B" had been drawn as a colour change.
      if (r > 150 && g < 100) ++red;
    }
  EXPECT_GT(barDark, 5) << "the bar is drawn in its column";
  EXPECT_EQ(red, 0);
}

TEST_F(Line, ClickPlacesTheCaret) {
  script({keys("Y=X+1"), [] {
            // A click on the boundary after "Y=".
            const shell::State& z = shell::state();
            // The boundary after the two characters "Y=" lies at logical 8*(QSTART+2), and y is 4
            // logical units below QY; typing 2 there gives Y=2X+1.
            const int x = z.ZXOFF + z.ZSCALEN * 8 * (state().QSTART + 2) / z.ZSCALED;
            const int y = z.ZYOFF + z.ZSCALEN * (state().QY + 4) / z.ZSCALED;
            plat::test::click(1, {x, y});
          },
          keys("2")});
  EXPECT_FALSE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QS, "Y=2X+1");
}

TEST_F(Line, DoubleClickSelectsTheLineAndTypingReplacesIt) {
  script({keys("Y=X+1"), [] {
            // On the frame's corner pixel: the edge counts as inside.
            plat::test::click(1, {state().ZEQFRAMEX1, state().ZEQFRAMEY2}, 2);
          },
          [] {
            EXPECT_EQ(state().QSELSTATE, 1);
            // INVEND 5 is the length of Y=X+1, so the whole line is selected, and Copy is enabled
            // while a selection exists.
            EXPECT_EQ(state().INVEND, 5);
            EXPECT_TRUE(plat::test::menuItem(shell::kEditMenu, shell::state().ZMENUCOPY).enabled);
            plat::test::screenshot(1, "equation_line_selection");
          },
          keys("X=2")});
  EXPECT_FALSE(service(graph::kEqClearStart));
  EXPECT_EQ(state().QS, "X=2");
}

TEST_F(Line, ExitGoesToTheProgramsHandler) {
  // Static so that the hook, which captures nothing, can count. It is reset because a static keeps
  // its value across repeated runs.
  static int accepted = 0;
  accepted = 0;
  // The hook ends the program with 0, which runEntries returns; QK then holds 3 for the accepted
  // x=3.
  shell::programHooks(1).accepted = [] {
    ++accepted;
    shell::endProgram(0);
  };
  script({keys("x=3"), key(plat::kKeyReturn)});
  EXPECT_EQ(shell::runEntries(equation::EDITLOOPMODE1), 0);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(state().QK, 3.0f);
}

}  // namespace
