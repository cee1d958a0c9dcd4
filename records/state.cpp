#include "records/state.h"

#include <memory>
#include "platform/macroman.h"

namespace records {

namespace {
std::unique_ptr<State>& holder() {
  static std::unique_ptr<State> s = std::make_unique<State>();
  return s;
}
}  // namespace

State& state() { return *holder(); }
void resetState() { holder() = std::make_unique<State>(); }

plat::MacStr slotText(const Record& r, int off, int n) {
  return plat::readSlot(r.data() + off, static_cast<std::size_t>(n));
}
void setSlotText(Record& r, int off, int n, const plat::MacStr& s) {
  plat::writeSlot(r.data() + off, static_cast<std::size_t>(n), s);
}

}  // namespace records
