// libFuzzer entry: every record reader on each input (clang builds only).
#include <cstddef>
#include <cstdint>
#include "readers_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  recordstest::feedRecord(data, size);
  return 0;
}
