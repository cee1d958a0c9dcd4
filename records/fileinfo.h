// The long name of a file, and whether it can be opened for writing.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

namespace records {

// The file's name in Mac Roman (at most 255 characters); empty when there is no such file or
// the name cannot be written in Mac Roman.
plat::MacStr GetLongFileNameFromFSRef(const std::string& file);
// -1 when the file cannot be opened for reading and writing, 0 when it can. Shows nothing and
// leaves no file error behind.
int16_t IsFileAccessReadOnly(const std::string& file);

}  // namespace records
