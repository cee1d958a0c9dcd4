// The edit-field classes and the one key filter that guards them.
#pragma once
#include "platform/controls.h"

namespace shell {

// Opens edit field `id` of class 1..5 in the current window (justification 1 left, 2 centre,
// 3 right); the class is remembered with the field as class × 4 + justification.
void openClassedField(int id, plat::Rect r, const plat::MacStr& text, int fieldClass,
                      int justification = 1);
int fieldClass(int id);
void forgetFieldClasses();

// The filter for a key typed into field `field` of the current window, before the field takes it.
plat::FilterResult EDITKEYFILTER(int field, int key, int modifiers);
void CLIPFIELDTEXT();      // A cut to the limits of class ATEMP
// Edit > Paste into field `field` of the current window: the clipboard's text passes the key
// filter character by character, as if typed.
void PASTEINTOFIELD(int field);
// Edit menu item `item` (Cut, Copy, Paste or Clear) on edit field `field` of the current window.
void FIELDEDITCOMMAND(int field, int item);

}  // namespace shell
