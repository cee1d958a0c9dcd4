#include "platform/app.h"
#include "storygraph/app.h"

int main(int argc, char** argv) {
  // A second launch with files hands them to the running copy and ends.
  if (!plat::init(argc, argv, storygraph::kAppName, storygraph::kFrameTitle)) return 0;
  storygraph::start();
  storygraph::run();
  plat::shutdown();
  return 0;
}
