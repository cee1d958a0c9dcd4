// Matchplot's menu, its choice pages (the hyperbola form, the way levels go with the starting
// level, the graphs of a mixed set), the draw of a practice set's next problem and the
// instructions page.
#include <algorithm>
#include <string>

#include "matchplot/coefficients.h"
#include "matchplot/decks.h"
#include "matchplot/program.h"
#include "matchplot/state.h"
#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace matchplot {

namespace {

using plat::MacStr;

shell::State& Z() { return shell::state(); }
int win() { return Z().WINDOWNUM; }
const MacStr& P(int i) { return decks().P[size_t(i)]; }

// The first hyperbola form's label; its equation is drawn where the second form's starts.
constexpr const char* kFirstForm = "  Hyperbolas like ";
constexpr const char* kSecondFormLead = "  Hyperbolas like  ";

// `text` centred at logical row `row` through the renderer (raised exponents), in the font in
// force; underlined from its start to its end when asked.
void centred(const MacStr& text, int row, bool underline) {
  shell::centreAtRow(row, text);
  if (!underline) return;
  const shell::State& z = Z();
  const int left = shell::logToPixX(z.ZXCENTERED), baseline = z.ZYY + 2;
  plat::moveTo(left, baseline);
  plat::lineTo(z.ZXX - 1, baseline);
}

void title(const MacStr& text, int row) {
  shell::useFont(Z().ZHEADERSIZE, Z().ZHEADERFACE);
  centred(text, row, true);
  shell::writeFont();
}

// The left edge of the option pages: where a centred text as wide as this would start.
int optionsLeft() {
  shell::writeFont();
  return Z().ZCENTERX - plat::stringWidth("Select an option:Select an opti") / 2;
}

void selectAnOption() {
  shell::State& z = Z();
  shell::writeFont();
  z.ZSCREENCOORDS = -1;
  z.ZPROP = -1;
  z.ZX = static_cast<int16_t>(optionsLeft());
  z.ZY = static_cast<int16_t>(shell::logToPixY(64) + z.ZYCORRECTION);
  z.ZA = "Select an option:||";
  shell::PUTWRITE();
  z.ZSCREENCOORDS = 0;
}

// A control's rectangle of `lines` text lines whose first baseline is at logical row `row`.
plat::Rect rowRect(int left, int row, int width, int lines) {
  const shell::State& z = Z();
  shell::writeFont();
  const int top = shell::logToPixY(row) + z.ZYCORRECTION - plat::fontInfo().ascent - 3;
  return {left, top, left + width, top + lines * shell::lineHeight() + 6};
}

// A radio button or check box from `left` whose title's first baseline is at logical row `row`,
// its title in the write font, as wide as its mark and its widest title line.
void addBox(plat::ControlKind kind, int id, int left, int row, const MacStr& title, int lines) {
  shell::writeFont();
  int widest = 0;
  std::size_t from = 0;
  while (from <= title.size()) {
    const std::size_t end = std::min(title.find('\r', from), title.size());
    widest = std::max(widest, plat::stringWidth(title.substr(from, end - from)));
    from = end + 1;
  }
  const plat::Rect r = rowRect(left, row, plat::boxTitleOffset(kind) + widest, lines);
  if (kind == plat::ControlKind::CheckBox)
    plat::addCheckBox(win(), id, r, title);
  else
    plat::addRadioButton(win(), id, r, title);
  plat::useTextStyleFor(win(), id);
}

// OK (button 1), 60 pixels wide and centred, inactive until a choice is made; Return presses it.
void okButton(int row) {
  const shell::State& z = Z();
  const int top = shell::logToPixY(row);
  shell::openButton(1, {z.ZCENTERX - 30, top, z.ZCENTERX + 30, top + z.ZTEXTHT + 10}, "OK", true);
  plat::enableControl(z.WINDOWNUM, 1, false);
  shell::RETURNISONE();
}

void setRadios(int first, int last, int on) {
  for (int id = first; id <= last; ++id) plat::setControlValue(win(), id, id == on ? 1 : 0);
}

// Radios first..last with OK: a click marks one and makes OK active; Return with a mark ends the
// wait. Returns the place of the marked radio, 1 for `first`.
int waitForRadio(int first, int last) {
  const shell::State& z = Z();
  int choice = 0;
  for (;;) {
    shell::waitOrLeave(true);
    if (z.ZBUTTON >= first && z.ZBUTTON <= last) {
      choice = z.ZBUTTON - first + 1;
      setRadios(first, last, z.ZBUTTON);
      plat::enableControl(z.WINDOWNUM, 1, true);
    } else if (z.ZK == 13 && choice != 0) {
      return choice;
    }
  }
}

// The whole value of a typed number; an empty text (or blanks) is 0.
int fieldNumber(const MacStr& text) {
  int value = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), 999);
  }
  return value;
}

// The starting-level part of the level page: field 45's prompt, field 46 for the number, OK and
// Cancel. Returns the level typed, or 0 when Cancel was clicked.
int startingLevel() {
  shell::State& z = Z();
  State& m = state();
  const int left = optionsLeft() + shell::scaled(8);
  const MacStr prompt = "Choose a starting level, from 1 to" + shell::STRNUM(m.LVTOP) + ".";
  shell::writeFont();
  const plat::Rect text = rowRect(left, 150, plat::stringWidth(prompt) + 8, 1);
  plat::addStaticText(z.WINDOWNUM, 45, text, prompt);
  const int fieldLeft = text.right + 4;
  shell::openClassedField(46, {fieldLeft, text.top, fieldLeft + z.MAXEDITWIDTH[4] + 12, text.bottom}, "", 4);
  plat::setFocus(z.WINDOWNUM, 46);
  const int top = shell::logToPixY(172);
  shell::openButton(1, {z.ZCENTERX + 10, top, z.ZCENTERX + 90, top + z.ZTEXTHT + 10}, "OK", true);
  plat::enableControl(z.WINDOWNUM, 1, false);
  shell::openButton(2, {z.ZCENTERX - 90, top, z.ZCENTERX - 10, top + z.ZTEXTHT + 10}, "Cancel", false);
  shell::RETURNISONE();
  z.ZBUTTONESC = 2;
  m.LV = 0;
  shell::VALIDATEWINDOW();
  while (m.LV == 0) {
    shell::waitOrLeave(false);  // a Return typed right after the digits counts
    if (z.ZK == 27) return 0;
    if (z.ZK != 13) continue;
    const int typed = fieldNumber(plat::controlTitle(z.WINDOWNUM, 46));
    if (typed < 1 || typed > m.LVTOP) {
      plat::setControlTitle(z.WINDOWNUM, 46, " ");
      plat::setSelection(z.WINDOWNUM, 46, 0, 1);  // the next digit replaces the blank
      continue;
    }
    m.LV = static_cast<int16_t>(typed);
  }
  return m.LV;
}

}  // namespace

// --- Menu ----------------------------------------------------------------------------------------

void MXMENUCHOICE() {
  shell::State& z = Z();
  State& m = state();
  z.MENUCHOICE = z.ZMENUONE;
  m.ZMX.fill(0);
  shell::RETITLEWINDOW();
  switch (z.ZMENUONE) {
    case 1: shell::jumpTo(shell::HOWTOHELP);
    case 3:
      z.ZINSTRUCT = 2;
      shell::jumpTo(shell::SHOWINSTRUCTIONS);
    default: break;
  }
  m.MXGROUP = static_cast<int16_t>(z.ZMENUONE == 11 ? 6 : z.ZMENUONE - 4);
  m.PAMX = m.MXGROUP;
  m.LVTOP = static_cast<int16_t>(topLevel(m.PAMX));
  if (m.MXGROUP == 5) shell::jumpTo(MXHYPERFORM);
  if (m.MXGROUP == 6) shell::jumpTo(MXCHOOSEGRAPHS);
  shell::jumpTo(MXCHOOSELEVEL);
}

// --- The hyperbola form page ---------------------------------------------------------------------

void MXOPTIONHEADER() {
  title(P(state().PAMX), 37);
  selectAnOption();
}

void MXHYPERFORMLABEL() {
  shell::State& z = Z();
  const plat::Rect r = plat::controlRect(z.WINDOWNUM, 3);
  shell::writeFont();
  z.ZSCREENCOORDS = -1;
  z.ZPROP = -1;
  z.ZX = static_cast<int16_t>(r.left + plat::boxTitleOffset(plat::ControlKind::RadioButton) +
                              plat::stringWidth(kSecondFormLead));
  z.ZY = static_cast<int16_t>(shell::logToPixY(88) + z.ZYCORRECTION);
  z.ZA = P(7);
  shell::PUTWRITE();
  z.ZSCREENCOORDS = 0;
}

void MXHYPERFORM() {
  shell::State& z = Z();
  State& m = state();
  z.ZTRACE = kFormPage;
  shell::CLEARWINDOW();
  MXOPTIONHEADER();
  const int left = optionsLeft() + shell::scaled(8);
  addBox(plat::ControlKind::RadioButton, 3, left, 88, kFirstForm, 1);
  addBox(plat::ControlKind::RadioButton, 4, left, 112, kSecondFormLead + P(8), 1);
  MXHYPERFORMLABEL();
  okButton(136);
  plat::flush();
  const int choice = waitForRadio(3, 4);
  shell::CLOSEALLBUTTONS();
  m.PAMX = static_cast<int16_t>(choice + 4);
  z.ZCR = 10;
  shell::jumpTo(MXCHOOSELEVEL);
}

// --- The level page ------------------------------------------------------------------------------

void MXLEVELHEADER() {
  const State& m = state();
  MacStr text = P(m.PAMX == kXyHyperbola ? kHyperbola : m.PAMX);
  if (m.PAMX >= kHyperbola) text += " like " + P(m.PAMX + 2);
  title(text, 37);
  selectAnOption();
}

void MXCHOOSELEVEL() {
  shell::State& z = Z();
  State& m = state();
  z.ZTRACE = kLevelPage;
  shell::CLEARWINDOW();
  m.MXGROUP = 0;
  MXLEVELHEADER();
  const int left = optionsLeft() + shell::scaled(8);
  const MacStr options[3] = {"  Begin with easy problems\r  and work up to hard ones.",
                             "  Choose a starting level\r  and work up from there.",
                             "  Practice problems of mixed difficulty.\r  (This section does not end.)"};
  for (int i = 0; i < 3; ++i)
    addBox(plat::ControlKind::RadioButton, 3 + i, left, 80 + 24 * i, options[i], 2);
  okButton(172);
  plat::flush();
  const int choice = waitForRadio(3, 5);
  if (choice != 2) shell::CLOSEALLBUTTONS();
  shell::CLOSERETURNBUTTON();
  z.ZCR = 10;
  m.LV = 1;
  if (choice == 3) {
    m.PP = {1, m.PAMX};
    m.HH = {1, m.PAMX};
    m.MXGROUP = 6;
    shell::jumpTo(MXPRACTICEPROBLEM);
  }
  if (choice == 2 && startingLevel() == 0) {
    shell::CLOSEALLBUTTONS();
    shell::CLOSEALLFIELDS();
    shell::jumpTo(MXCHOOSELEVEL);
  }
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
  shell::jumpTo(MXNEWPROBLEM);
}

// --- The mixed graphs page -----------------------------------------------------------------------

void MXMIXEDHEADER() {
  title(P(6), 37);
  shell::writeFont();
  // Drawn as it stands: the renderer would set the period apart from the parenthesis.
  shell::centreAsItStands(52, "(This section does not end.)");
  centred("Select the graphs you want to see:", 64, false);
}

void MXCHOOSEGRAPHS() {
  shell::State& z = Z();
  State& m = state();
  z.ZTRACE = kMixedPage;
  shell::CLEARWINDOW();
  MXMIXEDHEADER();
  const int left = shell::logToPixX(132);
  for (int kind = 1; kind <= 5; ++kind) {
    const MacStr label = "  " + P(kind);
    addBox(plat::ControlKind::CheckBox, 2 + kind, left, 80 + 12 * (kind - 1), label, 1);
  }
  okButton(148);
  m.PP.fill(0);
  m.HH.fill(0);
  plat::flush();
  int marked = 0;
  for (;;) {
    shell::waitOrLeave(true);
    if (z.ZBUTTON >= 3 && z.ZBUTTON <= 7) {
      const bool on = plat::controlValue(z.WINDOWNUM, z.ZBUTTON) == 0;
      plat::setControlValue(z.WINDOWNUM, z.ZBUTTON, on ? 1 : 0);
      marked += on ? 1 : -1;
      plat::enableControl(z.WINDOWNUM, 1, marked >= 1);
    } else if (z.ZK == 13 && marked >= 1) {
      break;
    }
  }
  int count = 0;
  for (int kind = 1; kind <= 5; ++kind)
    if (plat::controlValue(z.WINDOWNUM, 2 + kind) != 0) m.PP[size_t(++count)] = static_cast<int16_t>(kind);
  // Hyperbolas bring both forms.
  if (plat::controlValue(z.WINDOWNUM, 7) != 0) m.PP[size_t(++count)] = kXyHyperbola;
  m.PP[0] = static_cast<int16_t>(count);
  m.HH = m.PP;
  shell::CLOSEALLBUTTONS();
  shell::jumpTo(MXPRACTICEPROBLEM);
}

// --- Practice sets -------------------------------------------------------------------------------

void MXPRACTICEPROBLEM() {
  State& m = state();
  shell::CLEARWINDOW();
  if (m.PP[0] <= 0) m.PP = m.HH;
  // A kind not yet drawn in this pass.
  int c = std::clamp<int>(m.PP[0], 1, 6);
  int i = plat::randomInt(c);
  m.PAMX = std::clamp<int16_t>(m.PP[size_t(i)], 1, 6);
  m.PP[size_t(i)] = m.PP[size_t(c)];
  m.PP[0] = static_cast<int16_t>(c - 1);
  m.LVTOP = static_cast<int16_t>(topLevel(m.PAMX));
  // A level of that kind not yet drawn since its bag was filled; the easiest levels stay out.
  auto& bag = m.N[size_t(m.PAMX)];
  if (bag[0] <= 0) {
    const int skip = m.PAMX == kLine ? 4 : m.PAMX == kParabola ? 6 : m.PAMX == kHyperbola ? 1 : 0;
    int n = 0;
    for (int level = skip + 1; level <= m.LVTOP; ++level) bag[size_t(++n)] = static_cast<int16_t>(level);
    bag[0] = static_cast<int16_t>(n);
  }
  c = bag[0];
  i = plat::randomInt(c);
  m.LV = bag[size_t(i)];
  bag[size_t(i)] = bag[size_t(c)];
  bag[0] = static_cast<int16_t>(c - 1);
  shell::jumpTo(MXNEWPROBLEM);
}

// --- Instructions --------------------------------------------------------------------------------

void MXINSTRUCTIONS() {
  shell::State& z = Z();
  shell::pageTitle("Instructions", z.ZYSTART);
  const MacStr widest = "Your equation will be graphed on the same grid as the target graph.";
  z.INSHIFT = static_cast<int16_t>(shell::centredMargin(widest));
  int y = shell::printLines(z.INSHIFT, z.ZYSTART2,
                            {"A target graph will be drawn.  You type an equation to match the",
                             "target graph.", "", widest + "  "});
  if (z.ZMONO || z.ZMONOGRAY)
    y = shell::printLines(z.INSHIFT, y,
                          {"The target graph will be drawn using dashes, and your graph will",
                           " be drawn solid, so you can tell them apart."});
  shell::printLines(z.INSHIFT, y,
                    {"", "If your equation is wrong, you can see how your graph is different",
                     "from the target graph and try again. If you need help, you can",
                     "choose to see an answer.", "",
                     "When you get a problem correct on the first try without asking to",
                     "see the answer, you move to the next higher level."});
  plat::flush();
}

}  // namespace matchplot
