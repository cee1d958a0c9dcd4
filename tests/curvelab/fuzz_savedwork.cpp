// libFuzzer entry: the Curvelab saved-work reader on each input (clang builds only).
#include <cstddef>
#include <cstdint>

#include "tests/curvelab/savedwork_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  curvetest::feedSavedWork(data, size);
  return 0;
}
