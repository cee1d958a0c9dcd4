// A new, empty records file for tests and benches, put in place of any file at `path` (the
// program itself makes one only where no file has the name). Returns the file result code.
#pragma once
#include <string>

#include "platform/files.h"
#include "records/startup.h"

namespace testsupport {

inline int createEmptyRecordsFile(const std::string& path) {
  return plat::replaceFile(path, records::emptyRecordsFileBytes());
}

}  // namespace testsupport
