#include "shell/draw.h"

#include <map>

#include "graph/state.h"
#include "platform/platform.h"
#include "shell/state.h"

namespace shell {

namespace {

// The platform keeps the text style per window but does not report it; PUTWRITE needs the
// size and face in force, so the shell shadows what it sets through setText*.
struct TextStyle {
  int font = plat::kSystemFont, size = 12, face = 0;
};
std::map<int, TextStyle>& styles() {
  static std::map<int, TextStyle> m;
  return m;
}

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

void MOVERAW() {
  graph::State& g = graph::state();
  plat::moveTo(g.ZX1, g.ZY1);
}

void MOVESCALED() {
  graph::State& g = graph::state();
  plat::moveTo(logToPixX(g.ZX1), logToPixY(g.ZY1));
}

void PIXTOLOGICAL() {
  State& s = state();
  graph::State& g = graph::state();
  s.ZX0 = static_cast<int16_t>(s.ZSCALED * (g.ZX1 - s.ZXOFF) / s.ZSCALEN);
  s.ZY0 = static_cast<int16_t>(s.ZSCALED * (g.ZY1 - s.ZYOFF) / s.ZSCALEN);
}

void ERASELOGRECT() {
  State& s = state();
  graph::State& g = graph::state();
  s.ZRECT = {logToPixX(g.ZX1), logToPixY(g.ZY1), logToPixX(g.ZX2) + 1, logToPixY(g.ZY2) + 1};
  plat::eraseRect(s.ZRECT);
}

void INVERTSEL() {
  State& s = state();
  graph::State& g = graph::state();
  s.ZXB1 = static_cast<int16_t>(s.ZXOFF + scaled(g.ZX1));
  s.ZXB2 = static_cast<int16_t>(s.ZXOFF + scaled(g.ZX2));
  s.ZYB1 = static_cast<int16_t>(s.ZYOFF + scaled(s.ZARROWY) - s.INVBOXTOP);
  s.ZYB2 = static_cast<int16_t>(s.ZYOFF + scaled(s.ZARROWY) + s.INVBOXBOT);
  s.ZRECT = {s.ZXB1, s.ZYB1, s.ZXB2, s.ZYB2};
  plat::invertRect(s.ZRECT);
}

void SETFORECOLOR() { plat::foreColor(colorOf(state().ZFOREGNDCOLOR)); }
void SETBACKCOLOR() { plat::backColor(colorOf(state().ZBACKGNDCOLOR)); }
void LIGHTGRAY() { plat::rgbForeColor({0xBBBB, 0xBBBB, 0xBBBB}); }
void DARKGRAY() { plat::rgbForeColor({0x7777, 0x7777, 0x7777}); }
void JUSTRETURN() {}

void DRAWLINE() {
  State& s = state();
  graph::State& g = graph::state();
  const int16_t saved = s.ZFOREGNDCOLOR;
  s.ZFOREGNDCOLOR = g.ZLCOLOR;
  SETFORECOLOR();
  switch (g.ZLMODE) {
    case 0: plat::penMode(plat::Mode::Copy); break;
    case 1: plat::penMode(plat::Mode::Or); break;
    case 2: plat::penMode(plat::Mode::Xor); break;
    case -1: plat::penMode(plat::Mode::Bic); break;
    default: break;
  }
  plat::moveTo(g.ZX1, g.ZY1);
  plat::lineTo(g.ZX2, g.ZY2);  // marks its own pixels for the screen: no whole-window flush
  s.ZFOREGNDCOLOR = saved;
  SETFORECOLOR();
}

namespace {

// The position (1-based) of the first `c` in ZA from `from` on, or 0.
int findFrom(const MacStr& a, int from, char c) {
  const auto p = a.find(c, static_cast<size_t>(from - 1));
  return p == MacStr::npos ? 0 : static_cast<int>(p) + 1;
}

void applyColor(int16_t number) {
  State& s = state();
  s.ZFOREGNDCOLOR = number;
  SETFORECOLOR();
}

void setFaceWhole(int face) { setTextFace(face); }

// A special glyph "|1x": drawn at the pen, then the pen advances.
void specialGlyph(char letter) {
  State& s = state();
  bool advanceByRealWidth = s.ZSCREENCOORDS != 0;
  switch (letter) {
    case 'A':
      plat::moveTo(s.ZXX, s.ZYY - 3);
      plat::drawChar(0xC8);  // »
      plat::moveTo(plat::penPosition().h, s.ZYY);
      break;
    case 'B':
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
    s.ZXX = static_cast<int16_t>(s.ZXX + scaled(s.ZSPACING));
}

// The mark-up code at ZZT (the character after a "|").
void markupCode() {
  State& s = state();
  const char code = s.ZA[s.ZZT - 1];
  switch (code) {
    case '|':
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
      s.ZBOLDSET = s.ZBOLDSET ? 0 : -1;
      setFaceWhole(s.ZBOLDSET ? s.ZFACE + 1 : s.ZFACE);
      break;
    case '/':
      s.ZITALICSET = s.ZITALICSET ? 0 : -1;
      setFaceWhole(s.ZITALICSET ? s.ZFACE + 2 : s.ZFACE);
      break;
    case '1':
      if (s.ZZT < s.ZMYLEN) {
        ++s.ZZT;
        plat::moveTo(s.ZXX, s.ZYY);
        specialGlyph(s.ZA[s.ZZT - 1]);
      }
      break;
    case '=': s.ZPROPPUTWRITE = 0; break;
    case '%': s.ZPROPPUTWRITE = -1; break;
    case '@': applyColor(s.ZBACKGND); break;
    case 'A': applyColor(s.ZGREEN); break;
    case 'B': applyColor(s.ZRED); break;
    case 'C': applyColor(s.ZFOREGND); break;
    case ' ':
      if (!s.ZPROPPUTWRITE) s.ZSPACING = 4;
      s.ZACHAR = " ";
      s.ZASC = ' ';
      plat::moveTo(s.ZXX, s.ZYY);
      PUTCHAR();
      break;
    case '+': s.ZYY = static_cast<int16_t>(s.ZYY - scaled(4)); break;
    case '-': s.ZYY = static_cast<int16_t>(s.ZYY + scaled(4)); break;
    default: break;
  }
}

}  // namespace

void PUTCHAR() {
  State& s = state();
  const int shift = (3 * s.ZSCALEN / s.ZSCALED) / 2;
  if (s.ZASC == '.') {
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
    if (!s.ZPROPPUTWRITE) plat::move(shift, 0);
    plat::drawChar('.');
    setTextFont(s.ZFONT);
    setTextSize(s.ZCURTEXTSIZE);
    setTextFace((s.ZCURTEXTFACE & plat::kBold) ? plat::kBold : 0);
    if (s.ZPROPPUTWRITE) s.ZXX = static_cast<int16_t>(s.ZXX + 2);
  } else {
    if (s.ZASC == 'I' && !s.ZPROPPUTWRITE) plat::move(shift, 0);
    plat::drawChar(static_cast<uint8_t>(s.ZASC));
  }
  if (s.ZPROPPUTWRITE)
    s.ZXX = static_cast<int16_t>(s.ZXX + plat::charWidth(static_cast<uint8_t>(s.ZASC)));
  else
    s.ZXX = static_cast<int16_t>(s.ZXX + scaled(s.ZSPACING));
  s.ZSPACEWIDTH = s.ZSPACING;
  // The raised or lowered character was drawn off the baseline; the baseline itself stays.
  s.ZSUPF = 0;
}

void PUTWRITE() {
  State& s = state();
  graph::State& g = graph::state();
  s.ZWINDOWPTR = static_cast<int16_t>(plat::port());
  s.ZCURTEXTSIZE = static_cast<int16_t>(currentTextSize());
  s.ZCURTEXTFACE = static_cast<int16_t>(currentTextFace());
  if (s.PUTWRITEZLCOLOR) {
    applyColor(g.ZLCOLOR);
  } else if (s.ZFOREGNDCOLOR != s.ZFOREGND) {
    applyColor(s.ZFOREGND);
  }
  s.ZPROPPUTWRITE = s.ZPROP;
  s.ZSPACEWIDTH = 8;
  s.ZSUPF = s.ZBOLDSET = s.ZITALICSET = 0;
  if (s.ZSCREENCOORDS) {
    s.ZXX = s.ZX;
    s.ZYY = s.ZY;
  } else {
    s.ZXX = static_cast<int16_t>(s.ZXOFF + scaled(s.ZX));
    s.ZYY = static_cast<int16_t>(s.ZYCORRECTION + s.ZYOFF + scaled(s.ZY));
  }
  s.ZSPACING = s.ZSPACEWIDTH;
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
  if (s.ZA.size() > 255) s.ZA.resize(255);
  s.ZMYLEN = static_cast<int16_t>(s.ZA.size());
  s.ZZT = 1;
  while (s.ZZT <= s.ZMYLEN) {
    if (s.ZPROPPUTWRITE) {
      s.ZBARMARK = static_cast<int16_t>(findFrom(s.ZA, s.ZZT, '|'));
      s.ZCARATMARK = static_cast<int16_t>(findFrom(s.ZA, s.ZZT, '^'));
      s.ZDECPTMARK = static_cast<int16_t>(findFrom(s.ZA, s.ZZT, '.'));
      s.ZEQUALSMARK =
          static_cast<int16_t>(s.ZCURTEXTSIZE == 12 ? findFrom(s.ZA, s.ZZT, '=') : 0);
      s.ZPROPMARK = s.ZMYLEN;
      for (int16_t mark : {s.ZBARMARK, s.ZCARATMARK, s.ZDECPTMARK, s.ZEQUALSMARK})
        if (mark > 0 && mark - 1 < s.ZPROPMARK) s.ZPROPMARK = static_cast<int16_t>(mark - 1);
      if (s.ZPROPMARK >= s.ZZT) plat::drawString(s.ZA.substr(s.ZZT - 1, s.ZPROPMARK - s.ZZT + 1));
      s.ZZT = s.ZPROPMARK;
      s.ZXX = static_cast<int16_t>(plat::penPosition().h);
      if (s.ZZT == s.ZMYLEN) break;
      ++s.ZZT;
    }
    s.ZASC = static_cast<uint8_t>(s.ZA[s.ZZT - 1]);
    s.ZACHAR = MacStr(1, static_cast<char>(s.ZASC));
    const bool last = s.ZZT == s.ZMYLEN;
    if (s.ZASC == '|') {
      if (!last) {
        ++s.ZZT;
        markupCode();
      }
    } else if (s.ZASC == '=') {
      s.ZSUPF = s.ZCURTEXTSIZE == 12 ? 2 : 0;
      plat::moveTo(s.ZXX, s.ZYY - s.ZSUPF);
      PUTCHAR();
    } else if (s.ZASC == '^' || s.ZASC == '~' || s.ZASC == '@') {
      if (s.ZASC == '^')
        s.ZSUPF = s.ZCURTEXTSIZE == 12 ? 4 : 5;
      else if (s.ZASC == '~')
        s.ZSUPF = static_cast<int16_t>(-(2 * s.ZSCALEN) / s.ZSCALED);
      else
        s.ZSUPF = 0;
      plat::moveTo(s.ZXX, s.ZYY - s.ZSUPF);
      if (!last) {
        ++s.ZZT;
        s.ZASC = static_cast<uint8_t>(s.ZA[s.ZZT - 1]);
        s.ZACHAR = MacStr(1, static_cast<char>(s.ZASC));
        PUTCHAR();
      }
      s.ZSUPF = 0;
    } else {
      PUTCHAR();
    }
    if (s.ZZT <= s.ZMYLEN) plat::moveTo(s.ZXX, s.ZYY);
    ++s.ZZT;
  }
  if (s.ZSCREENCOORDS) {
    s.ZX = s.ZXX;
    s.ZY = s.ZYY;
  } else {
    s.ZX = static_cast<int16_t>(s.ZSCALED * (s.ZXX - s.ZXOFF) / s.ZSCALEN);
    s.ZY = static_cast<int16_t>(s.ZSCALED * (s.ZYY - s.ZYOFF - s.ZYCORRECTION) / s.ZSCALEN);
  }
  plat::moveTo(s.ZXX, s.ZYY);
  if (s.ZBOLDSET || s.ZITALICSET) setTextFace(s.ZFACE);
  plat::textMode(plat::Mode::Copy);
}

void CENTERZA() {
  State& s = state();
  MacStr measured = s.ZA;
  if (!measured.empty() && measured[0] == '|') measured = measured.size() > 2 ? measured.substr(2) : "";
  s.ZTEXTWIDTH = static_cast<int16_t>(plat::stringWidth(measured));
  s.ZX = static_cast<int16_t>(s.ZSCALED * (s.ZCENTERX - s.ZXOFF - s.ZTEXTWIDTH / 2) / s.ZSCALEN);
  s.ZXCENTERED = s.ZX;
  PUTWRITE();
}

void centreAtRow(int row, const MacStr& text) {
  State& s = state();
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
