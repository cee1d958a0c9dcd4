#include "apps/plimkit/install.h"
#include "platform/app.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  // A second launch with files hands them to the running copy and ends.
  if (!plat::init(argc, argv, plimkit::kAppName, plimkit::kFrameTitle)) return 0;
  // The subsystems fill their rows of the shell's hook tables before start-up reads the
  // records file.
  plimkit::install();
  shell::start();
  const int status = shell::run();
  plat::shutdown();
  return status;
}
