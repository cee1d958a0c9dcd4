// The frame (main window, menu bar, screen area), start and end, quit, data paths, cursors,
// and open requests from the command line or from a second launch.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QElapsedTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include "platform/app.h"
#include "platform/window.h"
#include "platform/layer.h"

namespace plat {
namespace detail {
namespace {

// Closing the frame asks the program to quit; the program decides when.
class Frame : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    requestQuit();
  }
  // Keys typed while no window has the keyboard.
  void keyPressEvent(QKeyEvent* e) override { queueWindowKey(frontWindow(), *e); }
};

// Coming back to the application after it was left is a Resume event.
void watchActivation() {
  QObject::connect(layer().app, &QGuiApplication::applicationStateChanged, layer().app,
                   [](Qt::ApplicationState st) {
                     static bool seenActive = false, away = false;
                     if (st == Qt::ApplicationActive) {
                       if (away) {
                         Event e;
                         e.kind = EventKind::Resume;
                         queueEvent(e);
                       }
                       seenActive = true;
                       away = false;
                     } else if (seenActive) {
                       away = true;
                     }
                   });
}

// A folder only this user can enter: a real folder (not a link to one), owned by the user, with
// no rights for group or others.
bool privateFolder(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && dir.front() == '/' && ::lstat(dir.c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// $XDG_CACHE_HOME, else ~/.cache; empty when neither is an absolute path.
std::string userCacheFolder() {
  if (const char* c = std::getenv("XDG_CACHE_HOME"); c != nullptr && c[0] == '/') return c;
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') return std::string(h) + "/.cache";
  return {};
}

// A socket this user made for nobody else: a socket (not a link to one), owned by the user,
// with no rights for group or others.
bool privateSocket(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// Connects to the socket at `path` and says nothing: true when a running copy answers.
bool socketAnswers(const QString& path) {
  QLocalSocket probe;
  probe.connectToServer(path);
  const bool answered = probe.waitForConnected(200);
  probe.abort();
  return answered;
}

void queueOpen(const QString& path) {
  Event e;
  e.kind = EventKind::OpenFile;
  e.path = QFileInfo(path).absoluteFilePath().toStdString();
  queueEvent(e);
}

// The frame, sized for a screen area of w × h, not yet shown.
void buildFrame(int w, int h) {
  Layer& s = layer();
  auto* frame = new Frame;
  auto* mdi = new QMdiArea;
  mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi->setBackground(QColor(0x80, 0x80, 0x80));
  frame->setCentralWidget(mdi);
  frame->setWindowTitle(QString::fromStdString(s.frameTitle));
  s.frame = frame;
  s.mdi = mdi;
  createMenuBar();
  // The bar keeps its height when it has no menus, so the screen area does not change size.
  QMenuBar* bar = frame->menuBar();
  QAction* probe = bar->addAction(QStringLiteral("M"));
  bar->ensurePolished();
  bar->setMinimumHeight(bar->sizeHint().height());
  bar->removeAction(probe);
  delete probe;
  forceScreen(w, h);
  s.forcedW = s.forcedH = 0;
}

}  // namespace

// A later launch sends its file names, one a line, each an absolute path, and closes. A message
// longer than this, or of another form, is dropped unread with its connection.
constexpr qint64 kMaxHandOver = 64 * 1024;

namespace {

// The names of a whole hand-over message; empty when it is not of that form.
QStringList handedOverNames(const QByteArray& message) {
  if (message.isEmpty() || !message.endsWith('\n') || message.contains('\0')) return {};
  QStringList names;
  for (const QByteArray& line : message.chopped(1).split('\n')) {
    const QString name = QString::fromUtf8(line);
    if (!line.startsWith('/') || name.toUtf8() != line) return {};
    names << name;
  }
  return names;
}

// Reads one connection's message as it comes, never more than the limit.
void takeHandOver(QLocalSocket* sock) {
  sock->setReadBufferSize(kMaxHandOver + 1);
  auto* message = new QByteArray;
  QObject::connect(sock, &QObject::destroyed, [message] { delete message; });
  const auto drop = [sock] {
    sock->abort();
    sock->deleteLater();
  };
  QObject::connect(sock, &QLocalSocket::readyRead, sock, [sock, message, drop] {
    message->append(sock->read(kMaxHandOver + 1 - message->size()));
    if (message->size() > kMaxHandOver) drop();
  });
  QObject::connect(sock, &QLocalSocket::disconnected, sock, [sock, message] {
    if (message->size() <= kMaxHandOver) message->append(sock->read(kMaxHandOver + 1 - message->size()));
    const QStringList names = message->size() <= kMaxHandOver ? handedOverNames(*message) : QStringList();
    for (const QString& n : names) queueOpen(n);
    if (!names.isEmpty() && layer().frame) {
      layer().frame->raise();
      layer().frame->activateWindow();
    }
    sock->deleteLater();
  });
}

}  // namespace

void listen(const std::string& appName) {
  Layer& s = layer();
  delete s.server.data();
  const std::string path = openRequestSocket(appName);
  if (path.empty()) return;
  const QString name = QString::fromStdString(path);
  auto* server = new QLocalServer(s.app);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  // A running copy that answers there keeps the name; a socket left by one that died, or one
  // that is not this user's own and closed to others, is replaced.
  if ((privateSocket(path) && socketAnswers(name)) ||
      (!server->listen(name) && (!QLocalServer::removeServer(name) || !server->listen(name)))) {
    delete server;
    return;
  }
  s.server = server;
  QObject::connect(server, &QLocalServer::newConnection, server, [server] {
    while (QLocalSocket* sock = server->nextPendingConnection()) takeHandOver(sock);
  });
}

namespace {

// The message that hands `files` over; empty when the running copy would drop it unread (too
// long, or a name that does not make one line of it).
QByteArray handOverMessage(const QStringList& files) {
  QByteArray message;
  for (const QString& f : files) {
    message += QFileInfo(f).absoluteFilePath().toUtf8() + '\n';
    if (message.size() > kMaxHandOver) return {};
  }
  return handedOverNames(message).size() == files.size() ? message : QByteArray();
}

// True when a running copy took the files. Files it would not take are not sent: this launch
// then opens them itself.
bool handOver(const std::string& appName, const QStringList& files) {
  if (files.isEmpty()) return false;
  const QByteArray message = handOverMessage(files);
  if (message.isEmpty()) return false;
  const std::string path = openRequestSocket(appName);
  // Paths go only to a socket of this user's own, in a folder of its own (checked above).
  if (path.empty() || !privateSocket(path)) return false;
  QLocalSocket sock;
  sock.connectToServer(QString::fromStdString(path));
  if (!sock.waitForConnected(500)) return false;
  sock.write(message);
  sock.flush();
  const bool sent = sock.waitForBytesWritten(2000) || sock.bytesToWrite() == 0;
  sock.disconnectFromServer();
  return sent;
}

}  // namespace

void setUpApp() {
  static bool done = false;
  if (done || !layer().app) return;
  done = true;
  loadFonts();
  // The same look and the same widths on every machine.
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setFont(qfontFor(kSystemFont, 12, 0));
  watchActivation();
}

void createFrame(int w, int h) {
  Layer& s = layer();
  if (s.frame) return;
  buildFrame(w, h);
  s.frame->show();
}

void forceScreen(int w, int h) {
  Layer& s = layer();
  s.forcedW = w;
  s.forcedH = h;
  if (!s.frame || !s.mdi) return;
  const QMenuBar* bar = s.frame->menuBar();
  s.frame->resize(w, h + std::max(bar->sizeHint().height(), bar->minimumHeight()));
}

namespace {

// The frame and its screen area once settled, both null without a frame: taken after settling,
// since the events it runs may have closed the frame.
std::pair<QMainWindow*, QMdiArea*> settledFrame() {
  Layer& s = layer();
  if (!s.frame || !s.mdi) return {};
  settle();
  QMainWindow* frame = s.frame.data();
  QMdiArea* mdi = s.mdi.data();
  if (!frame || !mdi) return {};
  return {frame, mdi};
}

// Sizes the frame, title bar and borders included, for the desktop's free space, at most 1024 ×
// 768 of screen area. Resizes only when that differs from the size it has.
void fitInto(QMainWindow* frame, QMdiArea* mdi, QSize decorations) {
  QScreen* scr = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
  if (!scr) return;
  const QRect avail = scr->availableGeometry();
  // Menu bar and margins, from the layout itself: a frame not yet shown has had no resize
  // events, so its screen area's viewport is not placed yet.
  if (QLayout* l = frame->layout()) {
    l->invalidate();
    l->activate();
  }
  const QSize around = frame->size() - mdi->contentsRect().size();
  const int w = std::min(1024 + around.width(), avail.width() - decorations.width());
  const int h = std::min(768 + around.height(), avail.height() - decorations.height());
  const QSize size(std::max(1, w), std::max(1, h));
  if (frame->size() != size) frame->resize(size);
  if (frame->pos() != avail.topLeft()) frame->move(avail.topLeft());
}

// The title bar and borders around the frame, as far as the window system has told them.
QSize decorationsOf(const QMainWindow* frame) {
  const QSize d = frame->frameGeometry().size() - frame->size();
  return {std::max(0, d.width()), std::max(0, d.height())};
}

// Runs the toolkit until the frame is on the screen, at most two seconds: by then a window
// manager has put its decorations around it.
void awaitExposed() {
  QElapsedTimer t;
  t.start();
  QTimer wake;
  wake.setSingleShot(true);
  for (;;) {
    const QMainWindow* frame = layer().frame.data();
    if (!frame || !frame->windowHandle() || frame->windowHandle()->isExposed() || t.elapsed() >= 2000) return;
    wake.start(int(2000 - t.elapsed()));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace

// The frame is sized before it is first shown. A frame shown at one size and resized at once
// has a resize in flight, and while the window system's answers to it come in, the toolkit
// takes the difference between its own size and the server's for decorations: the frame then
// came out too short, and the screen class depended on how fast the server answered.
void openFrame() {
  Layer& s = layer();
  if (s.frame) return;
  buildFrame(1024, 768);
  s.frame->winId();  // the window exists, unmapped: the decorations known before mapping count
  settle();
  fitInto(s.frame, s.mdi, decorationsOf(s.frame));
  settle();
  s.frame->show();
  fitFrame();
}

// Fits the frame, title bar and borders included, into the desktop's free space, at most
// 1024 × 768 of screen area, and lets its layout settle so that the screen area reported is the
// one the user gets.
void fitFrame() {
  awaitExposed();
  const auto [frame, mdi] = settledFrame();
  if (!frame) return;
  fitInto(frame, mdi, decorationsOf(frame));
  settle();
}

// Lets Qt lay the frame out now: a resize is applied to the central area only when its events run.
void settle() {
  Layer& s = layer();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  if (QMainWindow* frame = s.frame.data(); frame && frame->layout()) frame->layout()->activate();
  QCoreApplication::sendPostedEvents();
}

}  // namespace detail

using namespace detail;

void keepScreenAreaAtLeast(int w, int h) {
  const auto [frame, mdi] = settledFrame();
  if (!frame) return;
  const QSize around = frame->size() - mdi->viewport()->size();
  frame->setMinimumSize(std::max(0, w + around.width()), std::max(0, h + around.height()));
  settle();
}

bool init(int& argc, char** argv, const std::string& appName, const std::string& frameTitle) {
  Layer& s = layer();
  s.frameTitle = frameTitle;
  s.clock.start();
  if (!s.app) s.app = new QApplication(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(appName));
  QApplication::setApplicationDisplayName(QString::fromStdString(frameTitle));

  QStringList files;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') files << QString::fromLocal8Bit(argv[i]);
  if (handOver(appName, files)) return false;
  listen(appName);
  logState("data", dataPath(""));

  setUpApp();
  openFrame();
  for (const QString& f : files) queueOpen(f);
  return true;
}

void shutdown() {
  Layer& s = layer();
  closeAllWindows();
  clearMenus();
  delete s.server.data();
  delete s.frame.data();
  s.queue.clear();
  s.timer = TimerState{};
}

Rect screenArea() {
  Layer& s = layer();
  if (s.forcedW > 0) return {0, 0, s.forcedW, s.forcedH};
  if (!s.mdi) return {0, 0, 1024, 768};
  const QSize z = s.mdi->viewport()->size();
  return {0, 0, z.width(), z.height()};
}

void requestQuit() { layer().quit = true; }

bool quitRequested() { return layer().quit; }

std::string openRequestSocket(const std::string& appName) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && privateFolder(runtime)) return std::string(runtime) + "/plimora-" + appName;
  // Another user may have made the temporary folder's name first: the user's cache folder
  // then serves, which nobody else can write in.
  const std::string folder =
      QDir::tempPath().toStdString() + "/plimora-" + std::to_string(::geteuid());
  ::mkdir(folder.c_str(), 0700);
  if (privateFolder(folder)) return folder + "/" + appName;
  const std::string cache = userCacheFolder();
  if (cache.empty()) return {};
  const std::string own = cache + "/plimora";
  ::mkdir(cache.c_str(), 0700);
  ::mkdir(own.c_str(), 0700);
  return privateFolder(own) ? own + "/" + appName : std::string();
}

std::string dataPath(const std::string& relative) {
  // <prefix>/bin/<program> finds <prefix>/share/plimora; in a build folder that is a link to
  // the checkout's data/, so nothing of the checkout is compiled into the program.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path root =
      ec ? std::filesystem::path("share/plimora") : exe.parent_path().parent_path() / "share/plimora";
  return relative.empty() ? root.string() : (root / relative).string();
}

void logState(const std::string& what, const std::string& value) {
  const char* log = std::getenv("PLIM_STATE_LOG");
  if (log == nullptr || *log == 0) return;
  const std::string line = std::to_string(::getpid()) + " " + what + " " + value + "\n";
  const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write, so that the lines of several copies never interleave.
  [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
}

void setCursor(Cursor c) {
  if (!layer().app) return;
  if (c == Cursor::Arrow) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    return;
  }
  const QCursor shape(c == Cursor::Watch ? Qt::WaitCursor : Qt::IBeamCursor);
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(shape);
  else
    QGuiApplication::setOverrideCursor(shape);
}

void setFrameTitle(const std::string& title) {
  Layer& s = layer();
  s.frameTitle = title;
  if (s.frame) s.frame->setWindowTitle(QString::fromStdString(title));
}

std::string frameTitle() { return layer().frameTitle; }

}  // namespace plat
