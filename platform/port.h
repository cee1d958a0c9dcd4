// Internal to platform/: a window's retained image and its drawing state.
#pragma once
#include <QFont>
#include <QImage>
#include "platform/canvas.h"
#include "platform/types.h"

namespace plat::detail {

struct PortState {
  int win = 0;
  QImage image;                          // Format_RGB32 (0xFFRRGGBB), the window's content size
  Point pen;
  int penW = 1, penH = 1;
  Mode penMode = Mode::Copy;
  RGB fore{0, 0, 0};
  RGB back{0xFFFF, 0xFFFF, 0xFFFF};
  int font = kSystemFont, size = 12, face = 0;
  Mode txMode = Mode::Or;
  bool clipped = false;
  Rect clip;                             // when clipped, in port coordinates
};

// Window store (window.cpp): the current port and any window's port; null when absent.
PortState* currentPort();
PortState* portOf(int win);
// Asks the window's widget to repaint from its image (coalesced to the screen's pace): the area
// that changed, added to what already waits (empty: only what already waits).
void requestRepaint(int win, Rect area);

// Fonts (canvas.cpp): loaded from fixed files at start so widths are the same everywhere.
void loadFonts();
QFont qfontFor(int font, int size, int face);
// A fresh image for a window of the given size, erased to white.
QImage newImage(int w, int h);

}  // namespace plat::detail
