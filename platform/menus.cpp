// Numbered menus of the frame's menu bar; a choice goes to the queue as a Menu event.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cctype>
#include "platform/layer.h"
#include "platform/macroman.h"
#include "platform/menus.h"

namespace plat {
namespace detail {
namespace {

// Qt reads a single '&' in menu text as a mnemonic marker, so it is doubled to show literally.
QString label(const MacStr& s) {
  return QString::fromStdString(toUtf8(s)).replace('&', QStringLiteral("&&"));
}

// A linear search by id that returns the first match.
MenuRec* menuRec(int id) {
  for (auto& m : layer().menus)
    if (m->id == id) return m.get();
  return nullptr;
}

// Items are numbered from 1. Item 0 and out-of-range numbers give null.
MenuItemRec* itemRec(int id, int item) {
  MenuRec* m = menuRec(id);
  if (!m || item < 1 || item > int(m->items.size())) return nullptr;
  return &m->items[size_t(item - 1)];
}

bool isSeparator(const MacStr& text) { return text == "-"; }

void applyState(MenuRec& m, MenuItemRec& it) {
  if (!it.action) return;
  // The same condition as itemChoosable, so a greyed action and a refused choice always agree.
  it.action->setEnabled(m.enabled && it.enabled && !isSeparator(it.text));
  // Only checked items are made checkable, so an unchecked item shows no check box.
  it.action->setCheckable(it.checked);
  it.action->setChecked(it.checked);
}

void applyAll(MenuRec& m) {
  if (m.menu) m.menu->menuAction()->setEnabled(m.enabled);
  for (auto& it : m.items) applyState(m, it);
}

// Rebuilds the Qt actions of a menu after items were inserted or deleted.
void rebuild(MenuRec& m) {
  if (!m.menu) return;
  // Every item gets a fresh action. Item numbers shift after an insert, and the triggered handlers
  // hold numbers, so all of them are rebuilt.
  m.menu->clear();
  for (size_t i = 0; i < m.items.size(); ++i) {
    MenuItemRec& it = m.items[i];
    if (isSeparator(it.text)) {
      it.action = m.menu->addSeparator();
      continue;
    }
    QAction* a = m.menu->addAction(label(it.text));
    if (it.shortcut)
      a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + (std::toupper(uint8_t(it.shortcut)) - 'A'))));
    // The shortcut fires whatever window of the application has focus.
    a->setShortcutContext(Qt::ApplicationShortcut);
    // The handler captures numbers, not pointers, and looks the records up again when triggered. A
    // menu removed since then makes the click do nothing.
    const int id = m.id, item = int(i + 1);
    QObject::connect(a, &QAction::triggered, a, [id, item] {
      MenuRec* mr = menuRec(id);
      MenuItemRec* ir = itemRec(id, item);
      if (!mr || !ir) return;
      // Qt toggles a checkable action when it is triggered. Reapplying the record puts the stored
      // state back.
      applyState(*mr, *ir);  // the check mark is the program's to set
      chooseItem(id, item);
    });
    it.action = a;
  }
  // New actions start enabled and unchecked, so the stored state is applied afterwards.
  applyAll(m);
}

QMenuBar* bar() {
  Layer& s = layer();
  return s.frame ? s.frame->menuBar() : nullptr;
}

}  // namespace

// Gives a QMenu to each menu recorded before the frame's bar existed. It stops if there is no
// frame.
void createMenuBar() {
  for (auto& m : layer().menus) {
    if (!bar()) return;
    m->menu = new QMenu(label(m->title), bar());
    bar()->addMenu(m->menu);
    rebuild(*m);
  }
}

void clearMenus() {
  Layer& s = layer();
  // Deleting null is a no-op, so menus that never got a QMenu are fine.
  for (auto& m : s.menus) delete m->menu.data();
  s.menus.clear();
}

bool itemChoosable(int menu, int item) {
  MenuRec* m = menuRec(menu);
  MenuItemRec* it = itemRec(menu, item);
  return m && it && m->enabled && it->enabled && !isSeparator(it->text);
}

void chooseItem(int menu, int item) {
  // Clicks and shortcuts both pass through here. State is checked again at this point, and nothing
  // is queued while a modal blocks.
  if (!itemChoosable(menu, item) || modalBlocks(0)) return;
  Event e;
  e.kind = EventKind::Menu;
  e.menu = menu;
  e.item = item;
  queueEvent(e);
}

// The match ignores case. The first choosable match wins, in menu order and then item order, so a
// disabled item lets a later menu's item with the same letter win.
bool findShortcut(char letter, int& menu, int& item) {
  const int want = std::toupper(uint8_t(letter));
  for (auto& m : layer().menus)
    for (size_t i = 0; i < m->items.size(); ++i)
      if (m->items[i].shortcut && std::toupper(uint8_t(m->items[i].shortcut)) == want &&
          itemChoosable(m->id, int(i + 1))) {
        menu = m->id;
        item = int(i + 1);
        return true;
      }
  return false;
}

}  // namespace detail

using namespace detail;

void addMenu(int id, const MacStr& title, int beforeId) {
  Layer& s = layer();
  // An existing menu keeps its place and its enabled flag; beforeId is ignored.
  if (MenuRec* m = menuRec(id)) {
    m->title = title;
    m->items.clear();
    if (m->menu) m->menu->setTitle(label(title));
    rebuild(*m);
    return;
  }
  auto rec = std::make_unique<MenuRec>();
  rec->id = id;
  rec->title = title;
  // When no menu has id beforeId, pos is end and the menu is appended. The record goes in at the
  // same place as in the bar, keeping both orders alike.
  auto pos = std::find_if(s.menus.begin(), s.menus.end(), [&](auto& m) { return m->id == beforeId; });
  if (bar()) {
    rec->menu = new QMenu(label(title), bar());
    // If the following menu has no QMenu, the new menu is appended to the bar instead.
    if (pos != s.menus.end() && (*pos)->menu)
      bar()->insertMenu((*pos)->menu->menuAction(), rec->menu);
    else
      bar()->addMenu(rec->menu);
  }
  s.menus.insert(pos, std::move(rec));
}

bool menuExists(int id) { return menuRec(id) != nullptr; }

void appendMenuItem(int id, const MacStr& text, char shortcut) {
  if (MenuRec* m = menuRec(id)) insertMenuItem(id, int(m->items.size()), text, shortcut);
}

void insertMenuItem(int id, int afterItem, const MacStr& text, char shortcut) {
  MenuRec* m = menuRec(id);
  if (!m) return;
  // Negative values insert at the top and values too large append. For example, with 3 items,
  // afterItem 7 becomes 3 and the new item is number 4.
  afterItem = std::clamp(afterItem, 0, int(m->items.size()));
  MenuItemRec it;
  it.text = text;
  it.shortcut = shortcut;
  m->items.insert(m->items.begin() + afterItem, it);
  rebuild(*m);
}

void clearMenu(int id) {
  if (MenuRec* m = menuRec(id)) {
    m->items.clear();
    rebuild(*m);
  }
}

int countMenuItems(int id) {
  const MenuRec* m = menuRec(id);
  return m ? int(m->items.size()) : 0;
}

void setMenuItemText(int id, int item, const MacStr& text) {
  MenuItemRec* it = itemRec(id, item);
  if (!it) return;
  const bool wasSeparator = isSeparator(it->text);
  it->text = text;
  // Separators and items are different kinds of action, so switching between them needs a rebuild.
  // Otherwise only the label changes.
  if (wasSeparator != isSeparator(text))
    rebuild(*menuRec(id));
  else if (it->action && !wasSeparator)
    it->action->setText(label(text));
}

MacStr menuItemText(int id, int item) {
  // Item 0 stands for the menu's title.
  if (item == 0) {
    const MenuRec* m = menuRec(id);
    return m ? m->title : MacStr();
  }
  const MenuItemRec* it = itemRec(id, item);
  return it ? it->text : MacStr();
}

void enableMenuItem(int id, int item, bool enabled) {
  MenuRec* m = menuRec(id);
  if (!m) return;
  // Item flags are left alone, so enabling the menu again brings back each item's own state.
  if (item == 0) {
    m->enabled = enabled;
    applyAll(*m);
  } else if (MenuItemRec* it = itemRec(id, item)) {
    it->enabled = enabled;
    applyState(*m, *it);
  }
}

bool menuItemEnabled(int id, int item) {
  const MenuRec* m = menuRec(id);
  if (!m) return false;
  // Reports the item's own flag, not combined with the menu's.
  if (item == 0) return m->enabled;
  const MenuItemRec* it = itemRec(id, item);
  return it && it->enabled;
}

void checkMenuItem(int id, int item, bool checked) {
  MenuRec* m = menuRec(id);
  MenuItemRec* it = itemRec(id, item);
  if (!m || !it) return;
  // Setting the flag also makes the action checkable through applyState.
  it->checked = checked;
  applyState(*m, *it);
}

bool menuItemChecked(int id, int item) {
  const MenuItemRec* it = itemRec(id, item);
  return it && it->checked;
}

}  // namespace plat
