/*
 * Reads and writes a record's length-prefixed text slot of n bytes at offset off.
 */
#include "records/layout.h"

#include "platform/macroman.h"

namespace records {

plat::MacStr slotText(const Record& r, int off, int n) {
  return plat::readSlot(r.data() + off, static_cast<std::size_t>(n));
}
void setSlotText(Record& r, int off, int n, const plat::MacStr& s) {
  plat::writeSlot(r.data() + off, static_cast<std::size_t>(n), s);
}

}  // namespace records
