// equation/: the equation language of plimkit: the one-line equation editor with its keys,
// caret and selection; the checker with its syntax messages; the line and conic analyser;
// the compiler to postfix code and its evaluator. This header holds the variables it owns.
#pragma once
#include <array>
#include <cstdint>
#include "equation/machine.h"
#include "platform/types.h"

namespace equation {

struct State {
  // Equation text as typed ("^" + digit is an exponent, "?" a pending one, 0xB9 is pi).
  plat::MacStr QS;

  // Line placement.
  int QY = 0, QW = 0;             // text row and message row, logical units
  int QSTART = 1, QHMAX = 39;     // first column and column limit (defined before any placement)
  int ZARROWX = 8;                // logical x where the text starts (its row is the shell's ZARROWY)
  int QCXS = 6, QCY = 0;          // caret x in front of the first column, caret baseline
  int ZEQFRAMEX1 = 0, ZEQFRAMEY1 = 0, ZEQFRAMEX2 = 0, ZEQFRAMEY2 = 0;  // frame, window pixels

  // Caret.
  int QLEFT = 0, QRIGHT = 0, QSX = 0;  // columns left and right of it, characters left of it
  int QCX = 6;                         // its logical x: QCXS + 8 * QLEFT
  int QEDITON = -1;                    // -1 while the caret is shown
  int ZCURSORX = 0, ZCURSORY = 0;      // where the caret routines draw

  // Selection.
  int QSELSTATE = 0;              // 1 a selection is shown
  int QSELAREA = 0;               // 1 columns of the line, 2 entries of the Curvelab list
  int INVSTART = 0, INVEND = 0;   // selected column boundaries from the line's first column
  int MBASECPOS = 0, OLDCPOS = 0;
  int ZDRAGKIND = 1;              // 1 plain drag, 2 Shift-extension
  int INVSTARTCHAR = 0, INVENDCHAR = 0;  // characters of QS covered (from 1)
  plat::MacStr ZTEXT;             // the selected or pasted text
  int ZTEXTSHOWLEN = 0;           // its columns

  // Mode, message and exit.
  int QFLAG = 0;                  // the service mode that started the editor
  int QMSTATE = 0;                // 0 none, 1 result, 2 syntax message, 3 prompt, 4 editor error
  int QERROR = 0;                 // syntax message number
  int POSTQMESS = 0;              // the program's message number
  // The message text of the programs that show it in a message field (Plimshot's records
  // prompt, Matchplot, Vorbit, Teacher Options).
  plat::MacStr EDITMESS;
  int QEXIT = 0;                  // 0 equation accepted, 1 button (or practice-line Return)
  int QDS = 0;                    // Vorbit: cleared by any key in the line
  // Columns of the last insertion (2 with an automatic "("); the conic plotter also uses QJ, as
  // the cut point mirrored from QI around the vertex. Each use sets it before reading it.
  float QJ = 1;

  // Checker results.
  plat::MacStr QZ;                // normalised text
  plat::MacStr QXX;               // text handed to the compiler
  int QYQ = 0, QXQ = 0;           // -1: written as Y= f(X) / X= f(Y)
  int QPARENCT = 0;               // parenthesis balance of the last check
  int QEQ = 0, QXE = 0, QYE = 0;  // counts of "=", X and Y of the last check

  // Analyser results: slot u is QC(u)*(QM(u)*V + QB(u))^p; product term QC(3)*QC(6)*(..)(..).
  std::array<float, 7> QC{}, QM{}, QB{};
  float QK = 0;
  int ZCONIC = 0, ZGENERAL = 0;

  // Compiled program and evaluator.
  std::array<int16_t, 128> ZL{};  // postfix code in 1..ZN
  int ZN = 0;
  std::array<float, 56> ZKF{};    // constants 1..55: parameters, pi, the text's numbers
  int ZI = 9;                     // last constant used
  int ZE = 0;                     // 0 success, -1 fault or undefined
  bool ZLREADY = false;           // the last compilation succeeded: the code may be run
  Program ZLRUN;                  // ZL as the evaluator runs it, made by the same compilation
  bool ZBEYOND = false;           // a number of the last compiled text was beyond single
                                  // precision, and taken as 0 or infinite
  float QQA = 0, QQB = 0, QQC = 0, QQD = 0, QE = 0, QF = 0, QG = 0, QH = 0;  // parameters QA..QH
  float X = 0, Y = 0, QX = 0;     // evaluation point and result
};

// The one instance of the application; tests reset it with `equation::state() = {};`.
State& state();

}  // namespace equation
