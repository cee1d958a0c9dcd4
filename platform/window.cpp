// Numbered windows: MDI sub-windows of the frame, each painting from its retained image.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMdiArea>
#include <QIcon>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/layer.h"
#include "platform/macroman.h"

namespace plat {
namespace detail {
namespace {

// The default button's thick rounded ring, just outside the button, over the image.
void drawDefaultRing(QPainter& p, const WindowRec& w) {
  auto it = w.controls.find(w.defaultButton);
  if (it == w.controls.end() || !it->second.visible) return;
  const Rect r = it->second.rect;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(it->second.enabled ? Qt::black : Qt::gray, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(r.left - 2.5, r.top - 2.5, r.width() + 5, r.height() + 5), 7, 7);
}

// The content of a window: copies the image out; clicks and keys go to the queue.
class Canvas : public QWidget {
 public:
  explicit Canvas(int num) : num_(num) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    const WindowRec* w = windowRec(num_);
    if (!w) return;
    QPainter p(this);
    p.drawImage(e->rect(), w->port.image, e->rect());
    drawDefaultRing(p, *w);
  }
  void mousePressEvent(QMouseEvent* e) override {
    Layer& s = layer();
    if (e->button() != Qt::LeftButton) return;
    if (s.swallowClickFor == num_) {  // this click only brought the window forward
      s.swallowClickFor = 0;
      return;
    }
    WindowRec* w = windowRec(num_);
    if (!w) return;
    const Point p{int(e->position().x()), int(e->position().y())};
    const int64_t ms = s.clock.isValid() ? s.clock.elapsed() : 0;
    const bool again = s.lastClickWin == num_ && ms - s.lastClickMs <= QApplication::doubleClickInterval() &&
                       std::abs(p.h - s.lastClickAt.h) <= 4 && std::abs(p.v - s.lastClickAt.v) <= 4;
    s.lastClickCount = again ? std::min(3, s.lastClickCount + 1) : 1;
    s.lastClickWin = num_;
    s.lastClickMs = ms;
    s.lastClickAt = p;
    mouseDownAt(*w, p, s.lastClickCount, modifiersOf(int(e->modifiers())));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  // Motion ends a timed wait, so idle work that follows the mouse needs no fast polling; where
  // it went is kept, so that idle work asks the display server nothing.
  void mouseMoveEvent(QMouseEvent* e) override { pointerSeen(e->globalPosition().toPoint()); }
  void leaveEvent(QEvent*) override { pointerSeen(QCursor::pos()); }
  void keyPressEvent(QKeyEvent* e) override { queueWindowKey(num_, *e); }
  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key of the program

 private:
  int num_;
};

// A sub-window whose close box asks the program instead of closing.
class SubWindow : public QMdiSubWindow {
 public:
  explicit SubWindow(int num) : num_(num) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (modalBlocks(num_)) return;
    Event ev;
    ev.kind = EventKind::Close;
    ev.window = num_;
    queueEvent(ev);
  }

 private:
  int num_;
};

bool selfActivating = false;

void toFront(int num) {
  Layer& s = layer();
  // Each number is in the order once: moved up if there, else added.
  auto at = std::find(s.order.begin(), s.order.end(), num);
  if (at == s.order.end()) {
    s.order.push_back(num);
    at = s.order.end() - 1;
  }
  std::rotate(s.order.begin(), at, at + 1);
}

void raise(WindowRec& w) {
  Layer& s = layer();
  if (!w.sub || !s.mdi) return;
  selfActivating = true;
  w.sub->raise();
  s.mdi->setActiveSubWindow(w.sub);
  selfActivating = false;
  applyFocus(w);
}

void connectActivation() {
  Layer& s = layer();
  static QPointer<QMdiArea> connected;
  if (!s.mdi || connected == s.mdi) return;
  connected = s.mdi;
  QObject::connect(s.mdi, &QMdiArea::subWindowActivated, s.mdi, [](QMdiSubWindow* sub) {
    if (selfActivating || !sub) return;
    for (auto& [num, w] : layer().windows)
      if (w->sub == sub) {
        userActivated(num);
        return;
      }
  });
}

}  // namespace

void pointerSeen(QPoint global) {
  Layer& s = layer();
  s.pointer = global;
  s.pointerKnown = true;
  s.mouseMoved = true;
}

// Gives Qt's keyboard focus to the window's field, or to its canvas, when the window is in
// front; a back window gets it when it comes forward. Never counts as the user's activation.
void applyFocus(WindowRec& w) {
  if (frontWindow() != w.num) return;
  QWidget* target = w.canvas;
  if (auto it = w.controls.find(w.focus); it != w.controls.end() && it->second.widget)
    target = it->second.widget;
  if (!target) return;
  selfActivating = true;
  target->setFocus();
  selfActivating = false;
}

WindowRec* windowRec(int num) {
  auto& ws = layer().windows;
  auto it = ws.find(num);
  return it == ws.end() ? nullptr : it->second.get();
}

bool modalBlocks(int num) {
  for (auto& [n, w] : layer().windows)
    if (w->kind == WindowKind::Modal && n != num) return true;
  return false;
}

// The user brought a window forward (a click or the keyboard). The click that did it does
// not reach the content.
void userActivated(int num) {
  Layer& s = layer();
  if (s.order.empty() || s.order.front() == num) return;
  if (modalBlocks(num)) {
    if (WindowRec* m = windowRec(s.order.front())) QTimer::singleShot(0, s.mdi, [n = m->num] {
      if (WindowRec* w = windowRec(n)) raise(*w);
    });
    return;
  }
  toFront(num);
  s.swallowClickFor = num;
  QTimer::singleShot(0, s.app, [] { layer().swallowClickFor = 0; });
  Event ev;
  ev.kind = EventKind::Activate;
  ev.window = num;
  queueEvent(ev);
}

void mouseDownAt(WindowRec& w, Point p, int clicks, int modifiers) {
  if (modalBlocks(w.num)) return;
  Event ev;
  ev.kind = EventKind::MouseDown;
  ev.window = w.num;
  ev.where = p;
  ev.clicks = clicks;
  ev.modifiers = modifiers;
  queueEvent(ev);
}

void closeAllWindows() {
  Layer& s = layer();
  while (!s.windows.empty()) closeWindow(s.windows.begin()->first);
  s.order.clear();
  s.current = 0;
}

PortState* currentPort() { return portOf(layer().current); }

PortState* portOf(int win) {
  WindowRec* w = windowRec(win);
  return w ? &w->port : nullptr;
}

void requestRepaint(int win, Rect area) {
  WindowRec* w = windowRec(win);
  if (!w) return;
  if (!area.empty()) {
    w->dirtyArea |= QRect(area.left, area.top, area.width(), area.height());
    w->dirty = true;
  }
  if (w->dirty) scheduleRepaint();
}

}  // namespace detail

using namespace detail;

void openWindow(int num, const MacStr& title, Rect content, WindowKind kind) {
  Layer& s = layer();
  closeWindow(num);
  if (!s.mdi) return;
  connectActivation();
  const Rect screen = screenArea();
  const int w = std::max(1, content.width()), h = std::max(1, content.height());
  const bool centred = content.left == 0 && content.top == 0;
  if (centred) {
    content.left = std::max(0, (screen.width() - w) / 2);
    content.top = std::max(0, (screen.height() - h) / 2);
  }
  content.right = content.left + w;
  content.bottom = content.top + h;

  auto rec = std::make_unique<WindowRec>();
  rec->num = num;
  rec->kind = kind;
  rec->title = title;
  rec->content = content;
  rec->port.win = num;
  rec->port.image = newImage(w, h);
  WindowRec& r = *rec;
  s.windows[num] = std::move(rec);

  auto* sub = new SubWindow(num);
  auto* canvas = new Canvas(num);
  canvas->setFixedSize(w, h);
  sub->setWidget(canvas);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (kind == WindowKind::Document) flags |= Qt::WindowCloseButtonHint;
  sub->setWindowFlags(flags);
  // Numbered windows carry no icon: the toolkit's own would otherwise show in the title bar.
  QPixmap noIcon(16, 16);
  noIcon.fill(Qt::transparent);
  sub->setWindowIcon(QIcon(noIcon));
  sub->setWindowTitle(QString::fromStdString(toUtf8(title)));
  // The sub-window's own menu claims Ctrl+W for its Close, and a key that two actions claim
  // runs neither: the program's menus own every Ctrl key.
  if (QMenu* own = sub->systemMenu())
    for (QAction* a : own->actions()) a->setShortcuts({});
  r.sub = sub;
  r.canvas = canvas;
  toFront(num);
  selfActivating = true;
  s.mdi->addSubWindow(sub);
  sub->adjustSize();
  sub->setFixedSize(sub->size());
  // Place the sub-window so that its content lands exactly on the content rectangle; a centred
  // window keeps its title bar on the screen area, where a screen just large enough for its
  // class leaves less room above it than the bar needs.
  const QPoint off = canvas->mapTo(sub, QPoint(0, 0));
  if (centred && content.top < off.y()) {
    content.top = off.y();
    content.bottom = content.top + h;
    r.content = content;
  }
  sub->move(content.left - off.x(), content.top - off.y());
  sub->show();
  selfActivating = false;
  raise(r);

  Event ev;
  ev.kind = EventKind::Update;
  ev.window = num;
  queueEvent(ev);
}

void closeWindow(int num) {
  Layer& s = layer();
  auto it = s.windows.find(num);
  if (it == s.windows.end()) return;
  std::unique_ptr<WindowRec> rec = std::move(it->second);
  s.windows.erase(it);
  std::erase(s.order, num);
  if (s.current == num) s.current = 0;
  selfActivating = true;
  rec->controls.clear();
  delete rec->sub.data();
  selfActivating = false;
  if (!s.order.empty())
    if (WindowRec* f = windowRec(s.order.front())) raise(*f);
}

bool windowExists(int num) { return windowRec(num) != nullptr; }

void setWindowTitle(int num, const MacStr& title) {
  if (WindowRec* w = windowRec(num)) {
    w->title = title;
    if (w->sub) w->sub->setWindowTitle(QString::fromStdString(toUtf8(title)));
  }
}

MacStr windowTitle(int num) {
  const WindowRec* w = windowRec(num);
  return w ? w->title : MacStr();
}

void selectWindow(int num) {
  WindowRec* w = windowRec(num);
  if (!w) return;
  toFront(num);
  raise(*w);
}

int frontWindow() {
  const auto& order = layer().order;
  for (int n : order)
    if (windowRec(n)) return n;
  return 0;
}

std::vector<int> windowOrder() { return layer().order; }

Rect contentRect(int num) {
  const WindowRec* w = windowRec(num);
  return w ? w->content : Rect{};
}

void setPort(int num) { layer().current = windowRec(num) ? num : 0; }

int port() { return layer().current; }

Picture grabWindow(int win) {
  Picture pic;
  const WindowRec* w = windowRec(win);
  if (!w || !w->canvas) return pic;
  const QImage img = w->canvas->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  pic.width = img.width();
  pic.height = img.height();
  pic.pixels.resize(size_t(pic.width) * size_t(pic.height));
  for (int y = 0; y < pic.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    std::copy(row, row + pic.width, pic.pixels.begin() + ptrdiff_t(y) * pic.width);
  }
  return pic;
}

}  // namespace plat
