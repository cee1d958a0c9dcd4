// The hook table and the stand-ins that hold each row until its program is built.
#include "shell/hooks.h"

#include <array>
#include <cstring>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/standins.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace shell {

namespace {

std::array<ProgramHooks, 6> g_rows;
ProgramHooks g_empty;
Services g_services;
bool g_installed = false;

void ensureStandIns() {
  if (!g_installed) installStandIns();
}

// --- Stand-in programs ----------------------------------------------------------------------
std::array<std::array<uint8_t, kWorkRecordSize>, 6> g_records{};
std::array<int16_t, 6> g_values{};
RecordsPrefs g_prefs;

// The help item of each program's menu and the page set it shows.
bool helpItem(int program, int item) {
  switch (program) {
    case 1:
    case 2:
    case 4: return item == 3;
    case 3: return item == 3 || item == 8;
    default: return false;
  }
}

void standInScreen() {
  State& s = state();
  CLEARWINDOW();
  useFont(s.ZTEXTSIZE, s.ZTEXTFACE);
  s.ZSCREENCOORDS = 0;
  s.ZY = 90;
  s.ZA = s.WINDOWNUM >= 1 && s.WINDOWNUM <= kMaxWindows ? s.WINDOWTITLE[s.WINDOWNUM] : s.ZPROGRAMTITLE;
  CENTERZA();
  writeFont();
  plat::flush();
}

[[noreturn]] void standInLoop() {
  for (;;) waitOrLeave(true);
}

[[noreturn]] void standInMenuChoice() {
  State& s = state();
  g_records[s.ZPROGRAM].fill(0);
  RETITLEWINDOW();
  if (s.ZMENUONE == 1) jumpTo(HOWTOHELP);
  if (helpItem(s.ZPROGRAM, s.ZMENUONE)) {
    if (s.ZPROGRAM == 3) s.ZPART = s.ZMENUONE == 8 ? 1 : 0;
    s.ZINSTRUCT = s.ZPROGRAM;
    jumpTo(SHOWINSTRUCTIONS);
  }
  s.ZTRACE = 1;
  standInScreen();
  jumpTo(standInLoop);
}

void standInPark() {
  const State& s = state();
  uint8_t* r = g_records[s.ZPROGRAM].data();
  plat::putBE16(r, static_cast<uint16_t>(g_values[s.ZPROGRAM]));
}

[[noreturn]] void standInResume() {
  State& s = state();
  g_values[s.ZPROGRAM] = static_cast<int16_t>(plat::getBE16(g_records[s.ZPROGRAM].data()));
  standInScreen();
  jumpTo(standInLoop);
}

void standInRefresh() { standInScreen(); }

uint8_t* recordOf1() { return g_records[1].data(); }
uint8_t* recordOf2() { return g_records[2].data(); }
uint8_t* recordOf3() { return g_records[3].data(); }
uint8_t* recordOf4() { return g_records[4].data(); }

[[noreturn]] void teacherHome() {
  State& s = state();
  CLEARWINDOW();
  s.ZA = "Teacher Options";
  s.ZY = 90;
  s.ZSCREENCOORDS = 0;
  CENTERZA();
  plat::flush();
  jumpTo(standInLoop);
}

void teacherRefresh() {
  State& s = state();
  CLEARWINDOW();
  s.ZA = "Teacher Options";
  s.ZY = 90;
  CENTERZA();
}

void teacherMenu() {
  buildMenu(state().ZBARMENU, "Teacher Options", nullptr, 0);
}

RecordsPrefs standInGetPrefs() { return g_prefs; }
void standInSetPrefs(const RecordsPrefs& p) { g_prefs = p; }

}  // namespace

ProgramHooks& programHooks(int program) {
  ensureStandIns();
  if (program >= 1 && program <= 5) return g_rows[program];
  g_empty = ProgramHooks{};
  return g_empty;
}

Services& services() {
  ensureStandIns();
  return g_services;
}

int16_t& standInValue(int program) { return g_values[std::clamp(program, 0, 5)]; }

void installStandIns() {
  g_installed = true;
  uint8_t* (*records[5])() = {nullptr, recordOf1, recordOf2, recordOf3, recordOf4};
  for (int p = 1; p <= 4; ++p) {
    ProgramHooks& h = g_rows[p];
    h = ProgramHooks{};
    h.menuChoice = standInMenuChoice;
    h.park = standInPark;
    h.resume = standInResume;
    h.refresh = standInRefresh;
    h.workRecord = records[p];
    h.workRecordSize = p == 2 ? 872 : kWorkRecordSize;
  }
  g_rows[2].setup = MXMENU;
  g_rows[2].subtitle = MXSUBTITLE;
  g_rows[3].setup = PLIMMENU;
  g_rows[3].subtitle = PLIMSUBTITLE;
  g_rows[4].setup = VORBITMENU;
  g_rows[4].subtitle = VORBITSUBTITLE;
  ProgramHooks& t = g_rows[5];
  t = ProgramHooks{};
  t.setup = TEACHERSETUP;
  t.home = teacherHome;
  t.menuChoice = teacherHome;
  t.refresh = teacherRefresh;
  g_services = Services{};
  g_services.teacherSetup = teacherMenu;
  g_services.getPrefs = standInGetPrefs;
  g_services.setPrefs = standInSetPrefs;
  g_prefs = RecordsPrefs{};
  g_values.fill(0);
  for (auto& r : g_records) r.fill(0);
}

}  // namespace shell
