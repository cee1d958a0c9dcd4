#include "tests/support/standins.h"

#include <algorithm>
#include <array>

#include "curvelab/curvelab.h"
#include "graph/service.h"
#include "matchplot/program.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "records/install.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"
#include "teacher/teacher.h"
#include "vorbit/game.h"

namespace testsupport {

namespace {

using shell::State;

std::array<std::array<uint8_t, shell::kWorkRecordSize>, 6> g_records{};
std::array<int16_t, 6> g_values{};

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
  State& s = shell::state();
  shell::CLEARWINDOW();
  shell::useFont(s.ZTEXTSIZE, s.ZTEXTFACE);
  s.ZSCREENCOORDS = 0;
  s.ZY = 90;
  s.ZA = s.WINDOWNUM >= 1 && s.WINDOWNUM <= shell::kMaxWindows ? s.WINDOWTITLE[s.WINDOWNUM] : s.ZPROGRAMTITLE;
  shell::CENTERZA();
  shell::writeFont();
  plat::flush();
}

[[noreturn]] void standInLoop() {
  for (;;) shell::waitOrLeave(true);
}

[[noreturn]] void standInMenuChoice() {
  State& s = shell::state();
  g_records[s.ZPROGRAM].fill(0);
  shell::RETITLEWINDOW();
  if (s.ZMENUONE == 1) shell::jumpTo(shell::HOWTOHELP);
  if (helpItem(s.ZPROGRAM, s.ZMENUONE)) {
    if (s.ZPROGRAM == 3) s.ZPART = s.ZMENUONE == 8 ? 1 : 0;
    s.ZINSTRUCT = s.ZPROGRAM;
    shell::jumpTo(shell::SHOWINSTRUCTIONS);
  }
  s.ZTRACE = 1;
  standInScreen();
  shell::jumpTo(standInLoop);
}

void standInPark() {
  const State& s = shell::state();
  uint8_t* r = g_records[s.ZPROGRAM].data();
  plat::putBE16(r, static_cast<uint16_t>(g_values[s.ZPROGRAM]));
}

[[noreturn]] void standInResume() {
  State& s = shell::state();
  g_values[s.ZPROGRAM] = static_cast<int16_t>(plat::getBE16(g_records[s.ZPROGRAM].data()));
  standInScreen();
  shell::jumpTo(standInLoop);
}

void standInRefresh() { standInScreen(); }

// A page of the program's help set: its kind and number.
void standInPage(int page) {
  State& s = shell::state();
  static const char* const names[] = {"", "Instructions", "Instructions", "Rules", "Instructions"};
  shell::pageTitle(names[std::clamp<int>(s.ZINSTRUCT, 0, 4)], s.ZYSTART);
  shell::pageText(s.ZBX1 + 40, s.ZYSTART2, "Page " + shell::SINT(static_cast<int16_t>(page)));
}

uint8_t* recordOf1() { return g_records[1].data(); }
uint8_t* recordOf2() { return g_records[2].data(); }
uint8_t* recordOf3() { return g_records[3].data(); }
uint8_t* recordOf4() { return g_records[4].data(); }

[[noreturn]] void teacherHome() {
  State& s = shell::state();
  shell::CLEARWINDOW();
  s.ZA = "Teacher Options";
  s.ZY = 90;
  s.ZSCREENCOORDS = 0;
  shell::CENTERZA();
  plat::flush();
  shell::jumpTo(standInLoop);
}

void teacherRefresh() {
  State& s = shell::state();
  shell::CLEARWINDOW();
  s.ZA = "Teacher Options";
  s.ZY = 90;
  shell::CENTERZA();
}

}  // namespace

int16_t& standInValue(int program) { return g_values[static_cast<size_t>(std::clamp(program, 0, 5))]; }

void installStandIns() {
  shell::resetHooks();
  // The programs' own rows (titles, menus, subtitles, in-place items, File > Open's checks) and
  // the services of records and the engine, as the program wires them ...
  records::install();
  graph::installServices();
  curvelab::install();
  matchplot::install();
  plims::install();
  vorbit::install();
  teacher::install();
  // ... without a records file read at start-up, nor the equation line (the practice line of
  // How to Write Equations waits for the menus) ...
  shell::Services& sv = shell::services();
  sv.LOADSAVEFILEINFO = nullptr;
  sv.SETINITIALSOUND = nullptr;
  sv.QSERVICE = nullptr;
  // ... and with stand-in screens in place of the programs' own.
  uint8_t* (*records[5])() = {nullptr, recordOf1, recordOf2, recordOf3, recordOf4};
  for (int p = 1; p <= 4; ++p) {
    shell::ProgramHooks& h = shell::programHooks(p);
    h.menuChoice = standInMenuChoice;
    h.park = standInPark;
    h.resume = standInResume;
    h.refresh = standInRefresh;
    h.button = nullptr;
    h.accepted = nullptr;
    if (p != 1) h.helpPage = standInPage;  // Curvelab's own pages stay
    h.workRecord = records[p];
    h.workRecordSize = p == 2 ? 872 : shell::kWorkRecordSize;
  }
  shell::ProgramHooks& t = shell::programHooks(5);
  t.home = teacherHome;
  t.menuChoice = teacherHome;
  t.refresh = teacherRefresh;
  g_values.fill(0);
  for (auto& r : g_records) r.fill(0);
}

}  // namespace testsupport
