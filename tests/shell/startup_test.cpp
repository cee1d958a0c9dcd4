/*
 * Checks what start-up sets: the screen class chosen from the available area, the per-class values
 * in shell state, edit field limits, the Matchplot deck tables and card dealing, the menus, the
 * welcome and home windows, the window's place in the Qt MDI area, quitting, title pictures and
 * PPM reading. Each test runs on the ShellTest fixture; startShell and startWithArea restart the
 * shell for a given class or area, and S() reads the shell state the start-up filled.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "matchplot/decks.h"
#include "shell/picture.h"
#include "shell/ui.h"

#include "tests/shell/fixture.h"

using shelltest::ShellTest;

namespace {

// A screen area in pixels and the class expected for it.
struct ClassCase {
  int w, h, cls;
};

class ScreenClass : public ShellTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ScreenClass, IsChosenFromTheScreenArea) {
  const ClassCase c = GetParam();
  startWithArea(c.w, c.h);
  EXPECT_EQ(S().ZSCREEN, c.cls) << c.w << "x" << c.h;
}

// Class 3 needs at least 960 × 660 and class 2 at least 640 × 460; one pixel short on either side
// drops a class, as 959 × 660 and 640 × 459 show.
INSTANTIATE_TEST_SUITE_P(Areas, ScreenClass,
                         ::testing::Values(ClassCase{960, 660, 3}, ClassCase{1200, 900, 3},
                                           ClassCase{959, 660, 2}, ClassCase{960, 659, 2},
                                           ClassCase{640, 460, 2}, ClassCase{639, 460, 1},
                                           ClassCase{640, 459, 1}, ClassCase{300, 200, 1}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

// Expected values for one class, in the order of the table rows below; values that are the same on
// every class are checked in the test body instead.
struct ClassValuesCase {
  int cls;
  int wx2, wy2;
  plat::Rect window;
  int scaleN, scaleD, xoff, yoff, pen, crdots;
  int header, sub, write, eqarrow, gridLabel, ycorr, invTop, invBot;
  int between, xsub, xsubep, htzoom;
};

class ClassValues : public ShellTest, public ::testing::WithParamInterface<ClassValuesCase> {};

// Besides the state values, the welcome window 13 must have a content area of ZWX2 × ZWY2.
TEST_P(ClassValues, FollowTheClassTable) {
  const ClassValuesCase c = GetParam();
  startShell(c.cls);
  const shell::State& s = S();
  ASSERT_EQ(s.ZSCREEN, c.cls);
  EXPECT_EQ(s.ZWX2, c.wx2);
  EXPECT_EQ(s.ZWY2, c.wy2);
  EXPECT_EQ((plat::Rect{s.ZWINDOWX1, s.ZWINDOWY1, s.ZWINDOWX2, s.ZWINDOWY2}), c.window);
  EXPECT_EQ(s.ZSCALEN, c.scaleN);
  EXPECT_EQ(s.ZSCALED, c.scaleD);
  EXPECT_EQ(s.ZXOFF, c.xoff);
  EXPECT_EQ(s.ZYOFF, c.yoff);
  EXPECT_EQ(s.ZPENSIZEX, c.pen);
  EXPECT_EQ(s.ZPENSIZEY, c.pen);
  EXPECT_EQ(s.ZCRDOTS, c.crdots);
  EXPECT_EQ(s.ZHEADERSIZE, c.header);
  EXPECT_EQ(s.ZHEADERFACE, 3);
  EXPECT_EQ(s.ZSUBHEADERSIZE, c.sub);
  EXPECT_EQ(s.ZSUBHEADERFACE, 4);
  EXPECT_EQ(s.ZWRITESIZE, c.write);
  EXPECT_EQ(s.ZTEXTSIZE, c.write);
  EXPECT_EQ(s.ZTEXTFACE, 1);
  EXPECT_EQ(s.ZEQARROWSIZE, c.eqarrow);
  EXPECT_EQ(s.ZGRIDLABELSIZE, c.gridLabel);
  EXPECT_EQ(s.ZYCORRECTION, c.ycorr);
  EXPECT_EQ(s.INVBOXTOP, c.invTop);
  EXPECT_EQ(s.INVBOXBOT, c.invBot);
  EXPECT_EQ(s.ZBUTTONHT, 33);
  EXPECT_EQ(s.ZBUTTONHTOVER2, 18);
  EXPECT_EQ(s.ZBUTTONWIDTH, 92);
  EXPECT_EQ(s.ZBUTTONBETWEEN, c.between);
  EXPECT_EQ(s.ZBUTTONXSUB, c.xsub);
  EXPECT_EQ(s.ZBUTTONXSUBEP, c.xsubep);
  EXPECT_EQ(s.ZBUTTONHTZOOM, c.htzoom);
  // The welcome window has the class's content size.
  const plat::Rect content = plat::contentRect(13);
  EXPECT_EQ(content.width(), c.wx2);
  EXPECT_EQ(content.height(), c.wy2);
}

// Class 1 scales by 3/2 with offsets 16 and 8 and a window at (1, 39); classes 2 and 3 scale by 2
// and 3 with the window at the origin, giving content sizes 641 × 441 and 961 × 641.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassValues,
    ::testing::Values(
        ClassValuesCase{1, 512, 302, {1, 39, 513, 341}, 3, 2, 16, 8, 1, 15, 14, 12, 12, 12, 10, 12, 3, 14, 5, 14, 16, 24},
        ClassValuesCase{2, 641, 441, {0, 0, 641, 441}, 2, 1, 0, 20, 2, 20, 14, 12, 12, 14, 12, 12, 6, 19, 9, 12, 14, 33},
        ClassValuesCase{3, 961, 641, {0, 0, 961, 641}, 3, 1, 0, 20, 2, 30, 16, 14, 14, 16, 14, 14, 6, 19, 14, 18, 20, 33}),
    [](const auto& i) { return "class" + std::to_string(i.param.cls); });

// Lengths are fixed per class, but the widths of classes 2, 4 and 5 follow the write font: with a
// '0' 7 pixels wide, class 2 gets 8 × 7 + 4 = 60 and class 4 gets 2 × 7 + 4 = 18.
TEST_F(ShellTest, EditFieldLimitsAreSetFromTheWriteFont) {
  const shell::State& s = S();
  EXPECT_EQ(s.MAXEDITLEN[1], 40);
  EXPECT_EQ(s.MAXEDITLEN[2], 8);
  EXPECT_EQ(s.MAXEDITLEN[3], 61);
  EXPECT_EQ(s.MAXEDITLEN[4], 2);
  EXPECT_EQ(s.MAXEDITLEN[5], 9);
  EXPECT_EQ(s.MAXEDITWIDTH[1], 334);
  EXPECT_EQ(s.MAXEDITWIDTH[3], 512);
  EXPECT_GT(s.ZTEXTHT, 10);
  plat::setPort(13);
  shell::writeFont();
  const int w = plat::charWidth('0');
  EXPECT_EQ(s.MAXEDITWIDTH[2], 8 * w + 4);
  EXPECT_EQ(s.MAXEDITWIDTH[4], 2 * w + 4);
  EXPECT_EQ(s.MAXEDITWIDTH[5], s.MAXBOUNDWIDTH + 4);
  EXPECT_GT(s.MAXBOUNDWIDTH, 8 * w);
}

// Layout of KMX: JMX[0] holds the deck count and KMX[0] the last used cell. For deck d, JMX[d] is
// its start V, KMX[V] its card count, KMX[V + 1] a code whose tens and units digits are the lowest
// and highest card, and the cards follow in any order.
TEST_F(ShellTest, LoadTablesFillsTheDecksAndTables) {
  const matchplot::DeckStore& d = matchplot::decks();
  EXPECT_EQ((std::vector<int>(d.IMX.begin(), d.IMX.end())), (std::vector<int>{6, 1, 4, 10, 16, 25, 29}));
  EXPECT_EQ(d.JMX[0], 31);
  EXPECT_EQ(d.KMX[0], 170);
  EXPECT_EQ(d.JMX[1], 1);
  EXPECT_EQ(d.JMX[31], 165);
  // Index 0 is unused. Deck 1's code 24 gives the cards 2..4, three of them, so deck 1 fills cells
  // 1..5 and deck 2 starts at 6.
  const int codes[32] = {0,  24, 17, 16, 14, 17, 34, 12, 24, 13, 25, 14, 25, 89, 67, 35, 79,
                         67, 35, 68, 25, 24, 23, 56, 34, 14, 13, 14, 14, 15, 25, 14};
  int expectedStart = 1;
  for (int deck = 1; deck <= 31; ++deck) {
    const int V = d.JMX[deck];
    ASSERT_EQ(V, expectedStart) << "deck " << deck;
    ASSERT_EQ(d.KMX[V + 1], codes[deck]) << "deck " << deck;
    const int lo = codes[deck] / 10, hi = codes[deck] % 10, n = hi - lo + 1;
    EXPECT_EQ(d.KMX[V], n) << "deck " << deck;
    std::vector<int> cards(d.KMX.begin() + V + 2, d.KMX.begin() + V + 2 + n);
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(cards[i], lo + i) << "deck " << deck;
    // The next deck starts after the count cell, the code cell and the n cards.
    expectedStart = V + n + 2;
  }
  // The last deck ends at cell 170.
  EXPECT_EQ(expectedStart, 171);
  // L, M, P, VOP, PG, WVO and VVO are checked as plain values that start-up loads.
  EXPECT_EQ(d.L[4], 4);
  EXPECT_EQ(d.M[4], 3);
  EXPECT_EQ(d.L[7], 5);
  EXPECT_EQ(d.M[7], 4);
  EXPECT_EQ(d.L[1], 1);
  EXPECT_EQ(d.M[1], 2);
  EXPECT_EQ(d.P[1], "Lines");
  EXPECT_EQ(d.P[6], "Mixed Graphs");
  EXPECT_EQ(d.P[7], "X^2/4-Y^2/9=1");
  EXPECT_EQ(d.P[8], "XY=4");
  EXPECT_EQ(d.VOP[5], "Hyperbola");
  EXPECT_EQ(d.VOP[6], "Hyperbola");
  EXPECT_EQ((std::vector<int>(d.PG.begin() + 1, d.PG.end())), (std::vector<int>{30, 35, 40, 45, 50, 50}));
  EXPECT_EQ((std::vector<int>(d.WVO.begin() + 1, d.WVO.end())), (std::vector<int>{4, 6, 1, 1, 2, 1}));
  EXPECT_EQ((std::vector<int>(d.VVO.begin() + 1, d.VVO.end())), (std::vector<int>{17, 15, 9, 8, 9, 10}));
}

// Deck 2 holds the values 1..7. Seven draws deal each value once and take the count in KMX[V] to
// 0; the next draw starts a fresh pass, and this holds over three passes.
TEST_F(ShellTest, DrawCardDealsEveryValueOncePerPassThenReshuffles) {
  const int V = matchplot::decks().JMX[2];  // deck 2: the values 1..7
  for (int pass = 0; pass < 3; ++pass) {
    std::multiset<int> dealt;
    for (int i = 0; i < 7; ++i) dealt.insert(static_cast<int>(matchplot::DRAWCARD(V, 1)));
    EXPECT_EQ(dealt, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7})) << "pass " << pass;
    EXPECT_EQ(matchplot::decks().KMX[V], 0);
  }
  // A draw with -1 returns a negative value, and the count then reads 6.
  EXPECT_LT(matchplot::DRAWCARD(V, -1), 0.0f);
  EXPECT_EQ(matchplot::decks().KMX[V], 6);
}

// The menu bar holds menus 254, 1, 2 and 3 in that order; the Programs items take the shortcuts
// '1' to '4', and Teacher Options sits at item 6 with '5'.
TEST_F(ShellTest, StartUpBuildsTheMenus) {
  EXPECT_EQ(plat::test::menuBar(), (std::vector<int>{254, 1, 2, 3}));
  EXPECT_EQ(plat::countMenuItems(254), 1);
  EXPECT_EQ(plat::menuItemText(254, 1), "About Plimkit");
  // File: Open and Save disabled, Quit with Ctrl+Q.
  EXPECT_EQ(plat::test::menuItem(1, 1).text, "Open...");
  EXPECT_FALSE(plat::test::menuItem(1, 1).enabled);
  EXPECT_EQ(plat::test::menuItem(1, 1).shortcut, 'O');
  EXPECT_EQ(plat::test::menuItem(1, 3).text, "Close");
  EXPECT_FALSE(plat::test::menuItem(1, 5).enabled);
  EXPECT_EQ(plat::test::menuItem(1, 6).text, "Quit");
  EXPECT_EQ(plat::test::menuItem(1, 6).shortcut, 'Q');
  EXPECT_TRUE(plat::test::menuItem(1, 6).enabled);
  // Edit: nothing to undo, Redo never enabled.
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");
  for (int item : {1, 2, 4, 5, 6, 7}) EXPECT_FALSE(plat::test::menuItem(2, item).enabled) << item;
  // Programs.
  const char* names[] = {"Curvelab", "Matchplot", "Plimshot", "Vorbit"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plat::test::menuItem(3, i + 1).text, names[i]);
    EXPECT_EQ(plat::test::menuItem(3, i + 1).shortcut, '1' + i);
    EXPECT_TRUE(plat::test::menuItem(3, i + 1).enabled);
  }
  EXPECT_FALSE(plat::test::menuItem(3, 5).enabled);
  EXPECT_EQ(plat::test::menuItem(3, 6).text, "Teacher Options");
  EXPECT_EQ(plat::test::menuItem(3, 6).shortcut, '5');
  // No program is chosen at start-up; choosing one (as in
  // WelcomeAndHomeWindowsFrameTheirMessageAtOnce) sets ZPROGRAM.
  EXPECT_EQ(S().ZPROGRAM, 0);
}

// Class 1 has no message control at all; on classes 2 and 3 the message is centred, with its left
// and right edges summing to twice ZCENTERX.
TEST_F(ShellTest, WelcomeWindowShowsTheMessageOnClassesTwoAndThreeOnly) {
  for (int cls : {1, 2, 3}) {
    startShell(cls);
    EXPECT_TRUE(plat::windowExists(13));
    EXPECT_EQ(plat::windowTitle(13), "Plimora");
    const plat::test::ControlInfo msg = plat::test::control(13, 1);
    if (cls == 1) {
      EXPECT_FALSE(msg.exists);
    } else {
      ASSERT_TRUE(msg.exists);
      EXPECT_EQ(msg.title, "Select a program from the Programs menu at the top of the screen.");
      EXPECT_EQ(msg.rect.left + msg.rect.right, 2 * S().ZCENTERX);
    }
    plat::test::screenshot(13, "plimkit-welcome-class" + std::to_string(cls));
  }
}

// On a 640 × 480 display (a screen area of 641 × 461: the frame keeps the class-2 window's
// width) the window's title bar lies wholly on the screen area, below the menu bar, as at
// 800 × 600; the content still lands on its own rectangle.
TEST_F(ShellTest, TheWindowsTitleBarFitsOnTheSmallestScreenOfItsClass) {
  // Both areas give class 2: 641 × 461 is the smallest, 800 × 581 a larger one.
  for (const plat::Point area : {plat::Point{641, 461}, plat::Point{800, 581}}) {
    SCOPED_TRACE(area.v);
    startWithArea(area.h, area.v);
    ASSERT_EQ(S().ZSCREEN, 2);
    // Finds the MDI area among the application's top-level widgets, then the visible sub-window
    // titled "Plimora".
    auto* mdi = qobject_cast<QMdiArea*>(
        [] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = w->findChild<QMdiArea*>()) return static_cast<QWidget*>(m);
          return static_cast<QWidget*>(nullptr);
        }());
    ASSERT_NE(mdi, nullptr);
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* w : mdi->subWindowList())
      if (w->isVisible() && w->windowTitle() == "Plimora") sub = w;
    ASSERT_NE(sub, nullptr);
    // The content's offset inside the sub-window is the title bar's height, so the sub-window's y
    // plus that offset must equal the content rectangle's top.
    const QPoint content = sub->widget()->mapTo(sub, QPoint(0, 0));
    EXPECT_GE(sub->y(), 0) << "the title bar starts above the screen area";
    EXPECT_EQ(sub->y() + content.y(), plat::contentRect(13).top);
    // The bar is drawn there: its middle column is the bar's colour all the way down.
    const QImage shot = mdi->viewport()->grab().toImage();
    const QRgb background = mdi->background().color().rgb();
    // Samples a column a quarter across the sub-window, between its top and the content, skipping
    // two rows at each end.
    for (int y = std::max(0, sub->y() + 2); y < sub->y() + content.y() - 2; ++y)
      EXPECT_NE(shot.pixel(sub->x() + sub->width() / 4, y), background) << "row " << y;
  }
}

// The frame around the message is there as soon as the window is, before any event: on the
// welcome window and on a program's home window.
TEST_F(ShellTest, WelcomeAndHomeWindowsFrameTheirMessageAtOnce) {
  // The frame is sampled at four points 3 pixels outside the top-left of the ZTMBOX rectangle and
  // 2 outside its bottom-right: the top-left corner, the middle of the top edge, the middle of the
  // right edge and the bottom-left corner, each opaque black.
  auto framed = [] {
    const shell::State& s = S();
    const uint32_t ink = 0xFF000000u;
    const int left = s.ZTMBOXX1 - 3, top = s.ZTMBOXY1 - 3, right = s.ZTMBOXX2 + 2, bottom = s.ZTMBOXY2 + 2;
    return plat::pixelAt(13, left, top) == ink && plat::pixelAt(13, (left + right) / 2, top) == ink &&
           plat::pixelAt(13, right, (top + bottom) / 2) == ink && plat::pixelAt(13, left, bottom) == ink;
  };
  for (int cls : {2, 3}) {
    SCOPED_TRACE(cls);
    startShell(cls);
    ASSERT_TRUE(runUntilStarved());
    EXPECT_TRUE(framed()) << "welcome window";
    plat::test::chooseMenu(3, 1);
    ASSERT_TRUE(runUntilStarved());
    ASSERT_EQ(S().ZPROGRAM, 1);
    EXPECT_TRUE(framed()) << "home window";
    if (cls == 2) plat::test::screenshot(13, "plimkit-home-framed");
  }
}

// Quit stops the run loop, so runUntilStarved returns false, and the platform records the quit
// request.
TEST_F(ShellTest, FileQuitEndsTheProgramAtOnce) {
  plat::test::chooseMenu(1, 6);
  EXPECT_FALSE(runUntilStarved());
  EXPECT_TRUE(plat::quitRequested());
}

}  // namespace

namespace {

// The picture is centred across 641 pixels and placed at y = 0.2 × (441 − height) − 40, cut to an
// integer; a picture 100 high gives y 28, and the pen then stands at its lower left, y 128.
TEST_F(ShellTest, TitlePicturesAreCentredAndAMissingOneIsWrittenAsText) {
  const plat::Picture pic = shell::titlePicture(137);
  ASSERT_TRUE(pic.valid());
  plat::setPort(13);
  shell::CLEARWINDOW();
  S().ZPICTID = 137;
  shell::DRAWTITLEPICT();
  const int y = static_cast<int>(0.2f * static_cast<float>(441 - pic.height) - 40.0f);
  EXPECT_EQ(plat::penPosition(), (plat::Point{(641 - pic.width) / 2, y + pic.height}));
  // For an id without a picture, the program title is written into control 4 instead.
  S().ZPICTID = 99;
  S().ZPROGRAMTITLE = "Vorbit";
  shell::DRAWTITLEPICT();
  EXPECT_EQ(plat::controlTitle(13, 4), "Vorbit");
}

// A P6 header for 2 × 2 pixels followed by only two bytes, and a P3 header alone, both give no
// picture; a 1 × 1 P6 with bytes 10, 20, 30 gives the opaque pixel 0xFF0A141E, red, green and blue
// in that order.
TEST(TitlePicture, AFaultyFileGivesNoPicture) {
  EXPECT_FALSE(shell::readPpm({'P', '6', '\n', '2', ' ', '2', '\n', '2', '5', '5', '\n', 1, 2}).valid());
  EXPECT_FALSE(shell::readPpm({'P', '3'}).valid());
  const plat::Picture p = shell::readPpm({'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 10, 20, 30});
  ASSERT_TRUE(p.valid());
  EXPECT_EQ(p.pixels[0], 0xFF0A141Eu);
}

}  // namespace
