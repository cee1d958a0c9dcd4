// The stand-in programs' one value each, packed into their work record when the window is left
// and restored when it returns (tests look at it).
#pragma once
#include <cstdint>

namespace shell {

int16_t& standInValue(int program);

}  // namespace shell
