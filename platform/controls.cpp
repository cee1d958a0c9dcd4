// Numbered controls: Qt widgets placed at exact rectangles over a window's canvas.
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include "platform/controls.h"
#include "platform/layer.h"
#include "platform/macroman.h"

namespace plat {
namespace detail {
namespace {

// Button titles: & is a letter here, not a mnemonic.
QString buttonText(const MacStr& s) { return qtext(s).replace('&', QStringLiteral("&&")); }

// Every accessor below looks controls up through here, so an unknown window or control id yields
// null and the call quietly does nothing.
ControlRec* controlRec(int win, int id) {
  WindowRec* w = windowRec(win);
  if (!w) return nullptr;
  auto it = w->controls.find(id);
  return it == w->controls.end() ? nullptr : &it->second;
}

// While modalBlocks holds for the window, a click on a control is dropped rather than queued as a
// Control event.
void report(int win, int id) {
  if (modalBlocks(win)) return;
  Event e;
  e.kind = EventKind::Control;
  e.window = win;
  e.control = id;
  queueEvent(e);
}

// Radio buttons and check boxes show only what the program sets: a click does not toggle.
template <class Base>
class Reporting : public Base {
 public:
  using Base::Base;

 protected:
  // QAbstractButton calls nextCheckState on each click to toggle itself; leaving it empty keeps
  // the checked state under setControlValue alone, while clicked is still emitted and reported.
  void nextCheckState() override {}
};

// An edit field: every key passes the filter before the field sees it.
class Field : public QLineEdit {
 public:
  // Text only ever arrives through the filter: no context menu, no drops, no middle-click paste.
  Field(int win, int id, QWidget* parent) : QLineEdit(parent), win_(win), id_(id) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
  }

 protected:
  // Returning before QLineEdit::event sees a Ctrl ShortcutOverride means the field never claims
  // the key, so a matching shortcut elsewhere can fire.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride) {
      // Ctrl keys belong to the menus, not to the field's own editing shortcuts.
      if (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier) return false;
    }
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // QWidget::event would use Tab and Backtab to move focus before keyPressEvent runs; sending
      // them straight to keyPressEvent puts them through the filter and into the event queue like
      // any other key.
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        keyPressEvent(k);
        return true;
      }
    }
    return QLineEdit::event(e);
  }
  // QLineEdit::keyPressEvent is never called, so every edit goes through fieldKey and feed. A key
  // that macKeyOf maps to zero is dropped.
  void keyPressEvent(QKeyEvent* e) override {
    const int key = macKeyOf(*e);
    WindowRec* w = windowRec(win_);
    if (!key || !w || modalBlocks(win_)) return;
    try {
      fieldKey(*w, id_, key, modifiersOf(int(e->modifiers())));
    } catch (...) {
      // Nothing may cross back into Qt.
    }
  }
  // Keeps the window's focus record in step when Qt moves focus, for example after a click in the
  // field.
  void focusInEvent(QFocusEvent* e) override {
    if (WindowRec* w = windowRec(win_)) w->focus = id_;
    QLineEdit::focusInEvent(e);
  }
  // Presses are swallowed while the window is blocked; releases still pass through, except the
  // middle button.
  void mousePressEvent(QMouseEvent* e) override {
    if (modalBlocks(win_) || e->button() == Qt::MiddleButton) return;
    QLineEdit::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::MiddleButton) return;
    QLineEdit::mouseReleaseEvent(e);
  }

 private:
  // The window and control numbers this field reports under; fieldKey looks the record up again on
  // every key.
  int win_, id_;
};

// The lines of a paragraph as a static field breaks it at `width` pixels: at the last blank
// before the text runs past the width.
QStringList wrapped(QString rest, const QFontMetrics& fm, int width) {
  // Example with 10-pixel characters and width 50: "aa bb cc" measures 80, the last blank whose
  // prefix fits is at 5, so "aa bb" is emitted and "cc" (20) ends the loop, giving two lines.
  QStringList lines;
  while (fm.horizontalAdvance(rest) > width) {
    int cut = -1;
    // Scans from the right, so the longest fitting prefix wins; a blank at index 0 is never a
    // candidate.
    for (qsizetype i = rest.size() - 1; i > 0 && cut < 0; --i)
      if (rest[i] == ' ' && fm.horizontalAdvance(rest.left(i)) <= width) cut = int(i);
    if (cut < 0) cut = int(rest.indexOf(' '));  // a word wider than the field keeps a line
    // No blank at all, or only a leading one, ends the breaking and leaves the rest as one
    // over-wide line.
    if (cut <= 0) break;
    lines << rest.left(cut);
    // Only the one blank at the cut is dropped; further blanks stay at the start of the next line.
    rest = rest.mid(cut + 1);
  }
  // At least one line is always returned, so an empty paragraph still takes a line height here and
  // in staticTextLines.
  lines << rest;
  return lines;
}

// A static text field: each line is exactly one line height of its font (ascent, descent and
// leading) from the top, with no margin, so a field made n line heights tall shows n lines;
// lines too long for the field break at blanks.
class StaticText : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Draws the text itself with wrapped, so its line breaks match the count staticTextLines gives
  // for the same font and width.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetrics fm(font());
    // With ascent 12, descent 3 and leading 1 the line height is 16, so the third line's baseline
    // falls at 32 + 12 = 44.
    const int lineHeight = fm.ascent() + fm.descent() + fm.leading();
    int y = 0;
    for (const QString& paragraph : text().split('\n'))
      for (const QString& line : wrapped(paragraph, fm, width())) {
        const int w = fm.horizontalAdvance(line);
        int x = 0;
        // For width 100 and a 40-pixel line, centring gives x = 30 and right alignment x = 60.
        if (alignment() & Qt::AlignHCenter) x = (width() - w) / 2;
        else if (alignment() & Qt::AlignRight) x = width() - w;
        p.drawText(x, y + fm.ascent(), line);
        y += lineHeight;
      }
  }
};

// What the field does with one key after the filter; Shift with a caret key extends the selection.
void feed(QLineEdit* f, int key, bool shift) {
  switch (key) {
    case kKeyBackspace: f->backspace(); return;
    case kKeyDelete: f->del(); return;
    case kKeyLeft: f->cursorBackward(shift); return;
    case kKeyRight: f->cursorForward(shift); return;
    // Keys 1 and 4 move the caret to the start and the end of the text, extending the selection
    // when Shift is held.
    case 1: f->home(shift); return;
    case 4: f->end(shift); return;
    default: break;
  }
  if (key < 32 || key > 255) return;  // Return, Tab, Escape, arrows up and down: the program's
  // Inserts the single Mac Roman byte as UTF-8; QLineEdit::insert replaces any selection and
  // respects the field's maximum length.
  f->insert(QString::fromStdString(toUtf8(MacStr(1, char(key)))));
}

// A window without port state falls back to font 0 at 12 points with no face bits.
QFont portFont(int win) {
  const PortState* p = portOf(win);
  return p ? qfontFor(p->font, p->size, p->face) : qfontFor(kSystemFont, 12, 0);
}

// Under the test driver, every text a field shows is kept for the tests to read.
void noteText(int win, int id, ControlKind kind, const MacStr& text) {
  // Each call appends, so repeated or unchanged texts are recorded again, in call order.
  Layer& s = layer();
  if (s.testMode && (kind == ControlKind::StaticText || kind == ControlKind::EditText))
    s.script.texts.push_back({win, id, text});
}

// A control reports the pointer's moves over it to its window: without this a move over a
// control is dropped, and the window would still think the pointer where it left the canvas.
class PointerWatch : public QObject {
 protected:
  // Returns the base result, so the control still receives the move or enter event after the
  // window has been told.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseMove)
      pointerSeen(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    else if (e->type() == QEvent::Enter)
      pointerSeen(static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
    return QObject::eventFilter(o, e);
  }
};

void watchPointer(QWidget* widget) {
  // One filter object, created on first use and never deleted, serves every control. Mouse
  // tracking makes moves without a button held produce MouseMove at all.
  static PointerWatch* watch = new PointerWatch;
  widget->setMouseTracking(true);
  widget->installEventFilter(watch);
}

// If the window is gone, no record will own the widget, so it is deleted here.
void place(int win, int id, ControlKind kind, QWidget* widget, Rect r, const MacStr& title, int value) {
  WindowRec* w = windowRec(win);
  if (!w) {
    delete widget;
    return;
  }
  // Reusing an id deletes the old control and its widget before the new one is recorded.
  removeControl(win, id);
  watchPointer(widget);
  widget->setGeometry(r.left, r.top, r.width(), r.height());
  ControlRec c;
  c.kind = kind;
  c.widget = widget;
  c.title = title;
  c.value = value;
  c.rect = r;
  w->controls[id] = c;
  widget->show();
  noteText(win, id, kind, title);
}

QWidget* canvasOf(int win) {
  WindowRec* w = windowRec(win);
  return w ? w->canvas.data() : nullptr;
}

// NoFocus keeps keyboard focus on edit fields. autoExclusive is off so radio buttons sharing a
// canvas do not clear one another; only setControlValue changes them.
template <class Box>
void addBox(int win, int id, Rect r, const MacStr& title, int value, ControlKind kind) {
  QWidget* parent = canvasOf(win);
  if (!parent) return;
  auto* b = new Reporting<Box>(buttonText(title), parent);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoExclusive(false);
  b->setChecked(value != 0);
  // The connection's context is the button, so it goes away when the widget is deleted.
  QObject::connect(b, &QAbstractButton::clicked, b, [win, id] { report(win, id); });
  place(win, id, kind, b, r, title, value);
}

}  // namespace

// Used for what is displayed: returns become line feeds. Edit fields are filled without this, so
// returns stay as they are.
QString qtext(const MacStr& s) {
  QString t = QString::fromStdString(toUtf8(s));
  t.replace('\r', '\n');
  return t;
}

// The filter sees the key first, then the field is fed by the chosen action, and a Key event
// carrying the original key and modifiers is queued whatever the action was, even Drop, and even
// if the field has since gone.
void fieldKey(WindowRec& w, int field, int key, int modifiers) {
  Layer& s = layer();
  const int win = w.num;
  FilterResult r;
  // With no filter set, r keeps its default-constructed action.
  if (s.filter) r = s.filter(win, field, key, modifiers);
  // The filter may have closed the field or the window: look them up again.
  if (ControlRec* c = controlRec(win, field); c && c->kind == ControlKind::EditText && c->widget) {
    auto* f = static_cast<QLineEdit*>(c->widget.data());
    const bool shift = modifiers & kShift;
    switch (r.action) {
      case FilterResult::Pass: feed(f, key, shift); break;
      case FilterResult::Replace: feed(f, r.key1, shift); break;
      case FilterResult::Two:
        feed(f, r.key1, shift);
        feed(f, r.key2, shift);
        break;
      case FilterResult::Drop: break;
    }
  }
  Event e;
  e.kind = EventKind::Key;
  e.window = win;
  e.field = field;
  e.key = key;
  e.modifiers = modifiers;
  queueEvent(e);
}

// Qt's childAt picks the widget on top, so among overlapping controls only the one Qt would hit,
// or one containing it, takes the click.
void clickIn(WindowRec& w, Point p, int clicks, int modifiers) {
  // The topmost visible control under the point, as Qt would find it.
  QWidget* hit = w.canvas ? w.canvas->childAt(p.h, p.v) : nullptr;
  for (auto& [id, c] : w.controls) {
    if (!c.widget || !c.visible || !c.rect.contains(p)) continue;
    if (hit && c.widget != hit && !c.widget->isAncestorOf(hit)) continue;
    // Break rather than continue: a dimmed control or static text under the point sends the click
    // to the canvas instead of to any control beneath it.
    if (!c.enabled || c.kind == ControlKind::StaticText) break;
    if (c.kind == ControlKind::EditText) {
      // A click in an edit field only focuses it and queues nothing.
      setFocus(w.num, id);
      return;
    }
    report(w.num, id);
    return;
  }
  mouseDownAt(w, p, clicks, modifiers);
}

}  // namespace detail

using namespace detail;

// autoDefault is off, so a push button becomes default only through setDefaultButton.
void addPushButton(int win, int id, Rect r, const MacStr& title) {
  QWidget* parent = canvasOf(win);
  if (!parent) return;
  auto* b = new QPushButton(buttonText(title), parent);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, b, [win, id] { report(win, id); });
  place(win, id, ControlKind::PushButton, b, r, title, 0);
}

void addRadioButton(int win, int id, Rect r, const MacStr& title, int value) {
  addBox<QRadioButton>(win, id, r, title, value, ControlKind::RadioButton);
}

void addCheckBox(int win, int id, Rect r, const MacStr& title, int value) {
  addBox<QCheckBox>(win, id, r, title, value, ControlKind::CheckBox);
}

void useTextStyleFor(int win, int id) {
  ControlRec* c = controlRec(win, id);
  if (c && c->widget) c->widget->setFont(portFont(win));
}

// Asks the current style where the box's label area starts in a nominal 400×40 button; the left
// edge of that area is the title's horizontal offset from the control's left edge.
int boxTitleOffset(ControlKind kind) {
  QStyleOptionButton option;
  option.rect = QRect(0, 0, 400, 40);
  const QStyle::SubElement contents =
      kind == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
  return QApplication::style()->subElementRect(contents, &option).left();
}

// Justification 0 aligns left, a positive value centres and a negative value aligns right.
static Qt::Alignment horizontal(int justification) {
  return justification == 0 ? Qt::AlignLeft : justification > 0 ? Qt::AlignHCenter : Qt::AlignRight;
}

// Uses the same font and wrapping as StaticText's painting. Example: text with two returns is
// three paragraphs, so it counts at least three lines.
int staticTextLines(int win, const MacStr& text, int width) {
  const QFontMetrics fm(portFont(win));
  int lines = 0;
  for (const QString& paragraph : qtext(text).split('\n')) lines += int(wrapped(paragraph, fm, width).size());
  return lines;
}

void addStaticText(int win, int id, Rect r, const MacStr& s, int justification) {
  QWidget* parent = canvasOf(win);
  if (!parent) return;
  auto* l = new StaticText(parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(portFont(win));
  l->setAlignment(horizontal(justification) | Qt::AlignTop);
  l->setWordWrap(true);
  l->setContentsMargins(0, 0, 0, 0);
  // Clicks pass through static text to the canvas; enableControl never touches this attribute for
  // static text.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->setText(qtext(s));
  place(win, id, ControlKind::StaticText, l, r, s, 0);
}

void addEditText(int win, int id, Rect r, const MacStr& s, int justification) {
  QWidget* parent = canvasOf(win);
  if (!parent) return;
  auto* f = new Field(win, id, parent);
  f->setFont(portFont(win));
  // The 255-character limit matches clamp255 on the way in and in controlTitle.
  f->setMaxLength(255);
  f->setAlignment(horizontal(justification));
  f->setText(QString::fromStdString(toUtf8(clamp255(s))));
  place(win, id, ControlKind::EditText, f, r, s, 0);
}

// Deletes the widget, drops the record, then clears focus or the default button if either was this
// control, so neither refers to a missing control.
void removeControl(int win, int id) {
  WindowRec* w = windowRec(win);
  if (!w) return;
  auto it = w->controls.find(id);
  if (it == w->controls.end()) return;
  delete it->second.widget.data();
  w->controls.erase(it);
  if (w->focus == id) {
    w->focus = 0;
    applyFocus(*w);
  }
  if (w->defaultButton == id) {
    w->defaultButton = 0;
    if (w->canvas) w->canvas->update();
  }
}

void removeAllControls(int win) {
  WindowRec* w = windowRec(win);
  if (!w) return;
  while (!w->controls.empty()) removeControl(win, w->controls.begin()->first);
}

bool controlExists(int win, int id) { return controlRec(win, id) != nullptr; }

ControlKind controlKind(int win, int id) {
  const ControlRec* c = controlRec(win, id);
  return c ? c->kind : ControlKind::None;
}

// The stored title is updated for every kind; for an edit field, setText replaces the contents and
// resets the selection.
void setControlTitle(int win, int id, const MacStr& title) {
  ControlRec* c = controlRec(win, id);
  if (!c || !c->widget) return;
  c->title = title;
  switch (c->kind) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: static_cast<QAbstractButton*>(c->widget.data())->setText(buttonText(title)); break;
    case ControlKind::StaticText: static_cast<QLabel*>(c->widget.data())->setText(qtext(title)); break;
    case ControlKind::EditText:
      static_cast<QLineEdit*>(c->widget.data())->setText(QString::fromStdString(toUtf8(clamp255(title))));
      break;
    case ControlKind::None: break;
  }
  noteText(win, id, c->kind, title);
}

// An edit field's title is read live from the widget; other kinds return the stored title.
MacStr controlTitle(int win, int id) {
  const ControlRec* c = controlRec(win, id);
  if (!c) return {};
  if (c->kind == ControlKind::EditText && c->widget)
    return clamp255(fromUtf8(static_cast<QLineEdit*>(c->widget.data())->text().toStdString()));
  return c->title;
}

// The value is stored for every kind, but only check boxes and radio buttons show it.
void setControlValue(int win, int id, int value) {
  ControlRec* c = controlRec(win, id);
  if (!c) return;
  c->value = value;
  if ((c->kind == ControlKind::RadioButton || c->kind == ControlKind::CheckBox) && c->widget)
    static_cast<QAbstractButton*>(c->widget.data())->setChecked(value != 0);
}

int controlValue(int win, int id) {
  const ControlRec* c = controlRec(win, id);
  return c ? c->value : 0;
}

// Re-applying the default button refreshes its ring after a visibility change.
void showControl(int win, int id, bool visible) {
  ControlRec* c = controlRec(win, id);
  if (!c) return;
  c->visible = visible;
  if (QWidget* cw = c->widget.data()) cw->setVisible(visible);
  if (defaultButton(win) == id) setDefaultButton(win, id);  // its ring too
}

bool controlVisible(int win, int id) {
  const ControlRec* c = controlRec(win, id);
  return c && c->visible;
}

// The record changes even without a widget; the default ring is refreshed first.
void enableControl(int win, int id, bool enabled) {
  ControlRec* c = controlRec(win, id);
  if (!c) return;
  c->enabled = enabled;
  if (defaultButton(win) == id) setDefaultButton(win, id);  // its ring too
  if (!c->widget) return;
  c->widget->setEnabled(enabled);
  // A dimmed control lets its clicks through to the window beneath it.
  if (c->kind != ControlKind::StaticText) c->widget->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool controlEnabled(int win, int id) {
  const ControlRec* c = controlRec(win, id);
  return c && c->enabled;
}

// Clears the old default first, so an id that is not a push button, including 0, leaves the window
// with none.
void setDefaultButton(int win, int id) {
  WindowRec* w = windowRec(win);
  if (!w) return;
  if (ControlRec* old = controlRec(win, w->defaultButton); old && old->widget)
    static_cast<QPushButton*>(old->widget.data())->setDefault(false);
  w->defaultButton = 0;
  if (w->canvas) w->canvas->update();  // the ring follows the default button
  ControlRec* c = controlRec(win, id);
  if (!c || c->kind != ControlKind::PushButton) return;
  w->defaultButton = id;
  if (c->widget) static_cast<QPushButton*>(c->widget.data())->setDefault(true);
  if (w->canvas) w->canvas->update();
}

int defaultButton(int win) {
  const WindowRec* w = windowRec(win);
  return w ? w->defaultButton : 0;
}

Rect controlRect(int win, int id) {
  const ControlRec* c = controlRec(win, id);
  return c ? c->rect : Rect{};
}

// Any id that is not a live edit field sets focus to 0.
void setFocus(int win, int id) {
  WindowRec* w = windowRec(win);
  if (!w) return;
  ControlRec* c = controlRec(win, id);
  w->focus = c && c->kind == ControlKind::EditText && c->widget ? id : 0;
  applyFocus(*w);
}

int focusedField(int win) {
  const WindowRec* w = windowRec(win);
  return w ? w->focus : 0;
}

// Clamping example with 5 characters: start -2 and end 9 select all five; start 3 and end 1 become
// an empty selection with the caret at 3.
void setSelection(int win, int id, int start, int end) {
  ControlRec* c = controlRec(win, id);
  if (!c || c->kind != ControlKind::EditText || !c->widget) return;
  auto* f = static_cast<QLineEdit*>(c->widget.data());
  const int n = int(f->text().size());
  start = std::clamp(start, 0, n);
  end = std::clamp(end, start, n);
  f->setSelection(start, end - start);
  if (start == end) f->setCursorPosition(start);
}

// With nothing selected, start and end are both the caret position; for an unknown control both
// are 0.
void getSelection(int win, int id, int& start, int& end) {
  start = end = 0;
  const ControlRec* c = controlRec(win, id);
  if (!c || c->kind != ControlKind::EditText || !c->widget) return;
  auto* f = static_cast<QLineEdit*>(c->widget.data());
  if (f->hasSelectedText()) {
    start = f->selectionStart();
    end = start + int(f->selectedText().size());
  } else {
    start = end = f->cursorPosition();
  }
}

// Replaces any earlier filter; an empty filter tests false in fieldKey, so no filtering happens.
void setKeyFilter(KeyFilter filter) { layer().filter = std::move(filter); }

}  // namespace plat
