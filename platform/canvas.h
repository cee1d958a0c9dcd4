// Immediate-mode drawing into the current port's image, with these pixel rules:
// the pen is a w×h rectangle hanging right and down from the point; lines include both ends;
// paint/erase/invert/frame of a rectangle cover left..right-1 × top..bottom-1 (a frame lies
// inside it); modes copy, or, xor (inverts where the pen is set) and bic (paints the background).
// Each window keeps its own pen, colours, text settings and clip.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/types.h"

namespace plat {

enum class Mode { Copy, Or, Xor, Bic };

// The eight drawing colours by index.
enum class Color { White, Black, Red, Green, Blue, Cyan, Magenta, Yellow };
RGB colorRGB(Color c);

void moveTo(int h, int v);
void move(int dh, int dv);
void lineTo(int h, int v);
void line(int dh, int dv);
Point penPosition();
void penSize(int w, int h);
void penMode(Mode m);
void foreColor(Color c);
void backColor(Color c);
void rgbForeColor(RGB c);
void rgbBackColor(RGB c);

void paintRect(Rect r);
void eraseRect(Rect r);
void frameRect(Rect r);
void invertRect(Rect r);
void setPixel(int h, int v);             // one pen-mode pixel, ignoring pen size

// Clipping, in port coordinates. clipRect replaces the clip.
void clipRect(Rect r);
Rect clipRegion();

// Text. Font numbers: 0 system, 1 application (both proportional), 4 and 22 fixed-pitch,
// 20 serif, 21 and 3 proportional.
enum FontNumber : int { kSystemFont = 0, kApplFont = 1, kSansFont = 3, kMonoFont = 4, kSerifFont = 20,
                        kSansFont2 = 21, kMonoFont2 = 22 };
enum FaceBits : int { kBold = 1, kItalic = 2, kUnderline = 4, kOutline = 8, kShadow = 16, kCondense = 32 };
struct FontInfo { int ascent = 0, descent = 0, leading = 0; };

void textFont(int font);
void textSize(int points);
void textFace(int faceBits);
void textMode(Mode m);                   // default Or; Copy paints the cells' background
// Draws Mac Roman text with the left end of its baseline at the pen, advancing the pen.
void drawString(const MacStr& s);
void drawChar(uint8_t c);
int stringWidth(const MacStr& s);
int charWidth(uint8_t c);
FontInfo fontInfo();

// Marks the port's image changed; the screen catches up at most once per tick.
void flush();

// Reads one pixel of a window's image as 0xAARRGGBB (tests, pictures).
uint32_t pixelAt(int win, int h, int v);

// A picture: a copy of pixels, independent of the window it came from.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;          // ARGB, row-major
  bool valid() const { return width > 0 && height > 0; }
};
Picture copyArea(int win, Rect r);        // from the retained image, even when covered
Picture grabWindow(int win);              // the content with its controls
void drawPicture(const Picture& p, Rect dst);  // into the current port, copy mode, clipped
bool savePng(const Picture& p, const std::string& path);

}  // namespace plat
