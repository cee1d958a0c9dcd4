// The in-process test driver: offscreen Qt, a virtual clock, scripted input and answers.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QThread>
#include <cstdlib>
#include "platform/app.h"
#include "platform/files.h"
#include "platform/layer.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/sound_internal.h"
#include "platform/testdriver.h"

namespace plat::test {

using namespace detail;

namespace {

void queue(Event e) { queueEvent(std::move(e)); }

// The pointer's move to p reaches the window as a real one does: as a move event to the widget
// under it (a control, or the canvas), whose handlers tell the window where the pointer is.
void movePointer(WindowRec& w, Point p) {
  // Without a canvas nothing is sent, so the recorded pointer position stays as it was.
  if (!w.canvas) return;
  const QPoint local(p.h, p.v);
  // childAt finds a control under the point; the event must then be in that widget's own
  // coordinates. For example, a control whose top-left is (40,20) gets the canvas point (50,30) as
  // (10,10).
  QWidget* under = w.canvas->childAt(local);
  QWidget* to = under ? under : w.canvas.data();
  const QPointF at = to->mapFrom(w.canvas.data(), QPointF(local));
  // The canvas's move handler records the global position, so this mapping decides where the
  // window believes the pointer is.
  QMouseEvent move(QEvent::MouseMove, at, w.canvas->mapToGlobal(QPointF(local)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent delivers at once, so the position is recorded before movePointer returns and before
  // any click that follows.
  QApplication::sendEvent(to, &move);
}

void ensureApp() {
  Layer& s = layer();
  if (s.app) return;
  // An application already created elsewhere is reused rather than replaced.
  if (QApplication::instance()) {
    s.app = qobject_cast<QApplication*>(QApplication::instance());
  } else {
    // Set before QApplication is built, since Qt picks its platform plugin at construction; tests
    // need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "plimtest";
    static char* argv[] = {name, nullptr};
    s.app = new QApplication(argc, argv);
  }
  // Reached only while s.app is unset, so the setup runs once per application.
  setUpApp();
}

}  // namespace

void reset(int screenWidth, int screenHeight) {
  ensureApp();
  Layer& s = layer();
  s.testMode = true;
  // Closes a server a test opened with listenForOpenRequests; deleting through a null QPointer
  // does nothing.
  delete s.server.data();
  closeAllWindows();
  clearMenus();
  resetEvents();
  // Drops leftover scripted answers, recorded alerts and texts, and the scripted button state.
  s.script = TestScript{};
  s.virtualClock = true;
  s.virtualTicks = 0;
  s.idleSince = -1;
  s.mouseMoved = false;
  s.pointerKnown = false;
  s.lastRepaint = -1;
  s.lastClickWin = 0;
  s.swallowClickFor = 0;
  // The frame survives between tests. Its minimum size is cleared so that forceScreen can also
  // make the screen smaller.
  if (!s.frame) createFrame(screenWidth, screenHeight);
  s.frame->setMinimumSize(0, 0);
  forceScreen(screenWidth, screenHeight);
  setCursor(Cursor::Arrow);
  soundLog().clear();
  clearFileFaults();
  setSoundEnabled(false);
  setRandomSource({});
  // A fixed seed makes random placements repeat from run to run.
  seedRandom(1);
  pumpNow();
  // Cleared after pumpNow, so that events Qt raised during setup do not reach the test.
  s.queue.clear();  // what Qt said while the frame was set up
}

void forceScreenSize(int w, int h) { forceScreen(w, h); }

void useVirtualClock(bool on) {
  Layer& s = layer();
  if (on == s.virtualClock) return;
  // Keep the tick count continuous across the switch.
  const int64_t now = nowTicks();
  s.virtualClock = on;
  if (on) {
    s.virtualTicks = now;
  } else {
    s.clock.restart();
    // After the restart the real clock reads near 0. Suppose it read 500 before and 0 after: shift
    // is 500, and a timer due at 520 becomes due at 20, still 20 ticks away.
    const int64_t shift = now - nowTicks();
    s.timer.next -= shift;  // nothing else counts from the old clock
    s.virtualTicks = 0;
  }
}

void advanceTicks(uint32_t n) {
  Layer& s = layer();
  const int64_t target = nowTicks() + n;
  // Each due firing runs in turn; under the real clock nothing runs and time is not moved.
  while (s.virtualClock && s.timer.periodTicks > 0 && s.timer.next <= target) {
    // The clock moves to each firing's due time before the timer runs, and never moves back when
    // next already lies in the past.
    s.virtualTicks = std::max(s.virtualTicks, s.timer.next);
    fireTimer();
  }
  if (s.virtualClock) s.virtualTicks = std::max(s.virtualTicks, target);
}

// Sixty ticks a second, rounded: 0.5 s gives 30.5, which truncates to 30.
void advanceSeconds(double sec) { advanceTicks(uint32_t(sec * 60.0 + 0.5)); }

void key(int code, int modifiers) {
  const bool ctrl = modifiers & (kControl | kCommand);
  if (ctrl) {
    // Letters are folded to upper case, so Ctrl+q and Ctrl+Q find the same shortcut.
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    int menu = 0, item = 0;
    if (code >= 'A' && code <= 'Z' && findShortcut(char(code), menu, item)) chooseMenu(menu, item);
    // Control codes below 32, and 127, go on to the window with their modifiers; printable ones
    // stop here.
    if (code >= 32 && code != 127) return;  // a menu's key: one no menu took is dropped
  }
  const int win = frontWindow();
  if (WindowRec* w = windowRec(win)) {
    // While another window is modal, the key is dropped and not queued.
    if (modalBlocks(win)) return;
    if (w->focus && !ctrl) {
      // A focused field takes plain keys directly, not through the queue.
      fieldKey(*w, w->focus, code, modifiers);
      return;
    }
  }
  Event e;
  e.kind = EventKind::Key;
  e.window = win;
  e.key = code;
  e.modifiers = modifiers;
  queue(e);
}

void typeText(const MacStr& s) {
  // The uint8_t cast keeps Mac Roman bytes above 127 as codes 128 to 255 rather than negative
  // numbers.
  for (char c : s) key(uint8_t(c));
}

void click(int win, Point p, int clicks, int modifiers) {
  WindowRec* w = windowRec(win);
  if (!w || modalBlocks(win)) return;
  // Mirrors the canvas's swallowed click: bringing a back window forward queues only an Activate.
  if (frontWindow() != win) {  // the first click only brings the window forward
    selectWindow(win);
    Event e;
    e.kind = EventKind::Activate;
    e.window = win;
    queue(e);
    return;
  }
  // The pointer moves first, as in a real click, so the pointer state matches the click position.
  movePointer(*w, p);
  clickIn(*w, p, clicks, modifiers);
}

void clickControl(int win, int id) {
  const Rect r = controlRect(win, id);
  if (!controlExists(win, id)) return;
  // Aims at the control's centre: the rect (10,20,90,40) gives the point (50,30).
  click(win, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void chooseMenu(int menu, int item) { chooseItem(menu, item); }

void shortcut(char letter) {
  int menu = 0, item = 0;
  if (findShortcut(letter, menu, item)) chooseMenu(menu, item);
}

void closeBox(int win) {
  const WindowRec* w = windowRec(win);
  // Only documents get a close box when opened, so only they accept this.
  if (!w || w->kind != WindowKind::Document || modalBlocks(win)) return;
  Event e;
  e.kind = EventKind::Close;
  e.window = win;
  queue(e);
}

void activate(int win) {
  if (!windowRec(win) || modalBlocks(win)) return;
  selectWindow(win);
  Event e;
  e.kind = EventKind::Activate;
  e.window = win;
  queue(e);
}

void openRequest(const std::string& path) {
  Event e;
  e.kind = EventKind::OpenFile;
  e.path = path;
  queue(e);
}

void postEvent(const Event& e) { queue(e); }

void listenForOpenRequests(const std::string& appName) { listen(appName); }

bool awaitEvent(EventKind kind, int ms) {
  Layer& s = layer();
  QElapsedTimer t;
  t.start();
  for (;;) {
    // Runs the toolkit in slices of up to 10 ms. Deferred deletions are sent explicitly, since
    // processEvents does not run them.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The queue is searched, not consumed, so the event stays for the test to read.
    for (const Event& e : s.queue)
      if (e.kind == kind) return true;
    // The deadline is checked after a pump, so even ms = 0 processes events once.
    if (t.elapsed() >= ms) return false;
    QThread::msleep(5);
  }
}

// Each answer is appended and used in the order it was given.
void answerCaution(bool confirm) { layer().script.cautions.push_back(confirm); }
void answerOpen(std::optional<std::string> path) { layer().script.opens.push_back(std::move(path)); }
void answerSave(std::optional<std::string> path) { layer().script.saves.push_back(std::move(path)); }
void lookWhileShown(std::function<void()> look) { layer().script.whileShown = std::move(look); }
std::vector<AlertShown> alertsShown() { return layer().script.alerts; }
void showRealAlerts(bool on) { layer().script.realAlerts = on; }

std::vector<MacStr> textsShown(int win, int id) {
  std::vector<MacStr> out;
  for (const TextShown& t : layer().script.texts)
    if (t.win == win && t.id == id) out.push_back(t.text);
  return out;
}

ControlInfo control(int win, int id) {
  ControlInfo c;
  c.exists = controlExists(win, id);
  if (!c.exists) return c;
  c.visible = controlVisible(win, id);
  c.enabled = controlEnabled(win, id);
  c.isDefault = defaultButton(win) == id;
  c.kind = controlKind(win, id);
  c.value = controlValue(win, id);
  c.title = controlTitle(win, id);
  c.rect = controlRect(win, id);
  return c;
}

MenuItemInfo menuItem(int menu, int item) {
  MenuItemInfo m;
  // Item 0 is accepted as well as 1 to countMenuItems; item 0 never reports a check mark or a
  // shortcut.
  m.exists = menuExists(menu) && item >= 0 && item <= countMenuItems(menu);
  if (!m.exists) return m;
  m.enabled = menuItemEnabled(menu, item);
  m.checked = item > 0 && menuItemChecked(menu, item);
  m.text = menuItemText(menu, item);
  for (auto& mr : layer().menus)
    if (mr->id == menu && item > 0) m.shortcut = mr->items[size_t(item - 1)].shortcut;
  return m;
}

std::vector<int> menuBar() {
  std::vector<int> ids;
  for (auto& m : layer().menus) ids.push_back(m->id);
  return ids;
}

void setMouse(int win, Point p, bool buttonDown) {
  layer().script.mouseDown = buttonDown;
  if (WindowRec* w = windowRec(win)) movePointer(*w, p);
}

Picture grab(int win) { return grabWindow(win); }

void screenshot(int win, const std::string& name) {
  const char* out = std::getenv("PLIM_TEST_OUT");
  // An unset or empty PLIM_TEST_OUT falls back to the build directory; mkpath creates any missing
  // folders.
  const QString dir = QString::fromUtf8(out && *out ? out : PLIM_BUILD_DIR) + "/screenshots";
  QDir().mkpath(dir);
  savePng(grabWindow(win), (dir + "/" + QString::fromStdString(name) + ".png").toStdString());
}

std::vector<std::string> soundRequests() { return soundLog(); }
void clearSoundRequests() { soundLog().clear(); }

}  // namespace plat::test
