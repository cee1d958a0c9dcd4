#include "platform/app.h"
#include "fleeton/app.h"

int main(int argc, char** argv) {
  if (!plat::init(argc, argv, "fleeton", "Fleeton")) return 0;  // handed to the running copy
  fleeton::start();
  fleeton::run();
  plat::shutdown();
  return 0;
}
