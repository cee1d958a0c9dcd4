// platform/: the thin layer over the desktop. Program code talks only to these headers; only
// platform/*.cpp includes Qt. Coordinates are pixels, h to the right and v downward.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

struct Point {
  int h = 0, v = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left, top, right, bottom; painting covers left..right-1 and top..bottom-1.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(Point p) const { return p.h >= left && p.h < right && p.v >= top && p.v < bottom; }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Colour components of 16 bits each (0 to 65535).
struct RGB {
  uint16_t red = 0, green = 0, blue = 0;
  friend bool operator==(const RGB&, const RGB&) = default;
};

// Stored and typed text: Mac Roman bytes. Conversion to UTF-8 happens only at the edges.
using MacStr = std::string;

// Keyboard modifiers of keys and clicks.
enum Modifier : int { kShift = 1, kControl = 2, kOption = 4, kCommand = 8 };

// The key codes programs receive for the keys that type no character.
enum Key : int {
  kKeyBackspace = 8, kKeyReturn = 13, kKeyEnter = 3, kKeyEscape = 27, kKeyLeft = 28, kKeyRight = 29,
  kKeyUp = 30, kKeyDown = 31, kKeyDelete = 127, kKeyTab = 9
};

}  // namespace plat
