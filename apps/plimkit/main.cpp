#include "equation/line.h"
#include "graph/service.h"
#include "platform/app.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  if (!plat::init(argc, argv, "plimkit", "Plimora")) return 0;  // handed to the running copy
  shell::start();
  // The subsystems fill their rows of the shell's hook tables.
  graph::installServices();
  equation::installEditor();
  const int status = shell::run();
  plat::shutdown();
  return status;
}
