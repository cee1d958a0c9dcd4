// Plugs the records services into the shell: the records file at start-up and from open
// requests, the fatal reports, closing files, and the current file's settings.
#pragma once

namespace records {

void install();

}  // namespace records
