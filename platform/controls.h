// Numbered controls of a window, placed at exact rectangles over its canvas. Numbers are per
// window. Creating a number that exists replaces it; removing an absent one does nothing.
#pragma once
#include <functional>
#include "platform/types.h"

namespace plat {

enum class ControlKind { PushButton, RadioButton, CheckBox, StaticText, EditText, None };

// Push button: a CR in the title splits it into two lines.
void addPushButton(int win, int id, Rect r, const MacStr& title);
// Radio buttons and check boxes show the value the program sets; a click only reports.
void addRadioButton(int win, int id, Rect r, const MacStr& title, int value = 0);
void addCheckBox(int win, int id, Rect r, const MacStr& title, int value = 0);
// Radio buttons and check boxes take the application's control font unless given the port's
// text font, size and style (as a static text takes them at creation) by this.
void useTextStyleFor(int win, int id);
// Pixels from the left edge of a radio button (or check box) to the start of its title.
int boxTitleOffset(ControlKind kind);
// Static text takes the port's text font, size and style at creation and keeps them.
// A CR starts a new line; an empty field paints nothing. Justification as for edit fields.
void addStaticText(int win, int id, Rect r, const MacStr& text, int justification = 0);
// The lines a static text of `text`, `width` pixels wide, made now in window `win`, shows.
int staticTextLines(int win, const MacStr& text, int width);
// Edit field; justification 0 left, 1 centre, -1 right. Font as for static text.
void addEditText(int win, int id, Rect r, const MacStr& text, int justification = 0);

void removeControl(int win, int id);
void removeAllControls(int win);
bool controlExists(int win, int id);
ControlKind controlKind(int win, int id);

void setControlTitle(int win, int id, const MacStr& title);   // buttons: title; fields: text
MacStr controlTitle(int win, int id);
void setControlValue(int win, int id, int value);
int controlValue(int win, int id);
void showControl(int win, int id, bool visible);
bool controlVisible(int win, int id);
// Dimmed controls take no clicks: a click on a dimmed button reaches the program as a window click.
void enableControl(int win, int id, bool enabled);
bool controlEnabled(int win, int id);
void setDefaultButton(int win, int id);  // 0: none. Draws the default frame.
int defaultButton(int win);
Rect controlRect(int win, int id);

// Edit fields: focus, selection (byte offsets in the Mac Roman text).
void setFocus(int win, int id);          // 0: no field has the focus
int focusedField(int win);
void setSelection(int win, int id, int start, int end);
void getSelection(int win, int id, int& start, int& end);

// The key filter: every key typed into an edit field passes it before the field sees it.
struct FilterResult {
  enum Action { Pass, Replace, Two, Drop } action = Pass;
  int key1 = 0, key2 = 0;                // Replace: key1; Two: key1 then key2
};
using KeyFilter = std::function<FilterResult(int win, int field, int key, int modifiers)>;
void setKeyFilter(KeyFilter filter);     // one filter for all fields; empty: pass everything

}  // namespace plat
