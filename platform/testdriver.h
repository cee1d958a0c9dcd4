// In-process test driver: inject input, answer alerts and dialogs, run a virtual clock, read
// the state of windows, controls and menus. For tests only.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/types.h"

namespace plat::test {

// Thrown by waitEvent when the queue is empty, no timeout is given and nothing timed is pending
// under the virtual clock: the scripted input has run out. With the timer set, the wait runs it
// on for ten virtual minutes before it gives up.
struct Starved : std::runtime_error {
  Starved() : std::runtime_error("waitEvent: no more scripted input") {}
};

// Starts the layer for a test (offscreen, virtual clock, seeded random, no open-request server:
// the one a test started is closed).
// Safe to call in every test; resets windows, menus, queue, timer, alerts and recorded sounds.
void reset(int screenWidth = 1024, int screenHeight = 768);
void forceScreenSize(int w, int h);

void useVirtualClock(bool on);
void advanceTicks(uint32_t n);           // runs the timer as it comes due
void advanceSeconds(double s);

// Input, queued as the toolkit would queue it.
// To the front window (its focused field, through the filter). With kControl (or kCommand) a
// character is a shortcut, as the Ctrl key is: it goes to the menus, and nowhere when no
// enabled item takes it.
void key(int code, int modifiers = 0);
void typeText(const MacStr& s);
// The mouse moves to p, then clicks there, hitting controls as a user would.
void click(int win, Point p, int clicks = 1, int modifiers = 0);
void clickControl(int win, int id);
void chooseMenu(int menu, int item);     // ignored when the item or menu is disabled
void shortcut(char letter);              // Ctrl+letter
void closeBox(int win);
void activate(int win);
void openRequest(const std::string& path);
void postEvent(const Event& e);
// The program's own open-request server, as init starts it: later launches of `appName` (real
// processes) hand their files to this process.
void listenForOpenRequests(const std::string& appName);
// Runs the toolkit in real time, at most `ms` milliseconds, until an event of `kind` is queued
// (left in the queue); false when none came.
bool awaitEvent(EventKind kind, int ms);
// Moves the mouse to `p`, local to window `win`, as a move event to the widget under it (as
// click does first), and sets the button state that mouseButton reports. Like a real motion, it
// ends a timed wait; mouseLocal reads where the window saw it.
void setMouse(int win, Point p, bool buttonDown);

// Alerts and dialogs: answers used in order; with none left, notes are dismissed, cautions
// cancelled and dialogs cancelled.
void answerCaution(bool confirm);
void answerOpen(std::optional<std::string> path);
void answerSave(std::optional<std::string> path);
// Runs `look` once, when the next alert or dialog is shown, before it is answered: what the
// windows show behind it.
void lookWhileShown(std::function<void()> look);
struct AlertShown { std::string kind; MacStr message; MacStr button; };
std::vector<AlertShown> alertsShown();   // since reset
// Alerts and dialogs shown by the toolkit as they are for a user, modal; the test answers them
// through the toolkit (a timer that presses a button of the active modal widget).
void showRealAlerts(bool on);
// Every text that field `id` of window `win` was given, at creation or later, in order (since
// reset): what the user saw there, also when the field is gone.
struct TextShown { int win = 0, id = 0; MacStr text; };
std::vector<MacStr> textsShown(int win, int id);

struct ControlInfo {
  bool exists = false, visible = false, enabled = false, isDefault = false;
  ControlKind kind = ControlKind::None;
  int value = 0;
  MacStr title;
  Rect rect;
};
ControlInfo control(int win, int id);
struct MenuItemInfo { bool exists = false, enabled = false, checked = false; MacStr text; char shortcut = 0; };
MenuItemInfo menuItem(int menu, int item);
std::vector<int> menuBar();              // menu ids in order

Picture grab(int win);                   // the window's content with its controls
// Saves a picture to <build>/screenshots/<name>.png for people to look at.
void screenshot(int win, const std::string& name);

std::vector<std::string> soundRequests();
void clearSoundRequests();

}  // namespace plat::test
