/*
 * Maps the shell's logical coordinates to pixels: each length is scaled by ZSCALEN/ZSCALED and
 * then moved by ZXOFF/ZYOFF. The file also shadows each window's text style and turns colour
 * numbers into platform colours through ZCOLOR. PUTWRITE draws ZA with its mark-up codes, starting
 * the pen at ZX/ZY and advancing ZXX/ZYY as it draws. At the end it writes the final position back
 * to ZX/ZY, so the next call continues from there. The style shadow stays correct only while the
 * setText* functions here are used in place of the platform's own.
 */
#include "shell/draw.h"

#include <map>

#include "platform/platform.h"
#include "shell/state.h"

namespace shell {

namespace {

// The platform keeps the text style per window but does not report it; PUTWRITE needs the
// size and face in force, so the shell shadows what it sets through setText*.
struct TextStyle {
  // These are the values a window reports before any setText* call has been made on it.
  int font = plat::kSystemFont, size = 12, face = 0;
};
std::map<int, TextStyle>& styles() {
  static std::map<int, TextStyle> m;
  return m;
}

// Stored colour values map to the platform's colours; any value not listed, such as 33, gives
// black.
plat::Color qdToPlat(int32_t qd) {
  switch (qd) {
    case 30: return plat::Color::White;
    case 341: return plat::Color::Green;
    case 205: return plat::Color::Red;
    case 69: return plat::Color::Yellow;
    case 409: return plat::Color::Blue;
    case 273: return plat::Color::Cyan;
    case 137: return plat::Color::Magenta;
    default: return plat::Color::Black;
  }
}

// A number outside 0 to 7 is replaced by ZBLACK, and a ZCOLOR entry of 0 is read as 33, which
// falls to the default and so gives black.
plat::Color colorOf(int number) {
  State& s = state();
  if (number < 0 || number > 7) number = s.ZBLACK;
  return qdToPlat(s.ZCOLOR[number] ? s.ZCOLOR[number] : 33);
}

}  // namespace

void setTextFont(int font) {
  styles()[plat::port()].font = font;
  plat::textFont(font);
}
void setTextSize(int size) {
  styles()[plat::port()].size = size;
  plat::textSize(size);
}
void setTextFace(int face) {
  styles()[plat::port()].face = face;
  plat::textFace(face);
}
int currentTextSize() { return styles()[plat::port()].size; }
int currentTextFace() { return styles()[plat::port()].face; }
int currentTextFont() { return styles()[plat::port()].font; }
void forgetTextStyle(int win) { styles().erase(win); }

int colorNumberToPlat(int colorNumber) { return static_cast<int>(colorOf(colorNumber)); }

// Multiplies before dividing and truncates, so with ZSCALEN 3 and ZSCALED 2 a length of 5 gives 15
// / 2 = 7; ZSCALED must not be 0.
int scaled(int n) {
  const State& s = state();
  return s.ZSCALEN * n / s.ZSCALED;
}
int logToPixX(int x) { return state().ZXOFF + scaled(x); }
int logToPixY(int y) { return state().ZYOFF + scaled(y); }

void useFont(int size, int face) {
  setTextFont(state().ZFONT);
  setTextSize(size);
  setTextFace(face);
}
void writeFont() {
  const State& s = state();
  useFont(s.ZWRITESIZE, s.ZWRITEFACE);
}
void headerFont() {
  const State& s = state();
  useFont(s.ZHEADERSIZE, s.ZHEADERFACE);
}
void subheaderFont() {
  const State& s = state();
  useFont(s.ZSUBHEADERSIZE, s.ZSUBHEADERFACE);
}
int lineHeight() {
  const plat::FontInfo fi = plat::fontInfo();
  return fi.ascent + fi.descent + fi.leading;
}
void penSizeNormal() {
  const State& s = state();
  plat::penSize(s.ZPENSIZEX, s.ZPENSIZEY);
}

// Reverses logToPixX into ZX0: with ZXOFF 10 and a scale of 3/2, pixel 25 gives 2 * 15 / 3 = 10.
void PIXTOLOGICAL(int x) {
  State& s = state();
  s.ZX0 = static_cast<int16_t>(s.ZSCALED * (x - s.ZXOFF) / s.ZSCALEN);
}

void ERASELOGRECT(int x1, int y1, int x2, int y2) {
  State& s = state();
  s.ZRECT = {logToPixX(x1), logToPixY(y1), logToPixX(x2) + 1, logToPixY(y2) + 1};
  plat::eraseRect(s.ZRECT);
}

// Inverts a band on row ZARROWY from logical x1 to x2, reaching INVBOXTOP pixels above the row and
// INVBOXBOT pixels below it; inverting the same band again restores it.
void INVERTSEL(int x1, int x2) {
  State& s = state();
  const int row = s.ZYOFF + scaled(s.ZARROWY);
  s.ZRECT = {s.ZXOFF + scaled(x1), row - s.INVBOXTOP, s.ZXOFF + scaled(x2), row + s.INVBOXBOT};
  plat::invertRect(s.ZRECT);
}

void SETFORECOLOR() { plat::foreColor(colorOf(state().ZFOREGNDCOLOR)); }
void SETBACKCOLOR() { plat::backColor(colorOf(state().ZBACKGNDCOLOR)); }
void LIGHTGRAY() { plat::rgbForeColor({0xBBBB, 0xBBBB, 0xBBBB}); }
void DARKGRAY() { plat::rgbForeColor({0x7777, 0x7777, 0x7777}); }

void DRAWLINE(int x1, int y1, int x2, int y2, int color, int mode) {
  State& s = state();
  // The colour goes through ZFOREGNDCOLOR only because SETFORECOLOR reads it from there, and it is
  // restored afterwards. The pen mode is not restored, and any mode not listed keeps the one
  // already in force.
  const int16_t saved = s.ZFOREGNDCOLOR;
  s.ZFOREGNDCOLOR = static_cast<int16_t>(color);
  SETFORECOLOR();
  switch (mode) {
    case 0: plat::penMode(plat::Mode::Copy); break;
    case 1: plat::penMode(plat::Mode::Or); break;
    case 2: plat::penMode(plat::Mode::Xor); break;
    case -1: plat::penMode(plat::Mode::Bic); break;
    default: break;
  }
  plat::moveTo(x1, y1);
  plat::lineTo(x2, y2);  // marks its own pixels for the screen: no whole-window flush
  s.ZFOREGNDCOLOR = saved;
  SETFORECOLOR();
}

namespace {

// The position (1-based) of the first `c` in ZA from `from` on, or 0.
int findFrom(const MacStr& a, int from, char c) {
  // from is 1-based, so a from of 0 wraps to the largest index and also gives 0.
  const auto p = a.find(c, static_cast<size_t>(from - 1));
  return p == MacStr::npos ? 0 : static_cast<int>(p) + 1;
}

void applyColor(int16_t number) {
  State& s = state();
  s.ZFOREGNDCOLOR = number;
  SETFORECOLOR();
}

void setFaceWhole(int face) { setTextFace(face); }

// PUTWRITE's working values for one text. The pen (ZXX, ZYY) is the shell's: callers read it.
struct Writer {
  int ZZT = 1;                    // the character at hand (1-based)
  int ZMYLEN = 0;                 // the text's length
  uint8_t ZASC = 0;               // the character to draw
  int16_t ZPROPPUTWRITE = -1;     // proportional pitch, switched by "|=" and "|%"
  int ZSPACING = 8;               // a cell in fixed pitch, logical units
  int ZSUPF = 0;                  // how far the character is raised
  bool ZBOLDSET = false, ZITALICSET = false;
  int ZCURTEXTSIZE = 12, ZCURTEXTFACE = 0;
};

// A special glyph "|1x": drawn at the pen, then the pen advances.
void specialGlyph(const Writer& w, char letter) {
  State& s = state();
  // Fixed pitch advances the pen by one scaled cell. Screen coordinates, and the © glyph in every
  // case, take the pen's real position after drawing instead.
  bool advanceByRealWidth = s.ZSCREENCOORDS != 0;
  switch (letter) {
    case 'A':
      plat::moveTo(s.ZXX, s.ZYY - 3);
      plat::drawChar(0xC8);  // »
      plat::moveTo(plat::penPosition().h, s.ZYY);
      break;
    case 'B':
      // Without ZATEQARROW the caret is drawn in 14-point bold. Size and face then come back from
      // ZWRITESIZE and ZWRITEFACE, not from the style that was in force before.
      if (s.ZATEQARROW) {
        plat::drawChar('^');
      } else {
        setTextFont(s.ZFONT);
        setTextSize(14);
        setTextFace(plat::kBold);
        plat::drawChar('^');
        setTextFont(s.ZFONT);
        setTextSize(s.ZWRITESIZE);
        setTextFace(s.ZWRITEFACE);
      }
      break;
    case 'C': plat::drawChar(plat::kPi); break;
    case 'K':
      plat::drawChar(0xA9);  // ©
      advanceByRealWidth = true;
      break;
    case 'M': plat::drawChar(0xA1); break;  // °
    default: break;
  }
  if (advanceByRealWidth)
    s.ZXX = static_cast<int16_t>(plat::penPosition().h);
  else
    s.ZXX = static_cast<int16_t>(s.ZXX + scaled(w.ZSPACING));
}

// One character ZASC at the pen.
void PUTCHAR(Writer& w) {
  State& s = state();
  // Half of three scaled units: a scale of 3/2 gives (9 / 2) / 2 = 2 pixels. A fixed-pitch '.' or
  // 'I' is moved right by this amount within its cell.
  const int shift = (3 * s.ZSCALEN / s.ZSCALED) / 2;
  if (w.ZASC == '.') {
    // The full stop's font follows the size in force: 14 gives system font at 16, and 16 gives
    // system font at 24. Any other size with a face set gives system font at 12, and plain text
    // gives ZFONT at 12; the face is always plain.
    const int size = currentTextSize();
    if (size == 14) {
      setTextFont(plat::kSystemFont);
      setTextSize(16);
    } else if (size == 16) {
      setTextFont(plat::kSystemFont);
      setTextSize(24);
    } else if (currentTextFace() != 0) {
      setTextFont(plat::kSystemFont);
      setTextSize(12);
    } else {
      setTextFont(s.ZFONT);
      setTextSize(12);
    }
    setTextFace(0);
    if (!w.ZPROPPUTWRITE) plat::move(shift, 0);
    plat::drawChar('.');
    // Afterwards the size is taken from PUTWRITE's starting size, and the face becomes bold or
    // plain depending on the starting face. Any face that '|!' or '|/' set earlier in the text is
    // therefore lost from here on.
    setTextFont(s.ZFONT);
    setTextSize(w.ZCURTEXTSIZE);
    setTextFace((w.ZCURTEXTFACE & plat::kBold) ? plat::kBold : 0);
    if (w.ZPROPPUTWRITE) s.ZXX = static_cast<int16_t>(s.ZXX + 2);
  } else {
    if (w.ZASC == 'I' && !w.ZPROPPUTWRITE) plat::move(shift, 0);
    plat::drawChar(w.ZASC);
  }
  if (w.ZPROPPUTWRITE)
    s.ZXX = static_cast<int16_t>(s.ZXX + plat::charWidth(w.ZASC));
  else
    s.ZXX = static_cast<int16_t>(s.ZXX + scaled(w.ZSPACING));
  // The raised or lowered character was drawn off the baseline; the baseline itself stays.
  w.ZSUPF = 0;
}

// The mark-up code at ZZT (the character after a "|").
void markupCode(Writer& w) {
  State& s = state();
  const char code = s.ZA[static_cast<size_t>(w.ZZT - 1)];
  switch (code) {
    case '|':
      // '||' breaks the line. In screen coordinates it moves down one font line and back to the
      // pixel ZX; otherwise it moves down ZCR scaled units and back to the logical ZX.
      if (s.ZSCREENCOORDS) {
        const plat::FontInfo fi = plat::fontInfo();
        s.ZYY = static_cast<int16_t>(s.ZYY + fi.ascent + fi.descent + fi.leading);
        s.ZXX = s.ZX;
      } else {
        s.ZYY = static_cast<int16_t>(s.ZYY + scaled(s.ZCR));
        s.ZXX = static_cast<int16_t>(s.ZXOFF + scaled(s.ZX));
      }
      break;
    case '!':
      w.ZBOLDSET = !w.ZBOLDSET;
      // Each toggle sets the face from ZFACE alone, so '|!' followed by '|/' leaves ZFACE + 2,
      // without the + 1.
      setFaceWhole(w.ZBOLDSET ? s.ZFACE + 1 : s.ZFACE);
      break;
    case '/':
      w.ZITALICSET = !w.ZITALICSET;
      setFaceWhole(w.ZITALICSET ? s.ZFACE + 2 : s.ZFACE);
      break;
    case '1':
      if (w.ZZT < w.ZMYLEN) {
        ++w.ZZT;
        plat::moveTo(s.ZXX, s.ZYY);
        specialGlyph(w, s.ZA[static_cast<size_t>(w.ZZT - 1)]);
      }
      break;
    case '=': w.ZPROPPUTWRITE = 0; break;
    case '%': w.ZPROPPUTWRITE = -1; break;
    case '@': applyColor(s.ZBACKGND); break;
    case 'A': applyColor(s.ZGREEN); break;
    case 'B': applyColor(s.ZRED); break;
    case 'C': applyColor(s.ZFOREGND); break;
    case ' ':
      // '| ' draws a space. In fixed pitch, the cell shrinks to 4 units for this character and for
      // every later character of the text.
      if (!w.ZPROPPUTWRITE) w.ZSPACING = 4;
      w.ZASC = ' ';
      plat::moveTo(s.ZXX, s.ZYY);
      PUTCHAR(w);
      break;
    case '+': s.ZYY = static_cast<int16_t>(s.ZYY - scaled(4)); break;
    case '-': s.ZYY = static_cast<int16_t>(s.ZYY + scaled(4)); break;
    default: break;
  }
}

}  // namespace

void PUTWRITE() {
  State& s = state();
  Writer w;
  w.ZCURTEXTSIZE = currentTextSize();
  w.ZCURTEXTFACE = currentTextFace();
  // A colour given for this call wins. Otherwise the foreground is set back to ZFOREGND when a
  // previous call left a different colour.
  if (s.PUTWRITEZLCOLOR) {
    applyColor(s.PUTWRITECOLOR);
  } else if (s.ZFOREGNDCOLOR != s.ZFOREGND) {
    applyColor(s.ZFOREGND);
  }
  w.ZPROPPUTWRITE = s.ZPROP;
  if (s.ZSCREENCOORDS) {
    s.ZXX = s.ZX;
    s.ZYY = s.ZY;
  } else {
    s.ZXX = static_cast<int16_t>(s.ZXOFF + scaled(s.ZX));
    s.ZYY = static_cast<int16_t>(s.ZYCORRECTION + s.ZYOFF + scaled(s.ZY));
  }
  plat::moveTo(s.ZXX, s.ZYY);
  switch (s.ZMODE) {
    case -1: plat::textMode(plat::Mode::Bic); break;
    case 0: plat::textMode(plat::Mode::Copy); break;
    case 1:
    case 3: plat::textMode(plat::Mode::Or); break;
    case 2: plat::textMode(plat::Mode::Xor); break;
    case 4: plat::textMode(plat::Mode::Copy); break;  // not-copy: the layer has copy only
    default: break;
  }
  // A text longer than 255 characters is cut in ZA itself, not only for this drawing.
  if (s.ZA.size() > 255) s.ZA.resize(255);
  const MacStr& a = s.ZA;
  w.ZMYLEN = static_cast<int>(a.size());
  auto at = [&a](int position) { return static_cast<uint8_t>(a[static_cast<size_t>(position - 1)]); };
  w.ZZT = 1;
  while (w.ZZT <= w.ZMYLEN) {
    // In proportional pitch, a run of characters is drawn with one drawString, up to the next '|',
    // '^' or '.', or the next '=' when the size is 12. For "ab|!cd", "ab" is drawn, then '|!' sets
    // bold, then "cd" is drawn and the loop ends. A '~' or '@' falls inside a run and is drawn as
    // a plain character.
    if (w.ZPROPPUTWRITE) {
      // Up to the next character that needs drawing on its own, in one piece.
      int upTo = w.ZMYLEN;
      const int marks[] = {findFrom(a, w.ZZT, '|'), findFrom(a, w.ZZT, '^'), findFrom(a, w.ZZT, '.'),
                           w.ZCURTEXTSIZE == 12 ? findFrom(a, w.ZZT, '=') : 0};
      for (const int mark : marks)
        if (mark > 0 && mark - 1 < upTo) upTo = mark - 1;
      if (upTo >= w.ZZT) plat::drawString(a.substr(static_cast<size_t>(w.ZZT - 1), static_cast<size_t>(upTo - w.ZZT + 1)));
      w.ZZT = upTo;
      s.ZXX = static_cast<int16_t>(plat::penPosition().h);
      if (w.ZZT == w.ZMYLEN) break;
      ++w.ZZT;
    }
    w.ZASC = at(w.ZZT);
    const bool last = w.ZZT == w.ZMYLEN;
    if (w.ZASC == '|') {
      if (!last) {
        ++w.ZZT;
        markupCode(w);
      }
    } else if (w.ZASC == '=') {
      w.ZSUPF = w.ZCURTEXTSIZE == 12 ? 2 : 0;
      plat::moveTo(s.ZXX, s.ZYY - w.ZSUPF);
      PUTCHAR(w);
    } else if (w.ZASC == '^' || w.ZASC == '~' || w.ZASC == '@') {
      if (w.ZASC == '^')
        w.ZSUPF = w.ZCURTEXTSIZE == 12 ? 4 : 5;
      else if (w.ZASC == '~')
        w.ZSUPF = -(2 * s.ZSCALEN) / s.ZSCALED;
      else
        w.ZSUPF = 0;
      plat::moveTo(s.ZXX, s.ZYY - w.ZSUPF);
      if (!last) {
        ++w.ZZT;
        w.ZASC = at(w.ZZT);
        PUTCHAR(w);
      }
      w.ZSUPF = 0;
    } else {
      PUTCHAR(w);
    }
    if (w.ZZT <= w.ZMYLEN) plat::moveTo(s.ZXX, s.ZYY);
    ++w.ZZT;
  }
  // The end position is converted back to logical units with truncation, so it can lose a pixel.
  // With ZXOFF 0 and a scale of 3/2, pixel 16 gives 32 / 3 = 10, which scales back to 15. Baseline
  // shifts from '|+' and '|-' carry into ZY.
  if (s.ZSCREENCOORDS) {
    s.ZX = s.ZXX;
    s.ZY = s.ZYY;
  } else {
    s.ZX = static_cast<int16_t>(s.ZSCALED * (s.ZXX - s.ZXOFF) / s.ZSCALEN);
    s.ZY = static_cast<int16_t>(s.ZSCALED * (s.ZYY - s.ZYOFF - s.ZYCORRECTION) / s.ZSCALEN);
  }
  plat::moveTo(s.ZXX, s.ZYY);
  if (w.ZBOLDSET || w.ZITALICSET) setTextFace(s.ZFACE);
  plat::textMode(plat::Mode::Copy);
}

void CENTERZA() {
  State& s = state();
  MacStr measured = s.ZA;
  // A text starting with '|' is measured without its first two characters, so a lone '|x' measures
  // as empty; any other codes in the text are measured as characters.
  if (!measured.empty() && measured[0] == '|') measured = measured.size() > 2 ? measured.substr(2) : "";
  s.ZTEXTWIDTH = static_cast<int16_t>(plat::stringWidth(measured));
  // The centred position is found in pixels and then turned into logical units: ZCENTERX 200,
  // ZXOFF 20, width 60 and a scale of 2/1 give (200 - 20 - 30) / 2 = 75.
  s.ZX = static_cast<int16_t>(s.ZSCALED * (s.ZCENTERX - s.ZXOFF - s.ZTEXTWIDTH / 2) / s.ZSCALEN);
  s.ZXCENTERED = s.ZX;
  PUTWRITE();
}

void centreAtRow(int row, const MacStr& text) {
  State& s = state();
  // Logical coordinates and proportional pitch are what CENTERZA's conversion and width measure
  // rely on; both stay set after the call.
  s.ZSCREENCOORDS = 0;
  s.ZPROP = -1;
  s.ZY = static_cast<int16_t>(row);
  s.ZA = text;
  CENTERZA();
}

void centreAsItStands(int row, const MacStr& text) {
  const State& s = state();
  plat::moveTo(s.ZCENTERX - plat::stringWidth(text) / 2, logToPixY(row) + s.ZYCORRECTION);
  plat::drawString(text);
}

}  // namespace shell
