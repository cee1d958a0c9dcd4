/*
 * Wraps the platform's long-name look-up and write test, returning 0 when writable, else -1.
 */
#include "records/fileinfo.h"

#include "platform/files.h"

namespace records {

plat::MacStr GetLongFileNameFromFSRef(const std::string& file) { return plat::longName(file); }

int16_t IsFileAccessReadOnly(const std::string& file) { return plat::canWrite(file) ? 0 : -1; }

}  // namespace records
