// Numbered controls: replacing, removing, states, titles, clicks and the edit-field key filter.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QPushButton>
#include <QWidget>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/port.h"
#include "platform/testdriver.h"
#include "platform/window.h"

namespace {

using namespace plat;

// Window 1 is 400 by 300. Its first event is an Update, which is taken here so that each test's
// next() sees only the events the test causes.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset();
    openWindow(1, "controls", {20, 20, 420, 320});
    setPort(1);
    ASSERT_EQ(waitEvent(0).kind, EventKind::Update);
  }
  // Clears the filter, because some tests install lambdas that capture their locals by reference.
  void TearDown() override { setKeyFilter({}); }
  // waitEvent(0) returns at once; an empty queue gives EventKind::None, as the real-key test
  // expects at its end.
  Event next() { return waitEvent(0); }
};

TEST_F(Controls, ANumberThatExistsIsReplacedAndRemovingAnAbsentOneIsHarmless) {
  addPushButton(1, 5, {10, 10, 90, 30}, "First");
  // Adding number 5 again makes the check box replace the push button, and the control takes the
  // new kind, title, value and rectangle.
  addCheckBox(1, 5, {10, 40, 120, 60}, "Second", 1);
  test::ControlInfo c = test::control(1, 5);
  EXPECT_EQ(c.kind, ControlKind::CheckBox);
  EXPECT_EQ(c.title, "Second");
  EXPECT_EQ(c.value, 1);
  EXPECT_EQ(c.rect, (Rect{10, 40, 120, 60}));
  // Removing an absent number, a number in an absent window, or the same control twice does
  // nothing.
  removeControl(1, 99);
  removeControl(7, 5);  // no such window
  removeControl(1, 5);
  removeControl(1, 5);
  EXPECT_FALSE(controlExists(1, 5));
  EXPECT_EQ(controlKind(1, 5), ControlKind::None);
}

TEST_F(Controls, EveryKindAsPeopleSeeIt) {
  addPushButton(1, 1, {10, 10, 110, 50}, "Start\rGame");
  addPushButton(1, 2, {120, 10, 200, 30}, "OK");
  setDefaultButton(1, 2);
  addPushButton(1, 3, {210, 10, 290, 30}, "Dimmed");
  enableControl(1, 3, false);
  addRadioButton(1, 4, {10, 60, 150, 80}, "Radio on", 1);
  addCheckBox(1, 5, {10, 90, 150, 110}, "Check off", 0);
  addStaticText(1, 6, {160, 60, 390, 110}, "Static text\rsecond line");
  addEditText(1, 7, {10, 130, 200, 150}, "edit field");
  addRadioButton(1, 8, {210, 130, 350, 150}, "Radio off", 0);
  test::screenshot(1, "platform-controls");

  // What the picture shows: the darkest pixel of an area, and whether it holds ink at all.
  const Picture p = test::grab(1);
  // Takes the lowest byte of each pixel, the blue channel of ARGB: 0xFF is white there, and lower
  // values are ink.
  auto darkest = [&p](Rect r) {
    int d = 0xFF;
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h) d = std::min<int>(d, p.pixels[size_t(v * p.width + h)] & 0xFF);
    return d;
  };
  EXPECT_LT(darkest({10, 130, 200, 150}), 0x80) << "the edit field's text";
  EXPECT_LT(darkest({160, 76, 390, 88}), 0x80) << "the static text's second line";
  // h 116 to 118 is just left of the default OK button at 120. h 6 to 8 is the same place beside
  // button 1, which is not the default.
  EXPECT_LT(darkest({116, 18, 119, 22}), 0x80) << "the ring outside the default button";
  EXPECT_EQ(darkest({6, 18, 9, 22}), 0xFF) << "none outside the other";
  // Dimming raises the darkest value of the title area: "Dimmed" is compared with "OK".
  EXPECT_GT(darkest({230, 14, 270, 26}), darkest({130, 14, 190, 26})) << "a dimmed title is lighter";
  EXPECT_LT(darkest({15, 68, 20, 73}), 0x80) << "the mark of the radio button that is on";
  EXPECT_GT(darkest({215, 138, 220, 143}), 0xC0) << "none in the one that is off";
}

TEST_F(Controls, StatesHiddenDimmedEnabledAndDefault) {
  addPushButton(1, 1, {10, 10, 90, 30}, "OK");
  addPushButton(1, 2, {100, 10, 180, 30}, "Cancel");
  setDefaultButton(1, 1);
  EXPECT_TRUE(test::control(1, 1).isDefault);
  // The default frame: a dark ring just outside the button.
  auto ringAt = [](int h, int v) {
    const Picture p = test::grab(1);
    return (p.pixels[size_t(v * p.width + h)] & 0xFFu) < 0x80;
  };
  EXPECT_TRUE(ringAt(7, 20));
  EXPECT_FALSE(ringAt(97, 20));
  setDefaultButton(1, 2);
  EXPECT_FALSE(test::control(1, 1).isDefault);
  EXPECT_TRUE(test::control(1, 2).isDefault);
  EXPECT_TRUE(ringAt(97, 20));
  EXPECT_FALSE(ringAt(7, 20));
  // Number 0 clears the default and removes its ring.
  setDefaultButton(1, 0);
  EXPECT_EQ(defaultButton(1), 0);
  EXPECT_FALSE(ringAt(97, 20));

  showControl(1, 1, false);
  enableControl(1, 2, false);
  test::ControlInfo hidden = test::control(1, 1), dimmed = test::control(1, 2);
  EXPECT_FALSE(hidden.visible);
  EXPECT_TRUE(hidden.enabled);
  EXPECT_TRUE(dimmed.visible);
  EXPECT_FALSE(dimmed.enabled);

  // A hidden button takes no click: the window gets it.
  test::clickControl(1, 1);
  Event e = next();
  EXPECT_EQ(e.kind, EventKind::MouseDown);
  EXPECT_EQ(e.where, (Point{50, 20}));
  // Once the button is shown again, the same click becomes a Control event for button 1.
  showControl(1, 1, true);
  test::clickControl(1, 1);
  e = next();
  EXPECT_EQ(e.kind, EventKind::Control);
  EXPECT_EQ(e.control, 1);
  EXPECT_EQ(e.window, 1);
}

TEST_F(Controls, AClickOnADimmedButtonReachesTheProgramAsAWindowClick) {
  addPushButton(1, 3, {10, 10, 90, 30}, "Go");
  enableControl(1, 3, false);
  // (20, 15) lies inside the dimmed button, and the event comes as MouseDown at that same point.
  test::click(1, {20, 15});
  Event e = next();
  EXPECT_EQ(e.kind, EventKind::MouseDown);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(e.where, (Point{20, 15}));
  enableControl(1, 3, true);
  test::click(1, {20, 15});
  EXPECT_EQ(next().kind, EventKind::Control);
}

// Press and release at a point of a widget, delivered to its top-level window as the window
// system delivers a click: Qt finds the widget under the point.
void realClick(QWidget* w, QPoint at) {
  // The events go to the QWindow, not the widget, so Qt has to find the target by position; local
  // is the point in top-level coordinates.
  QWindow* top = w->window()->windowHandle();
  ASSERT_NE(top, nullptr);
  const QPointF local(w->mapTo(w->window(), at)), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top, &press);
  // The release carries NoButton as the set of buttons still held.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(top, &release);
}

TEST_F(Controls, RealClicksOnEnabledAndDimmedButtons) {
  addPushButton(1, 3, {40, 50, 120, 70}, "Go");
  QPushButton* button = nullptr;
  // Takes the last QPushButton among all widgets; only one button is made here.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* b = qobject_cast<QPushButton*>(w)) button = b;
  ASSERT_NE(button, nullptr);
  realClick(button, {5, 6});
  Event e = next();
  EXPECT_EQ(e.kind, EventKind::Control);
  EXPECT_EQ(e.control, 3);
  enableControl(1, 3, false);
  realClick(button, {5, 6});
  e = next();
  EXPECT_EQ(e.kind, EventKind::MouseDown);
  // Point (5, 6) in a button placed at (40, 50) is (45, 56) in the window.
  EXPECT_EQ(e.where, (Point{45, 56}));  // in window coordinates
  EXPECT_EQ(e.clicks, 1);
}

TEST_F(Controls, RadioButtonsAndCheckBoxesKeepTheProgramsValueWhenClicked) {
  addRadioButton(1, 1, {10, 10, 150, 30}, "Easy", 0);
  addCheckBox(1, 2, {10, 40, 150, 60}, "Sound", 1);
  // A click reports a Control event but changes no value; only setControlValue does.
  test::clickControl(1, 1);
  test::clickControl(1, 2);
  Event a = next(), b = next();
  EXPECT_EQ(a.kind, EventKind::Control);
  EXPECT_EQ(a.control, 1);
  EXPECT_EQ(b.control, 2);
  EXPECT_EQ(controlValue(1, 1), 0);
  EXPECT_EQ(controlValue(1, 2), 1);
  setControlValue(1, 1, 1);
  EXPECT_EQ(test::control(1, 1).value, 1);
}

TEST_F(Controls, TheRealWidgetDoesNotToggleEither) {
  addCheckBox(1, 2, {10, 40, 150, 60}, "Sound", 0);
  QAbstractButton* box = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* b = qobject_cast<QCheckBox*>(w)) box = b;
  ASSERT_NE(box, nullptr);
  const Picture before = test::grab(1);
  // QAbstractButton::click acts as the mouse would. The box neither checks nor redraws, yet the
  // program still gets a Control event.
  box->click();  // as the user's mouse would
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(test::grab(1).pixels, before.pixels);
  Event e = next();
  EXPECT_EQ(e.kind, EventKind::Control);
  EXPECT_EQ(e.control, 2);
  EXPECT_EQ(controlValue(1, 2), 0);
}

TEST_F(Controls, ATwoLineTitleIsSplitAtReturnAndDrawnTaller) {
  addPushButton(1, 1, {10, 10, 110, 60}, "Start\rGame");
  addPushButton(1, 2, {120, 10, 220, 60}, "Start Game");
  EXPECT_EQ(controlTitle(1, 1), "Start\rGame");
  // The two-line title covers more rows of the button than the one-line title.
  const Picture p = test::grab(1);
  // Counts the rows from 14 to 55 that have a pixel darker than 100 in all three channels, looking
  // from 8 pixels in from each side of the button.
  auto inkedRows = [&](int left, int right) {
    int rows = 0;
    for (int v = 14; v < 56; ++v) {
      bool dark = false;
      for (int h = left + 8; h < right - 8; ++h) {
        const uint32_t px = p.pixels[size_t(v * p.width + h)];
        if (((px >> 16) & 0xFF) < 100 && ((px >> 8) & 0xFF) < 100 && (px & 0xFF) < 100) dark = true;
      }
      rows += dark;
    }
    return rows;
  };
  const int two = inkedRows(10, 110), one = inkedRows(120, 220);
  EXPECT_GT(one, 0);
  // The two-line title must cover at least half as many rows again as the one-line title.
  EXPECT_GT(two, one + one / 2);
}

TEST_F(Controls, StaticTextTakesThePortFontAndAnEmptyFieldPaintsNothing) {
  const Picture blank = test::grab(1);
  // An empty title paints nothing.
  addStaticText(1, 1, {10, 10, 200, 60}, "");
  EXPECT_EQ(test::grab(1).pixels, blank.pixels);
  setControlTitle(1, 1, "Line one\rLine two");
  EXPECT_NE(test::grab(1).pixels, blank.pixels);
  EXPECT_EQ(controlTitle(1, 1), "Line one\rLine two");
  // A click on static text is a click on the window.
  test::click(1, {15, 15});
  EXPECT_EQ(next().kind, EventKind::MouseDown);
}

// Ink columns of a static text field drawn alone in the window.
std::pair<int, int> inkSpan(const Picture& p, const Picture& blank) {
  // When nothing differs, lo stays at width and hi at -1, so a field that drew nothing gives an
  // inverted span.
  int lo = p.width, hi = -1;
  for (int v = 0; v < p.height; ++v)
    for (int h = 0; h < p.width; ++h)
      if (p.pixels[size_t(v * p.width + h)] != blank.pixels[size_t(v * p.width + h)]) {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
  return {lo, hi};
}

TEST_F(Controls, StaticTextIsJustifiedInItsRectangle) {
  const Picture blank = test::grab(1);
  const Rect r{100, 10, 300, 40};
  // 0 is left, -1 is right and 1 is centred. Each field is removed before the next one is added,
  // so each span comes from one text.
  for (int j : {0, 1, -1}) {
    SCOPED_TRACE(j);
    addStaticText(1, 1, r, "Which graph?", j);
    const auto [lo, hi] = inkSpan(test::grab(1), blank);
    removeControl(1, 1);
    // These are the gaps from the text to the rectangle's left and right edges. The right gap uses
    // r.right - 1 because right itself is excluded.
    const int left = lo - r.left, right = r.right - 1 - hi;
    if (j == 0) {
      EXPECT_LE(left, 2);
    } else if (j < 0) {
      EXPECT_LE(right, 2);
    } else {
      EXPECT_LE(std::abs(left - right), 3);
    }
  }
}

TEST_F(Controls, FieldsKeepThePortFontTheyWereMadeWith) {
  textFont(kMonoFont);
  textSize(9);
  addStaticText(1, 1, {10, 10, 200, 30}, "fixed");
  textFont(kApplFont);
  textSize(18);
  addEditText(1, 2, {10, 40, 200, 70}, "big");
  // Changing the port size after both fields exist must not resize them: the label keeps 9 and the
  // field keeps 18.
  textSize(10);
  QLabel* label = nullptr;
  QLineEdit* field = nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* l = qobject_cast<QLabel*>(w)) label = l;
    if (auto* f = qobject_cast<QLineEdit*>(w)) field = f;
  }
  ASSERT_TRUE(label && field);
  EXPECT_EQ(label->font().family(), detail::qfontFor(kMonoFont, 9, 0).family());
  EXPECT_EQ(label->font().pixelSize(), 9);
  EXPECT_EQ(field->font().pixelSize(), 18);
}

// One filter action: what the filter returns for 'x', the keys typed, and the field text that
// results.
struct FilterCase {
  const char* name;
  FilterResult result;
  const char* typed;
  const char* expected;
};

class KeyFilterTest : public Controls, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(KeyFilterTest, RunsBeforeTheFieldSeesTheKey) {
  const FilterCase& c = GetParam();
  addEditText(1, 10, {10, 10, 200, 30}, "");
  setFocus(1, 10);
  int seen = 0;
  setKeyFilter([&](int win, int field, int key, int) {
    EXPECT_EQ(win, 1);
    EXPECT_EQ(field, 10);
    ++seen;
    // Only 'x' gets the case's action. Every other key gets a default FilterResult, and the
    // expected texts show that those keys go in unchanged.
    return key == 'x' ? c.result : FilterResult{};
  });
  test::typeText(c.typed);
  EXPECT_EQ(controlTitle(1, 10), c.expected);
  // The filter is called once per typed key. The keys that a Two result adds are not filtered
  // again, so for "abx" seen stays at 3.
  EXPECT_EQ(seen, int(std::string(c.typed).size()));
  // Each key still reaches the program, marked with its field.
  Event e = next();
  EXPECT_EQ(e.kind, EventKind::Key);
  EXPECT_EQ(e.field, 10);
  // The first event carries the first key as it was typed.
  EXPECT_EQ(e.key, c.typed[0]);
}

// In the Two case for "abx", 'x' becomes a left arrow, which puts the caret between a and b, and
// then 'y' is inserted, giving "ayb". In the Drop case, both x's vanish.
INSTANTIATE_TEST_SUITE_P(
    Actions, KeyFilterTest,
    ::testing::Values(FilterCase{"Pass", {FilterResult::Pass, 0, 0}, "axb", "axb"},
                      FilterCase{"Replace", {FilterResult::Replace, 0xB9, 0}, "axb", "a\xB9" "b"},
                      FilterCase{"Two", {FilterResult::Two, kKeyLeft, 'y'}, "abx", "ayb"},
                      FilterCase{"Drop", {FilterResult::Drop, 0, 0}, "axxb", "ab"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Controls, ForwardDeleteAsRightArrowThenBackspaceDeletesAfterTheCaret) {
  addEditText(1, 10, {10, 10, 200, 30}, "abcd");
  setFocus(1, 10);
  // The caret is after 'a'. The right arrow moves it past 'b', and backspace removes 'b', leaving
  // "acd" with the caret back at 1.
  setSelection(1, 10, 1, 1);
  setKeyFilter([](int, int, int key, int) {
    if (key == kKeyDelete) return FilterResult{FilterResult::Two, kKeyRight, kKeyBackspace};
    return FilterResult{};
  });
  test::key(kKeyDelete);
  EXPECT_EQ(controlTitle(1, 10), "acd");
  int s = -1, e = -1;
  getSelection(1, 10, s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 1);
}

TEST_F(Controls, ShiftWithCaretKeysSelects) {
  addEditText(1, 10, {10, 10, 200, 30}, "abcd");
  setFocus(1, 10);
  setSelection(1, 10, 1, 1);
  // Two shifted right arrows from position 1 select 1 to 3, which is "bc"; typing X then replaces
  // the selection.
  test::key(kKeyRight, kShift);
  test::key(kKeyRight, kShift);
  int s = -1, e = -1;
  getSelection(1, 10, s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  test::typeText("X");
  EXPECT_EQ(controlTitle(1, 10), "aXd");
}

TEST_F(Controls, RealKeysIntoTheQtFieldPassTheFilter) {
  addEditText(1, 10, {10, 10, 200, 30}, "");
  setFocus(1, 10);
  setKeyFilter([](int, int, int key, int) {
    if (key == 'p') return FilterResult{FilterResult::Replace, 0xB9, 0};
    return FilterResult{};
  });
  QWidget* field = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<QLineEdit*>(w)) field = w;
  ASSERT_NE(field, nullptr);
  // Key events go straight to the QLineEdit: '2' passes and 'p' is replaced, but the events report
  // the keys as they were typed.
  for (QString t : {QString("2"), QString("p")}) {
    QKeyEvent press(QEvent::KeyPress, t == "p" ? Qt::Key_P : Qt::Key_2, Qt::NoModifier, t);
    QApplication::sendEvent(field, &press);
  }
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(field, &tab);
  QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, "\x0b");
  QApplication::sendEvent(field, &ctrlK);
  EXPECT_EQ(controlTitle(1, 10), "2\xB9");
  EXPECT_EQ(next().key, '2');
  EXPECT_EQ(next().key, 'p');
  Event t = next();
  EXPECT_EQ(t.key, kKeyTab);
  EXPECT_EQ(t.field, 10);
  EXPECT_EQ(focusedField(1), 10);  // Tab is the program's, not a focus move
  EXPECT_EQ(next().kind, EventKind::None);  // a Ctrl key no menu took goes nowhere
}

TEST_F(Controls, KeysWithoutAFocusedFieldGoToTheWindow) {
  addEditText(1, 10, {10, 10, 200, 30}, "");
  // With focus 0 no field holds the caret, so the key goes to window 1 with field 0 and no text
  // changes.
  setFocus(1, 0);
  test::key('k');
  Event e = next();
  EXPECT_EQ(e.field, 0);
  EXPECT_EQ(e.window, 1);
  EXPECT_EQ(controlTitle(1, 10), "");
  test::clickControl(1, 10);  // a click in the field gives it the caret
  EXPECT_EQ(focusedField(1), 10);
  test::key('k');
  EXPECT_EQ(controlTitle(1, 10), "k");
}

TEST_F(Controls, ControlsGoWithTheirWindow) {
  addPushButton(1, 1, {10, 10, 90, 30}, "OK");
  closeWindow(1);
  EXPECT_FALSE(controlExists(1, 1));
  openWindow(1, "again", {20, 20, 220, 220});
  // Reopening window number 1 does not bring back the old window's button.
  EXPECT_FALSE(controlExists(1, 1));
}

}  // namespace
