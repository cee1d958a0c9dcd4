// The Vorbit menu and the set-up pages: practice of one or two graphs, the two type pages of a
// practice or Novice game, and the Expert page. Each page waits on a list of radio choices and
// an OK button; the last one starts the game.
#include <algorithm>
#include <initializer_list>

#include "graph/state.h"
#include "matchplot/decks.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

namespace {

shell::State& Z() { return shell::state(); }

// Control numbers: OK and Cancel are 1 and 2, and radio choice b is control kFirstChoice + b - 1,
// so the second choice is control 4.
constexpr int kOK = 1, kCancel = 2, kFirstChoice = 3;

// A uniform draw of 1 or 2 for the mark kind of a later graph.
int16_t randomKind() { return static_cast<int16_t>(plat::randomInt(2)); }


// Logical text at (x, y) through the renderer; leaves the pen in ZX, ZY.
void write(int x, int y, const plat::MacStr& text) {
  shell::State& z = Z();
  // Logical coordinates are chosen for each write; PUTWRITE takes its position and text from ZX,
  // ZY and ZA, so a caller such as typePrompt can go on from where the last write stopped.
  z.ZSCREENCOORDS = 0;
  z.ZPROP = -1;
  z.ZX = static_cast<int16_t>(x);
  z.ZY = static_cast<int16_t>(y);
  z.ZA = text;
  shell::PUTWRITE();
}

void headerCentred(int row, const plat::MacStr& text) {
  shell::State& z = Z();
  // The header font is used only for this line; writeFont afterwards leaves later text in the
  // normal write font.
  shell::useFont(z.ZHEADERSIZE, z.ZHEADERFACE);
  shell::centreAtRow(row, text);
  shell::writeFont();
}

// The logical indent that centres `text` in the write font.
int indentFor(const plat::MacStr& text) {
  // The write font is set first so RULESINDENT measures the text in the font it will be drawn in;
  // it takes the text from ZA and the result is read back from INSHIFT.
  shell::writeFont();
  Z().ZA = text;
  plims::RULESINDENT();
  return Z().INSHIFT;
}

// Marked-up text with its own line height of `units`.
void writeLines(int x, int y, const plat::MacStr& text, int units) {
  shell::State& z = Z();
  // ZCR is the shared line height; it is put back afterwards so the temporary spacing does not
  // carry into later writes.
  const int16_t cr = z.ZCR;
  z.ZCR = static_cast<int16_t>(units);
  write(x, y, text);
  z.ZCR = cr;
}

// The list of radio choices ZSHOW(1..count) from logical (x, row), `units` high each.
void openChoices(int count, int x, int row, int units) {
  shell::State& z = Z();
  const State& s = state();
  // The list spans from x to one pixel inside the window's right edge; row b's top is ZSELECTY +
  // (b - 1) * ZSELECTCR, so with ZSELECTY 100 and 16-pixel rows the third choice runs from 132 to
  // 148. Labels come from ZSHOW[1..count], which the page must fill first.
  z.ZSELECTX = static_cast<int16_t>(shell::logToPixX(x));
  z.ZSELECTXR = static_cast<int16_t>(z.ZWX2 - 1);
  z.ZSELECTY = static_cast<int16_t>(shell::logToPixY(row));
  z.ZSELECTCR = static_cast<int16_t>(shell::scaled(units));
  z.ZSELECTMAX = static_cast<int16_t>(count);
  // -1 means nothing chosen yet; select and waitForChoice treat only ZSELECTN >= 1 as a choice.
  z.ZSELECTN = -1;
  shell::writeFont();
  for (int b = 1; b <= count; ++b) {
    const int top = z.ZSELECTY + (b - 1) * z.ZSELECTCR;
    plat::addRadioButton(z.WINDOWNUM, kFirstChoice + b - 1, {z.ZSELECTX, top, z.ZSELECTXR, top + z.ZSELECTCR},
                         s.ZSHOW[size_t(b)], 0);
  }
}

// Bottom of the list in pixels.
int listBottom() {
  const shell::State& z = Z();
  // Meaningful only after openChoices has set the list's position, row height and count.
  return z.ZSELECTY + z.ZSELECTMAX * z.ZSELECTCR;
}

// The OK button from x, `below` pixels under the list, inactive until a choice is made.
void openOK(int x, int below) {
  shell::State& z = Z();
  const int top = listBottom() + below;
  const int m = z.gqzXFrame;
  // The button is 60 pixels wide plus the frame margin on each side; ZBUTTONRETURN ties Return to
  // it, and it stays disabled until select enables it.
  shell::openButton(kOK, {x - m, top - m, x + 60 + m, top + z.ZBUTTONHTOVER2 + m}, "OK", true);
  z.ZBUTTONRETURN = kOK;
  plat::enableControl(z.WINDOWNUM, kOK, false);
}

void openCancel() {
  shell::State& z = Z();
  // Cancel takes OK's top and bottom less the frame margin, so it must be opened after openOK.
  const plat::Rect ok = plat::controlRect(z.WINDOWNUM, kOK);
  const int m = z.gqzXFrame;
  shell::openButton(kCancel, {z.ZCENTERX + 60, ok.top + m, z.ZCENTERX + 120, ok.bottom - m}, "Cancel", false);
  // waitForChoice returns false only when ZBUTTONESC is kCancel, so Cancel takes effect only on
  // pages that call this.
  z.ZBUTTONESC = kCancel;
}

void select(int b) {
  shell::State& z = Z();
  // The previous radio is cleared before the new one is set, keeping at most one on; select(-1)
  // only clears it and disables OK.
  if (z.ZSELECTN >= 1) plat::setControlValue(z.WINDOWNUM, kFirstChoice + z.ZSELECTN - 1, 0);
  z.ZSELECTN = static_cast<int16_t>(b);
  if (b >= 1) plat::setControlValue(z.WINDOWNUM, kFirstChoice + b - 1, 1);
  plat::enableControl(z.WINDOWNUM, kOK, b >= 1);
}

// Waits for a choice and Return. True on Return with a choice, false on Cancel. `refuse` is a
// row that cannot be chosen (0 none); `chosen` is told of each new choice.
template <class OnChoice>
bool waitForChoice(int refuse, OnChoice chosen) {
  shell::State& z = Z();
  for (;;) {
    // Other buttons and keys fall through and the loop waits again; Return with nothing chosen is
    // ignored.
    shell::waitOrLeave(true);
    if (z.ZBUTTON == kCancel && z.ZBUTTONESC == kCancel) return false;
    if (z.ZBUTTON >= kFirstChoice && z.ZBUTTON < kFirstChoice + z.ZSELECTMAX) {
      const int b = z.ZBUTTON - kFirstChoice + 1;
      // The refused row and the row already chosen are skipped, so chosen sees only real changes;
      // previous is -1 on the first choice.
      if (b == refuse || b == z.ZSELECTN) continue;
      const int previous = z.ZSELECTN;
      select(b);
      chosen(previous, b);
      continue;
    }
    if (z.ZK == 13 && z.ZSELECTN >= 1) return true;
  }
}

// The type pages' glyph strip: 16 units left of the list on row b.
void typeGlyph(int kind, int b, bool draw) {
  shell::State& z = Z();
  // The strip is 16 scaled units wide, ending at the list's left edge; the glyph is centred 8
  // units in and half a row down. With draw false it only erases, which removes a glyph from a row
  // no longer chosen.
  const int left = z.ZSELECTX - shell::scaled(16);
  const int top = z.ZSELECTY + (b - 1) * z.ZSELECTCR;
  plat::eraseRect({left, top, z.ZSELECTX, top + z.ZSELECTCR});
  if (draw) drawMark(kind, z.ZSELECTX - shell::scaled(8), top + z.ZSELECTCR / 2);
  plat::flush();
}

// The prompt of a type page: text, then the page's glyph, then "'s:".
void typePrompt(int x, const plat::MacStr& text, int kind) {
  shell::State& z = Z();
  write(x, 40, text);
  // On screen 1 the glyph is drawn one unit higher, then the pen is put back so "'s:" stays on the
  // prompt's row.
  if (z.ZSCREEN == 1) z.ZY = static_cast<int16_t>(z.ZY - 1);
  DRAWMARKATCELL(kind);
  if (z.ZSCREEN == 1) z.ZY = static_cast<int16_t>(z.ZY + 1);
  write(z.ZX, z.ZY, "'s:");
}


}  // namespace

// --- Menu ----------------------------------------------------------------------------------------

void VOMENU() {
  shell::State& z = Z();
  State& s = state();
  s.MENUCHOICEVO = z.ZMENUONE;
  shell::RETITLEWINDOW();
  plims::COPYSAVESPEC();
  z.ZTRACE = 0;
  z.ZMODE = 0;
  z.IRP = 0;
  s.REPLAY = 0;
  // Cases follow the menu rows 1 to 13; separator rows 2, 4, 6 and 10 and any other number go back
  // to the menu wait. No case has a break, so each relies on jumpTo not returning.
  switch (s.MENUCHOICEVO) {
    case 1: shell::jumpTo(shell::HOWTOHELP);
    case 3:
      z.ZINSTRUCT = 4;
      shell::jumpTo(shell::SHOWINSTRUCTIONS);
    case 5: VOPRACTICEINIT(); shell::jumpTo(VOPRACTICESETUP);
    case 7: VONOVICEINIT(); shell::jumpTo(VOCHOOSETYPES);
    case 8: VONOVICEINIT(); shell::jumpTo(plims::SEERECORDS);
    case 9: VONOVICEINIT(); shell::jumpTo(plims::CHOOSERECFILE);
    case 11: VOEXPERTINIT(); shell::jumpTo(VOEXPERTSETUP);
    case 12: VOEXPERTINIT(); shell::jumpTo(plims::SEERECORDS);
    case 13: VOEXPERTINIT(); shell::jumpTo(plims::CHOOSERECFILE);
    default: shell::jumpTo(plims::PMMENUWAIT);
  }
}

void setSection(int wg) {
  // Only group 3 is Expert; any other value selects the Novice name and record numbers 23 and 24.
  const bool expert = wg == 3;
  plims::state().NS = expert ? "Expert" : "Novice";
  records::state().ZDIRREC = static_cast<int16_t>(expert ? 34 : 23);
  records::state().ZGAMESTREC = static_cast<int16_t>(records::state().ZDIRREC + 1);
}

void VOPRACTICEINIT() {
  State& s = state();
  Z().WG = 1;
  // Graphs 1 and 2 always take kinds 1 and 2; GTOTAL is left for the practice page to set from the
  // chosen option.
  s.KIND[1] = 1;
  s.KIND[2] = 2;
}

void VONOVICEINIT() {
  State& s = state();
  Z().WG = 2;
  setSection(2);
  s.KIND[1] = 1;
  s.KIND[2] = 2;
  Z().GTOTAL = 3;
  // The third graph's kind is drawn at random; VOCHOOSETYPES later gives that graph the type of
  // graph 1 or 2 to match.
  s.KIND[3] = randomKind();
}

void VOEXPERTINIT() {
  State& s = state();
  Z().WG = 3;
  setSection(3);
  s.KIND[1] = 1;
  s.KIND[2] = 2;
  // Kinds are drawn for all six graphs; VOEXPERTSETUP later sets GTOTAL from the chosen count and
  // copies types only up to it.
  Z().GTOTAL = 6;
  for (int n = 3; n <= 6; ++n) s.KIND[size_t(n)] = randomKind();
}

// --- Practice page -------------------------------------------------------------------------------

void VOPRACTICEPAGE() {
  shell::State& z = Z();
  State& s = state();
  headerCentred(30, "Practice");
  constexpr const char* kFirst = "You can practice finding just one or two hidden";
  writeLines(indentFor(kFirst), 50, plat::MacStr(kFirst) + "||graphs.  No score is kept during practice.", z.ZCR);
  s.ZSHOW[1] = "Practice finding one graph";
  s.ZSHOW[2] = "Practice finding two graphs";
  // Measuring from the first label with its prefix sets INSHIFT, which VOPRACTICESETUP reads as
  // the list's x, and this write leaves ZY at the row where the list begins.
  writeLines(indentFor("\xA5  " + s.ZSHOW[1]), 80, "Select an option:||", 16);
}

void VOPRACTICESETUP() {
  shell::State& z = Z();
  z.ZTRACE = 20;
  shell::CLOSEALLBUTTONS();
  shell::CLEARWINDOW();
  VOPRACTICEPAGE();
  // INSHIFT and ZY must still hold what VOPRACTICEPAGE left, so nothing may write between the page
  // and openChoices.
  const int x = z.INSHIFT;
  openChoices(2, x, z.ZY, 16);
  openOK(z.ZCENTERX - 30, 16);
  shell::VALIDATEWINDOW();
  // The chosen row, 1 or 2, becomes the number of practice graphs.
  waitForChoice(0, [](int, int) {});
  z.GTOTAL = z.ZSELECTN;
  shell::CLOSEALLBUTTONS();
  shell::jumpTo(VOCHOOSETYPES);
}

// --- Type pages ----------------------------------------------------------------------------------

void VOSETUPHEADER() {
  const shell::State& z = Z();
  // Practice pages put their header at row 20; Novice puts it at row 10, above the graph-count
  // line at row 25.
  if (z.WG == 1)
    headerCentred(20, z.GTOTAL == 1 ? "Practice finding one graph" : "Practice finding two graphs");
  else
    headerCentred(10, "Novice Game");
}

void VOTYPEPAGE1() {
  shell::State& z = Z();
  VOSETUPHEADER();
  if (z.WG == 2) {
    shell::writeFont();
    shell::centreAtRow(25, "There will be " + shell::SINT(z.GTOTAL) + " graph" +
                               (z.GTOTAL >= 2 ? "s" : "") + " to find.");
  }
  // The prompt indent is kept in TYPEINDENT so page 2 and the redraws write their prompts at the
  // same x.
  state().TYPEINDENT = z.ZXCENTERED;
  typePrompt(state().TYPEINDENT, "Choose a type of graph to be marked||with ", 1);
}

void VOTYPEPAGE2() {
  graph::State& g = graph::state();
  // Page 1's prompt, written from row 40, is erased through logical x 319 and row 61 before the
  // page-2 prompt is written in its place.
  g.ZX1 = static_cast<int16_t>(state().TYPEINDENT);
  g.ZY1 = 40;
  g.ZX2 = 319;
  g.ZY2 = 61;
  shell::ERASELOGRECT(g.ZX1, g.ZY1, g.ZX2, g.ZY2);
  shell::writeFont();
  typePrompt(state().TYPEINDENT, "Now choose a different type of graph||to be marked with ", 2);
}

namespace {

void typeList() {
  State& s = state();
  const auto& d = matchplot::decks();
  for (int b = 1; b <= 4; ++b) s.ZSHOW[size_t(b)] = d.VOP[size_t(b)];
  s.ZSHOW[5] = d.VOP[5] + " (two kinds)";
  // The list is indented to centre a sample label and starts at row 70 with 14-unit rows; OK sits
  // one row height below it.
  openChoices(5, indentFor("\xA5  Parabolas"), 70, 14);
  openOK(Z().ZCENTERX - 40, Z().ZSELECTCR);
}

}  // namespace

void VOCHOOSETYPES() {
  shell::State& z = Z();
  State& s = state();
  z.ZTRACE = 21;
  shell::CLOSEALLBUTTONS();
  shell::CLEARWINDOW();
  VOTYPEPAGE1();
  typeList();
  // QVOSW serves as the page number, 1 or 2, while types are chosen; VONEWGAME resets it before
  // play.
  s.QVOSW = 1;
  if (z.WG == 1) openCancel();
  shell::VALIDATEWINDOW();
  for (;;) {
    const int page = s.QVOSW;
    const int kind = page;
    // On page 2 the row holding page 1's type is refused, so the two types always differ; the
    // glyph of this page's kind follows the choice from row to row.
    const bool chose = waitForChoice(page == 2 ? s.PP[1] : 0, [kind](int previous, int b) {
      if (previous >= 1) typeGlyph(kind, previous, false);
      typeGlyph(kind, b, true);
    });
    if (!chose) {
      // Cancel from practice with nothing chosen returns to the practice page; any other Cancel
      // restarts the type pages from page 1.
      const bool nothing = z.ZSELECTN < 1;
      shell::CLOSEALLBUTTONS();
      if (z.WG == 1 && nothing) shell::jumpTo(VOPRACTICESETUP);
      shell::jumpTo(VOCHOOSETYPES);
    }
    s.PP[size_t(page)] = z.ZSELECTN;
    // Practice with one graph needs only one type; otherwise page 2 follows, and the loop ends
    // after it.
    if ((z.WG == 1 && z.GTOTAL == 1) || page == 2) break;
    z.ZTRACE = 22;
    VOTYPEPAGE2();
    // Clears page 1's radio and disables OK, so page 2 starts with no choice.
    select(-1);
    z.ZSELECTN = -1;
    s.QVOSW = 2;
    // Novice page 1 has no Cancel, so it is opened on reaching page 2.
    if (z.ZBUTTONESC != kCancel) openCancel();
    shell::VALIDATEWINDOW();
  }
  // A Novice game's third graph takes the type of graph 1 or 2 as its random kind says: with
  // KIND[3] 2 it copies PP[2]. Practice games have at most two graphs and skip this.
  if (z.WG != 1) s.PP[3] = s.PP[size_t(s.KIND[3])];
  s.REPLAY = 0;
  shell::CLOSEALLBUTTONS();
  shell::jumpTo(VONEWGAME);
}

// --- Expert page ---------------------------------------------------------------------------------

void VOEXPERTPAGE() {
  State& s = state();
  headerCentred(30, "Expert Game");
  constexpr const char* kFirst = "The program will select the two types of graphs.";
  const int x = indentFor(kFirst);
  // ZCR 7 and 10 space these two passages differently; the second write starts from the row the
  // first left in ZY.
  writeLines(x, 50, plat::MacStr(kFirst) + "||||", 7);
  writeLines(x, Z().ZY, "You select the number of hidden graphs to find:||||", 10);
  // Choice b stands for b + 2 hidden graphs, which VOEXPERTSETUP relies on.
  s.ZSHOW[1] = "Three hidden graphs";
  s.ZSHOW[2] = "Four hidden graphs";
  s.ZSHOW[3] = "Five hidden graphs";
  s.ZSHOW[4] = "Six hidden graphs";
}

void VOEXPERTSETUP() {
  shell::State& z = Z();
  State& s = state();
  z.ZTRACE = 23;
  shell::CLOSEALLBUTTONS();
  shell::CLEARWINDOW();
  VOEXPERTPAGE();
  openChoices(4, indentFor("Four hidden graphs"), z.ZY, 12);
  openOK(z.ZCENTERX - 30, z.ZSELECTCR);
  shell::VALIDATEWINDOW();
  waitForChoice(0, [](int, int) {});
  // Choices 1 to 4 give three to six graphs: "Five hidden graphs", row 3, sets GTOTAL 5.
  z.GTOTAL = static_cast<int16_t>(z.ZSELECTN + 2);
  // Both types are drawn again until they differ.
  do {
    s.PP[1] = static_cast<int16_t>(plat::randomInt(5));
    s.PP[2] = static_cast<int16_t>(plat::randomInt(5));
  } while (s.PP[1] == s.PP[2]);
  // Each later graph copies the type of graph 1 or 2 according to the kind VOEXPERTINIT drew for
  // it.
  for (int n = 3; n <= z.GTOTAL; ++n) s.PP[size_t(n)] = s.PP[size_t(s.KIND[size_t(n)])];
  s.REPLAY = 0;
  shell::CLOSEALLBUTTONS();
  shell::jumpTo(VONEWGAME);
}

// --- Redraws -------------------------------------------------------------------------------------

void VOPRACTICEPAGEREDRAW() { VOPRACTICEPAGE(); }
void VOEXPERTPAGEREDRAW() {
  const shell::State& z = Z();
  // Redrawing the page text moves the pen; ZY is put back to its value from before the redraw.
  const int16_t y = z.ZY;
  VOEXPERTPAGE();
  Z().ZY = y;
}

void VOTYPEPAGE1REDRAW() {
  const shell::State& z = Z();
  VOTYPEPAGE1();
  // Redrawing the text does not redraw the glyph, so it is put back beside the current selection,
  // if any.
  if (z.ZSELECTN >= 1) typeGlyph(1, z.ZSELECTN, true);
}

void VOTYPEPAGE2REDRAW() {
  const shell::State& z = Z();
  VOTYPEPAGE1();
  // Both prompts are redrawn, page 2's over page 1's; glyph 1 goes beside the row of page 1's type
  // and glyph 2 beside the current choice.
  VOTYPEPAGE2();
  typeGlyph(1, state().PP[1], true);
  if (z.ZSELECTN >= 1) typeGlyph(2, z.ZSELECTN, true);
}

// A set-up page left and entered again starts afresh.
void resumeSetup() {
  shell::State& z = Z();
  // ZTRACE tells which page was left: 20 the practice page, 23 the Expert page, anything else the
  // type pages.
  switch (z.ZTRACE) {
    case 20: VOPRACTICEINIT(); shell::jumpTo(VOPRACTICESETUP);
    case 23: VOEXPERTINIT(); shell::jumpTo(VOEXPERTSETUP);
    default:
      if (z.WG == 1) {
        // The practice graph count already chosen is carried across VOPRACTICEINIT.
        const int16_t total = z.GTOTAL;
        VOPRACTICEINIT();
        z.GTOTAL = total;
      } else {
        // A Novice restart draws the third graph's kind again.
        VONOVICEINIT();
      }
      shell::jumpTo(VOCHOOSETYPES);
  }
}

}  // namespace vorbit
