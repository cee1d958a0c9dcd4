// What the line's editing logic asks of the screen. The logic (keys, selection) only changes
// the line's state; the equation line installs the drawing, tests leave the no-op defaults.
#pragma once

namespace equation {

struct Display {
  void (*caretOff)() = [] {};                 // erase the caret at QCX
  void (*caretOn)() = [] {};                  // draw the caret at QCX
  void (*redrawFrom)(int column) = [](int) {};  // erase and redraw columns from `column` (0 first)
  void (*redisplay)() = [] {};                // EQREDISPLAY: the whole text, caret, no selection
  void (*invertColumns)(int from, int to) = [](int, int) {};  // flip a column range's inversion
  void (*showMessage)() = [] {};              // EQMESSAGE of QERROR
};

Display& display();

// Curvelab's equation list, reached from the line's Edit commands and clicks.
struct ListHooks {
  void (*clearSelection)() = [] {};  // unhighlight the selected entries, redraw a zoom mark
  void (*copy)() = [] {};            // flash entry GRAPHNUM and put its equation on the clipboard
  void (*deleteSelected)() = [] {};  // DELETESELECTED
};

ListHooks& listHooks();

}  // namespace equation
