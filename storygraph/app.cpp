/*
 * Runs the Storygraph program. start builds the welcome window and the menus, and run passes each
 * event to handleEvent until a quit is requested. handleEvent sends menu events to DoMenu, keys,
 * controls and close boxes to DoDialog, and clicks to DoMouse. The handlers turn input into a
 * value of s.trace and call StartPractice to act on it. Keys, buttons and clicks count only when
 * they come from s.lessonWin.
 */
#include "storygraph/app.h"

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/window.h"
#include "storygraph/common/style.h"
#include "storygraph/common/welcome.h"
#include "storygraph/lesson.h"
#include "storygraph/practice.h"

namespace storygraph {

// Built on the first call and shared by every later one.
State& programState() {
  static State state;
  return state;
}

void Hello() { sgcommon::hello(kWelcomeWindow, "Storygraph", sgcommon::kCustomGreen); }

void AboutStorygraph() { sgcommon::aboutBox(kAboutWindow, "Storygraph"); }

void start() { start(programState()); }

void start(State& s) {
  // Resetting the state first lets test fixtures call start again on a used State.
  s = State{};
  plat::setFrameTitle(kFrameTitle);
  Hello();
  plat::addMenu(kAppMenu, "Storygraph");
  plat::appendMenuItem(kAppMenu, "About Storygraph");
  plat::appendMenuItem(kAppMenu, "-");
  plat::appendMenuItem(kAppMenu, "Quit", 'Q');
  plat::addMenu(kFileMenu, "File");
  plat::appendMenuItem(kFileMenu, "Close", 'W');
  plat::addMenu(kEditMenu, "Edit");
  plat::appendMenuItem(kEditMenu, "Undo", 'Z');
  plat::appendMenuItem(kEditMenu, "Redo");
  plat::appendMenuItem(kEditMenu, "-");
  plat::appendMenuItem(kEditMenu, "Cut", 'X');
  plat::appendMenuItem(kEditMenu, "Copy", 'C');
  plat::appendMenuItem(kEditMenu, "Paste", 'V');
  plat::appendMenuItem(kEditMenu, "Delete");
  plat::appendMenuItem(kEditMenu, "Select All", 'A');
  plat::enableMenuItem(kEditMenu, 0, false);
  plat::addMenu(kProgramsMenu, "Programs");
  plat::appendMenuItem(kProgramsMenu, "Storygraph -- Introduction");
  plat::appendMenuItem(kProgramsMenu, "-");
  plat::appendMenuItem(kProgramsMenu, "Storygraph -- Practice Problems");
}

void run() {
  State& s = programState();
  while (!plat::quitRequested()) handleEvent(s, plat::waitEvent());
}

namespace {

// Lesson input counts only when it comes from the lesson's own window.
bool fromLesson(const State& s, int win) { return s.lessonWin != 0 && win == s.lessonWin; }

// Any front window is closed before the practice starts.
void startLesson(State& s, int16_t trace) {
  s.trace = trace;
  if (plat::frontWindow() > 0) closeProgramWindow(s, plat::frontWindow());
  StartPractice(s);
}

}  // namespace

void handleEvent(State& s, const plat::Event& e) {
  switch (e.kind) {
    case plat::EventKind::Menu: DoMenu(s, e.menu, e.item); break;
    case plat::EventKind::Key:
    case plat::EventKind::Control:
    case plat::EventKind::Close: DoDialog(s, e); break;
    case plat::EventKind::MouseDown: DoMouse(s, e); break;
    default: break;
  }
}

// App item 2 and Programs item 2 are the dividers. The Introduction starts with trace 12, and
// Practice Problems starts with trace 0.
void DoMenu(State& s, int menu, int item) {
  if (menu == kAppMenu) {
    if (item == 1) AboutStorygraph();
    else if (item == 3) plat::requestQuit();
  } else if (menu == kFileMenu && item == 1) {
    CloseActiveWindow(s);
  } else if (menu == kProgramsMenu && item == 1) {
    startLesson(s, 12);
  } else if (menu == kProgramsMenu && item == 3) {
    startLesson(s, 0);
  }
}

void DoDialog(State& s, const plat::Event& e) {
  switch (e.kind) {
    case plat::EventKind::Close:
      s.eventid = 0;
      // A close box is honoured for any window, not only the lesson's.
      closeProgramWindow(s, e.window);  // the window whose close box it was
      break;
    case plat::EventKind::Control:
      s.eventid = e.control;
      if (fromLesson(s, e.window)) MouseClickBtn(s);
      break;
    case plat::EventKind::Key: {
      // Keys typed with Ctrl are menu shortcuts, not key presses.
      if (e.modifiers & (plat::kControl | plat::kCommand)) return;
      // Only the low byte of the key code is used.
      s.eventid = e.key & 0xFF;
      const int win = e.window != 0 ? e.window : plat::frontWindow();
      if (fromLesson(s, win)) KeyPress(s);
      break;
    }
    default:
      break;
  }
}

void KeyPress(State& s) {
  const int32_t key = s.eventid;
  // Keys 1 to 3 pick answer 1..3, or 9..11 when QI is -1. For example, '2' with QI at -1 gives
  // trace 10.
  if (key >= '1' && key <= '3' && s.EnableNumbers && s.trace >= 0) {
    s.trace = static_cast<int16_t>(key - '0' + (s.QI == -1 ? 8 : 0));
    StartPractice(s);
  }
  // Return acts as a click on the button stored in returnkey, when there is one.
  if (key == plat::kKeyReturn && s.returnkey > 0) {
    s.eventid = s.returnkey;
    MouseClickBtn(s);
  }
  // With QI at -1 and trace 12 or 7, T and S stand for the Taller and Shorter buttons.
  if (s.QI == -1 && (s.trace == 12 || s.trace == 7)) {
    int button = 0;
    if (key == 't' || key == 'T') button = kBtnTaller;
    else if (key == 's' || key == 'S') button = kBtnShorter;
    if (button != 0) {
      s.eventid = button;
      MouseClickBtn(s);
    }
  }
}

// Maps each button to a trace value: Continue 8, Taller 6, Shorter 7, Review Missed 5, Next
// Problem 4. A negative trace ignores the first three, Shorter is ignored while trace is 6, and an
// unknown button calls nothing.
void MouseClickBtn(State& s) {
  const int w = s.lessonWin;
  switch (s.eventid) {
    case kBtnContinue:
      if (s.trace < 0) return;
      s.trace = 8;
      break;
    case kBtnTaller:
      if (s.trace < 0) return;
      // Taller is set on and Shorter is enabled and set off, so the two act as a pair.
      plat::setControlValue(w, kBtnTaller, 1);
      plat::enableControl(w, kBtnShorter, true);
      plat::setControlValue(w, kBtnShorter, 0);
      s.trace = 6;
      break;
    case kBtnShorter:
      if (s.trace < 0 || s.trace == 6) return;
      plat::enableControl(w, kBtnTaller, true);
      plat::setControlValue(w, kBtnTaller, 0);
      plat::setControlValue(w, kBtnShorter, 1);
      s.trace = 7;
      break;
    case kBtnReviewMissed: s.trace = 5; break;
    case kBtnNextProblem: s.trace = 4; break;
    default: return;
  }
  StartPractice(s);
}

void DoMouse(State& s, const plat::Event& e) {
  if (!fromLesson(s, e.window)) return;
  if (!s.EnableNumbers || s.trace < 0) return;
  s.mx = static_cast<int16_t>(e.where.h);
  s.my = static_cast<int16_t>(e.where.v);
  auto inside = [&](int16_t l, int16_t t, int16_t r, int16_t b) {
    return l <= s.mx && s.mx <= r && t <= s.my && s.my <= b;
  };
  // Each answer has two rectangles, e and f, with edges counting as inside. The first hit i gives
  // trace i, or i+8 when QI is -1.
  for (int i = 1; i <= 3; ++i) {
    if (inside(s.efx1[i], s.efy1[i], s.efx2[i], s.efy2[i]) ||
        inside(s.ffx1[i], s.ffy1[i], s.ffx2[i], s.ffy2[i])) {
      s.trace = static_cast<int16_t>(i + (s.QI == -1 ? 8 : 0));
      StartPractice(s);
      return;
    }
  }
}

void CloseActiveWindow(State& s) {
  const int front = plat::frontWindow();
  if (front > 0) closeProgramWindow(s, front);
}

}  // namespace storygraph
