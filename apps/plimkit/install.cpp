/*
 * Sets the frame title, then calls the install entry of records, the graph services, the equation
 * editor and each program in turn, one call apiece.
 */
#include "apps/plimkit/install.h"

#include "curvelab/curvelab.h"
#include "equation/line.h"
#include "graph/service.h"
#include "matchplot/program.h"
#include "platform/app.h"
#include "plims/game.h"
#include "records/install.h"
#include "teacher/teacher.h"
#include "vorbit/game.h"

namespace plimkit {

void install() {
  plat::setFrameTitle(kFrameTitle);
  records::install();
  graph::installServices();
  equation::installEditor();
  plims::install();
  curvelab::install();
  matchplot::install();
  vorbit::install();
  teacher::install();
}

}  // namespace plimkit
