#include "platform/app.h"
#include "storygraph/app.h"

int main(int argc, char** argv) {
  if (!plat::init(argc, argv, "storygraph", "Storygraph")) return 0;  // handed to the running copy
  storygraph::start();
  storygraph::run();
  plat::shutdown();
  return 0;
}
