// The one input queue, the wait on it, the clock, pauses and the repeating timer.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include "platform/layer.h"
#include "platform/macroman.h"

namespace plat {
namespace detail {

Layer& layer() {
  static Layer l;
  return l;
}

namespace {

int64_t realMs() {
  Layer& s = layer();
  if (!s.clock.isValid()) s.clock.start();
  return s.clock.elapsed();
}

// Milliseconds of real time until tick t.
int msUntil(int64_t t) {
  const int64_t ms = (t * 1000 + 59) / 60 - realMs();
  return int(std::clamp<int64_t>(ms, 0, 24 * 3600 * 1000));
}

bool timerDue() {
  const TimerState& t = layer().timer;
  return t.periodTicks > 0 && t.next <= nowTicks();
}

Event pop() {
  Layer& s = layer();
  Event e = std::move(s.queue.front());
  s.queue.pop_front();
  return e;
}

// Blocks in Qt until something arrives or `ms` pass (-1: no limit). Never spins.
void blockMs(int ms) {
  Layer& s = layer();
  if (!s.app) return;
  if (!s.wake) {
    s.wake = new QTimer(s.app);
    s.wake->setSingleShot(true);
    s.wake->setTimerType(Qt::PreciseTimer);
  }
  if (ms >= 0) s.wake->start(ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  s.wake->stop();
}

void block(int64_t until) { blockMs(until < 0 ? -1 : msUntil(until)); }

}  // namespace

void fireTimer() {
  TimerState& t = layer().timer;
  const int64_t now = nowTicks();
  // Keep the beat when on time; after a stall, fire once and count again from now.
  t.next += t.periodTicks;
  if (t.next <= now) t.next = now + t.periodTicks;
  auto proc = t.proc;  // the procedure may set the timer again while it runs
  if (proc) proc();
}

int64_t nowTicks() {
  Layer& s = layer();
  if (s.virtualClock) return s.virtualTicks;
  return realMs() * 60 / 1000;
}

void queueEvent(Event e) {
  e.when = uint32_t(nowTicks());
  layer().queue.push_back(std::move(e));
}

bool isInput(EventKind k) {
  return k == EventKind::Key || k == EventKind::MouseDown || k == EventKind::Control ||
         k == EventKind::Menu || k == EventKind::Close;
}

// The keys by their names here: Ctrl is kControl (the programs' shortcut key), Alt is kOption,
// the logo key kCommand.
int modifiersOf(int q) {
  int m = 0;
  if (q & Qt::ShiftModifier) m |= kShift;
  if (q & Qt::ControlModifier) m |= kControl;
  if (q & Qt::AltModifier) m |= kOption;
  if (q & Qt::MetaModifier) m |= kCommand;
  return m;
}

int macKeyOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Return: return kKeyReturn;
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return 4;
    case Qt::Key_PageUp: return 11;
    case Qt::Key_PageDown: return 12;
    default: break;
  }
  // Ctrl with a character is a menu's key: one that no menu took is dropped, never typed.
  if (e.modifiers() & Qt::ControlModifier) return 0;
  const QString t = e.text();
  if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127) return 0;
  bool ok = true;
  const MacStr m = fromUtf8(t.toStdString(), &ok);
  if (!ok || m.size() != 1) return 0;
  return uint8_t(m[0]);
}

void queueWindowKey(int win, const QKeyEvent& k) {
  const int key = macKeyOf(k);
  if (!key || modalBlocks(win)) return;
  Event e;
  e.kind = EventKind::Key;
  e.window = win;
  e.key = key;
  e.modifiers = modifiersOf(int(k.modifiers()));
  queueEvent(e);
}

void repaintDirty(bool force) {
  Layer& s = layer();
  const int64_t now = nowTicks();
  if (!force && now == s.lastRepaint) return;  // the scheduled catch-up comes next tick
  bool any = false;
  for (auto& [num, w] : s.windows) {
    if (!w->dirty) continue;
    w->dirty = false;
    any = true;
    if (w->canvas) w->canvas->update(w->dirtyArea);
    w->dirtyArea = QRect();
  }
  if (any) s.lastRepaint = now;
  // Nothing is left for the catch-up: it would only wake the program for nothing.
  if (s.catchUp) s.catchUp->stop();
}

// Drawing only marks the window: the screen catches up when Qt next runs, a tick later at most.
void scheduleRepaint() {
  Layer& s = layer();
  if (!s.app) return;
  if (!s.catchUp) {
    s.catchUp = new QTimer(s.app);
    s.catchUp->setSingleShot(true);
    s.catchUp->setInterval(1000 / 60);
    QObject::connect(s.catchUp, &QTimer::timeout, s.app, [] { repaintDirty(true); });
  }
  if (!s.catchUp->isActive()) s.catchUp->start();
}

void pumpNow() {
  if (!layer().app) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // No event loop of Qt's own runs here, so objects Qt deletes later are deleted now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void resetEvents() {
  Layer& s = layer();
  s.queue.clear();
  s.timer = TimerState{};
  s.quit = false;
  s.filter = nullptr;
}

}  // namespace detail

using namespace detail;

// Under the virtual clock, waits that only the timer or their own timeouts keep going give up
// after this long: a program polling for input that the test never sends would otherwise loop.
constexpr int64_t kPatience = 10 * 60 * 60;

Event waitEvent(int timeoutTicks) {
  Layer& s = layer();
  const bool limited = timeoutTicks >= 0;
  const int64_t start = nowTicks();
  const int64_t deadline = start + (limited ? timeoutTicks : 0);
  for (;;) {
    if (s.quit) return Event{};
    repaintDirty(false);
    pumpNow();
    if (timerDue()) fireTimer();
    if (!s.queue.empty()) {
      s.idleSince = -1;
      return pop();
    }
    if (s.quit) return Event{};
    if (limited && (s.mouseMoved || nowTicks() >= deadline)) {
      s.mouseMoved = false;
      if (s.virtualClock) {
        if (s.idleSince < 0) s.idleSince = start;
        if (nowTicks() - s.idleSince > kPatience) throw test::Starved();
      }
      Event none;
      none.when = uint32_t(nowTicks());
      return none;
    }
    const TimerState& t = s.timer;
    if (s.virtualClock) {
      if (t.periodTicks > 0 && (!limited || t.next <= deadline)) {
        if (!limited && t.next - start > kPatience) throw test::Starved();
        s.virtualTicks = std::max(s.virtualTicks, t.next);
        continue;  // the timer is due at the top of the loop
      }
      if (limited) {
        s.virtualTicks = deadline;
        continue;
      }
      throw test::Starved();
    }
    repaintDirty(true);
    int64_t until = limited ? deadline : -1;
    if (t.periodTicks > 0) until = until < 0 ? t.next : std::min(until, t.next);
    block(until);
  }
}

bool inputPending() {
  Layer& s = layer();
  repaintDirty(false);
  pumpNow();
  return std::any_of(s.queue.begin(), s.queue.end(), [](const Event& e) { return isInput(e.kind); });
}

void flushInput() {
  Layer& s = layer();
  pumpNow();
  std::erase_if(s.queue, [](const Event& e) { return isInput(e.kind); });
}

uint32_t ticks() { return uint32_t(nowTicks()); }

int64_t clockMs() {
  Layer& s = layer();
  return s.virtualClock ? s.virtualTicks * 1000 / 60 : realMs();
}

void pauseTicks(int n) {
  Layer& s = layer();
  repaintDirty(true);
  if (n <= 0) return;
  if (s.virtualClock) {
    pumpNow();
    s.virtualTicks += n;
    return;
  }
  const int64_t until = nowTicks() + n;
  // Input that arrives now stays queued for the next wait.
  while (nowTicks() < until) block(until);
  repaintDirty(true);
  pumpNow();
}

void pauseMs(int ms) {
  Layer& s = layer();
  if (ms <= 0) return;
  if (s.virtualClock) {
    pauseTicks((ms * 60 + 999) / 1000);
    return;
  }
  repaintDirty(true);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) blockMs(int(ms - t.elapsed()));
  repaintDirty(true);
  pumpNow();
}

bool mouseButton() {
  Layer& s = layer();
  if (s.testMode) return s.script.mouseDown;
  pumpNow();
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

Point mouseLocal(int win) {
  Layer& s = layer();
  WindowRec* w = windowRec(win);
  if (!w || !w->canvas) return {};
  // The windows and their controls report every move of the mouse over them and where it
  // left them; the display server is asked only before the first of these, or while a button
  // is held (a drag may leave every window). The test driver has no display server to ask: the
  // mouse rests at the window's top-left corner until a test moves it.
  if (!s.testMode && (!s.pointerKnown || QGuiApplication::mouseButtons() != Qt::NoButton)) {
    s.pointer = QCursor::pos();
    s.pointerKnown = true;
  }
  if (!s.pointerKnown) return {0, 0};
  const QPoint p = w->canvas->mapFromGlobal(s.pointer);
  return {p.x(), p.y()};
}

void setTimer(double periodSeconds, std::function<void()> proc) {
  TimerState& t = layer().timer;
  if (!(periodSeconds > 0)) {
    t = TimerState{};
    return;
  }
  t.period = periodSeconds;
  t.periodTicks = std::max<int64_t>(1, std::llround(periodSeconds * 60.0));
  t.next = nowTicks() + t.periodTicks;
  if (proc) t.proc = std::move(proc);
}

double timerPeriod() { return layer().timer.period; }

}  // namespace plat
