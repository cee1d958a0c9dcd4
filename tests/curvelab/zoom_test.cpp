// Zooming: the centre and its readout, clicks gathered until they stop, bounds rounded to five
// significant digits, the limits of Zoom In and Zoom Out, Undo All Zooms, Exit Zoom, and a
// pending zoom drawn before the window is left or saved.
#include <gmock/gmock.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include "graph/mouse.h"
#include "tests/curvelab/fixture.h"
#include "tests/curvelab/savedfile.h"

namespace {

using namespace curvetest;

const plat::MacStr kPi = "\xB9";

// Long enough for a pending zoom to be drawn (a second after the last click).
std::vector<Action> afterZoom(std::vector<Action> a) {
  const std::vector<Action> wait = CurvelabTest::idleFor(25);
  a.insert(a.end(), wait.begin(), wait.end());
  return a;
}

// The upper-right bound label as the grid writes it.
bool upperLabelShows(const plat::MacStr& ux, const plat::MacStr& uy) {
  const curvelab::State& s = curvelab::state();
  shell::State& z = shell::state();
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  const plat::FontInfo fi = plat::fontInfo();
  const int x = shell::logToPixX(s.LEDGE + s.PH + 4), top = shell::logToPixY(-2) + z.ZYCORRECTION - fi.ascent;
  const plat::Rect area{x - 1, top, z.ZWX2, top + z.ZCRDOTS + fi.ascent + fi.descent + 2};
  return CurvelabTest::shows(area, [&] {
    const int16_t mode = z.ZMODE, prop = z.ZPROP;
    z.ZMODE = 1;
    z.ZPROP = -1;
    z.ZA = "X= " + ux + "||Y= " + uy;
    z.ZX = static_cast<int16_t>(s.LEDGE + s.PH + 4);
    z.ZY = -2;
    shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
    shell::PUTWRITE();
    shell::writeFont();
    z.ZMODE = mode;
    z.ZPROP = prop;
  });
}

void expectBounds(const char* lx, const char* ux, const char* ly, const char* uy) {
  const curvelab::State& s = curvelab::state();
  EXPECT_EQ(s.LXS, lx);
  EXPECT_EQ(s.UXS, ux);
  EXPECT_EQ(s.LYS, ly);
  EXPECT_EQ(s.UYS, uy);
  EXPECT_TRUE(upperLabelShows(ux, uy));
}

bool enabled(int id) { return plat::controlEnabled(shell::state().WINDOWNUM, id); }

// Clicks Zoom In at ticks 0, 20 and 40 of a timer that runs the program on for 105 ticks; the
// ticks at which a zoom was drawn.
std::vector<uint32_t> zoomsDrawnAroundThreeClicks(void (*clickZoomIn)(uint32_t tick)) {
  static void (*clicker)(uint32_t);
  static uint32_t start;
  static std::vector<uint32_t> drawn;
  clicker = clickZoomIn;
  drawn.clear();
  shell::services().APPLYZOOM = [] {
    if (shell::state().ZOOMING) drawn.push_back(plat::ticks() - start - 1);
    curvelab::APPLYZOOM();
  };
  start = plat::ticks();
  plat::setTimer(1.0 / 60, [] {
    const uint32_t t = plat::ticks() - start - 1;  // 0 at the timer's first turn
    if (t == 0 || t == 20 || t == 40) clicker(t);
    if (t >= 105) {
      plat::setTimer(0);
      throw plat::test::Starved();
    }
  });
  try {
    shell::runEntries(CurvelabTest::resumeWaiting);
  } catch (const plat::test::Starved&) {
  }
  plat::setTimer(0);
  return drawn;
}

// One zoom drawn, after 60 ticks past the last click (tick 40) and within the wait's next look.
auto DrawnOnceASecondAfterTheLastClick() {
  using namespace ::testing;
  return ElementsAre(AllOf(Gt(100u), Le(105u)));
}

struct RoundCase {
  float value;
  bool pi;
  const char* text;
  float rounded;
};

class RoundBound : public CurvelabTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundBound, KeepsFiveSignificantDigits) {
  float v = GetParam().value;
  EXPECT_EQ(curvelab::ROUNDBOUND(v, GetParam().pi), GetParam().text);
  EXPECT_FLOAT_EQ(v, GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundBound,
    ::testing::Values(RoundCase{1234.567f, false, "1234.6", 1234.6f}, RoundCase{0.0012345f, false, ".00123", 0.00123f},
                      RoundCase{-0.5f, false, "-.5", -0.5f}, RoundCase{8, false, "8", 8},
                      RoundCase{0.000004f, false, "0", 0}, RoundCase{-81920, false, "-81920", -81920},
                      RoundCase{2.5f * 3.14159265f, true, "2.5\xB9", 2.5f * 3.14159265f},
                      RoundCase{3.14159265f, true, "\xB9", 3.14159265f},
                      RoundCase{-3.14159265f / 2, true, "-.5\xB9", -3.14159265f / 2}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// A click in the grid sets the centre and shows the zoom buttons, its readout and message 11;
// Shift snaps to the nearest dot, the first of equal ones column by column.
TEST_F(CurvelabTest, AClickSetsTheCentreAndShiftSnapsItToADot) {
  startGrid();
  graphAll({"Y=X^2/4"});
  ASSERT_TRUE(play({click(330, 162)}));
  EXPECT_EQ(G().ZOOMSTATE, 2);
  EXPECT_FLOAT_EQ(G().ZOOMPTX, 0.5f);
  EXPECT_FLOAT_EQ(G().ZOOMPTY, 0.5f);
  for (int id : {kZoomIn, kZoomOut, kZoom, kUndoZooms}) EXPECT_TRUE(plat::controlExists(win(), id)) << id;
  EXPECT_EQ(field(kZoom), "Exit Zoom");
  EXPECT_FALSE(enabled(kUndoZooms));
  const curvelab::State& s = C();
  EXPECT_TRUE(showsText(s.ZOOMSHOWXSCR, s.ZOOMSHOWYSCR, "Zoom center is at X", Z().ZSHOWMOUSESIZE, Z().ZSHOWMOUSEFACE));
  EXPECT_EQ(E().POSTQMESS, 11);
  const plat::MacStr eleven = curvelab::messageText(11);
  EXPECT_EQ(eleven, "Each click on 'Zoom In' or 'Zoom Out' zooms by a factor of about 2.");
  shell::writeFont();
  EXPECT_TRUE(showsText(Z().ZCENTERX - plat::stringWidth(eleven) / 2,
                        Z().ZYOFF + Z().ZYCORRECTION + Z().WT * Z().ZSCALEN / Z().ZSCALED, eleven, Z().ZWRITESIZE,
                        Z().ZWRITEFACE));
  // The mark: dark grey around the centre.
  EXPECT_EQ(pixel(330, 159), 0x777777u);
  screenshot("curvelab-zoom");
  ASSERT_TRUE(play({click(330, 162, plat::kShift)}));
  EXPECT_EQ(G().ZOOMPTX, 0);
  EXPECT_EQ(G().ZOOMPTY, 1);
  EXPECT_TRUE(blank(330, 159));  // the old mark is gone
  ASSERT_TRUE(play({click(331, 165, plat::kShift)}));
  EXPECT_EQ(G().ZOOMPTX, 1);
  EXPECT_EQ(G().ZOOMPTY, 0);
  EXPECT_EQ(G().ZOOMSCRX, 340);
  EXPECT_EQ(G().ZOOMSCRY, 172);
}

// Three Zoom In clicks within a second, the pointer on the button: nothing is drawn until a
// second after the last click, then one redraw to a range an eighth as wide. Undo All Zooms
// brings the first bounds back.
TEST_F(CurvelabTest, ClicksGatherIntoOneRedrawASecondAfterTheLast) {
  startGrid();
  graphAll({"Y=X"});
  ASSERT_TRUE(play({click(320, 172)}));
  ASSERT_EQ(G().ZOOMPTX, 0);
  EXPECT_THAT(zoomsDrawnAroundThreeClicks([](uint32_t) {
                plat::test::clickControl(shell::state().WINDOWNUM, kZoomIn);
              }),
              DrawnOnceASecondAfterTheLastClick());
  expectBounds("-1.25", "1.25", "-1", "1");
  EXPECT_EQ(C().JUXF, 1.25f);
  // Ticks every half unit, 80 pixels apart from the axis: at X = -1 but not at X = -1.125.
  EXPECT_FALSE(blank(160, 172 - 3));
  EXPECT_TRUE(blank(140, 172 - 3));
  EXPECT_TRUE(enabled(kUndoZooms));
  ASSERT_TRUE(play({button(kUndoZooms)}));
  expectBounds("-10", "10", "-8", "8");
  EXPECT_EQ(C().JLXF, -10);
  EXPECT_FALSE(enabled(kUndoZooms));
  EXPECT_EQ(G().ZOOMSTATE, 2);
}

// The same with the toolkit's own events on the real widgets: the pointer moves onto the Zoom In
// button and clicks it three times. The window learns where the pointer is from the button
// itself, so the zoom waits for a second after the last click and is drawn once.
TEST_F(CurvelabTest, RealClicksOnZoomInGatherIntoOneRedraw) {
  startGrid();
  graphAll({"Y=X"});
  ASSERT_TRUE(play({click(320, 172)}));
  static QPushButton* zoomIn;
  zoomIn = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* b = qobject_cast<QPushButton*>(w); b && b->isVisible() && b->text() == "Zoom In") zoomIn = b;
  ASSERT_NE(zoomIn, nullptr);
  EXPECT_THAT(zoomsDrawnAroundThreeClicks([](uint32_t t) {
                if (t == 0) QTest::mouseMove(zoomIn, zoomIn->rect().center());
                QTest::mouseClick(zoomIn, Qt::LeftButton, {}, zoomIn->rect().center());
              }),
              DrawnOnceASecondAfterTheLastClick());
  expectBounds("-1.25", "1.25", "-1", "1");
}

TEST_F(CurvelabTest, OneClickAroundAPointHalvesTheRangesAroundIt) {
  startGrid();
  ASSERT_TRUE(play(afterZoom({click(340, 152), button(kZoomIn)})));
  EXPECT_EQ(Z().ZOOMING, 0);
  expectBounds("-4", "6", "-3", "5");
  EXPECT_EQ(C().JLXF, -4);
  EXPECT_EQ(C().JUYF, 5);
}

// On the trigonometric grid the zoomed X bounds stay multiples of pi.
TEST_F(CurvelabTest, TheTrigonometricGridZoomsInMultiplesOfPi) {
  startGrid(kTrigGrid);
  ASSERT_TRUE(play(afterZoom({click(320, 172), button(kZoomIn)})));
  expectBounds(("-" + kPi).c_str(), kPi.c_str(), "-2.5", "2.5");
  ASSERT_TRUE(play(afterZoom({button(kZoomIn)})));
  expectBounds(("-.5" + kPi).c_str(), (".5" + kPi).c_str(), "-1.25", "1.25");
  EXPECT_NE(G().LABELXPI, 0);
}

// Around X = 1000 a five-digit label shows one decimal: Zoom In stops before the range would
// fall below two of its units.
TEST_F(CurvelabTest, ZoomInStopsWhenTheLabelsCouldNoLongerTellTheBoundsApart) {
  startGrid();
  ASSERT_TRUE(play(setBounds("999", "1001", "", "")));
  ASSERT_TRUE(play({click(320, 172), button(kZoomIn), button(kZoomIn)}));
  ASSERT_EQ(G().ZOOMPTX, 1000);
  EXPECT_TRUE(enabled(kZoomIn));
  ASSERT_TRUE(play(afterZoom({button(kZoomIn)})));
  EXPECT_FALSE(enabled(kZoomIn));
  expectBounds("999.88", "1000.1", "-1", "1");
  // Zoom Out lets Zoom In go on again.
  ASSERT_TRUE(play({button(kZoomOut)}));
  EXPECT_TRUE(enabled(kZoomIn));
}

// Zoom Out stops before a bound would pass 99999: after 13 clicks around (0, 0). A centre moved
// near that limit is checked at once.
TEST_F(CurvelabTest, ZoomOutStopsBeforeABoundPasses99999) {
  startGrid();
  std::vector<Action> a{click(320, 172)};
  for (int i = 0; i < 12; ++i) a.push_back(button(kZoomOut));
  ASSERT_TRUE(play(a));
  EXPECT_TRUE(enabled(kZoomOut));
  ASSERT_TRUE(play(afterZoom({button(kZoomOut)})));
  EXPECT_FALSE(enabled(kZoomOut));
  expectBounds("-81920", "81920", "-65536", "65536");
  ASSERT_TRUE(play(afterZoom({button(kZoomIn)})));
  expectBounds("-40960", "40960", "-32768", "32768");
  EXPECT_TRUE(enabled(kZoomOut));
  // X 29900.8 + 2 × 40960 passes the limit: moving the centre there disables Zoom Out.
  ASSERT_TRUE(play({click(466, 172)}));
  EXPECT_FLOAT_EQ(G().ZOOMPTX, 29900.8f);
  EXPECT_FALSE(enabled(kZoomOut));
  ASSERT_TRUE(play({click(320, 172)}));
  EXPECT_TRUE(enabled(kZoomOut));
}

// Exit Zoom leaves the zoom mode with the zoomed bounds; the Zoom button is back and the centre
// mark gone.
TEST_F(CurvelabTest, ExitZoomKeepsTheBoundsAndDropsTheUndo) {
  startGrid();
  ASSERT_TRUE(play(afterZoom({click(340, 152), button(kZoomIn)})));
  ASSERT_TRUE(play({button(kZoom)}));
  EXPECT_EQ(G().ZOOMSTATE, 0);
  EXPECT_EQ(C().ZOOMUNDOSTATE, 0);
  EXPECT_EQ(field(kZoom), "Zoom");
  EXPECT_FALSE(plat::controlExists(win(), kZoomIn));
  EXPECT_FALSE(plat::controlExists(win(), kUndoZooms));
  expectBounds("-4", "6", "-3", "5");
  const int x = G().ZOOMSCRX, y = G().ZOOMSCRY;
  EXPECT_TRUE(blank(x, y - 3));
  EXPECT_TRUE(blank(x + 3, y));
}

// Zoom shows the two-line prompt; the next event erases both lines.
TEST_F(CurvelabTest, TheZoomButtonAsksForTheCentre) {
  startGrid();
  ASSERT_TRUE(play({button(kZoom)}));
  EXPECT_EQ(G().ZOOMSTATE, 1);
  EXPECT_EQ(E().POSTQMESS, 10);
  const plat::MacStr second = "If you Shift-click to set the zoom center, it will be placed at the nearest grid mark.";
  shell::writeFont();
  const int baseline = Z().ZYOFF + Z().ZYCORRECTION + Z().WT * Z().ZSCALEN / Z().ZSCALED + Z().ZTEXTHT;
  EXPECT_TRUE(showsText(Z().ZCENTERX - plat::stringWidth(second) / 2, baseline, second, Z().ZWRITESIZE, Z().ZWRITEFACE));
  ASSERT_TRUE(play({type("Y")}));
  EXPECT_EQ(G().ZOOMSTATE, 0);
  for (int x = 0; x < 640; x += 3) ASSERT_TRUE(blank(x, baseline - 4)) << x;
}

// When message 11 replaces the prompt, nothing of the prompt's second line is left below the
// new message, its descenders included, on every screen class.
TEST_F(CurvelabTest, TheCentresMessageLeavesNothingOfThePromptsSecondLine) {
  for (int cls : {1, 2, 3}) {
    SCOPED_TRACE(cls);
    boot(cls);
    startGrid();
    ASSERT_TRUE(play({button(kZoom)}));
    ASSERT_EQ(E().POSTQMESS, 10);
    shell::writeFont();
    const int descent = plat::fontInfo().descent;
    const int first = Z().ZYOFF + Z().ZYCORRECTION + Z().WT * Z().ZSCALEN / Z().ZSCALED;
    // The rows under message 11's lowest pixel, down to the second line's lowest (on the small
    // screen, down to the centre's readout, which takes the window's last rows).
    const int top = first + descent + 1;
    const int bottom = std::min(first + Z().ZTEXTHT + descent, C().ZOOMSHOWSERAY1 - 1);
    auto ink = [&] {
      int n = 0;
      for (int v = top; v <= bottom; ++v)
        for (int h = 0; h < Z().ZWX2; ++h) n += !blank(h, v);
      return n;
    };
    ASSERT_GT(ink(), 0) << "the prompt's second line is not there";
    const int centreX = (C().ZGRIDX1 + C().ZGRIDX2) / 2, centreY = (C().ZGRIDY1 + C().ZGRIDY2) / 2;
    ASSERT_TRUE(play({click(centreX, centreY)}));
    ASSERT_EQ(E().POSTQMESS, 11);
    EXPECT_EQ(ink(), 0);
    if (cls == 3) screenshot("curvelab-zoom-message-11-large");
  }
}

// Bounds near the largest a bound can be, and bounds that give the longest formats: the
// centre's readout stays in the left half of the row and the mouse's starts in the right half,
// on every screen class; each number has at most the characters of its format.
TEST_F(CurvelabTest, ReadoutsKeepToTheirHalvesWhateverTheBounds) {
  struct Bounds {
    const char* name;
    const char* reals[4];  // as a saved file holds them: only a file brings such bounds
    const char* texts[4];
  };
  for (const Bounds& b : {Bounds{"huge", {"-9E+36", " 9.9E+37", "-9E+36", " 9.9E+37"},
                                 {"-9999^9*9", "9999^9*99", "-9999^9*9", "9999^9*99"}},
                          Bounds{"long", {"-99999.5", "-99999.3", "-99999.5", "-99999.3"},
                                 {"-99999.5", "-99999.3", "-99999.5", "-99999.3"}}}) {
    for (int cls : {1, 2, 3}) {
      SCOPED_TRACE(std::string(b.name) + " class " + std::to_string(cls));
      boot(cls);
      startGrid();
      FileRecord r;
      r.word(0, 0x4315).word(2, 1).word(4, 1).word(10, 1).word(14, 1).word(16, 1);
      r.graph(1, 1, "Y=X");
      for (int i = 0; i < 12; ++i) r.real(i, i < 4 ? b.reals[i] : " 0");
      for (int i = 0; i < 4; ++i) r.bound(i, b.texts[i]);
      ASSERT_TRUE(play({openFile(writeFile(dir.file("bounds.curvelab"), r.bytes))}));
      ASSERT_EQ(C().LXS, b.texts[0]);
      const int left = C().ZGRIDX1, right = C().ZGRIDX2, top = C().ZGRIDY2, bottom = C().ZGRIDY1;
      ASSERT_TRUE(play({click(left + (right - left) / 8, bottom - (bottom - top) / 8)}));
      ASSERT_EQ(G().ZOOMSTATE, 2);
      plat::test::setMouse(win(), {right - (right - left) / 7, top + (bottom - top) / 7}, false);
      ASSERT_TRUE(play(idleFor(2)));
      ASSERT_EQ(Z().ZMOUSESHOWN, -1);
      EXPECT_TRUE(showsText(G().MOUSEMESSXSCR, G().MOUSEMESSYSCR, "Mouse is at X", Z().ZSHOWMOUSESIZE,
                            Z().ZSHOWMOUSEFACE))
          << "the centre's readout runs into the mouse's";
      for (const float v : {G().ZOOMPTX, C().JLXF, C().JUXF})
        EXPECT_LE(graph::readoutText(v, G().QTX, G().PRINTX, false).size(), G().PRINTX.size() + 1) << v;
      for (const float v : {G().ZOOMPTY, C().JLYF, C().JUYF})
        EXPECT_LE(graph::readoutText(v, G().QTY, G().PRINTY, false).size(), G().PRINTY.size() + 1) << v;
      screenshot("curvelab-readouts-" + std::string(b.name) + "-class" + std::to_string(cls));
    }
  }
}

// New bounds that leave the centre outside end the zoom mode; bounds around it keep it.
TEST_F(CurvelabTest, NewBoundsKeepTheZoomOnlyAroundItsCentre) {
  startGrid();
  ASSERT_TRUE(play({click(340, 152)}));
  ASSERT_TRUE(play(setBounds("-5", "5", "", "")));
  EXPECT_EQ(G().ZOOMSTATE, 2);
  EXPECT_TRUE(plat::controlExists(win(), kZoomIn));
  ASSERT_TRUE(play(setBounds("2", "5", "", "")));
  EXPECT_EQ(G().ZOOMSTATE, 0);
  EXPECT_EQ(field(kZoom), "Zoom");
  EXPECT_FALSE(plat::controlExists(win(), kZoomIn));
}

// A menu choice or File > Save within the second after a zoom click draws the zoom first: in its
// own window, and into the saved file.
TEST_F(CurvelabTest, APendingZoomIsDrawnBeforeTheWindowIsLeftOrSaved) {
  startGrid();
  graphAll({"Y=X"});
  const std::string path = dir.file("pending");
  plat::test::answerSave(path);
  ASSERT_TRUE(play({click(320, 172), button(kZoomIn), menu(1, 5)}));
  EXPECT_EQ(Z().ZOOMING, 0);
  EXPECT_EQ(C().LXS, "-5");
  std::vector<uint8_t> bytes;
  ASSERT_EQ(plat::readFile(path + ".curvelab", bytes), plat::noErr);
  EXPECT_EQ(plat::readSlot(bytes.data() + 200, 20), "-5");
  ASSERT_TRUE(play({button(kZoomIn), menu(kSquareGrid)}));
  EXPECT_EQ(win(), 2);
  EXPECT_EQ(C().LXS, "-8");
  EXPECT_EQ(Z().ZOOMING, 0);
  // The new window's grid is its own, not the first window's zoom.
  EXPECT_EQ(C().GRIDDOTSINDEXLAST / 2, 289);
  ASSERT_TRUE(play({menu(5, 1)}));
  EXPECT_EQ(win(), 1);
  expectBounds("-2.5", "2.5", "-2", "2");
}

// Text typed while a zoom is pending stays on the line; the replots and Undo All Zooms leave
// the line's text alone.
TEST_F(CurvelabTest, TheLineKeepsItsTextThroughZoomsAndTheirUndo) {
  startGrid();
  graphAll({"Y=X", "Y=X^2"});
  ASSERT_TRUE(play({clearLine(), type("Y=3"), click(320, 172), button(kZoomIn), type("+1")}));
  EXPECT_EQ(Z().ZOOMING, -1);
  ASSERT_TRUE(play(idleFor(25)));
  EXPECT_EQ(Z().ZOOMING, 0);
  EXPECT_EQ(E().QS, "Y=3+1");
  ASSERT_TRUE(play({button(kUndoZooms)}));
  EXPECT_EQ(E().QS, "Y=3+1");
  ASSERT_TRUE(play(setBounds("-4", "4", "", "")));
  EXPECT_EQ(E().QS, "Y=3+1");
  ASSERT_TRUE(play({key(13)}));
  EXPECT_EQ(C().GRAPHSHOW[3], "Y=3+1");
}

}  // namespace
