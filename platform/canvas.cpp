// The raster layer: every primitive draws into the current port's retained image. Clipping is
// done once, at the edge (visibleBounds); every primitive reduces to "apply the mode to these
// pixels", so copy, or, xor and bic behave the same for shapes, lines and text.
#include "platform/canvas.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "platform/macroman.h"
#include "platform/port.h"

namespace plat {

using detail::PortState;

namespace {

// Keeps the high byte of each 16-bit channel and sets alpha to full. For example red 0xFFFF, green
// 0x8000 and blue 0 give 0xFFFF8000.
uint32_t argb(RGB c) {
  return 0xFF000000u | (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}

// The drawable part of a port: its image bounds, narrowed by the clip rectangle.
Rect visibleBounds(const PortState& p) {
  // Starts from the whole image so that the clip can only narrow it. A clip of 10..50 on a
  // 40-pixel-wide image ends at 40.
  Rect b{0, 0, p.image.width(), p.image.height()};
  if (p.clipped) {
    b.left = std::max(b.left, p.clip.left);
    b.top = std::max(b.top, p.clip.top);
    b.right = std::min(b.right, p.clip.right);
    b.bottom = std::min(b.bottom, p.clip.bottom);
  }
  return b;
}

Rect intersect(Rect a, Rect b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Disjoint rectangles come out with zero width or height, never negative, so loops over the
  // result run no times. For example {0,0,10,10} with {20,0,30,10} gives left 20 and right 20.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Copy and Or both write the foreground, because every pixel is opaque. Xor flips only the colour
// bits and keeps alpha, so a second xor restores the pixel. Bic writes the background.
inline void apply(uint32_t& px, Mode m, uint32_t fore, uint32_t back) {
  switch (m) {
    case Mode::Copy:
    case Mode::Or: px = fore; break;
    case Mode::Xor: px ^= 0x00FFFFFFu; break;
    case Mode::Bic: px = back; break;
  }
}

// Treats a scan line as 32-bit pixels, which holds for the RGB32 images that newImage makes. The
// caller must keep v inside the image.
uint32_t* row(PortState& p, int v) { return reinterpret_cast<uint32_t*>(p.image.scanLine(v)); }

void fillRect(PortState& p, Rect r, Mode m, uint32_t fore, uint32_t back) {
  // Clipping first keeps both loops inside the image. An empty or off-image rectangle changes
  // nothing.
  r = intersect(r, visibleBounds(p));
  for (int v = r.top; v < r.bottom; ++v) {
    uint32_t* line = row(p, v);
    for (int h = r.left; h < r.right; ++h) apply(line[h], m, fore, back);
  }
}

// A coverage mask over part of the port, so a shape whose pieces overlap (a thick line, a frame,
// text) changes each pixel once: xor drawn twice then restores the image.
struct Mask {
  Rect box;
  std::vector<uint8_t> bits;
  // Stores one byte per pixel, row by row, with box.width() bytes to a row. A box with negative
  // size gets no bytes at all.
  explicit Mask(Rect b) : box(b), bits(size_t(std::max(0, b.width())) * size_t(std::max(0, b.height())), 0) {}
  void set(Rect r) {
    // Pieces outside the box are cut off here, so callers may pass pen rectangles that hang past
    // the visible area.
    r = intersect(r, box);
    for (int v = r.top; v < r.bottom; ++v) {
      uint8_t* line = &bits[size_t(v - box.top) * size_t(box.width())];
      std::fill(line + (r.left - box.left), line + (r.right - box.left), uint8_t(1));
    }
  }
  // Writes straight into the port's rows. This relies on the box lying inside the image, which
  // each caller ensures by intersecting with visibleBounds.
  void applyTo(PortState& p, Mode m, uint32_t fore, uint32_t back) const {
    for (int v = box.top; v < box.bottom; ++v) {
      const uint8_t* line = &bits[size_t(v - box.top) * size_t(box.width())];
      uint32_t* px = row(p, v);
      for (int h = box.left; h < box.right; ++h)
        if (line[h - box.left]) apply(px[h], m, fore, back);
    }
  }
};

// Keeps Bresenham's walk short for absurd coordinates: far-away ends are pulled in along the
// line to a box a little larger than the image. Ordinary lines are never touched.
bool pullIn(int& x0, int& y0, int& x1, int& y1, Rect box) {
  constexpr int kFar = 1 << 15;
  auto far = [](int c) { return c < -kFar || c > kFar; };
  // Lines with every coordinate within ±32768 return at once, unchanged.
  if (!far(x0) && !far(y0) && !far(x1) && !far(y1)) return true;
  // Clips the line's parameter t, from 0 to 1, against the box widened by 4 on each side, one axis
  // at a time. For example, from (-100000,10) to (50,10) on a box from 0 to 100 gives t0 =
  // 99996/100050. The start then becomes x = -4, and the end is kept.
  double t0 = 0, t1 = 1;
  const double dx = double(x1) - x0, dy = double(y1) - y0;
  const double lo[2] = {double(box.left) - 4, double(box.top) - 4};
  const double hi[2] = {double(box.right) + 4, double(box.bottom) + 4};
  const double p0[2] = {double(x0), double(y0)}, d[2] = {dx, dy};
  for (int i = 0; i < 2; ++i) {
    if (d[i] == 0) {
      // A line parallel to this axis that lies outside the box on it has nothing to draw.
      if (p0[i] < lo[i] || p0[i] > hi[i]) return false;
      continue;
    }
    double a = (lo[i] - p0[i]) / d[i], b = (hi[i] - p0[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  // The two parameter ranges do not overlap, so the line misses the box entirely.
  if (t0 > t1) return false;
  const int nx0 = int(std::lround(x0 + t0 * dx)), ny0 = int(std::lround(y0 + t0 * dy));
  const int nx1 = int(std::lround(x0 + t1 * dx)), ny1 = int(std::lround(y0 + t1 * dy));
  x0 = nx0; y0 = ny0; x1 = nx1; y1 = ny1;
  return true;
}

// Calls f(h, v) for every point of the line, both ends included.
template <class F>
void walkLine(int x0, int y0, int x1, int y1, F f) {
  // This is Bresenham's integer walk with dy negative. From (0,0) to (3,1) it visits (0,0), (1,0),
  // (2,1) and (3,1).
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    f(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void drawLine(PortState& p, int x0, int y0, int x1, int y1) {
  const Rect vis = visibleBounds(p);
  // A pen with zero or negative width or height draws no line at all.
  if (vis.empty() || p.penW <= 0 || p.penH <= 0) return;
  if (!pullIn(x0, y0, x1, y1, vis)) return;
  const uint32_t fore = argb(p.fore), back = argb(p.back);
  // A thin pen visits each point once, so it needs no mask. Each point is tested against the clip
  // by itself.
  if (p.penW == 1 && p.penH == 1) {
    walkLine(x0, y0, x1, y1, [&](int h, int v) {
      if (vis.contains({h, v})) apply(row(p, v)[h], p.penMode, fore, back);
    });
    return;
  }
  // The pen rectangle hangs right and down from each point. From (0,0) to (10,5) with a 2×2 pen
  // the box is {0,0,12,7}.
  Rect box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + p.penW, std::max(y0, y1) + p.penH};
  Mask mask(intersect(box, vis));
  if (mask.box.empty()) return;
  // Neighbouring pen rectangles overlap, and the mask merges them, so xor still changes each pixel
  // once.
  walkLine(x0, y0, x1, y1, [&](int h, int v) { mask.set({h, v, h + p.penW, v + p.penH}); });
  mask.applyTo(p, p.penMode, fore, back);
}

// Registers every file that exists. The family name comes from the first file that loads, and it
// is empty when none does, so the caller keeps its default.
QString loadFamily(const QStringList& files) {
  QString family;
  for (const QString& f : files) {
    if (!QFileInfo::exists(f)) continue;
    const int id = QFontDatabase::addApplicationFont(f);
    if (id >= 0 && family.isEmpty()) {
      const QStringList fams = QFontDatabase::applicationFontFamilies(id);
      if (!fams.isEmpty()) family = fams.first();
    }
  }
  return family;
}

// The programs' layouts were measured with compact fonts: the Liberation faces keep those
// metrics (a bold " n" fits a 16-pixel square, "Which graph?" fits its 108-pixel field), where
// DejaVu Sans runs wider. DejaVu serves font numbers the programs do not name.
struct Families {
  // These names are used as they stand when loadFonts finds none of the font files.
  QString sans = "Liberation Sans", serif = "Liberation Serif", mono = "Liberation Mono", other = "DejaVu Sans";
};
Families g_families;
bool g_fontsLoaded = false;
// The cache is keyed by font number, size and face bits, and it never shrinks.
std::map<std::tuple<int, int, int>, QFont> g_fontCache;

PortState* cur() { return detail::currentPort(); }

QString qtext(const MacStr& s) {
  const std::string u = toUtf8(s);
  return QString::fromUtf8(u.data(), qsizetype(u.size()));
}

// Only the changed area goes to the screen: a blinking caret must not repaint a whole window.
void touch(PortState& p, Rect changed) { detail::requestRepaint(p.win, intersect(changed, visibleBounds(p))); }

// Renders s with the port's font into a coverage mask whose baseline starts at the pen.
void drawText(PortState& p, const MacStr& s) {
  // An empty string neither moves the pen nor marks anything for repaint.
  if (s.empty()) return;
  const QFont f = detail::qfontFor(p.font, p.size, p.face);
  const QFontMetrics fm(f);
  const QString text = qtext(s);
  const int width = fm.horizontalAdvance(text);
  const int ascent = fm.ascent(), descent = fm.descent();
  // Italic and bold glyphs may reach past the advance: give the mask some room.
  const int slack = std::max(2, p.size / 2);
  // The cell spans from ascent above the pen's baseline to descent below it, and it is as wide as
  // the text's advance.
  const Rect cell{p.pen.h, p.pen.v - ascent, p.pen.h + width, p.pen.v + descent};
  // The area adds slack on both sides and one row below. It is the region rendered offscreen and
  // the region marked for repaint.
  const Rect area{cell.left - slack, cell.top, cell.right + slack, cell.bottom + 1};
  const uint32_t fore = argb(p.fore), back = argb(p.back);
  const Rect vis = visibleBounds(p);
  // In Copy mode the cell is first erased to the background. The glyph pixels are then drawn with
  // Or, which writes the foreground.
  if (p.txMode == Mode::Copy) fillRect(p, cell, Mode::Copy, back, back);
  Mask mask(intersect(area, vis));
  if (!mask.box.empty()) {
    // Renders the whole area offscreen without clipping. Drawing at (slack, ascent) puts the
    // baseline on the pen.
    QImage glyphs(area.width(), area.height(), QImage::Format_ARGB32);
    glyphs.fill(Qt::transparent);
    {
      QPainter gp(&glyphs);
      gp.setRenderHint(QPainter::TextAntialiasing, false);
      gp.setRenderHint(QPainter::Antialiasing, false);
      gp.setFont(f);
      gp.setPen(Qt::black);
      gp.drawText(QPoint(slack, ascent), text);
    }
    for (int v = mask.box.top; v < mask.box.bottom; ++v) {
      const auto* src = reinterpret_cast<const uint32_t*>(glyphs.constScanLine(v - area.top));
      // Only glyph pixels with alpha of at least 128 count as ink. Antialiasing is off, so alpha
      // is mostly 0 or 255.
      for (int h = mask.box.left; h < mask.box.right; ++h)
        if (qAlpha(src[h - area.left]) >= 128) mask.set({h, v, h + 1, v + 1});
    }
    mask.applyTo(p, p.txMode == Mode::Copy ? Mode::Or : p.txMode, fore, back);
  }
  // The pen advances by the full width even when the text was clipped away, so the next string
  // still lines up.
  p.pen.h += width;
  touch(p, area);
}

}  // namespace

namespace detail {

void loadFonts() {
  // Runs once per process, even when no file is found. Only the families that load replace the
  // defaults.
  if (g_fontsLoaded) return;
  g_fontsLoaded = true;
  const QString dv = "/usr/share/fonts/truetype/dejavu/";
  const QString lib = "/usr/share/fonts/truetype/liberation2/";
  QString s = loadFamily({lib + "LiberationSans-Regular.ttf", lib + "LiberationSans-Bold.ttf",
                          lib + "LiberationSans-Italic.ttf", lib + "LiberationSans-BoldItalic.ttf"});
  if (!s.isEmpty()) g_families.sans = s;
  s = loadFamily({lib + "LiberationSerif-Regular.ttf", lib + "LiberationSerif-Bold.ttf",
                  lib + "LiberationSerif-Italic.ttf", lib + "LiberationSerif-BoldItalic.ttf"});
  if (!s.isEmpty()) g_families.serif = s;
  s = loadFamily({dv + "DejaVuSans.ttf", dv + "DejaVuSans-Bold.ttf"});
  if (!s.isEmpty()) g_families.other = s;
  s = loadFamily({lib + "LiberationMono-Regular.ttf", lib + "LiberationMono-Bold.ttf",
                  lib + "LiberationMono-Italic.ttf", lib + "LiberationMono-BoldItalic.ttf"});
  if (!s.isEmpty()) g_families.mono = s;
}

QFont qfontFor(int font, int size, int face) {
  const auto key = std::make_tuple(font, size, face);
  auto it = g_fontCache.find(key);
  // Returns the cached font without touching the font files again.
  if (it != g_fontCache.end()) return it->second;
  loadFonts();
  // Font numbers that no case below names get the "other" family.
  QString family = g_families.other;
  switch (font) {
    case kSystemFont: case kApplFont: case kSansFont: case kSansFont2: family = g_families.sans; break;
    case kSerifFont: family = g_families.serif; break;
    case kMonoFont: case kMonoFont2: family = g_families.mono; break;
    default: break;
  }
  QFont f(family);
  // The size is used as a pixel size and clamped to at least 1.
  f.setPixelSize(std::max(1, size));
  // Outline and shadow faces have no rendering of their own here: they come out bold.
  f.setBold((face & (kBold | kOutline | kShadow)) != 0);
  f.setItalic((face & kItalic) != 0);
  f.setUnderline((face & kUnderline) != 0);
  if (face & kCondense) f.setStretch(QFont::Condensed);
  // No antialiasing and no fallback merging keep the glyph coverage two-level and the measured
  // widths tied to one family.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  g_fontCache.emplace(key, f);
  return f;
}

// Every pixel is opaque, so the image is kept in the screen's own format: a repaint is a plain
// copy, with no conversion (which the toolkit would otherwise spread over a pool of threads).
QImage newImage(int w, int h) {
  // Even a zero or negative request yields a 1×1 image, and every new image starts white.
  QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  return img;
}

}  // namespace detail

RGB colorRGB(Color c) {
  switch (c) {
    case Color::White: return {0xFFFF, 0xFFFF, 0xFFFF};
    case Color::Black: return {0, 0, 0};
    case Color::Red: return {0xDD6B, 0x08C2, 0x06A2};
    case Color::Green: return {0x0000, 0x8000, 0x11B0};
    case Color::Blue: return {0x0000, 0x0000, 0xD400};
    case Color::Cyan: return {0x0241, 0xAB54, 0xEAFF};
    case Color::Magenta: return {0xF2D7, 0x0856, 0x84EC};
    case Color::Yellow: return {0xFC00, 0xF37D, 0x052F};
  }
  // A value outside the enum gets all-zero channels.
  return {};
}

void moveTo(int h, int v) {
  // With no current port, this call and the other pen and text setters below do nothing.
  if (PortState* p = cur()) p->pen = {h, v};
}
void move(int dh, int dv) {
  if (PortState* p = cur()) p->pen = {p->pen.h + dh, p->pen.v + dv};
}
void lineTo(int h, int v) {
  PortState* p = cur();
  if (!p) return;
  drawLine(*p, p->pen.h, p->pen.v, h, v);
  // The repaint area covers both ends plus the pen size, with at least one pixel, so a zero-size
  // pen still marks its span.
  touch(*p, {std::min(p->pen.h, h), std::min(p->pen.v, v), std::max(p->pen.h, h) + std::max(1, p->penW),
             std::max(p->pen.v, v) + std::max(1, p->penH)});
  // The pen ends at the target point even when nothing was drawn.
  p->pen = {h, v};
}
void line(int dh, int dv) {
  if (PortState* p = cur()) lineTo(p->pen.h + dh, p->pen.v + dv);
}
Point penPosition() {
  PortState* p = cur();
  return p ? p->pen : Point{};
}
void penSize(int w, int h) {
  // The size is stored without checks. A zero or negative width or height turns lines off, and in
  // frameRect it leaves the frame unmarked.
  if (PortState* p = cur()) { p->penW = w; p->penH = h; }
}
void penMode(Mode m) {
  if (PortState* p = cur()) p->penMode = m;
}
void foreColor(Color c) { rgbForeColor(colorRGB(c)); }
void backColor(Color c) { rgbBackColor(colorRGB(c)); }
void rgbForeColor(RGB c) {
  if (PortState* p = cur()) p->fore = c;
}
void rgbBackColor(RGB c) {
  if (PortState* p = cur()) p->back = c;
}

void paintRect(Rect r) {
  PortState* p = cur();
  if (!p) return;
  // Uses the pen mode, unlike eraseRect, which always copies the background, and invertRect, which
  // xors whatever colours are set.
  fillRect(*p, r, p->penMode, argb(p->fore), argb(p->back));
  touch(*p, r);
}
void eraseRect(Rect r) {
  PortState* p = cur();
  if (!p) return;
  fillRect(*p, r, Mode::Copy, argb(p->back), argb(p->back));
  touch(*p, r);
}
void invertRect(Rect r) {
  PortState* p = cur();
  if (!p) return;
  fillRect(*p, r, Mode::Xor, 0, 0);
  touch(*p, r);
}
void frameRect(Rect r) {
  PortState* p = cur();
  if (!p || r.empty()) return;
  // The mask is r clipped to the visible area. The four bands are still set in r's own coordinates
  // and trimmed by the mask.
  Mask mask(intersect(r, visibleBounds(*p)));
  if (mask.box.empty()) return;
  const int w = std::max(0, p->penW), h = std::max(0, p->penH);
  // The four bands of pen width lie inside r and overlap at the corners. The mask makes an xor
  // frame invert each corner pixel once. With r {0,0,10,10} and a 1×1 pen the frame is rows 0 and
  // 9 and columns 0 and 9.
  mask.set({r.left, r.top, r.right, r.top + h});
  mask.set({r.left, r.bottom - h, r.right, r.bottom});
  mask.set({r.left, r.top, r.left + w, r.bottom});
  mask.set({r.right - w, r.top, r.right, r.bottom});
  mask.applyTo(*p, p->penMode, argb(p->fore), argb(p->back));
  touch(*p, r);
}
void setPixel(int h, int v) {
  PortState* p = cur();
  if (!p || !visibleBounds(*p).contains({h, v})) return;
  apply(row(*p, v)[h], p->penMode, argb(p->fore), argb(p->back));
  touch(*p, {h, v, h + 1, v + 1});
}

void clipRect(Rect r) {
  // The clip stays in force for the port until the next clipRect. visibleBounds still limits it to
  // the image.
  if (PortState* p = cur()) { p->clipped = true; p->clip = r; }
}
Rect clipRegion() {
  PortState* p = cur();
  return p ? visibleBounds(*p) : Rect{};
}

void textFont(int font) {
  if (PortState* p = cur()) p->font = font;
}
void textSize(int points) {
  // A size of zero or less becomes 12.
  if (PortState* p = cur()) p->size = points <= 0 ? 12 : points;
}
void textFace(int faceBits) {
  if (PortState* p = cur()) p->face = faceBits;
}
void textMode(Mode m) {
  if (PortState* p = cur()) p->txMode = m;
}
void drawString(const MacStr& s) {
  if (PortState* p = cur()) drawText(*p, s);
}
// The byte goes through the same text path as a string, so drawing and width agree.
void drawChar(uint8_t c) { drawString(MacStr(1, char(c))); }

int stringWidth(const MacStr& s) {
  PortState* p = cur();
  // Without a current port, widths are measured in the system font at size 12, plain. That matches
  // fontInfo's fallback.
  const QFont f = p ? detail::qfontFor(p->font, p->size, p->face) : detail::qfontFor(kSystemFont, 12, 0);
  return QFontMetrics(f).horizontalAdvance(qtext(s));
}
int charWidth(uint8_t c) { return stringWidth(MacStr(1, char(c))); }
FontInfo fontInfo() {
  PortState* p = cur();
  const QFont f = p ? detail::qfontFor(p->font, p->size, p->face) : detail::qfontFor(kSystemFont, 12, 0);
  const QFontMetrics fm(f);
  return {fm.ascent(), fm.descent(), fm.leading()};
}

// Every primitive has marked what it changed: flushing only makes sure the screen catches up,
// so a caret's blink repaints the caret and not the whole window.
void flush() {
  if (PortState* p = cur()) detail::requestRepaint(p->win, Rect{});
}

uint32_t pixelAt(int win, int h, int v) {
  PortState* p = detail::portOf(win);
  // Returns 0 for an unknown window or a point outside the image. Pixels read from an image always
  // carry full alpha, so 0 cannot be mistaken for one.
  if (!p || h < 0 || v < 0 || h >= p->image.width() || v >= p->image.height()) return 0;
  return row(*p, v)[h];
}

Picture copyArea(int win, Rect r) {
  Picture pic;
  PortState* p = detail::portOf(win);
  if (!p || r.empty()) return pic;
  pic.width = r.width();
  pic.height = r.height();
  // The picture always has r's full size. Parts of r outside the image stay white: r {-2,0,3,1}
  // gives 5 pixels, and the first 2 are white.
  pic.pixels.assign(size_t(pic.width) * size_t(pic.height), 0xFFFFFFFFu);
  const Rect src = intersect(r, {0, 0, p->image.width(), p->image.height()});
  for (int v = src.top; v < src.bottom; ++v) {
    const uint32_t* line = row(*p, v);
    std::copy(line + src.left, line + src.right,
              pic.pixels.begin() + (ptrdiff_t(v - r.top) * pic.width + (src.left - r.left)));
  }
  return pic;
}

void drawPicture(const Picture& pic, Rect dst) {
  PortState* p = cur();
  if (!p || !pic.valid() || dst.empty()) return;
  const Rect r = intersect(dst, visibleBounds(*p));
  for (int v = r.top; v < r.bottom; ++v) {
    uint32_t* line = row(*p, v);
    // Scales by nearest neighbour, taking each source index as offset × picture size / destination
    // size. A 2-pixel-wide picture drawn 4 wide reads columns 0, 0, 1, 1.
    const int sv = int((int64_t(v - dst.top) * pic.height) / dst.height());
    for (int h = r.left; h < r.right; ++h) {
      const int sh = int((int64_t(h - dst.left) * pic.width) / dst.width());
      // Pixels are copied as they are, ignoring the pen mode and colours.
      line[h] = pic.pixels[size_t(sv) * size_t(pic.width) + size_t(sh)];
    }
  }
  touch(*p, dst);
}

bool savePng(const Picture& pic, const std::string& path) {
  if (!pic.valid()) return false;
  QImage img(reinterpret_cast<const uchar*>(pic.pixels.data()), pic.width, pic.height,
             pic.width * 4, QImage::Format_ARGB32);
  const QString qpath = QString::fromStdString(path);
  // Creates the target folder first. The result is false for an invalid picture or when the save
  // fails.
  QDir().mkpath(QFileInfo(qpath).absolutePath());
  return img.save(qpath, "PNG");
}

}  // namespace plat
