// The equation service: the one entry through which programs reach the equation language and
// the plotters. The mode is left in equation::state().QFLAG for the editor to read.
#pragma once

namespace graph {

enum ServiceMode : int {
  kEqClearStart = 1, kEqInitStart = 2, kEqShowStart = 3, kEqEditLoop = 4, kEqReenter = 5,
  kPlotGraph = 6, kCompile = 7, kEvaluate = 8, kEqDrawAll = 9, kEqCheck = 10,
  kEqResetPractice = 11, kEqResetStart = 12
};

void QSERVICE(int mode);

// The editor's entries behind modes 1-5, 9, 11 and 12, which the equation language installs.
// An entry left empty does nothing.
struct EditorEntries {
  void (*EQCLEARSTART)() = nullptr;
  void (*EQINITSTART)() = nullptr;
  void (*EQSHOWSTART)() = nullptr;
  void (*EQEDITLOOP)() = nullptr;
  void (*EQREENTER)() = nullptr;
  void (*EQDRAWALL)() = nullptr;
  void (*EQRESETSTART)() = nullptr;
};
EditorEntries& editorEntries();

// Connects the engine to the shell's services: the equation service, the wait's idle work
// (cursor check and mouse readout) and the fixed grid of every program's set-up. Called once
// before start-up.
void installServices();

}  // namespace graph
