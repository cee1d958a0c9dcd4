/*
 * Sets up the shell's state at start-up. startupSequence runs startupSettings, then SCREENSETUP,
 * which sets the colours, picks screen class 1 to 3 from the usable screen area, copies that
 * class's row of kClasses through SCREENSCALE and BUTTONMETRICS, opens the welcome window and
 * measures text. After that come the welcome screen, the optional service hooks and the menus. The
 * order matters: SCREENSCALE needs ZSCREEN and ZCR, and TEXTMETRICS needs MAXEDITLEN from
 * startupSettings.
 */
#include "shell/startup.h"

#include <cstring>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace shell {

namespace {

// One screen class's fixed values, in the order the rows of kClasses list them: window size and
// rectangle, scale as a float and as a numerator/denominator, pen, font sizes, y correction,
// inverted-box edges and button spacing.
struct ClassValues {
  int wx2, wy2;
  plat::Rect window;
  float scale;
  int scaleN, scaleD;
  int pen;
  int header, sub, write, text, ottext, eqarrow, gridLabel;
  int ycorr, invTop, invBot;
  int between, xsub, xsubep, htzoom;
};

// Indexed by ZSCREEN 1 to 3; element 0 is empty so that the class numbers index directly.
const ClassValues kClasses[4] = {
    {},
    {512, 302, {1, 39, 513, 341}, 1.5f, 3, 2, 1, 14, 12, 12, 12, 12, 12, 10, 12, 3, 14, 5, 14, 16, 24},
    {641, 441, {0, 0, 641, 441}, 2.0f, 2, 1, 2, 14, 12, 12, 12, 12, 14, 12, 12, 6, 19, 9, 12, 14, 33},
    {961, 641, {0, 0, 961, 641}, 3.0f, 3, 1, 2, 16, 14, 14, 14, 14, 16, 14, 14, 6, 19, 14, 18, 20, 33},
};

}  // namespace

void startupSettings() {
  State& s = state();
  // Edit-field classes count from 1; element 0 is spare.
  s.MAXEDITLEN = {0, 40, 8, 61, 2, 9};
  s.UX = 10;
  s.LX = -10;
  s.UY = 8;
  s.LY = -8;
  s.ZOOMFACTOR = 2;
  s.ZUPDATEBACKWINDOWS = 0;
}

void SETCOLORS() {
  State& s = state();
  s.ZCOLOR = {30, 341, 205, 69, 409, 273, 137, 33};
  // The frame draws in 32-bit colour.
  s.ZMONO = 0;
  s.ZMONOGRAY = 0;
  s.ZTITLEPICTBASE = 132;
  s.ZWHITE = 0;
  s.ZBLACK = 7;
  s.ZGREEN = 1;
  s.ZRED = 2;
  s.ZYELLOW = 3;
  s.ZBLUE = 4;
  s.ZCYAN = 5;
  s.ZMAGENTA = 6;
  s.ZFOREGND = s.ZBLACK;
  s.ZBACKGND = s.ZWHITE;
  s.ZGRAPH = s.ZRED;
  s.ZGRID = s.ZFOREGND;
}

void BUTTONMETRICS() {
  State& s = state();
  // A ZSCREEN outside 1 to 3 falls back to class 1's spacing.
  const ClassValues& c = kClasses[s.ZSCREEN >= 1 && s.ZSCREEN <= 3 ? s.ZSCREEN : 1];
  s.ZBUTTONHT = 33;
  s.ZBUTTONHTOVER2 = 18;
  s.ZBUTTONHALFHT = 18;
  s.ZBUTTONWIDTH = 92;
  s.ZBUTTONBETWEEN = c.between;
  s.ZBUTTONXSUB = c.xsub;
  s.ZBUTTONXSUBEP = c.xsubep;
  s.ZBUTTONHTZOOM = c.htzoom;
}

void SCREENSCALE() {
  State& s = state();
  // No range check here: ZSCREEN must already be 1 to 3.
  const ClassValues& c = kClasses[s.ZSCREEN];
  s.ZWX2 = c.wx2;
  s.ZWY2 = c.wy2;
  s.ZWINDOWX1 = c.window.left;
  s.ZWINDOWY1 = c.window.top;
  s.ZWINDOWX2 = c.window.right;
  s.ZWINDOWY2 = c.window.bottom;
  s.ZSCALE = c.scale;
  s.ZSCALEN = c.scaleN;
  s.ZSCALED = c.scaleD;
  s.ZPENSIZEX = s.ZPENSIZEY = c.pen;
  s.ZHEADERSIZE = c.header;
  s.ZHEADERFACE = 3;
  s.ZSUBHEADERSIZE = c.sub;
  s.ZSUBHEADERFACE = 4;
  s.ZWRITESIZE = c.write;
  s.ZWRITEFACE = 0;
  s.ZTEXTSIZE = c.text;
  s.ZTEXTFACE = 1;
  s.ZOTTEXTSIZE = c.ottext;
  s.ZOTTEXTFACE = 0;
  s.ZEQARROWSIZE = c.eqarrow;
  s.ZEQARROWFACE = 1;
  s.ZSHOWMOUSESIZE = c.write;
  s.ZSHOWMOUSEFACE = 0;
  s.ZGRIDLABELSIZE = c.gridLabel;
  s.ZYCORRECTION = c.ycorr;
  s.INVBOXTOP = c.invTop;
  s.INVBOXBOT = c.invBot;
  BUTTONMETRICS();
  // Integer scaling by ZSCALEN/ZSCALED. For class 2 (2/1) this gives ZCRDOTS 20 and a logical area
  // of 640 by 400; for class 1 (3/2) it gives 15 and 480 by 300.
  s.ZCRDOTS = s.ZCR * s.ZSCALEN / s.ZSCALED;
  s.ZUDIMX = 320 * s.ZSCALEN / s.ZSCALED;
  s.ZUDIMY = 200 * s.ZSCALEN / s.ZSCALED;
  // The logical area is centred in the window. For class 3, ZCENTERX is 961/2 = 480, so ZXOFF is
  // 480 - 960/2 = 0, and ZYOFF is 320 - 600/2 = 20.
  s.ZCENTERX = (s.ZWX2 - s.ZWX1) / 2;
  s.ZCENTERY = (s.ZWY2 - s.ZWY1) / 2;
  s.ZXOFF = s.ZCENTERX - s.ZUDIMX / 2;
  // Class 1 takes a fixed offset of 8 instead of 151 - 300/2 = 1.
  s.ZYOFF = s.ZSCREEN == 1 ? 8 : s.ZCENTERY - s.ZUDIMY / 2;
}

void SCREENSETUP() {
  State& s = state();
  s.ZSCREEN = 0;
  s.ZLATESTVERSION = 4;
  s.ZLATESTSUBVERSION = 3;
  s.ZCR = 10;
  s.ZMODE = 0;
  SETCOLORS();
  s.gqzXFrame = 3;
  s.ZWX1 = s.ZWINDOWX1 = s.ZWINDOWY1 = 0;
  // The menu bar lies outside the frame's screen area.
  s.ZMENUBARHT = 0;
  const plat::Rect area = plat::screenArea();
  const int wx2 = area.width() + 1;
  // 20 rows come off the height. For example, an area of 1000 by 600 gives wx2 1001 and wy2 581,
  // which is class 2.
  const int wy2 = area.height() + 1 - s.ZMENUBARHT - 20;
  s.ZWX2 = wx2;
  s.ZWY2 = wy2;
  // Both sides must reach a class's size; width alone does not raise the class.
  if (wx2 >= 961 && wy2 >= 641)
    s.ZSCREEN = 3;
  else if (wx2 >= 641 && wy2 >= 441)
    s.ZSCREEN = 2;
  else
    s.ZSCREEN = 1;
  // SCREENSCALE replaces the measured ZWX2 and ZWY2 with the class's fixed window size.
  SCREENSCALE();
  // The frame keeps room for this class's windows (and the about box, 20 pixels taller).
  plat::keepScreenAreaAtLeast(s.ZWINDOWX2, s.ZWINDOWY2 + 20);
  s.ZFOREGNDCOLOR = s.ZFOREGND;
  s.ZBACKGNDCOLOR = s.ZBACKGND;
  s.ZPROP = s.ZSHOWBESIDEGRID = -1;
  s.ZCARETBLINK = 30;  // half a second, the desktop's usual blink
  OPENWELCOMEWINDOW();
  TEXTMETRICS();
}

void TEXTMETRICS() {
  State& s = state();
  writeFont();
  const plat::FontInfo fi = plat::fontInfo();
  // One line's height is the ascent, descent and leading of the write font that writeFont has just
  // selected.
  s.ZTEXTHT = fi.ascent + fi.descent + fi.leading;
  const int w = plat::charWidth('0');
  s.MAXEDITWIDTH[1] = 334;
  // Widths come from the digit '0'; with a 7-pixel digit, class 2's 8 characters give 8*7+4 = 60
  // pixels.
  s.MAXEDITWIDTH[2] = s.MAXEDITLEN[2] * w + 4;
  s.MAXEDITWIDTH[3] = 512;
  s.MAXEDITWIDTH[4] = s.MAXEDITLEN[4] * w + 4;
  // The widest bound text is a sign, six digits, a point and pi; class 5 fields get 4 pixels more
  // than that.
  s.MAXBOUNDWIDTH = plat::stringWidth(plat::MacStr("+000000.") + char(plat::kPi));
  s.MAXEDITWIDTH[5] = s.MAXBOUNDWIDTH + 4;
}

void buildStartupMenus() {
  State& s = state();
  plat::addMenu(kAppMenu, "Plimora");
  plat::appendMenuItem(kAppMenu, "About Plimkit");
  s.ZPROGMENU = 3;
  s.ZBARMENU = 4;
  s.ZWINDOWMENU = 5;
  s.ZFILEOPEN = 0;
  s.ZFILESAVE = 0;
  FILEMENU();
  FILEOPENOFF();
  FILESAVEOFF();
  // Items count from 1 with the separator included, which matches ZMENUUNDO 1, ZMENUCUT 4 and
  // ZMENUCLEAR 7.
  const char* const edit[] = {"Undo/Z", "Redo", "-", "Cut/X", "Copy/C", "Paste/V", "Delete"};
  buildMenu(kEditMenu, "Edit", edit, 7);
  EDITMENUOFF();
  // Redo is never enabled.
  plat::enableMenuItem(kEditMenu, 2, false);
  PROGRAMSMENU();
}

void startupSequence() {
  State& s = state();
  startupSettings();
  SCREENSETUP();
  WELCOMESCREEN();
  plat::flush();
  // Each service hook is optional and runs only when it is set.
  if (services().LOADSAVEFILEINFO) services().LOADSAVEFILEINFO();
  FLUSHEVENTS();
  if (services().SETINITIALSOUND) services().SETINITIALSOUND();
  // HOLDPREFS runs with no program chosen.
  s.ZPROGRAM = 0;
  HOLDPREFS();
  if (services().LOADTABLES) services().LOADTABLES();
  buildStartupMenus();
}

}  // namespace shell
