/*
 * Wires the game program to the platform. start builds the menus and resets PL and LAST, and run
 * pulls events until quit. handleEvent sends menu choices to DoMenu, keys, buttons and close boxes
 * to DoDialog, and clicks to DoMouse. A button acts only in the window that owns it, and lesson
 * and game buttons act only while that window is mapWin. The program uses the State held by
 * theState; tests pass in their own.
 */
#include "fleeton/app.h"

#include "fleeton/game.h"
#include "fleeton/intro.h"
#include "fleeton/look.h"
#include "fleeton/map.h"
#include "fleeton/pregame.h"
#include "fleeton/robbers.h"
#include "platform/platform.h"
#include "storygraph/common/welcome.h"

namespace fleeton {

namespace {

State& theState() {
  static State s;
  return s;
}

void MakeFileCloseAvailable() { plat::enableMenuItem(kMenuFile, 1, true); }

// Closing any window stops the robbers; with none left, File > Close is dimmed.
void closeWindow(State& s, int win) {
  // A window number of zero or less, or a window already gone, changes nothing, and the robbers
  // timer keeps running.
  if (win <= 0 || !plat::windowExists(win)) return;
  plat::closeWindow(win);
  setRobbersTimer(s, 0);
  if (plat::windowOrder().empty()) plat::enableMenuItem(kMenuFile, 1, false);
}

void buildMenus() {
  plat::addMenu(kMenuApp, "Fleeton");
  plat::appendMenuItem(kMenuApp, "About Fleeton");
  plat::appendMenuItem(kMenuApp, "-");
  plat::appendMenuItem(kMenuApp, "Quit", 'Q');
  plat::addMenu(kMenuFile, "File");
  plat::appendMenuItem(kMenuFile, "Close", 'W');
  plat::addMenu(kMenuEdit, "Edit");
  for (const char* item : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
    plat::appendMenuItem(kMenuEdit, item);
  plat::enableMenuItem(kMenuEdit, 0, false);
  plat::addMenu(kMenuPrograms, "Programs");
  // Separators at items 2, 4 and 6 leave the programs at items 1, 3, 5 and 7, the numbers that
  // DoMenu tests.
  for (const char* item : {"Fleeton:  Introduction", "-", "Fleeton:  Direction Currently Headed", "-",
                           "Fleeton:  Blocks North of Main Street", "-",
                           "Fleeton:  Angle with East Main Street"})
    plat::appendMenuItem(kMenuPrograms, item);
}

bool isPreGame(int win) { return win >= kWinPreGame1 && win <= kWinPreGame3; }

}  // namespace

void start() { start(theState()); }

void run() {
  State& s = theState();
  while (!plat::quitRequested()) handleEvent(s, plat::waitEvent());
}

void start(State& s) {
  plat::setFrameTitle(kFrameTitle);
  sgcommon::hello(kWinWelcome, "Fleeton!", sgcommon::plainColor(6));
  buildMenus();
  for (int i = 1; i <= 3; ++i) {
    s.PL[i] = 3;
    s.LAST[i] = false;
  }
  setRobbersTimer(s, 0);  // registered, not running
}

void handleEvent(State& s, const plat::Event& e) {
  switch (e.kind) {
    case plat::EventKind::Menu: DoMenu(s, e.menu, e.item); break;
    case plat::EventKind::Control:
    case plat::EventKind::Key:
    case plat::EventKind::Close: DoDialog(s, e); break;
    case plat::EventKind::MouseDown: DoMouse(s, e); break;
    default: break;  // windows repaint from their own images
  }
}

void AboutFleeton(State&) { sgcommon::aboutBox(kWinAbout, "Fleeton"); }

void DoMenu(State& s, int menu, int item) {
  if (menu == kMenuApp) {
    if (item == 1) AboutFleeton(s);
    if (item == 3) plat::requestQuit();
  } else if (menu == kMenuFile && item == 1) {
    CloseActiveWindow(s);
  } else if (menu == kMenuPrograms) {
    switch (item) {
      case 1:
        CloseActiveWindow(s);
        SetupIntro(s);
        s.Trace = 0;
        MakeFileCloseAvailable();
        IntroFleeton(s);
        break;
      case 3:
      case 5:
      case 7:
        CloseActiveWindow(s);
        // Items 3, 5 and 7 give gPart 1, 2 and 3.
        s.gPart = static_cast<int16_t>((item - 1) / 2);
        // Return now acts as the pregame window's Start button, through KeyPress.
        s.returnkey = kBtnStartGame;
        MakeFileCloseAvailable();
        if (item == 3) NovicePreGame(s);
        if (item == 5) IntermediatePreGame(s);
        if (item == 7) AdvancedPreGame(s);
        break;
      default: break;
    }
  }
  plat::flush();
}

void DoDialog(State& s, const plat::Event& e) {
  // Events that carry no window go to the front window.
  const int win = e.window ? e.window : plat::frontWindow();
  switch (e.kind) {
    case plat::EventKind::Key:
      if (e.modifiers & (plat::kCommand | plat::kControl)) return;  // the menus' keys
      s.eventid = e.key;
      KeyPress(s, win);
      break;
    case plat::EventKind::Control:
      s.eventid = e.control;
      MouseClickBtn(s, win);
      break;
    case plat::EventKind::Close:
      closeWindow(s, e.window);  // the close box closes its own window
      break;
    default: break;
  }
  plat::flush();
}

void KeyPress(State& s, int win) {
  // Only Return is handled, and only while returnkey names a button. Return then counts as a click
  // on that button in the same window.
  if (s.eventid == plat::kKeyReturn && s.returnkey > 0) {
    s.eventid = s.returnkey;
    MouseClickBtn(s, win);
  }
}

// A button acts only through the window that owns it. The buttons of the introduction and of
// the game also need that window to hold the map that was set up last: a lesson or game left
// open behind a newer one no longer owns the picking state.
void MouseClickBtn(State& s, int win) {
  const bool intro = win == kWinIntro && s.mapWin == kWinIntro;
  const bool game = win == kWinGame && s.mapWin == kWinGame;
  switch (s.eventid) {
    case kBtnContinue:
      if (!intro) return;
      s.Trace = static_cast<int16_t>(s.Trace + 1);
      IntroFleeton(s);
      break;
    case kBtnGameVert:
      if (game) btnVertBlockade_Click(s);
      break;
    case kBtnGameHorz:
      if (game) btnHorzBlockade_Click(s);
      break;
    case kBtnIntroVert:
      if (intro) btnIntroVertBlockade_Click(s);
      break;
    case kBtnIntroHorz:
      if (intro) btnIntroHorzBlockade_Click(s);
      break;
    case kBtnStartGame:
      // Start is taken only from the three pregame windows. That window closes before the game is
      // set up.
      if (!isPreGame(win)) return;
      plat::closeWindow(win);
      SetupGame(s);
      Initialize(s);
      FleetonGame(s);
      break;
    case kBtnPlayAgain:
      if (!game) return;
      // Fields 7 and 8 of the game window are emptied before the next round.
      setField(kWinGame, 7, "");
      setField(kWinGame, 8, "");
      FleetonGame(s);
      break;
    default: break;
  }
}

void DoMouse(State& s, const plat::Event& e) {
  // Clicks count only while EnableNumbers is set, and only in an open window that holds the
  // current map.
  if (!s.EnableNumbers || e.window != s.mapWin || !plat::windowExists(e.window)) return;
  s.mx = static_cast<int16_t>(e.where.h);
  s.my = static_cast<int16_t>(e.where.v);
  // Sets the port so that the label handlers draw in the map window.
  plat::setPort(e.window);
  // The 25 horizontal labels are tested before the 17 vertical ones. The first rectangle holding
  // the point, edges included, gets the click.
  for (int j = 0; j <= 24; ++j) {
    if (s.hx1[j] <= s.mx && s.mx <= s.hx2[j] && s.hy1[j] <= s.my && s.my <= s.hy2[j]) {
      lblHN_Click(s, j);
      plat::flush();
      return;
    }
  }
  for (int j = 0; j <= 16; ++j) {
    if (s.vx1[j] <= s.mx && s.mx <= s.vx2[j] && s.vy1[j] <= s.my && s.my <= s.vy2[j]) {
      lblVN_Click(s, j);
      plat::flush();
      return;
    }
  }
}

void CloseActiveWindow(State& s) { closeWindow(s, plat::frontWindow()); }

}  // namespace fleeton
