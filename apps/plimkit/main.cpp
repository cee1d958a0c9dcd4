#include "platform/app.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  if (!plat::init(argc, argv, "plimkit", "Plimora")) return 0;  // handed to the running copy
  shell::start();
  const int status = shell::run();
  plat::shutdown();
  return status;
}
