// Files for tests and benches. A new, empty records file, put in place of any file at `path` (the
// program itself makes one only where no file has the name). Returns the file result code.
#pragma once
#include <string>

#include "platform/files.h"
#include "records/startup.h"

namespace testsupport {

inline int createEmptyRecordsFile(const std::string& path) {
  return plat::replaceFile(path, records::emptyRecordsFileBytes());
}

// A file holding `text`, in place of any file at `path`.
inline int writeText(const std::string& path, const std::string& text) {
  return plat::replaceFile(path, {text.begin(), text.end()});
}

}  // namespace testsupport
