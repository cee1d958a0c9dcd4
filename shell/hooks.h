// How the shell reaches the programs and the neighbouring subsystems: one table of function
// pointers per program (Curvelab 1, Matchplot 2, Plimshot 3, Vorbit 4, Teacher Options 5) and one
// table of services. The subsystems fill their rows (apps/plimkit/install.cpp) before start-up;
// a row nobody filled is empty.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dialogs.h"
#include "shell/flow.h"
#include "shell/state.h"  // RecordsPrefs, RecordsList

namespace shell {

struct ProgramHooks {
  const char* title = "";           // ZPROGRAMTITLE: the Programs menu, the program menu, windows
  void (*setup)() = nullptr;        // called by SETUPPROGRAM: builds menu 4, sets constants
  Entry menuChoice = nullptr;       // entered by MENUACTION with ZMENUONE, a new WINDOWNUM
  void (*park)() = nullptr;         // called when the window is left: pack the work record
  Entry resume = nullptr;           // entered when the window returns (record restored)
  void (*refresh)() = nullptr;      // redraw on an update event
  Entry button = nullptr;           // entered by the equation loop's exit on a button
  Entry accepted = nullptr;         // entered by the equation loop's exit on an equation
  void (*subtitle)() = nullptr;     // ZSUBTITLE from ZMENUCHECKED
  Entry home = nullptr;             // Teacher Options only: entered by PROGRAMHOME (TOENTER)
  void (*helpPage)(int page) = nullptr;  // draws page `page` of the program's help set
  int (*helpPageCount)() = nullptr;      // the number of pages of the set (1 when empty)
  // A program-menu item carried out in place, without leaving the program's loop (Plimshot's
  // Sound On and Off, Curvelab's Show and Hide Equations Beside Grid): true when `item` was one.
  // It goes on at 12 windows too.
  bool (*inPlace)(int item) = nullptr;
  // File > Open of saved work, enabled while the program is set up when its row has a check: the
  // kind of file the dialog lists; the check of the one record read from the file, which may turn
  // the record into the form the loader takes (true: accepted; `oldLayout`: the record is the
  // second of a file longer than one record); and the note that refuses a file.
  plat::FileKind savedWorkKind = plat::FileKind::Unknown;
  bool (*acceptSavedWork)(uint8_t* record, bool oldLayout) = nullptr;
  const char* savedWorkRefused = "";
  // The program lays out its own grid (Curvelab): the fixed grid's top stays at -4 on class 1.
  bool ownGrid = false;
  // The program's work record (ZCU, ZMX, J or K) and its size (872 for Matchplot).
  uint8_t* (*workRecord)() = nullptr;
  std::size_t workRecordSize = 1024;
};

// Row 1..5; other numbers give an empty row.
ProgramHooks& programHooks(int program);

// Services of other subsystems that the shell calls. Each starts empty (nullptr).
struct Services {
  // records/: the records file at start-up and from an open request.
  void (*LOADSAVEFILEINFO)() = nullptr;
  void (*SETINITIALSOUND)() = nullptr;
  void (*FINDEROPENREC)(const std::string& path) = nullptr;
  // matchplot/: the built-in data items read into the decks and tables, once at start-up.
  void (*LOADTABLES)() = nullptr;
  // records/: the fatal report of an internal failure; it never returns (ends the program
  // through endProgram).
  void (*ZFATALERROR)(const char* label, int location, int parameter) = nullptr;
  // curvelab/: File > Save and the saved-work loader (entry) of both programs that save work,
  // Curvelab and Plimshot.
  void (*SAVEWORK)() = nullptr;
  Entry LOADWORK = nullptr;
  // equation/: the equation text QS := `text` (every program set-up, the practice line).
  void (*setQS)(const std::string& text) = nullptr;
  // graph/: the fixed grid of the games and Matchplot from the screen geometry (ZXOFF, ZYOFF,
  // ZSCALEN, ZSCALED, ZYGRIDTOP), set by every program set-up; and the pixel row of its bottom
  // edge, where the button slots start.
  void (*fixedGrid)() = nullptr;
  int (*gridBottom)() = nullptr;
  // graph/ and equation/: the equation service (the practice line) and the line's redraw.
  void (*QSERVICE)(int mode) = nullptr;
  void (*EQREDRAW)() = nullptr;
  // Idle work of the wait.
  void (*APPLYZOOM)() = nullptr;
  void (*CHECKCURSOR)() = nullptr;
  void (*SHOWMOUSEXY)() = nullptr;
  void (*CARETON)() = nullptr;
  void (*CARETOFF)() = nullptr;
  // records/: close every open file (the dispatcher does it at every menu action).
  void (*closeAllFiles)() = nullptr;
  // records/: records-list redraw for ZTRACE -3.
  void (*redrawRecordsList)() = nullptr;
  // records/: the current records file and its settings, read and put back by HOLDPREFS and
  // RESTOREPREFS.
  RecordsPrefs (*getPrefs)() = nullptr;
  void (*setPrefs)(const RecordsPrefs&) = nullptr;
  // records/: the records list or replay of the window in front, read when it is parked and put
  // back when it returns.
  RecordsList (*getRecordsList)() = nullptr;
  void (*setRecordsList)(const RecordsList&) = nullptr;
};

Services& services();

// Empties every row and every service (tests wire a fresh program after it).
void resetHooks();

}  // namespace shell
