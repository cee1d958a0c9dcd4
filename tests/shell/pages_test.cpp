#include <algorithm>

#include "shell/about.h"
#include "shell/pages.h"

#include "shell/windows.h"
#include "tests/shell/fixture.h"

using shelltest::ShellTest;

namespace {

class Pages : public ShellTest {
 protected:
  // Opens program `program`'s window for its menu item `item`, which shows a page set.
  void openPages(int program, int item) {
    plat::test::chooseMenu(3, program == 5 ? 6 : program);
    ASSERT_TRUE(runUntilStarved());
    plat::test::chooseMenu(4, item);
    ASSERT_TRUE(runUntilStarved(shelltest::continueWaiting));
    ASSERT_EQ(S().ZTRACE, -1);
  }
  // Sends input to the page loop and lets it act.
  void onPage() { ASSERT_TRUE(runUntilStarved(shell::PAGELOOP)); }
  bool hasButton(int id) { return plat::controlExists(S().WINDOWNUM, id); }
};

struct SetCase {
  int program, item, pages;
};
class PageSets : public Pages, public ::testing::WithParamInterface<SetCase> {};

TEST_P(PageSets, HaveTheirPageCounts) {
  openPages(GetParam().program, GetParam().item);
  EXPECT_EQ(S().ZPAGE, 1);
  EXPECT_EQ(S().ZLASTPAGE, GetParam().pages);
  EXPECT_FALSE(hasButton(2));
  EXPECT_EQ(hasButton(1), GetParam().pages > 1);
}

INSTANTIATE_TEST_SUITE_P(Sets, PageSets,
                         ::testing::Values(SetCase{2, 3, 1}, SetCase{3, 3, 5}, SetCase{3, 8, 1},
                                           SetCase{4, 3, 3}),
                         [](const auto& i) {
                           return "program" + std::to_string(i.param.program) + "item" + std::to_string(i.param.item);
                         });

TEST_F(Pages, AWindowComesBackOnItsPage) {
  openPages(4, 3);
  plat::test::key(13);
  onPage();
  ASSERT_EQ(S().ZPAGE, 2);
  const int pageWindow = S().WINDOWNUM;
  plat::test::chooseMenu(4, 5);  // another Vorbit window
  onPage();
  EXPECT_NE(S().WINDOWNUM, pageWindow);
  plat::test::chooseMenu(5, 1);
  ASSERT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(S().WINDOWNUM, pageWindow);
  EXPECT_EQ(S().ZTRACE, -1);
  EXPECT_EQ(S().ZPAGE, 2);
  EXPECT_TRUE(hasButton(1));
  EXPECT_TRUE(hasButton(2));
}

TEST_F(Pages, HowToWriteEquationsHasNoButtonsAndItsPracticeLine) {
  openPages(2, 1);
  EXPECT_EQ(S().ZINSTRUCT, -1);
  EXPECT_EQ(S().ZPART, 5);
  EXPECT_FALSE(hasButton(1));
  EXPECT_FALSE(hasButton(2));
  EXPECT_EQ(S().VT, 156);
  plat::test::screenshot(S().WINDOWNUM, "plimkit-how-to-write-equations");
}

// Each glyph of "How to Write Equations" takes its own width in the text flow and stays in its
// row: nothing before it, after it or on the next row is covered.
TEST_F(Pages, GlyphsOfHowToWriteEquationsTakeTheirPlaceInTheText) {
  struct Glyph { const char* name; void (*draw)(); };
  const Glyph glyphs[] = {{"up arrow", shell::UPARROWGLYPH}, {"left arrow", shell::LEFTARROWGLYPH},
                          {"right arrow", shell::RIGHTARROWGLYPH}, {"caret", shell::CARETSAMPLE}};
  for (int cls : {1, 2, 3}) {
    startShell(cls);
    plat::setPort(13);
    shell::writeFont();
    const plat::FontInfo fi = plat::fontInfo();
    const int line = shell::scaled(8);  // the page's line break
    const int w = plat::contentRect(13).width(), h = plat::contentRect(13).height();
    for (const Glyph& g : glyphs) {
      SCOPED_TRACE(std::string(g.name) + ", class " + std::to_string(cls));
      plat::eraseRect({0, 0, w, h});
      const plat::Picture blank = plat::copyArea(13, {0, 0, w, h});
      S().ZSCREENCOORDS = -1;
      S().ZX = 100;
      S().ZY = 100;  // the baseline
      g.draw();
      const int after = S().ZX;
      const plat::Picture drawn = plat::copyArea(13, {0, 0, w, h});
      int left = w, right = -1, bottom = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (drawn.pixels[size_t(y * w + x)] != blank.pixels[size_t(y * w + x)]) {
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
          }
      ASSERT_GE(right, left) << "nothing drawn";
      EXPECT_GE(left, 100) << "covers the text before it";
      EXPECT_LT(right, after) << "the text after it starts at " << after;
      EXPECT_LT(bottom, 100 + line - fi.ascent + 2) << "reaches the row below";
    }
  }
}

// On the large screen the page's caret sample, taller than a line, stands clear of the line
// below it: a blank row at least between its foot and the nearest ink under it.
TEST_F(Pages, TheCaretSampleStandsClearOfTheLineBelow) {
  startShell(3);
  openPages(2, 1);
  const int win = S().WINDOWNUM;
  const int w = plat::contentRect(win).width(), h = plat::contentRect(win).height();
  const plat::Picture page = plat::copyArea(win, {0, 0, w, h});
  auto ink = [&](int x, int y) { return (page.pixels[size_t(y * w + x)] & 0xFFFFFF) != 0xFFFFFF; };
  auto black = [&](int x, int y) { return (page.pixels[size_t(y * w + x)] & 0xFFFFFF) == 0; };
  // The sample: the one black upright stroke 27 or 28 pixels tall in the page's text.
  int cx = -1, foot = -1;
  for (int x = S().ZBX1 + S().ZPA + 2; x < S().ZBX2 - S().ZPA - 2 && cx < 0; ++x)
    for (int y = S().ZYSTART2; y < S().ZBY2 - S().ZPA - 2; ++y) {
      int run = 0;
      while (y + run < h && black(x, y + run)) ++run;
      if (run >= 27 && run <= 28) {
        cx = x;
        foot = y + run - 1;
        break;
      }
      y += run;
    }
  ASSERT_GE(cx, 0) << "no caret sample";
  int below = -1;
  for (int y = foot + 1; y < foot + 30 && below < 0; ++y)
    for (int x = S().ZBX1 + S().ZPA + 2; x < S().ZBX2 - S().ZPA - 2; ++x)
      if (ink(x, y)) {
        below = y;
        break;
      }
  ASSERT_GE(below, 0) << "no line below the sample";
  EXPECT_GE(below, foot + 2) << "the sample's foot at row " << foot << " touches the line below";
  plat::test::screenshot(win, "plimkit-how-to-write-equations-large");
}

// The equation service of the practice line: the student chooses a menu item while editing.
std::vector<std::string> g_texts;
std::vector<int> g_modes, g_rows;

TEST_F(Pages, LeavingThePracticeLineThroughAMenuRestoresThePlayMode) {
  g_texts.clear();
  g_modes.clear();
  g_rows.clear();
  shell::services().setQS = [](const std::string& t) { g_texts.push_back(t); };
  shell::services().QSERVICE = [](int mode) {
    g_modes.push_back(mode);
    g_rows.push_back(shell::state().VT);
    plat::test::chooseMenu(4, 5);
    shell::WAITEVENT();
  };
  plat::test::chooseMenu(3, 2);
  ASSERT_TRUE(runUntilStarved());
  plat::test::chooseMenu(4, 1);
  ASSERT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(g_modes, (std::vector<int>{11}));
  EXPECT_EQ(g_rows, (std::vector<int>{156}));
  ASSERT_GE(g_texts.size(), 2u);
  EXPECT_NE(std::find(g_texts.begin(), g_texts.end(), "X^2+(Y-3)^2=16"), g_texts.end());
  // The Lines window opened after the practice line gave back Matchplot's play mode and rows.
  EXPECT_EQ(S().WINDOWNUM, 2);
  EXPECT_EQ(S().ZPART, 3);
  EXPECT_EQ(S().VT, 171);
  EXPECT_EQ(S().WINDOWINFO[1].ZPART, 3);
}

// The about box on class 2: its first line centred with its baseline at 25, the four names
// starting at one x (that of the centred "Matchplot"), the last two lines centred.
TEST_F(ShellTest, AboutBoxLinesStandWhereTheyBelong) {
  plat::openWindow(15, "", {0, 0, 641, 461}, plat::WindowKind::Modal);
  plat::setPort(15);
  shell::ABOUTBOX();
  plat::test::screenshot(15, "plimkit-about");
  const plat::FontInfo f = plat::fontInfo();
  const int line = f.ascent + f.descent + f.leading;
  const int centre = S().ZCENTERX;
  // The first and last inked columns of the text line whose baseline is at y.
  auto ink = [&](int y) {
    std::pair<int, int> span{10000, -1};
    for (int v = y - f.ascent; v <= y + f.descent - 1; ++v)
      for (int h = 0; h < 641; ++h)
        if ((plat::pixelAt(15, h, v) & 0xFFFFFF) != 0xFFFFFF) {
          span.first = std::min(span.first, h);
          span.second = std::max(span.second, h);
        }
    return span;
  };
  auto expectCentred = [&](int y, const char* what) {
    const auto [left, right] = ink(y);
    ASSERT_LT(left, right) << what;
    EXPECT_NEAR((left + right) / 2.0, centre, 3.0) << what;
  };
  expectCentred(25, "the first line");
  const int nameX = centre - plat::stringWidth("Matchplot") / 2;
  int y = 25 + 2 * line;
  for (const char* name : {"Curvelab", "Matchplot", "Plimshot", "Vorbit"}) {
    EXPECT_NEAR(ink(y).first, nameX, 2) << name;
    y += line;
  }
  expectCentred(y + line, "the version line");
  expectCentred(y + 3 * line + 4, "To resume, ...");
  EXPECT_EQ(ink(y + 2 * line + 2).second, -1) << "an empty line after the version";
  plat::closeWindow(15);
}

TEST_F(ShellTest, ProgramHomeWindowShowsItsTwoLineMessageOnEveryClass) {
  for (int cls : {1, 3}) {
    startShell(cls);
    plat::test::chooseMenu(3, 3);
    ASSERT_TRUE(runUntilStarved());
    const plat::test::ControlInfo msg = plat::test::control(13, 1);
    ASSERT_TRUE(msg.exists);
    EXPECT_EQ(msg.title,
              "Select from the Plimshot menu at the top of the screen,\ror select a different "
              "program from the Programs menu.");
    plat::test::screenshot(13, "plimkit-home-plimshot-class" + std::to_string(cls));
  }
}

}  // namespace
