// Where start-up looks for the installation's configuration file and the user's data folder,
// in a test: never the machine's configuration, never the real home. Every test, helper
// process, bench and fuzz target that links Plimkit's records code links places.cpp, which
// points both into a folder of the process's own before anything runs; a fixture points them
// into its own folder.
#pragma once
#include <filesystem>

namespace testsupport {

// Start-up reads `dir`/plimkit.conf (there only when the test writes it) and makes the default
// records file in `dir`/plimora.
void usePlacesIn(const std::filesystem::path& dir);
// Back to the process's own folder.
void useOwnPlaces();

}  // namespace testsupport
