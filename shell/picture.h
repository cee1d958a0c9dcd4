// Title pictures: this project's own drawings in data/pictures/, title<n>.ppm for picture n.
#pragma once
#include "platform/canvas.h"

namespace shell {

// Picture `id` (133..137), or an invalid picture when it is missing or unreadable.
plat::Picture titlePicture(int id);
// Reads a binary PPM (P6, 8-bit) into a picture; invalid on any fault.
plat::Picture readPpm(const std::vector<uint8_t>& bytes);

}  // namespace shell
