/*
 * Reads binary PPM files into pictures and keeps each title picture in memory once it is loaded.
 * titlePicture first looks in its cache. On a miss it reads data/pictures/title<id>.ppm and hands
 * the bytes to readPpm, which reads width, height and maximum value through headerNumber before it
 * packs the pixels.
 */
#include "shell/picture.h"

#include <cctype>
#include <map>
#include <string>
#include <utility>

#include "platform/app.h"
#include "platform/files.h"

namespace shell {

namespace {

// The next whitespace-separated number of a PPM header; skips comments. -1 on a fault.
int headerNumber(const std::vector<uint8_t>& b, size_t& i) {
  for (;;) {
    while (i < b.size() && std::isspace(b[i])) ++i;
    // A '#' comment runs to the end of its line, and the loop starts again because whitespace or
    // another comment may follow it.
    if (i < b.size() && b[i] == '#') {
      while (i < b.size() && b[i] != '\n') ++i;
      continue;
    }
    break;
  }
  long v = 0;
  size_t start = i;
  while (i < b.size() && std::isdigit(b[i]) && v < 100000) v = v * 10 + (b[i++] - '0');
  // No digits, or a value that reaches 100000, gives -1; the digit loop stops once v is 100000 or
  // more.
  return i == start || v >= 100000 ? -1 : static_cast<int>(v);
}

}  // namespace

plat::Picture readPpm(const std::vector<uint8_t>& b) {
  plat::Picture pic;
  if (b.size() < 2 || b[0] != 'P' || b[1] != '6') return pic;
  size_t i = 2;
  const int w = headerNumber(b, i), h = headerNumber(b, i), maxv = headerNumber(b, i);
  // Only 8-bit files with a maximum of exactly 255 and sides of 1 to 4000 pixels are read.
  if (w <= 0 || h <= 0 || maxv != 255 || w > 4000 || h > 4000) return pic;
  ++i;  // the one whitespace byte before the pixels
  const size_t need = size_t(w) * size_t(h) * 3;
  if (b.size() < i + need) return pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(size_t(w) * size_t(h));
  for (size_t p = 0; p < pic.pixels.size(); ++p) {
    const uint8_t* c = &b[i + 3 * p];
    // Alpha is set opaque and the RGB bytes are packed high to low; bytes 10, 20, 30 give
    // 0xFF0A141E.
    pic.pixels[p] = 0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
  }
  return pic;
}

plat::Picture titlePicture(int id) {
  // Read once: every home window and every refresh draws one.
  static std::map<int, plat::Picture> cache;
  if (const auto it = cache.find(id); it != cache.end()) return it->second;
  std::vector<uint8_t> bytes;
  const std::string path = plat::dataPath("pictures/title" + std::to_string(id) + ".ppm");
  plat::Picture pic;
  // Only a 0 result from readFile is parsed, and files are capped at 8 MiB; a failed read leaves
  // pic invalid.
  if (plat::readFile(path, bytes, 8 << 20) == 0) pic = readPpm(bytes);
  static bool logged = false;
  // std::exchange returns the old flag and sets it, so only the first valid picture is logged.
  if (pic.valid() && !std::exchange(logged, true)) plat::logState("picture", path);
  // Invalid pictures are cached too, so a missing file is looked for only once.
  cache[id] = pic;
  return pic;
}

}  // namespace shell
