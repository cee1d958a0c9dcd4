// Internal to platform/: the layer's one state struct (frame, windows, controls, menus, input
// queue, clock, timer, test script) and the calls its files make of each other.
#pragma once
#include <QAction>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/port.h"
#include "platform/testdriver.h"
#include "platform/window.h"

class QApplication;
class QKeyEvent;
class QTimer;

namespace plat::detail {

struct ControlRec {
  ControlKind kind = ControlKind::None;
  QPointer<QWidget> widget;
  MacStr title;                          // as given (push buttons, radio buttons, check boxes)
  int value = 0;
  Rect rect;
  bool visible = true, enabled = true;
};

struct WindowRec {
  int num = 0;
  WindowKind kind = WindowKind::Document;
  MacStr title;
  Rect content;                          // screen-area coordinates, after centring
  PortState port;
  QPointer<QMdiSubWindow> sub;
  QPointer<QWidget> canvas;
  std::map<int, ControlRec> controls;
  int defaultButton = 0;
  int focus = 0;
  bool dirty = false;
  QRect dirtyArea;                       // what changed since the last repaint
};

struct MenuItemRec {
  QPointer<QAction> action;
  MacStr text;
  char shortcut = 0;
  bool enabled = true, checked = false;
};

struct MenuRec {
  int id = 0;
  MacStr title;
  QPointer<QMenu> menu;
  std::vector<MenuItemRec> items;        // items[0] is item 1
  bool enabled = true;
};

struct TimerState {
  double period = 0;
  int64_t periodTicks = 0;
  int64_t next = 0;                      // tick of the next firing
  std::function<void()> proc;
};

struct TestScript {
  std::deque<bool> cautions;
  std::deque<std::optional<std::string>> opens, saves;
  std::vector<test::AlertShown> alerts;
  std::vector<test::TextShown> texts;    // every text a static or edit field was given
  std::function<void()> whileShown;      // a look at the windows while the next alert is up
  bool mouseDown = false;
  bool realAlerts = false;               // alerts and dialogs shown by the toolkit
};

struct Layer {
  QApplication* app = nullptr;
  QPointer<QMainWindow> frame;
  QPointer<QMdiArea> mdi;
  QPointer<QLocalServer> server;
  QTimer* wake = nullptr;                // ends a blocking wait at its deadline
  std::string frameTitle;
  bool quit = false;
  bool testMode = false;
  int forcedW = 0, forcedH = 0;

  std::map<int, std::unique_ptr<WindowRec>> windows;
  std::vector<int> order;                // front to back
  int current = 0;                       // the drawing port
  int swallowClickFor = 0;               // the click that brought this window forward

  std::vector<std::unique_ptr<MenuRec>> menus;  // in bar order

  std::deque<Event> queue;
  KeyFilter filter;
  bool virtualClock = false;
  int64_t virtualTicks = 0;
  int64_t idleSince = -1;                // virtual clock: when waits began returning nothing
  bool mouseMoved = false;               // the mouse moved over a window since the last timed wait
  QPoint pointer;                        // where the mouse was last seen, in desktop coordinates
  bool pointerKnown = false;
  QElapsedTimer clock;
  TimerState timer;
  int64_t lastRepaint = -1;
  QTimer* catchUp = nullptr;             // repaints what was drawn since the last repaint

  int lastClickWin = 0, lastClickCount = 0;
  int64_t lastClickMs = -1000000;
  Point lastClickAt;

  TestScript script;
};

Layer& layer();

// events.cpp
int64_t nowTicks();
void queueEvent(Event e);                // stamps the time
bool isInput(EventKind k);
int modifiersOf(int qtModifiers);        // Qt modifier bits to ours
int macKeyOf(const QKeyEvent& e);        // 0 for keys the programs never see
void queueWindowKey(int win, const QKeyEvent& e);  // a key for the window, no field
void repaintDirty(bool force);           // copies changed images to the screen (once a tick)
void scheduleRepaint();                  // a repaint of marked windows when Qt next runs
void pumpNow();                          // handles what Qt has, without blocking
void resetEvents();
void fireTimer();                        // runs the timer's procedure and sets its next firing

// window.cpp
WindowRec* windowRec(int num);
// Where the mouse was seen over a window or one of its controls, in desktop coordinates; it
// ends a timed wait.
void pointerSeen(QPoint global);
void userActivated(int num);
void applyFocus(WindowRec& w);           // Qt's focus to the window's field or canvas
void mouseDownAt(WindowRec& w, Point p, int clicks, int modifiers);
void closeAllWindows();
bool modalBlocks(int num);               // a modal window is open and it is not `num`

// controls.cpp
QString qtext(const MacStr& s);          // Mac Roman to Qt text, CR to line feed
void fieldKey(WindowRec& w, int field, int key, int modifiers);  // filter, field, Key event
// A click at p as the user makes it: on an enabled control, else on the window.
void clickIn(WindowRec& w, Point p, int clicks, int modifiers);

// menus.cpp
void clearMenus();
bool findShortcut(char letter, int& menu, int& item);  // an enabled item with Ctrl+letter
bool itemChoosable(int menu, int item);
void chooseItem(int menu, int item);     // queues the choice when the item can be chosen
void createMenuBar();

// app.cpp
void setUpApp();                         // fonts, style, activation watch: once per application
void createFrame(int w, int h);          // shown at once, with a screen area of w × h (tests)
void openFrame();                        // the program's: fitted to the desktop, then shown
void forceScreen(int w, int h);
void fitFrame();                         // into the desktop's free space, decorations included
void settle();                           // applies pending layout to the frame
// Listens for the open requests of later launches of `appName` (replacing any server before).
void listen(const std::string& appName);

}  // namespace plat::detail
