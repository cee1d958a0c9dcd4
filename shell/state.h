// shell/: Plimkit's application shell: start-up, screen classes and the logical 320×200 space,
// menus, program windows and the menu-action dispatcher, the one event wait, the marked-up text
// renderer, help pages, UI helpers, the edit-field key filter and the shared game-screen pieces.
//
// This header holds the shell's program-wide variables under their own names. Integers are the
// system's 16-bit words, reals single precision, texts Mac Roman strings of at most 255 bytes.
// Arrays indexed from 1 keep a spare element 0 so that the numbers read as the rules give them.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"

namespace shell {

using plat::MacStr;
using Pict = plat::Picture;  // "none" is a picture that is not valid()

// The current records file and its settings (records/ owns the live ones; the services read and
// put them back).
struct RecordsPrefs {
  std::string ZFSSAVE;
  MacStr ZSAVETITLE;
  int16_t ZNOSOUNDPREF = 0, ZNOSWITCHPREF = 0;
};

// The records list or replay a window shows (records/ owns the live variables of these names).
struct RecordsList {
  MacStr ZREADTITLE;        // the listed file's title (62-byte slot)
  std::string ZFSREAD;      // and its path
  MacStr RECNAME, RECDATE;  // the game shown (42- and 10-byte slots)
  int16_t NQX = 0;          // shots shown so far in a replay
};

// What a parked program window keeps of the program-wide variables of the same names.
struct WindowInfo {
  int16_t ZPROGRAM = 0, ZPROGCHECKED = 0, ZMENUCHECKED = 0, ZSHELLNEEDED = 0, ZFILESAVE = 0;
  int16_t ZPART = 0, WG = 0, ZTRACE = 0, ZINSTRUCT = 0, ZPAGE = 0, ZLASTPAGE = 0;
  RecordsList list;    // the records list or replay, reached through the services
  int16_t GTOTAL = 0;
  Pict picture;        // the window's contents while it is in the back
};

constexpr int kWorkRecordSize = 1024;
constexpr int kMaxWindows = 12;
using WorkRecord = std::array<uint8_t, kWorkRecordSize>;

// Saved work that File > Open accepted, on its way to the window the dispatcher opens for it.
// Set only by File > Open (shell/menuevent.cpp) once the file's record passed its program's
// check; taken, once, by the saved-work loader through takeOpenedWork(). ZWORKBUFFER stays
// scratch: parking the window in front writes it, and never this.
struct OpenedWork {
  int16_t program = 0;     // the program whose File > Open accepted it (Curvelab 1, Plimshot 3)
  WorkRecord record{};     // as the program's check left it
  bool oldLayout = false;  // read from the second record of a longer file
  std::string path;        // the file it was read from
  MacStr name;             // its name, for the new window's title
};

struct State {
  // --- Version and fixed values -------------------------------------------------------------
  int16_t ZLATESTVERSION = 4, ZLATESTSUBVERSION = 3;
  int16_t ZCR = 10, ZCRDOTS = 0;
  int16_t ZTITLEPICTBASE = 132;
  int16_t gqzXFrame = 3;
  int16_t ZOOMFACTOR = 2;
  int16_t UX = 10, LX = -10, UY = 8, LY = -8;  // default grid bounds
  int16_t ZSHOWBESIDEGRID = -1;
  int16_t ZPROP = -1;
  int16_t ZCARETBLINK = 30;
  int16_t ZMODE = 0;

  // --- Screen class and logical space --------------------------------------------------------
  int16_t ZSCREEN = 0;
  int16_t ZMENUBARHT = 0;
  int16_t ZWX1 = 0, ZWY1 = 0, ZWX2 = 0, ZWY2 = 0;
  int16_t ZWINDOWX1 = 0, ZWINDOWY1 = 0, ZWINDOWX2 = 0, ZWINDOWY2 = 0;
  float ZSCALE = 2.0f;
  int16_t ZSCALEN = 2, ZSCALED = 1;
  int16_t ZUDIMX = 0, ZUDIMY = 0;
  int16_t ZCENTERX = 0, ZCENTERY = 0;
  int16_t ZXOFF = 0, ZYOFF = 0;
  int16_t ZPENSIZEX = 1, ZPENSIZEY = 1;

  // Fonts: family, then size and face per text kind.
  int16_t ZFONT = 3;
  int16_t ZHEADERSIZE = 14, ZHEADERFACE = 3;
  int16_t ZSUBHEADERSIZE = 12, ZSUBHEADERFACE = 4;
  int16_t ZWRITESIZE = 12, ZWRITEFACE = 0;
  int16_t ZTEXTSIZE = 12, ZTEXTFACE = 1;
  int16_t ZOTTEXTSIZE = 12, ZOTTEXTFACE = 0;
  int16_t ZEQARROWSIZE = 12, ZEQARROWFACE = 1;
  int16_t ZSHOWMOUSESIZE = 12, ZSHOWMOUSEFACE = 0;
  int16_t ZGRIDLABELSIZE = 10;
  int16_t ZYCORRECTION = 12;
  int16_t INVBOXTOP = 3, INVBOXBOT = 14;

  // Button metrics.
  int16_t ZBUTTONHT = 33, ZBUTTONHTOVER2 = 18, ZBUTTONHALFHT = 18;
  int16_t ZBUTTONWIDTH = 92, ZBUTTONBETWEEN = 5, ZBUTTONXSUB = 14, ZBUTTONXSUBEP = 16;
  int16_t ZBUTTONHTZOOM = 24;

  // Text metrics and edit-field limits (classes 1..5).
  int16_t ZTEXTHT = 0;
  int16_t MAXBOUNDWIDTH = 0;
  std::array<int16_t, 6> MAXEDITLEN{};
  std::array<int16_t, 6> MAXEDITWIDTH{};

  // Colours: the eight drawing colours' constants and the colour numbers that index them.
  std::array<int32_t, 8> ZCOLOR{};
  int16_t ZWHITE = 0, ZGREEN = 1, ZRED = 2, ZYELLOW = 3, ZBLUE = 4, ZCYAN = 5, ZMAGENTA = 6,
          ZBLACK = 7;
  int16_t ZFOREGND = 7, ZBACKGND = 0, ZGRAPH = 2, ZGRID = 7;
  int16_t ZFOREGNDCOLOR = 7, ZBACKGNDCOLOR = 0;
  int16_t ZMONO = 0, ZMONOGRAY = 0;
  // Program colours set by the program menus.
  int16_t ZTARGET = 5, ZCORRECT = 4, ZPLIMS = 1, ZMARKXCOLOR = 1, ZMARKOCOLOR = 4;

  // --- Records-file settings held for every program (the live ones belong to records/) -------
  RecordsPrefs held;  // by HOLDPREFS, put back by RESTOREPREFS
  int16_t ZUPDATEBACKWINDOWS = 0;

  // --- Menus and program entry ---------------------------------------------------------------
  int16_t ZPROGRAM = 0, ZPROGCHECKED = 0, ZMENUCHECKED = 0, MENUCHOICE = 0;
  MacStr ZPROGRAMTITLE, ZSUBTITLE;
  int16_t ZPICTID = 0;
  int16_t ZTMBOXX1 = 0, ZTMBOXY1 = 0, ZTMBOXX2 = 0, ZTMBOXY2 = 0;
  int16_t ZPART = 0;
  int16_t VT = 171, WT = 186;
  int16_t ZPROGMENU = 3, ZBARMENU = 4, ZWINDOWMENU = 5;
  int16_t ZMENUUNDO = 1, ZMENUCUT = 4, ZMENUCOPY = 5, ZMENUPASTE = 6, ZMENUCLEAR = 7;
  int16_t ZFILEOPEN = 0, ZFILESAVE = 0;
  int16_t ZYGRIDTOP = -4;
  int16_t IRP = 0;
  int16_t ZSHELLNEEDED = 0;

  // --- Program windows -----------------------------------------------------------------------
  int16_t WINDOWNUM = 0;
  int16_t WINDOWTOTAL = 0;
  std::array<int16_t, 13> WINDOWUSED{};
  std::array<int16_t, 13> WINDOWORDER{};
  std::array<int16_t, 13> WINMENULIST{};
  std::array<MacStr, 13> WINDOWTITLE{};
  int16_t WINDOWMENUITEM = 0;
  plat::Rect WINDOWRECT;
  std::array<WindowInfo, 13> WINDOWINFO{};
  std::array<uint8_t, kMaxWindows * kWorkRecordSize> WINDOWRECARRAY{};
  WorkRecord ZWORKBUFFER{};   // the scratch work record between a program's record and a slot
  // Per-window fields that the record carries besides the ones above. The records-list state it
  // also carries (RecordsList) is records/' (see Services).
  int16_t WG = 0, ZTRACE = 0;
  int16_t GTOTAL = 0;

  // --- Event wait ----------------------------------------------------------------------------
  int16_t ZK = 0;
  int16_t ZBUTTON = 0, ZMENUZERO = 0, ZMENUONE = 0;
  int16_t ZMOUSEZERO = 0, ZMSONE = 0, ZMSTWO = 0;
  int16_t ZDIALOGZERO = 0, ZID = 0;
  int16_t ZMOVEEDITFIELD = 0, ZREFRESHING = 0, ZRETURN = 0;
  int16_t ZMENUAFLAG = 0;
  int16_t ZSHIFTKEY = 0, ZCMDKEY = 0;
  int16_t ZMODIFIERS = 0;          // modifier bits of the current event (Shift 0x200, Ctrl 0x100, Alt 0x800)
  int16_t ZONSOUND = -1;
  int16_t ZBUTTONRETURN = 0, ZBUTTONESC = 0, ZBUTTONFRAME = 0;
  int16_t ZOOMING = 0;
  plat::Rect ZOOMINRECT, ZOOMOUTRECT;
  uint32_t ZOOMTIMERTARGET = 0;
  // The cursor shape (1 the I-beam) and the mouse readout, kept up to date while the wait idles
  // when ZCHECKCURSOR, or ZSHOWMOUSE and ZSHOWMOUSEOK, are set; ZMOUSESHOWN: the readout is shown.
  int16_t ZCURSORTYPE = 0, ZCHECKCURSOR = 0, ZSHOWMOUSE = 0, ZSHOWMOUSEOK = -1, ZMOUSESHOWN = 0;
  int16_t ZATEQARROW = 0, ZCARETSTATE = 0;
  uint32_t ZCARETLASTDONE = 0;
  int16_t ZSUSPENDED = 0, ZRECHECKCOLORS = 0;

  // --- Drawing primitives and the text renderer ----------------------------------------------
  // The primitives take their points, colour and pen mode as arguments.
  int16_t ZX0 = 0;                  // PIXTOLOGICAL's result
  plat::Rect ZRECT;                 // the last rectangle erased or inverted
  int16_t ZARROWY = 0;              // the equation line's row, for INVERTSEL
  MacStr ZA;
  int16_t ZX = 0, ZY = 0;
  int16_t ZSCREENCOORDS = 0;
  // -1: PUTWRITE writes in colour PUTWRITECOLOR (a graph's colour) instead of the foreground.
  int16_t PUTWRITEZLCOLOR = 0, PUTWRITECOLOR = 0;
  int16_t ZFACE = 0;
  int16_t ZTEXTWIDTH = 0, ZXCENTERED = 0;
  int16_t ZXX = 0, ZYY = 0;         // PUTWRITE's pen, in pixels, after the text

  // --- Help pages ----------------------------------------------------------------------------
  int16_t ZINSTRUCT = 0, ZPAGE = 0, ZLASTPAGE = 0;
  int16_t ZBX1 = 0, ZBY1 = 0, ZBX2 = 0, ZBY2 = 0, ZPA = 0;
  int16_t ZYSTART = 0, ZYSTART2 = 0, ZPBUTTONS = 0;
  int16_t INSHIFT = 0, INSHIFT2 = 0;

  // --- UI helpers ----------------------------------------------------------------------------
  Pict ZGRIDPICTURE, ZWINDOWPICTURE;
  std::array<Pict, 11> GRAPHEQPICT{};
  plat::Rect zgridmaprect;
  // The clipboard text ZTEXT is the equation line's (equation/state.h).
  int16_t ZSELECTX = 0, ZSELECTXR = 0, ZSELECTY = 0, ZSELECTCR = 0, ZSELECTMAX = 0;
  int16_t ZSELECTN = -1;
  std::array<int16_t, 11> ZCHOICES{};
  int16_t ZCHOICESCOUNT = 0;
  MacStr ZBUTTONSTR;

  // --- Edit-field key filter -----------------------------------------------------------------
  int16_t ERRMESSEF = 0;
  MacStr A, B;
  int16_t ATEMP = 0;

  // --- Shared game-screen pieces -------------------------------------------------------------
  plat::Rect ZSHOWSCORERECT, ZEDITSCORERECT;
  MacStr SHOWSCORESTRING;
  int16_t ZEROSCRX = 0, ZEROSCRY = 0;   // pixel of the grid's origin

  // --- File > Open ---------------------------------------------------------------------------
  MacStr ZFILE;                           // the chosen file's name
  std::string ZFS;                        // and its path
  std::optional<OpenedWork> openedWork;   // see OpenedWork
};

// The one instance of the application.
State& state();
// A fresh state (tests build one per case).
void resetState();

// The saved work File > Open accepted, emptied as it is taken (nothing when none waits).
std::optional<OpenedWork> takeOpenedWork();

}  // namespace shell
