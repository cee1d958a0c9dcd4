// The event queue. Qt handlers only append to it; waitEvent returns exactly one event.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "platform/types.h"

namespace plat {

enum class EventKind {
  None,        // timeout: nothing happened
  Key,         // key typed; `field` is the edit field that took it (after the filter), else 0;
               // `key` is the key as typed. The Ctrl key is kControl, the key of the
               // menu shortcuts: Ctrl with a character belongs to the menus,
               // and one that no enabled item takes is dropped; Ctrl with an arrow,
               // Return, Tab or a deleting key arrives with kControl set.
  MouseDown,   // click in a window's content, not on an enabled control
  Control,     // click on an enabled control: `control`
  Menu,        // menu choice: `menu`, `item`
  Activate,    // window `window` came to the front
  Close,       // close box of `window`
  Update,      // window `window` must be redrawn
  OpenFile,    // open request: `path`
  Resume       // the application came back from the background
};

struct Event {
  EventKind kind = EventKind::None;
  int window = 0;
  int control = 0;
  int field = 0;
  int key = 0;          // Mac Roman code, or the special codes of types.h
  int modifiers = 0;
  Point where;          // window-local
  int clicks = 1;       // 2 for a double click
  int menu = 0, item = 0;
  std::string path;
  uint32_t when = 0;    // ticks
};

// Waits for the next event; timeoutTicks < 0 waits for ever. Never spins the CPU. A timed wait
// also ends, with None, as soon as the mouse moves over a window or leaves it, so idle work that
// follows the mouse can wait long.
Event waitEvent(int timeoutTicks = -1);
// True when input (key, click, menu, close) is queued; pumps the toolkit without blocking.
bool inputPending();
// Discards queued input; redraw work is kept.
void flushInput();

// 60 ticks a second from the layer's clock (tests substitute a virtual clock).
uint32_t ticks();
// The same clock in milliseconds, for deadlines of waits made of pauses.
int64_t clockMs();
// Blocking pause: repaints, takes no input (input stays queued).
void pauseTicks(int n);
void pauseMs(int ms);

// Mouse polling while a button is held (drags).
bool mouseButton();
Point mouseLocal(int win);

// The one repeating timer: period > 0 runs `proc` that many seconds later and then every period;
// setting again restarts the count; 0 stops it. `proc` runs between events, inside waitEvent,
// and may set or stop the timer itself. After a stall it fires once, not in a burst.
void setTimer(double periodSeconds, std::function<void()> proc = {});
double timerPeriod();

}  // namespace plat
