// The Vorbit program: its menu and set-up pages, the hidden graphs with their probes and marks,
// shots with the judge and the score, the game record with resume and replay, and the rules
// pages. Entries never return.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace vorbit {

// --- Menu and set-up pages -----------------------------------------------------------------------
void VORBITMENU();     // the program menu and the program's constants (the set-up hook)
void VORBITSUBTITLE();
void VORBITSETUP();    // the constants alone (Teacher Options sets them to show a game)
[[noreturn]] void VOMENU();
void VOPRACTICEINIT();
void VONOVICEINIT();
void VOEXPERTINIT();
// The records section and its word NS of a Novice (2) or Expert (3) game.
void setSection(int wg);
[[noreturn]] void VOPRACTICESETUP();
[[noreturn]] void VOCHOOSETYPES();
[[noreturn]] void VOEXPERTSETUP();
void VOPRACTICEPAGE();
void VOEXPERTPAGE();
void VOTYPEPAGE1();
void VOTYPEPAGE2();
void VOSETUPHEADER();
void VOPRACTICEPAGEREDRAW();
void VOTYPEPAGE1REDRAW();
void VOTYPEPAGE2REDRAW();
void VOEXPERTPAGEREDRAW();
// A window left on a set-up page starts that page afresh.
[[noreturn]] void resumeSetup();

// --- Hidden graphs, probes and marks -------------------------------------------------------------
[[noreturn]] void VONEWGAME();
void VORESETGRID();
// Plots (or with QDRAW 0 only classifies) the slots in colour `color`; FP, FQ the vertex.
void VOANALYZEGRAPH(int16_t color);
// Graph n's analysed form from the last analysis, and back into the slots.
void keepAnalysis(int n);
void loadAnalysis(int n);
// The probe in the slots (QGT 1 or 2): marks and EDITMESS. False when it is off the screen.
bool PROBEHITS();
void PROBEMARK(int n, float AX, float BX);
void DRAWXMARK(int MA, int MB);
void DRAWOMARK(int MA, int MB);
void drawMark(int kind, int MA, int MB);
// Mark `kind` (1 an X, 2 an O) in the text: at the cell (ZX, ZY), which it moves on; at the pen.
void DRAWMARKATCELL(int kind);
void VOINLINEMARK(int kind);
// Kept marks from..to drawn again, and the grid picture taken with every kept mark in it.
void drawKeptMarks(int from, int to);
void takeGridPicture();
void SHOWHIDDENBOX();
void UPDATEHIDDENBOX();
void CLOSEHIDDENBOX();
void SETMARKLEGEND();
void DRAWMARKLEGEND();
// The score box (Novice and Expert), the hidden-count box and the legend of a new board.
void showBoardPieces();
void DRAWVORBITPATH(const plat::MacStr& text);
void VOEQUATIONFIELD(int lines = 1);
void VOREFRESH();

// --- Shots, judge, score -------------------------------------------------------------------------
[[noreturn]] void VOSHOT();
[[noreturn]] void VOBUTTONHIT();
[[noreturn]] void VOFORFEIT();
[[noreturn]] void VOSHOTDONE();
[[noreturn]] void VOGAMEWON();
[[noreturn]] void VONEWGAMEWAIT();
[[noreturn]] void VORECORDSPROMPT();
void VOBUTTONS();
void VOSWITCHBUTTON();
void VOSHOTKINDLABEL();
void VOREVEALALL();
void ERASEWRONGVORBIT();
void SCOREPROBE();
void SCOREVORBIT(int n);
void SCOREWRONGVORBIT();
void SHOWVOSCORE();
void VOSCOREBOX();
// The first hidden graph that the shot in the plot's results matches (0 none); `right` tells
// whether it is within 0.01 everywhere.
int judge(bool& right);

// --- Game record, resume and replay --------------------------------------------------------------
void VORECORDSHOT(const plat::MacStr& entry);
void VOSAVESTATE();
[[noreturn]] void VORESUME();
// Rebuilds the hidden graphs and the empty board from K. False when a hidden graph's text is
// not a graph of the game (a damaged record).
bool VORESTOREGAME();
[[noreturn]] void VOREPLAY();
[[noreturn]] void VOREPLAYRESUME();
// Waits in a replay for See Next Shot (Return) or Cancel Replay (Esc).
[[noreturn]] void VOREPLAYWAIT();
[[noreturn]] void VONEXTSHOT();
[[noreturn]] void VOSHOTREPLAYED();
[[noreturn]] void VOLOADDONE();
[[noreturn]] void VOHISTORYSHORT();
[[noreturn]] void VOREPLAYDONE();
// The score of the finished game that the records name entry adds.
int16_t vorbitScore();

// --- Rules pages ---------------------------------------------------------------------------------
void VORULESPAGE1();
void VORULESPAGE2();
void VORULESPAGE3();
void rulesPage(int page);

// Fills the Vorbit row of the shell's hook table, its services and the hooks of the graph
// engine, the equation line, the records and the Plimshot lists it shares.
void install();

}  // namespace vorbit
