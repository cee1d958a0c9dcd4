// Keys as a user types them: real key events through the toolkit's own shortcut handling, to
// the widget that has the keyboard (the test driver's key() takes a shorter road).
#pragma once
#include <QApplication>
#include <QMainWindow>
#include <QtTest/QTest>

#include <cctype>

namespace realkeys {

inline QWidget* keyboardOwner() {
  QCoreApplication::processEvents();
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w)) return w;
  return nullptr;
}

// Ctrl+letter.
inline void ctrl(char letter) {
  if (QWidget* to = keyboardOwner())
    QTest::keyClick(to, Qt::Key(Qt::Key_A + (std::toupper(static_cast<unsigned char>(letter)) - 'A')),
                    Qt::ControlModifier);
}

}  // namespace realkeys
