// Benchmark-only: the cheapest program of the same kind, a bare toolkit window with a line
// field whose caret blinks. bench/idle_cpu.sh compares the games' idle cost with it.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  auto* field = new QLineEdit(QStringLiteral("Y=X"));
  frame.setCentralWidget(field);
  frame.resize(1024, 708);
  frame.show();
  frame.activateWindow();
  field->setFocus();
  return app.exec();
}
