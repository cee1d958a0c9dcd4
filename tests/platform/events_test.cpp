// The input queue and the wait: order, discarding input, close requests, timeouts, quit.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/events.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

using namespace plat;

// Each test starts from test::reset(), so nothing an earlier test left in the test driver, such as
// a quit request, carries over.
class Events : public ::testing::Test {
 protected:
  void SetUp() override { test::reset(); }
  // Opens a window and takes away the Update event its opening queues.
  void open(int num, Rect r = {10, 10, 110, 110}) {
    openWindow(num, "w", r);
    // A zero timeout takes what is already queued without letting time pass; the assertions stop
    // the helper if opening queued anything before the Update.
    Event e = waitEvent(0);
    ASSERT_EQ(e.kind, EventKind::Update);
    ASSERT_EQ(e.window, num);
  }
};

TEST_F(Events, TwoKeysTypedQuicklyComeOutOfTwoWaitsInOrder) {
  open(1);
  test::key('a');
  test::key(kKeyLeft, kShift);
  Event first = waitEvent();
  Event second = waitEvent();
  EXPECT_EQ(first.kind, EventKind::Key);
  EXPECT_EQ(first.key, 'a');
  EXPECT_EQ(first.window, 1);
  EXPECT_EQ(second.key, kKeyLeft);
  EXPECT_EQ(second.modifiers, kShift);
  EXPECT_FALSE(inputPending());
}

TEST_F(Events, DiscardingInputKeepsPendingRedraws) {
  openWindow(1, "w", {10, 10, 110, 110});  // its Update stays queued
  test::key('x');
  test::click(1, {5, 5});
  test::chooseMenu(254, 1);  // no such menu: nothing queued
  test::closeBox(1);
  EXPECT_TRUE(inputPending());
  // Flushing drops the key, the click and the close request, but, as the next lines check, not the
  // window's pending Update.
  flushInput();
  EXPECT_FALSE(inputPending());
  Event e = waitEvent(0);
  EXPECT_EQ(e.kind, EventKind::Update);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(waitEvent(0).kind, EventKind::None);
}

TEST_F(Events, ACloseRequestNamesItsWindowAndClosesNothing) {
  open(1);
  open(2, {200, 10, 300, 110});
  test::closeBox(1);
  Event e = waitEvent();
  EXPECT_EQ(e.kind, EventKind::Close);
  EXPECT_EQ(e.window, 1);
  EXPECT_TRUE(windowExists(1));  // the program decides
}

TEST_F(Events, ClicksCarryWindowPointCountAndModifiers) {
  open(1);
  test::click(1, {7, 9}, 2, kShift | kControl);
  Event e = waitEvent();
  EXPECT_EQ(e.kind, EventKind::MouseDown);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(e.where, (Point{7, 9}));
  EXPECT_EQ(e.clicks, 2);
  EXPECT_EQ(e.modifiers, kShift | kControl);
}

TEST_F(Events, AClickOnABackWindowOnlyBringsItForward) {
  open(1);
  open(2, {200, 10, 300, 110});
  EXPECT_EQ(frontWindow(), 2);
  test::click(1, {5, 5});
  Event e = waitEvent();
  EXPECT_EQ(e.kind, EventKind::Activate);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(frontWindow(), 1);
  // Window order is listed front to back, so the clicked window now comes before window 2.
  EXPECT_EQ(windowOrder(), (std::vector<int>{1, 2}));
  // The click that brought window 1 forward queues no MouseDown of its own.
  EXPECT_EQ(waitEvent(0).kind, EventKind::None);
}

TEST_F(Events, ATimeoutAdvancesTheVirtualClockAndReturnsNone) {
  const uint32_t t0 = ticks();
  Event e = waitEvent(30);
  EXPECT_EQ(e.kind, EventKind::None);
  EXPECT_EQ(ticks(), t0 + 30);
  // With nothing queued and no timeout, the wait throws Starved instead of blocking.
  EXPECT_THROW(waitEvent(), test::Starved);
}

// A program that polls with short timeouts for input the test never sends must not loop for ever.
TEST_F(Events, PollingWithoutInputStarvesAfterTenVirtualMinutes) {
  int polls = 0;
  EXPECT_THROW(
      for (;;) {
        waitEvent(4);
        ++polls;
      },
      test::Starved);
  // At 60 ticks a second, ten minutes is 36000 ticks, or 9000 polls of 4 ticks; the bound leaves
  // room for the last poll or two.
  EXPECT_GT(polls, 60 * 60 * 10 / 4 - 2);
  // Any event in between starts the count again.
  test::key('a');
  EXPECT_EQ(waitEvent(4).kind, EventKind::Key);
  // The next poll gives None without throwing, because the key restarted the count.
  EXPECT_EQ(waitEvent(4).kind, EventKind::None);
}

TEST_F(Events, PausesTakeNoInputButLetTimePass) {
  open(1);
  test::key('q');
  const uint32_t t0 = ticks();
  pauseTicks(20);
  pauseMs(500);
  // 20 ticks plus 500 ms, which is 30 ticks at 60 a second, makes 50.
  EXPECT_EQ(ticks(), t0 + 50);
  EXPECT_TRUE(inputPending());
  EXPECT_EQ(waitEvent().key, 'q');
}

TEST_F(Events, AQuitRequestEndsTheWaitAtOnce) {
  test::key('a');
  requestQuit();
  // The wait returns None even though a key is still queued.
  EXPECT_EQ(waitEvent().kind, EventKind::None);
  // Resetting the driver also clears the quit request.
  test::reset();
  EXPECT_FALSE(quitRequested());
}

TEST_F(Events, OpenRequestsAndMouseStateReachTheProgram) {
  open(1);
  test::openRequest("/tmp/a.plimrec");
  Event e = waitEvent();
  EXPECT_EQ(e.kind, EventKind::OpenFile);
  EXPECT_EQ(e.path, "/tmp/a.plimrec");
  EXPECT_FALSE(mouseButton());
  test::setMouse(1, {12, 34}, true);
  EXPECT_TRUE(mouseButton());
  EXPECT_EQ(mouseLocal(1), (Point{12, 34}));
}

}  // namespace
