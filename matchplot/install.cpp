// The Matchplot program's row of the shell's hook table.
#include "matchplot/message.h"
#include "matchplot/program.h"

namespace matchplot {

void install() { installMessages(); }

}  // namespace matchplot
