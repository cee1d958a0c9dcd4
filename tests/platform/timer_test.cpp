// The one repeating timer on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/events.h"
#include "platform/testdriver.h"

namespace {

using namespace plat;

// SetUp resets the test driver, so each test starts with the virtual clock and the timer cleared;
// fired holds the tick of each run.
class Timer : public ::testing::Test {
 protected:
  void SetUp() override { test::reset(); }
  std::vector<uint32_t> fired;
  std::function<void()> record() {
    return [this] { fired.push_back(ticks()); };
  }
};

TEST_F(Timer, FiresFirstAfterOnePeriodThenEveryPeriod) {
  setTimer(0.5, record());
  EXPECT_EQ(timerPeriod(), 0.5);
  // At 60 ticks a second a 0.5-second period is 30 ticks, so 29 ticks stop one short of the first
  // run.
  test::advanceTicks(29);
  EXPECT_TRUE(fired.empty());
  test::advanceTicks(1);
  test::advanceTicks(60);
  EXPECT_EQ(fired, (std::vector<uint32_t>{30, 60, 90}));
}

TEST_F(Timer, AWaitWithoutInputRunsOnWithTheTimerThenStarves) {
  setTimer(1.0, record());
  // Nothing queued and no timeout: the wait runs the timer until the script's patience ends.
  EXPECT_THROW(waitEvent(), test::Starved);
  ASSERT_GT(fired.size(), 100u);
  EXPECT_EQ(fired[0], 60u);
  EXPECT_EQ(fired[1], 120u);
}

TEST_F(Timer, SettingAgainRestartsTheCountAndZeroStops) {
  setTimer(1.0, record());
  test::advanceTicks(50);
  // Restarted at tick 50 with a 60-tick period, the next run falls at 50 + 60 = 110, not 60.
  setTimer(1.0);  // same procedure, count from now
  test::advanceTicks(50);
  EXPECT_TRUE(fired.empty());
  test::advanceTicks(10);
  EXPECT_EQ(fired, (std::vector<uint32_t>{110}));
  setTimer(0);
  EXPECT_EQ(timerPeriod(), 0.0);
  test::advanceSeconds(10);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(waitEvent(5).kind, EventKind::None);
  EXPECT_THROW(waitEvent(), test::Starved);
}

TEST_F(Timer, TheProcedureCanReArmOrStopItself) {
  int runs = 0;
  setTimer(1.0, [&] {
    fired.push_back(ticks());
    if (++runs == 2) setTimer(0.25);  // faster from here on
    if (runs == 4) setTimer(0);
  });
  test::advanceSeconds(5);
  // Runs fall at 60 and 120; the second sets 0.25 s, or 15 ticks, giving 135 and 150, and the
  // fourth stops it.
  EXPECT_EQ(fired, (std::vector<uint32_t>{60, 120, 135, 150}));
}

TEST_F(Timer, AfterALongStallItFiresOnceNotInABurst) {
  setTimer(0.5, record());
  pauseTicks(600);  // the program is busy; the timer waits for the event loop
  EXPECT_TRUE(fired.empty());
  // The overdue timer runs once, when the wait gives the event loop a turn, and counts on from
  // tick 600.
  EXPECT_EQ(waitEvent(0).kind, EventKind::None);
  EXPECT_EQ(fired, (std::vector<uint32_t>{600}));
  test::advanceTicks(30);
  EXPECT_EQ(fired, (std::vector<uint32_t>{600, 630}));
}

TEST_F(Timer, AWaitWithTimeoutRunsTheTimerAsItComesDue) {
  setTimer(0.25, record());
  // With a 15-tick period, 40 ticks reach the runs at 15 and 30, while 45 lies past the timeout.
  EXPECT_EQ(waitEvent(40).kind, EventKind::None);
  EXPECT_EQ(fired, (std::vector<uint32_t>{15, 30}));
  EXPECT_EQ(ticks(), 40u);
}

TEST_F(Timer, AnEventQueuedByTheProcedureEndsTheWait) {
  setTimer(1.0, [] {
    Event e;
    e.kind = EventKind::Key;
    e.key = 'r';
    test::postEvent(e);
  });
  Event e = waitEvent();
  EXPECT_EQ(e.kind, EventKind::Key);
  EXPECT_EQ(e.key, 'r');
  // The first run, at tick 60, queues the key, which ends the wait at once.
  EXPECT_EQ(ticks(), 60u);
}

}  // namespace
