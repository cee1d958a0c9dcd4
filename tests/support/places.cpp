#include "tests/support/places.h"

#include <unistd.h>

#include "records/startup.h"
#include "tests/support/tempdir.h"

namespace testsupport {

namespace {

// Made before main, removed when the process that made it ends (a forked copy leaves it).
struct OwnPlaces {
  OwnPlaces() { usePlacesIn(dir.path()); }
  ~OwnPlaces() {
    if (::getpid() != maker) dir.release();
  }
  TempDir dir;
  pid_t maker = ::getpid();
};

OwnPlaces& own() {
  static OwnPlaces places;
  return places;
}

[[maybe_unused]] const bool pointedAtOwnFolder = (own(), true);

}  // namespace

void usePlacesIn(const std::filesystem::path& dir) {
  records::setPlaces({(dir / "plimkit.conf").string(), dir.string()});
}

void useOwnPlaces() { usePlacesIn(own().dir.path()); }

}  // namespace testsupport
