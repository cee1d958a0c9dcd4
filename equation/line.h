// The equation line: its placement, frame, text, caret and message row, the input loop
// EQEDITLOOP with its entry points, and the one exit EDITLOOPEXIT to the programs.
#pragma once

namespace equation {

// Entry points (jumped to through the shell's top loop; none returns).
[[noreturn]] void EDITLOOPMODE1();
[[noreturn]] void EDITLOOPMODE2();
[[noreturn]] void EDITLOOPMODE3();
[[noreturn]] void EDITLOOPMODE4();
[[noreturn]] void EDITLOOPMODE5();
[[noreturn]] void EDITLOOPMODE12();
[[noreturn]] void EDITLOOPEXIT();

// The service modes' routines (installed in the equation service).
void EQCLEARSTART();
void EQRESETSTART();
void EQINITSTART();
void EQSHOWSTART();
void EQEDITLOOP();
void EQREENTER();
void EQDRAWALL();

// Routines programs call directly.
void EQLINEPLACE();
void EQREDRAW();
void EQFRAMEDRAW();
void EQFRAMECLEAR();
void EQMSGERASE();
void EQMESSAGE();
void EQERROR();
void EQREDISPLAY();
void CARETON();
void CARETOFF();
void EQFONTPRINT();
inline void EQFONTPRINT2() { EQFONTPRINT(); }

// What the line needs of Curvelab, Matchplot and Vorbit; the programs fill it, the defaults
// stand in until they do.
struct LineHooks {
  void (*MXCLEARMESSAGE)() = nullptr;    // Matchplot and Vorbit: clear their message field
  int (*ERASETOY)() = nullptr;           // Curvelab: bottom of its message area (logical y)
  int (*ZOOMSTATE)() = nullptr;          // Curvelab: 1 the zoom prompt is shown, 2 a centre is set
  void (*zoomPromptErased)() = nullptr;  // Curvelab: the loop erased the two-line zoom prompt
  // Curvelab's equation list and grid: is a pixel point on them, and the click handlers.
  bool (*onList)(int x, int y) = nullptr;
  bool (*onGrid)(int x, int y) = nullptr;
  void (*LISTCLICK)() = nullptr;
  void (*SETZOOMCENTER)() = nullptr;
};
LineHooks& lineHooks();

// Connects the line to the equation service and the shell's wait (caret blink, redraw,
// practice line). Called once at start-up.
void installEditor();

}  // namespace equation
