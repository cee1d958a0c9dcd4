// Numbered menus of the frame's menu bar. Items count from 1, separators included.
#pragma once
#include "platform/types.h"

namespace plat {

// Adds menu `id` to the bar, before menu `beforeId` (0: at the end). Adding an existing id
// replaces its items and title. Item text "-" is a separator.
void addMenu(int id, const MacStr& title, int beforeId = 0);
bool menuExists(int id);
// Appends an item; `shortcut` is the Ctrl key letter (0 none).
void appendMenuItem(int id, const MacStr& text, char shortcut = 0);
void insertMenuItem(int id, int afterItem, const MacStr& text, char shortcut = 0);
void clearMenu(int id);
int countMenuItems(int id);
void setMenuItemText(int id, int item, const MacStr& text);
MacStr menuItemText(int id, int item);
// A disabled item's shortcut never fires. Enabling the whole menu (item 0) gates all items.
void enableMenuItem(int id, int item, bool enabled);
bool menuItemEnabled(int id, int item);
void checkMenuItem(int id, int item, bool checked);
bool menuItemChecked(int id, int item);

}  // namespace plat
