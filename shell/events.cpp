#include "shell/events.h"

#include <algorithm>

#include <map>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace shell {

namespace {

// What the platform reported in this cycle, sorted by kind as the handlers take them.
struct Requests {
  bool finderOpen = false, dialog = false, menu = false, mouse = false;
};

// The zoom's timing is polled; the caret wakes the wait when its blink is due; the readout and
// cursor need no polling, since the mouse's motion ends a timed wait at once.
constexpr int kZoomPollTicks = 4;
constexpr int kLongestIdleTicks = 30;

// When each window's drawing was last pushed out as up to date. The retained image keeps what
// was drawn, so an update request queued before that needs no redraw.
std::map<int, uint32_t>& validated() {
  static std::map<int, uint32_t> m;
  return m;
}

void markValidated() {
  const int win = state().WINDOWNUM;
  if (win != 0) validated()[win] = plat::ticks();
}

bool alreadyValid(const plat::Event& e) {
  const auto it = validated().find(e.window);
  return it != validated().end() && e.when <= it->second;
}

// The modifier bits the programs test in ZMODIFIERS: Shift 0x200, the shortcut key (Ctrl)
// 0x100, Alt 0x800.
int modifierBits(int m) {
  int bits = 0;
  if (m & plat::kShift) bits |= 0x200;
  if (m & plat::kControl) bits |= 0x100;
  if (m & plat::kOption) bits |= 0x800;
  return bits;
}

bool isOpenProgramWindow(int win) {
  const State& s = state();
  return win >= 1 && win <= kMaxWindows && s.WINDOWUSED[win] != 0 && plat::windowExists(win);
}

// The dialog code and id of a platform event; 0 when it is no dialog event.
void classify(const plat::Event& e, Requests& r) {
  State& s = state();
  s.ZMODIFIERS = static_cast<int16_t>(modifierBits(e.modifiers));
  switch (e.kind) {
    case plat::EventKind::OpenFile: r.finderOpen = true; break;
    case plat::EventKind::Menu: r.menu = true; break;
    case plat::EventKind::MouseDown:
      if (e.window == s.WINDOWNUM) {
        r.mouse = true;
      } else {
        r.dialog = true;
        s.ZDIALOGZERO = 3;
        s.ZID = static_cast<int16_t>(e.window);
      }
      break;
    case plat::EventKind::Control:
      r.dialog = true;
      s.ZDIALOGZERO = 1;
      s.ZID = static_cast<int16_t>(e.control);
      break;
    case plat::EventKind::Key:
      r.dialog = true;
      if (e.field != 0) {
        s.ZID = static_cast<int16_t>(e.field);
        if (e.key == plat::kKeyReturn || e.key == plat::kKeyEnter)
          s.ZDIALOGZERO = 6;
        else if (e.key == plat::kKeyTab)
          s.ZDIALOGZERO = (e.modifiers & plat::kShift) ? 10 : 7;
        else if (e.key == plat::kKeyUp)
          s.ZDIALOGZERO = 14;  // the filter has moved the caret already
        else if (e.key == plat::kKeyDown)
          s.ZDIALOGZERO = 15;
        else
          s.ZDIALOGZERO = 0;  // the field took it
      } else {
        s.ZDIALOGZERO = 16;
        s.ZID = static_cast<int16_t>(e.key == plat::kKeyEnter ? plat::kKeyReturn : e.key);
      }
      break;
    case plat::EventKind::Activate:
      r.dialog = true;
      s.ZDIALOGZERO = 18;
      s.ZID = static_cast<int16_t>(e.window);
      break;
    case plat::EventKind::Close:
      r.dialog = true;
      if (e.window == s.WINDOWNUM) {
        s.ZDIALOGZERO = 4;
      } else {
        // The close box of a window in the back: the click brings it forward first.
        s.ZDIALOGZERO = 3;
      }
      s.ZID = static_cast<int16_t>(e.window);
      break;
    case plat::EventKind::Update:
      if (alreadyValid(e)) break;
      r.dialog = true;
      s.ZDIALOGZERO = 5;
      s.ZID = static_cast<int16_t>(e.window);
      break;
    case plat::EventKind::Resume:
      r.dialog = true;
      s.ZDIALOGZERO = 19;
      s.ZID = 1;
      break;
    case plat::EventKind::None: break;
  }
}

bool idleWorkWanted() {
  const State& s = state();
  if (s.ZSUSPENDED) return false;
  return s.ZOOMING || s.ZCHECKCURSOR || (s.ZSHOWMOUSE && s.ZSHOWMOUSEOK) || s.ZATEQARROW;
}

// How long the wait may sleep before the idle work is due; -1 when none is wanted.
int idleTimeout() {
  if (!idleWorkWanted()) return -1;
  const State& s = state();
  if (s.ZOOMING) return kZoomPollTicks;
  if (!s.ZATEQARROW) return kLongestIdleTicks;
  const int64_t due = int64_t(s.ZCARETLASTDONE) + s.ZCARETBLINK + 1 - int64_t(plat::ticks());
  return int(std::clamp<int64_t>(due, 1, kLongestIdleTicks));
}

void redrawBackWindows() {
  State& s = state();
  if (s.WINDOWTOTAL > 1) {
    for (int i = 1; i <= s.WINDOWTOTAL; ++i) {
      const int w = s.WINMENULIST[i];
      if (w == s.WINDOWNUM || !s.WINDOWINFO[w].picture.valid() || !plat::windowExists(w)) continue;
      plat::setPort(w);
      const Pict& p = s.WINDOWINFO[w].picture;
      plat::drawPicture(p, {0, 0, p.width, p.height});
      plat::flush();
    }
    plat::setPort(s.WINDOWNUM);
  }
  s.ZUPDATEBACKWINDOWS = 0;
}

void idleWork() {
  State& s = state();
  Services& sv = services();
  if (s.ZSUSPENDED) return;
  if (s.ZOOMING) {
    if (plat::ticks() > s.ZOOMTIMERTARGET && sv.APPLYZOOM) sv.APPLYZOOM();
    return;
  }
  if (s.ZCHECKCURSOR && sv.CHECKCURSOR) sv.CHECKCURSOR();
  if (s.ZSHOWMOUSE && s.ZSHOWMOUSEOK && sv.SHOWMOUSEXY) sv.SHOWMOUSEXY();
  if (s.ZATEQARROW && plat::ticks() - s.ZCARETLASTDONE > static_cast<uint32_t>(s.ZCARETBLINK)) {
    if (s.ZCARETSTATE == 0) {
      if (sv.CARETON) sv.CARETON();
    } else if (sv.CARETOFF) {
      sv.CARETOFF();
    }
    s.ZCARETLASTDONE = plat::ticks();
  }
}

// The refresh of an update event (code 5).
void refresh() {
  State& s = state();
  plat::setCursor(plat::Cursor::Watch);
  if (s.ZID == s.WINDOWNUM) {
    s.ZREFRESHING = -1;
    s.ZMOUSESHOWN = 0;
    if (s.ZRECHECKCOLORS) {
      SETCOLORS();
      BUTTONMETRICS();
      s.ZRECHECKCOLORS = 0;
    }
    plat::setPort(s.WINDOWNUM);
    if (s.ZPROGRAM == 0) {
      WELCOMESCREEN();
    } else if (s.ZPROGRAM == 5) {
      if (auto* r = programHooks(5).refresh) r();
    } else if (s.ZTRACE == 0) {
      PROGRAMPICT();
    } else if (s.ZTRACE == -1) {
      PAGEREDRAW();
    } else if (s.ZTRACE == -2) {
      // choosing a records file: nothing to draw
    } else if (s.ZTRACE == -3) {
      if (services().redrawRecordsList) services().redrawRecordsList();
    } else if (s.ZPROGRAM >= 1 && s.ZPROGRAM <= 4) {
      if (auto* r = programHooks(s.ZPROGRAM).refresh) r();
    }
    plat::flush();
    s.ZREFRESHING = 0;
  } else if (s.ZID >= 1 && s.ZID <= kMaxWindows && s.WINDOWINFO[s.ZID].picture.valid()) {
    plat::setPort(s.ZID);
    const Pict& p = s.WINDOWINFO[s.ZID].picture;
    plat::drawPicture(p, {0, 0, p.width, p.height});
    plat::flush();
    plat::setPort(s.WINDOWNUM);
  }
  plat::flushInput();
  plat::setCursor(plat::Cursor::Arrow);
  s.ZDIALOGZERO = 0;
}

// The key filter the platform runs for every key typed into an edit field.
plat::FilterResult filterThunk(int win, int field, int key, int modifiers) {
  State& s = state();
  if (win != s.WINDOWNUM) return {};
  // Backspace and Delete first clear the limit message, and a bound's own message.
  if (key == plat::kKeyBackspace || key == plat::kKeyDelete) {
    if (s.ERRMESSEF && !plat::controlTitle(win, s.ERRMESSEF).empty())
      plat::setControlTitle(win, s.ERRMESSEF, "");
    if (field >= 31 && field <= 34) plat::setControlTitle(win, field + 4, "");
  }
  return EDITKEYFILTER(field, key, modifiers);
}

}  // namespace

void installKeyFilter() { plat::setKeyFilter(filterThunk); }

void FLUSHKEYS() {
  plat::flushInput();
  state().ZK = 0;
}

void FLUSHEVENTS() {
  plat::flushInput();
  markValidated();
}

void VALIDATEWINDOW() {
  plat::flush();
  markValidated();
}

void forgetValidation() { validated().clear(); }

void GETMODKEYS() {
  State& s = state();
  s.ZSHIFTKEY = (s.ZMODIFIERS & 0x200) ? -1 : 0;
  s.ZCMDKEY = (s.ZMODIFIERS & 0x100) ? -1 : 0;
}

void MOUSEEVENT() {
  State& s = state();
  // ZMOUSEZERO, ZMSONE, ZMSTWO were taken from the event by the wait.
  GETMODKEYS();
  penSizeNormal();
  s.ZRETURN = -1;
}

void KillSpinningCursor() { (void)plat::inputPending(); }

void DIALOGEVENT() {
  State& s = state();
  // An activated program window in the back is a switch to it.
  if (s.ZDIALOGZERO == 18 && s.ZID != s.WINDOWNUM && isOpenProgramWindow(s.ZID)) {
    s.WINDOWMENUITEM = static_cast<int16_t>(-s.ZID);
    s.ZMENUAFLAG = -4;
    s.ZRETURN = -1;
    s.ZDIALOGZERO = 0;
    s.ZK = 0;
    s.ZBUTTON = 0;
    return;
  }
  // A click that reaches a window in the back has brought it forward already; it is a switch
  // (code 3), not a stray event. Redraws and (de)activations are not input either.
  const bool noInput = s.ZDIALOGZERO == 3 || s.ZDIALOGZERO == 5 || s.ZDIALOGZERO == 18 ||
                       s.ZDIALOGZERO == 19;
  if (!noInput && s.WINDOWNUM != 0 && plat::frontWindow() != 0 &&
      plat::frontWindow() != s.WINDOWNUM && plat::windowExists(s.WINDOWNUM)) {
    plat::selectWindow(s.WINDOWNUM);
    plat::noteAlert("Please use the Windows menu to change windows.");
  }
  s.ZK = 0;
  s.ZBUTTON = 0;
  s.ZMOVEEDITFIELD = 0;
  penSizeNormal();
  switch (s.ZDIALOGZERO) {
    case 3:
      if (isOpenProgramWindow(s.ZID)) {
        s.WINDOWMENUITEM = static_cast<int16_t>(-s.ZID);
        s.ZMENUAFLAG = -4;
        s.ZRETURN = -1;
      } else {
        s.ZDIALOGZERO = 0;
      }
      break;
    case 4:
      s.ZMENUAFLAG = -3;
      s.ZRETURN = -1;
      break;
    case 18: s.ZDIALOGZERO = 0; break;
    case 21:
      if (!s.ZSUSPENDED) {
        plat::setCursor(s.ZID < 0 ? plat::Cursor::IBeam : plat::Cursor::Arrow);
        if (s.ZOOMING && s.ZID == 0 && services().APPLYZOOM) services().APPLYZOOM();
      }
      s.ZDIALOGZERO = 0;
      break;
    case 20: s.ZDIALOGZERO = 0; break;
    case 5: refresh(); break;
    case 1:
      s.ZBUTTON = s.ZID;
      if (s.ZBUTTON == s.ZBUTTONESC) s.ZK = 27;
      if (s.ZBUTTON == s.ZBUTTONRETURN) s.ZK = 13;
      break;
    case 16:
      s.ZK = s.ZID;
      if (s.ZK == 27) {
        s.ZDIALOGZERO = 0;  // Esc never cancels; only a click on the cancel button does
      } else if (s.ZK == 13) {
        if (s.ZBUTTONRETURN > 0)
          s.ZBUTTON = s.ZBUTTONRETURN;
        else
          s.ZDIALOGZERO = 0;
      }
      break;
    case 19:
      if (s.ZID == 2) {
        s.ZSUSPENDED = -1;
        s.ZRECHECKCOLORS = -1;
      } else if (s.ZID == 1 || (s.ZID == 3 && s.ZSUSPENDED)) {
        for (int i = s.WINDOWTOTAL; i >= 1; --i)
          if (plat::windowExists(s.WINDOWORDER[i])) plat::selectWindow(s.WINDOWORDER[i]);
        if (s.WINDOWNUM == 13 && plat::windowExists(13)) plat::selectWindow(13);
        if (s.WINDOWNUM == 14) {
          s.ZMENUAFLAG = -3;
          s.ZRETURN = -1;
        }
        s.ZSUSPENDED = 0;
      }
      s.ZDIALOGZERO = 0;
      break;
    case 6:
      if (s.ZBUTTONRETURN > 0) s.ZBUTTON = s.ZBUTTONRETURN;
      s.ZK = 13;
      break;
    case 15: s.ZMOVEEDITFIELD = 1; break;
    case 14: s.ZMOVEEDITFIELD = -1; break;
    case 7: s.ZMOVEEDITFIELD = 2; break;
    case 10: s.ZMOVEEDITFIELD = -2; break;
    default: s.ZDIALOGZERO = 0; break;
  }
  if (s.ZDIALOGZERO == 0) {
    s.ZBUTTON = 0;
    s.ZK = 0;
  }
}

void WAITEVENT() {
  State& s = state();
  installKeyFilter();
  for (;;) {
    s.ZK = 0;
    s.ZBUTTON = s.ZMENUZERO = s.ZMENUONE = s.ZMOUSEZERO = 0;
    s.ZMOVEEDITFIELD = s.ZREFRESHING = s.ZDIALOGZERO = s.ZRETURN = 0;
    if (s.ZOOMING) {
      const plat::Point m = plat::mouseLocal(s.WINDOWNUM);
      if (!s.ZOOMINRECT.contains(m) && !s.ZOOMOUTRECT.contains(m) && services().APPLYZOOM)
        services().APPLYZOOM();
    }
    const plat::Event e = plat::waitEvent(idleTimeout());
    if (plat::quitRequested()) endProgram(0);
    Requests r;
    classify(e, r);
    if (r.finderOpen && services().FINDEROPENREC) services().FINDEROPENREC(e.path);
    if (r.dialog) DIALOGEVENT();
    if (r.menu) {
      s.ZMENUZERO = static_cast<int16_t>(e.menu);
      s.ZMENUONE = static_cast<int16_t>(e.item);
      MENUEVENT();
    }
    if (r.mouse) {
      s.ZMOUSEZERO = static_cast<int16_t>(plat::mouseButton() ? -e.clicks : e.clicks);
      s.ZMSONE = static_cast<int16_t>(e.where.h);
      s.ZMSTWO = static_cast<int16_t>(e.where.v);
      MOUSEEVENT();
    }
    if (s.ZUPDATEBACKWINDOWS) redrawBackWindows();
    if (s.ZRETURN) return;
    idleWork();
    if (s.ZDIALOGZERO != 0) return;
  }
}

void WAITEVENTFLUSHED() {
  FLUSHKEYS();
  VALIDATEWINDOW();
  WAITEVENT();
}

void waitOrLeave(bool flushed) {
  if (flushed)
    WAITEVENTFLUSHED();
  else
    WAITEVENT();
  if (state().ZMENUAFLAG != 0) jumpTo(MENUACTION);
}

void waitForReturn(bool flushed) {
  do waitOrLeave(flushed);
  while (state().ZK != 13);
}

}  // namespace shell
