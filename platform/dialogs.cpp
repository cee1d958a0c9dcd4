// Note and caution alerts, open and save dialogs. Under the test driver they are answered from
// its script and recorded.
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <string_view>
#include <utility>
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/layer.h"
#include "platform/macroman.h"

namespace plat {
namespace detail {
namespace {

void record(const char* kind, const MacStr& message, const MacStr& button) {
  TestScript& script = layer().script;
  script.alerts.push_back({kind, message, button});
  if (script.whileShown) std::exchange(script.whileShown, {})();
}

const char* kindName(FileKind k) {
  switch (k) {
    case FileKind::Records: return "Records files";
    case FileKind::Curvelab: return "Curvelab work";
    case FileKind::Plimshot: return "Plimshot games";
    case FileKind::RecordsList: return "Lists of records files";
    case FileKind::Unknown: break;
  }
  return "All files";
}

QString filterFor(const std::vector<FileKind>& kinds) {
  QStringList parts, all;
  for (FileKind k : kinds) {
    if (k == FileKind::Unknown) continue;
    const QString pattern = QStringLiteral("*") + kindExtension(k);
    all << pattern;
    parts << QStringLiteral("%1 (%2)").arg(kindName(k), pattern);
  }
  if (parts.size() > 1) parts.prepend(QStringLiteral("All of these (%1)").arg(all.join(' ')));
  parts << QStringLiteral("All files (*)");
  return parts.join(QStringLiteral(";;"));
}

template <class T>
T next(std::deque<T>& answers, T fallback) {
  if (answers.empty()) return fallback;
  T a = std::move(answers.front());
  answers.pop_front();
  return a;
}

// When an alert or a dialog goes, the keyboard comes back to the frame and the front window's
// field, as before it came: the menus' Ctrl keys work again without a click.
void giveBackKeyboard() {
  Layer& s = layer();
  if (!s.frame) return;
  s.frame->activateWindow();
  if (WindowRec* w = windowRec(frontWindow())) applyFocus(*w);
}

// Under the test driver the script answers, unless the test asked for the real thing.
bool scripted() {
  const Layer& s = layer();
  return (s.testMode && !s.script.realAlerts) || !s.app;
}

}  // namespace
}  // namespace detail

using namespace detail;

void noteAlert(const MacStr& message, const MacStr& button) {
  Layer& s = layer();
  if (scripted()) {
    record("note", message, button);
    return;
  }
  QMessageBox box(QMessageBox::Information, QString::fromStdString(s.frameTitle), qtext(message),
                  QMessageBox::NoButton, s.frame);
  QPushButton* ok = box.addButton(qtext(button), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  giveBackKeyboard();
}

bool cautionAlert(const MacStr& message, const MacStr& confirm) {
  Layer& s = layer();
  if (scripted()) {
    record("caution", message, confirm);
    return next(s.script.cautions, false);
  }
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(s.frameTitle), qtext(message),
                  QMessageBox::NoButton, s.frame);
  QPushButton* yes = box.addButton(qtext(confirm), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);  // Return cancels: the confirm button must be chosen on purpose
  box.setEscapeButton(cancel);
  box.exec();
  giveBackKeyboard();
  return box.clickedButton() == yes;
}

std::optional<std::string> openDialog(const MacStr& prompt, const std::vector<FileKind>& kinds) {
  Layer& s = layer();
  if (scripted()) {
    record("open", prompt, "");
    return next(s.script.opens, std::optional<std::string>());
  }
  const QString path = QFileDialog::getOpenFileName(s.frame, qtext(prompt), QString(), filterFor(kinds));
  giveBackKeyboard();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> saveDialog(const MacStr& prompt, const MacStr& defaultName, FileKind kind) {
  Layer& s = layer();
  std::optional<std::string> path;
  if (scripted()) {
    record("save", prompt, defaultName);
    path = next(s.script.saves, std::optional<std::string>());
  } else {
    // The dialog adds the extension itself, so that its question before replacing an existing
    // file names the file that would be replaced. A name with another extension gets ours after
    // the dialog: an existing file of that name is replaced only when the user says so.
    QFileDialog dialog(s.frame, qtext(prompt), QString(), filterFor({kind}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(qtext(defaultName));
    const std::string_view ext = kindExtension(kind);
    if (!ext.empty()) dialog.setDefaultSuffix(QString::fromLatin1(ext.substr(1)));
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      const std::string chosen = dialog.selectedFiles().front().toStdString();
      const std::string named = kind != FileKind::Unknown ? withExtension(chosen, kind) : chosen;
      if (named == chosen || !fileExists(named) ||
          cautionAlert(fromUtf8(named) + " already exists. Do you want to replace it?", "Replace")) {
        path = named;
        break;
      }
    }
    giveBackKeyboard();
  }
  if (path && kind != FileKind::Unknown) path = withExtension(*path, kind);
  return path;
}

}  // namespace plat
