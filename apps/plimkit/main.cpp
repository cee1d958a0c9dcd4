#include "equation/line.h"
#include "graph/service.h"
#include "platform/app.h"
#include "plims/game.h"
#include "records/install.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  if (!plat::init(argc, argv, "plimkit", "Plimora")) return 0;  // handed to the running copy
  // The subsystems fill their rows of the shell's hook tables before start-up reads the
  // records file.
  records::install();
  graph::installServices();
  equation::installEditor();
  plims::install();
  shell::start();
  const int status = shell::run();
  plat::shutdown();
  return status;
}
