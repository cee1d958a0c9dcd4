// Numbered windows: placement, order, titles, pictures of covered windows, open requests and
// the real-clock wait.
#include <gtest/gtest.h>


#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QMainWindow>
#include <QRegion>
#include <QWindow>

#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/layer.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

using namespace plat;

class Windows : public ::testing::Test {
 protected:
  void SetUp() override { test::reset(800, 600); }
};

TEST_F(Windows, PlacementTitlesAndOrder) {
  EXPECT_EQ(screenArea(), (Rect{0, 0, 800, 600}));
  openWindow(1, "One", {0, 0, 200, 100});  // top-left (0,0): centred
  EXPECT_EQ(contentRect(1), (Rect{300, 250, 500, 350}));
  openWindow(2, "Two", {10, 40, 110, 140});
  EXPECT_EQ(contentRect(2), (Rect{10, 40, 110, 140}));
  EXPECT_EQ(frontWindow(), 2);
  selectWindow(1);
  EXPECT_EQ(windowOrder(), (std::vector<int>{1, 2}));
  setWindowTitle(2, "Two: Curvelab");
  EXPECT_EQ(windowTitle(2), "Two: Curvelab");
  closeWindow(1);
  closeWindow(1);
  EXPECT_FALSE(windowExists(1));
  EXPECT_EQ(frontWindow(), 2);
  openWindow(2, "Again", {10, 40, 60, 90});  // replaces window 2
  EXPECT_EQ(windowOrder(), (std::vector<int>{2}));
  EXPECT_EQ(contentRect(2).width(), 50);
  setPort(2);
  EXPECT_EQ(port(), 2);
  closeWindow(2);
  EXPECT_EQ(port(), 0);
  EXPECT_EQ(frontWindow(), 0);
}

TEST_F(Windows, TheContentLandsOnItsRectangleAndClosingActivatesNothingBehindTheProgramsBack) {
  openWindow(1, "a", {30, 40, 230, 140});
  openWindow(2, "b", {0, 0, 100, 100});
  openWindow(3, "c", {300, 300, 400, 400});
  selectWindow(1);
  QMdiArea* area = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* a = qobject_cast<QMdiArea*>(w)) area = a;
  ASSERT_NE(area, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(area->viewport()->size(), QSize(800, 600));  // the forced screen is the real area
  for (QMdiSubWindow* sub : area->subWindowList()) {
    const QPoint at = sub->widget()->mapTo(area->viewport(), QPoint(0, 0));
    const QString t = sub->windowTitle();
    const Rect want = contentRect(t == "a" ? 1 : t == "b" ? 2 : 3);
    EXPECT_EQ(at.x(), want.left) << t.toStdString();
    EXPECT_EQ(at.y(), want.top) << t.toStdString();
    EXPECT_EQ(sub->widget()->width(), want.width());
  }
  EXPECT_EQ(contentRect(2), (Rect{350, 250, 450, 350}));
  while (waitEvent(0).kind != EventKind::None) {
  }
  closeWindow(1);
  closeWindow(3);
  QApplication::processEvents();
  EXPECT_EQ(waitEvent(0).kind, EventKind::None);
  EXPECT_EQ(frontWindow(), 2);
}

TEST_F(Windows, ARealClickOnABackWindowActivatesItAndIsNotPassedOn) {
  openWindow(1, "left", {10, 10, 110, 110});
  openWindow(2, "right", {200, 10, 300, 110});
  while (waitEvent(0).kind != EventKind::None) {
  }
  QWidget* left = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == "left") left = sub->widget();
  ASSERT_NE(left, nullptr);
  auto click = [&](QPoint at) {
    QWindow* top = left->window()->windowHandle();
    const QPointF local(left->mapTo(left->window(), at)), global(left->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(top, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(top, &release);
    QApplication::processEvents();
  };
  click({20, 30});
  Event e = waitEvent(0);
  EXPECT_EQ(e.kind, EventKind::Activate);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(waitEvent(0).kind, EventKind::None);
  EXPECT_EQ(frontWindow(), 1);
  click({20, 30});
  e = waitEvent(0);
  EXPECT_EQ(e.kind, EventKind::MouseDown);
  EXPECT_EQ(e.where, (Point{20, 30}));
}

// Idle work that follows the mouse (a coordinate readout) relies on motion ending a timed wait.
TEST_F(Windows, MouseMotionOverAWindowEndsATimedWaitAtOnce) {
  openWindow(1, "motion", {10, 10, 110, 110});
  while (waitEvent(0).kind != EventKind::None) {
  }
  QWidget* canvas = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == "motion") canvas = sub->widget();
  ASSERT_NE(canvas, nullptr);
  const uint32_t t0 = ticks();
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), canvas->mapToGlobal(QPointF(20, 30)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  EXPECT_EQ(waitEvent(600).kind, EventKind::None);
  EXPECT_EQ(ticks(), t0) << "the wait ended before its timeout";
  // The motion was consumed: the next timed wait runs its full time.
  EXPECT_EQ(waitEvent(30).kind, EventKind::None);
  EXPECT_EQ(ticks(), t0 + 30);
}

// What a window repaints: a caret's blink and its flush repaint the caret, not the window.
class PaintLog : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

TEST_F(Windows, DrawingAndFlushingRepaintOnlyWhatChanged) {
  openWindow(1, "caret", {10, 10, 310, 210});
  QWidget* canvas = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == "caret") canvas = sub->widget();
  ASSERT_NE(canvas, nullptr);
  pauseTicks(2);  // the first, whole paint
  PaintLog log;
  canvas->installEventFilter(&log);
  setPort(1);
  for (int blink = 0; blink < 2; ++blink) {
    log.painted = QRegion();
    foreColor(blink == 0 ? Color::Black : Color::White);
    moveTo(120, 40);
    lineTo(120, 58);
    flush();
    pauseTicks(2);
    EXPECT_EQ(log.painted.boundingRect(), QRect(120, 40, 1, 19)) << "blink " << blink;
  }
  EXPECT_EQ(pixelAt(1, 120, 50), 0xFFFFFFFFu);
  canvas->removeEventFilter(&log);
}

// The screen is the space the desktop really leaves: the frame, its decorations and menu bar
// included, fits the screen's free area; and once a class is chosen the frame cannot be made
// so small that its windows fall out of reach.
TEST_F(Windows, TheScreenAreaIsTheRealSpaceAndKeepsRoomForTheClass) {
  detail::Layer& l = detail::layer();
  test::forceScreenSize(2000, 1500);  // a frame larger than the desktop, as a guess could make it
  l.forcedW = l.forcedH = 0;
  detail::fitFrame();
  QMainWindow* frame = l.frame.data();
  QMdiArea* mdi = l.mdi.data();
  ASSERT_TRUE(frame && mdi);
  const QRect avail = frame->screen()->availableGeometry();
  EXPECT_TRUE(avail.contains(frame->frameGeometry())) << "the frame runs off the desktop";
  const Rect area = screenArea();
  const QSize around = frame->size() - mdi->viewport()->size();  // menu bar, margins
  const QSize decorations = frame->frameGeometry().size() - frame->size();
  EXPECT_EQ(area.width(), std::min(1024, avail.width() - decorations.width() - around.width()));
  EXPECT_EQ(area.height(), std::min(768, avail.height() - decorations.height() - around.height()));

  keepScreenAreaAtLeast(640, 460);
  frame->resize(300, 200);  // the user drags it smaller
  while (waitEvent(0).kind != EventKind::None) {
  }
  EXPECT_GE(screenArea().width(), 640);
  EXPECT_GE(screenArea().height(), 460);
}

// The program's frame goes on the screen once, at the size it keeps. A frame shown at one size
// and resized at once is measured while the window system still answers the resize: its
// decorations, and so the screen class, then came out differently from launch to launch.
TEST_F(Windows, TheProgramsFrameIsShownAtTheSizeItKeeps) {
  detail::Layer& l = detail::layer();
  delete l.frame.data();  // the test driver's: the program makes its own
  struct Watch : QObject {
    bool shown = false;
    std::vector<QSize> resizedTo;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (qobject_cast<QMainWindow*>(o)) {
        if (e->type() == QEvent::Show) shown = true;
        if (e->type() == QEvent::Resize && shown) resizedTo.push_back(static_cast<QResizeEvent*>(e)->size());
      }
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  detail::openFrame();
  qApp->removeEventFilter(&watch);
  QMainWindow* frame = l.frame.data();
  ASSERT_TRUE(frame && l.mdi);
  EXPECT_TRUE(watch.shown);
  for (const QSize& z : watch.resizedTo)
    ADD_FAILURE() << "resized to " << z.width() << "x" << z.height() << " after it was shown";
  const QRect avail = frame->screen()->availableGeometry();
  EXPECT_TRUE(avail.contains(frame->frameGeometry())) << "the frame runs off the desktop";
  const int decorations = frame->frameGeometry().width() - frame->width();
  EXPECT_EQ(screenArea().width(), std::min(1024, avail.width() - decorations));
  EXPECT_LE(screenArea().height(), 768);
}

TEST_F(Windows, APictureOfACoveredWindowIsCorrectAndDrawsBack) {
  openWindow(1, "under", {20, 20, 120, 120});
  setPort(1);
  foreColor(Color::Red);
  paintRect({10, 10, 30, 30});
  const uint32_t red = pixelAt(1, 15, 15);
  ASSERT_NE(red, 0xFFFFFFFFu);
  openWindow(2, "over", {10, 10, 200, 200});  // covers window 1 entirely
  setPort(2);
  paintRect({0, 0, 190, 190});
  EXPECT_EQ(frontWindow(), 2);

  const Picture p = copyArea(1, {0, 0, 40, 40});
  ASSERT_TRUE(p.valid());
  EXPECT_EQ(p.pixels[size_t(15 * 40 + 15)], red);
  EXPECT_EQ(p.pixels[size_t(5 * 40 + 5)], 0xFFFFFFFFu);    // white around it

  // The whole window with its controls, while covered.
  const Picture whole = test::grab(1);
  ASSERT_EQ(whole.width, 100);
  EXPECT_EQ(whole.pixels[size_t(20 * 100 + 20)], red);

  setPort(1);
  eraseRect({0, 0, 100, 100});
  drawPicture(p, {50, 50, 90, 90});
  EXPECT_EQ(pixelAt(1, 65, 65), red);
  EXPECT_EQ(pixelAt(1, 55, 55), 0xFFFFFFFFu);
  EXPECT_EQ(pixelAt(1, 15, 15), 0xFFFFFFFFu);
  test::screenshot(1, "platform-covered-window");
}

TEST_F(Windows, UserActivationQueuesAnActivateAndTheProgramsOwnSelectDoesNot) {
  openWindow(1, "a", {10, 10, 60, 60});
  openWindow(2, "b", {100, 10, 160, 60});
  while (waitEvent(0).kind != EventKind::None) {
  }
  selectWindow(1);
  EXPECT_EQ(waitEvent(0).kind, EventKind::None);
  test::activate(2);
  Event e = waitEvent(0);
  EXPECT_EQ(e.kind, EventKind::Activate);
  EXPECT_EQ(e.window, 2);
  EXPECT_EQ(frontWindow(), 2);
}

TEST_F(Windows, ASecondLaunchHandsItsFileToTheRunningCopy) {
  const std::string app = "plimtest-" + std::to_string(::getpid());
  char name[] = "plimtest";
  char* none[] = {name, nullptr};
  int argc = 1;
  ASSERT_TRUE(init(argc, none, app, "Plimora"));
  char file[] = "/tmp/handed.plimrec";
  char* withFile[] = {name, file, nullptr};
  int argc2 = 2;
  EXPECT_FALSE(init(argc2, withFile, app, "Plimora"));  // as a second copy would
  // A bound only, far beyond any load: the wait ends when the hand-over comes in.
  ASSERT_TRUE(test::awaitEvent(EventKind::OpenFile, 120000));
  Event e;
  do e = waitEvent(0);
  while (e.kind != EventKind::OpenFile && e.kind != EventKind::None);
  EXPECT_EQ(e.kind, EventKind::OpenFile);
  EXPECT_EQ(e.path, "/tmp/handed.plimrec");
}

}  // namespace
