#include "platform/app.h"
#include "fleeton/app.h"

int main(int argc, char** argv) {
  // A second launch with files hands them to the running copy and ends.
  if (!plat::init(argc, argv, fleeton::kAppName, fleeton::kFrameTitle)) return 0;
  fleeton::start();
  fleeton::run();
  plat::shutdown();
  return 0;
}
