// Numbered menus: order, items, separators, shortcuts, enable states and check marks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "tests/realkeys.h"

#include "platform/events.h"
#include "platform/menus.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

using namespace plat;

// test::reset clears the platform state, then the fixture builds File (1), Edit (3) and Programs
// (2). A "-" item is a separator, so File holds Open, separator and Quit as items 1 to 3. The bar
// order checked below shows that the third argument puts Programs ahead of menu 3.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset();
    addMenu(1, "File");
    appendMenuItem(1, "Open", 'O');
    appendMenuItem(1, "-");
    appendMenuItem(1, "Quit", 'Q');
    addMenu(3, "Edit");
    appendMenuItem(3, "Copy", 'C');
    addMenu(2, "Programs", 3);
    appendMenuItem(2, "Curvelab");
    appendMenuItem(2, "Matchplot");
  }
  // Reads one queued event; the tests treat EventKind::None as an empty queue.
  Event next() { return waitEvent(0); }
};

// Item 0 is the menu's title and real items count from 1. Inserting at 0 puts Welcome first and
// shifts Curvelab to 2. Adding menu 2 again empties it but keeps its place on the bar.
TEST_F(Menus, BarOrderItemsAndSeparators) {
  EXPECT_EQ(test::menuBar(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(countMenuItems(1), 3);
  EXPECT_EQ(test::menuItem(1, 0).text, "File");
  EXPECT_EQ(test::menuItem(1, 3).text, "Quit");
  EXPECT_EQ(test::menuItem(1, 3).shortcut, 'Q');
  test::chooseMenu(1, 2);  // a separator is never chosen
  EXPECT_EQ(next().kind, EventKind::None);
  insertMenuItem(2, 0, "Welcome");
  EXPECT_EQ(menuItemText(2, 1), "Welcome");
  EXPECT_EQ(menuItemText(2, 2), "Curvelab");
  addMenu(2, "Programs again");  // replaces the items and the title
  EXPECT_EQ(countMenuItems(2), 0);
  EXPECT_EQ(test::menuBar(), (std::vector<int>{1, 2, 3}));
}

// The three inputs queue three Menu events in order. The lower-case 'q' still finds Quit's 'Q',
// and 'o' with kControl reaches Open as item 1.
TEST_F(Menus, AChoiceAndAShortcutNameMenuAndItem) {
  test::chooseMenu(2, 2);
  test::shortcut('q');
  test::key('o', kControl);
  Event a = next(), b = next(), c = next();
  EXPECT_EQ(a.kind, EventKind::Menu);
  EXPECT_EQ(a.menu, 2);
  EXPECT_EQ(a.item, 2);
  EXPECT_EQ(b.menu, 1);
  EXPECT_EQ(b.item, 3);
  EXPECT_EQ(c.item, 1);
}

// The disabled Quit is checked through the driver and then through the real QAction, found by
// searching the main window's menu bar for its text. Triggering it queues nothing until the item
// is enabled again.
TEST_F(Menus, ADisabledItemsShortcutNeverFires) {
  enableMenuItem(1, 3, false);
  EXPECT_FALSE(test::menuItem(1, 3).enabled);
  test::shortcut('Q');
  test::chooseMenu(1, 3);
  EXPECT_EQ(next().kind, EventKind::None);

  // The same through Qt's own shortcut machinery on the frame.
  QMainWindow* frame = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w)) frame = m;
  ASSERT_NE(frame, nullptr);
  QAction* quit = nullptr;
  for (QAction* a : frame->menuBar()->actions())
    if (a->menu())
      for (QAction* b : a->menu()->actions())
        if (b->text() == "Quit") quit = b;
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(quit->isEnabled());
  quit->trigger();
  EXPECT_EQ(next().kind, EventKind::None);
  enableMenuItem(1, 3, true);
  quit->trigger();
  EXPECT_EQ(next().item, 3);
}

// Item 0 stands for the whole menu: disabling it blocks Open's shortcut and choice, while Open's
// own flag stays true.
TEST_F(Menus, TheWholeMenuGatesAllItsItems) {
  enableMenuItem(1, 0, false);
  test::shortcut('O');
  test::chooseMenu(1, 1);
  EXPECT_EQ(next().kind, EventKind::None);
  EXPECT_TRUE(menuItemEnabled(1, 1));  // the item keeps its own state
  enableMenuItem(1, 0, true);
  test::shortcut('O');
  EXPECT_EQ(next().item, 1);
}

// Only checkMenuItem changes a mark, and renaming an item keeps it; the '&' comes back from
// menuItemText as it was given.
TEST_F(Menus, CheckMarksAreTheProgramsToSet) {
  checkMenuItem(2, 1, true);
  EXPECT_TRUE(test::menuItem(2, 1).checked);
  EXPECT_FALSE(test::menuItem(2, 2).checked);
  checkMenuItem(2, 1, false);
  checkMenuItem(2, 2, true);
  EXPECT_FALSE(menuItemChecked(2, 1));
  EXPECT_TRUE(menuItemChecked(2, 2));
  setMenuItemText(2, 2, "Matchplot & more");
  EXPECT_EQ(menuItemText(2, 2), "Matchplot & more");
  EXPECT_TRUE(menuItemChecked(2, 2));
}

// While modal window 9 is open, neither the menu choice nor the close-box click queues an event;
// only an Update comes through. Once the window is closed, the same choice arrives.
TEST_F(Menus, AModalWindowHoldsBackMenuChoices) {
  openWindow(9, "About", {0, 0, 200, 100}, WindowKind::Modal);
  test::chooseMenu(2, 1);
  test::closeBox(9);  // a modal window has no close box
  EXPECT_EQ(next().kind, EventKind::Update);
  EXPECT_EQ(next().kind, EventKind::None);
  closeWindow(9);
  test::chooseMenu(2, 1);
  EXPECT_EQ(next().kind, EventKind::Menu);
}

// Ctrl keys typed for real, into a document window whose field has the caret: the toolkit's own
// shortcut handling decides, and the sub-window's frame must claim none of them.
class RealKeys : public Menus {
 protected:
  // Adds Close (W) as File item 4 and a disabled Undo (Z) as Edit item 2. Opens document window 1
  // whose field 10 holds "Y=" and the caret, then drains what this setup queued.
  void SetUp() override {
    Menus::SetUp();
    appendMenuItem(1, "Close", 'W');  // item 4
    appendMenuItem(3, "Undo", 'Z');   // item 2, disabled below
    enableMenuItem(3, 2, false);
    openWindow(1, "doc", {10, 10, 300, 200});
    addEditText(1, 10, {10, 10, 200, 30}, "Y=");
    setFocus(1, 10);
    drain();
  }
  // Loops until next reports None, so each check starts from an empty queue.
  void drain() {
    while (next().kind != EventKind::None) {
    }
  }
};

// Each Ctrl letter must give exactly its item or nothing: K has no item, and Z's item is disabled.
// The field must still read "Y=" afterwards.
TEST_F(RealKeys, EachCtrlKeyGoesToItsItemOrNowhere) {
  struct Case { char letter; int menu, item; };
  for (const Case c : {Case{'w', 1, 4}, Case{'q', 1, 3}, Case{'c', 3, 1}, Case{'k', 0, 0}, Case{'z', 0, 0}}) {
    realkeys::ctrl(c.letter);
    const Event e = next();
    if (c.menu == 0) {
      EXPECT_EQ(e.kind, EventKind::None) << "Ctrl+" << c.letter << " reached the program";
    } else {
      EXPECT_EQ(e.kind, EventKind::Menu) << "Ctrl+" << c.letter;
      EXPECT_EQ(e.menu, c.menu) << "Ctrl+" << c.letter;
      EXPECT_EQ(e.item, c.item) << "Ctrl+" << c.letter;
    }
    drain();
  }
  EXPECT_EQ(controlTitle(1, 10), "Y=") << "a Ctrl key was typed into the field";
  // The test driver's short road agrees.
  test::key('k', kControl);
  EXPECT_EQ(next().kind, EventKind::None);
  test::key('w', kControl);
  EXPECT_EQ(next().item, 4);
}

TEST_F(RealKeys, AfterAnAlertCtrlKeysReachTheMenusWithoutAClick) {
  test::showRealAlerts(true);
  // Schedules a click on the named button of the active modal box, so that the blocking alert
  // calls below can return.
  auto pressWhenShown = [](const char* button) {
    QTimer::singleShot(20, [button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons())
        if (b->text() == button) b->click();
    });
  };
  pressWhenShown("OK");
  noteAlert("Saved.", "OK");
  drain();
  // A Ctrl key right after each alert must reach the menus without a click, and field 10 keeps the
  // focus.
  realkeys::ctrl('w');
  EXPECT_EQ(next().item, 4) << "after a note alert";
  pressWhenShown("Delete");
  EXPECT_TRUE(cautionAlert("Delete it?", "Delete"));
  drain();
  realkeys::ctrl('q');
  EXPECT_EQ(next().item, 3) << "after a caution alert";
  EXPECT_EQ(focusedField(1), 10);
  test::showRealAlerts(false);
}

}  // namespace
