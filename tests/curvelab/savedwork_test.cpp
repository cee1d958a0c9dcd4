// Saved work: the file File > Save writes, the window File > Open makes of it, records of the
// older layout and of version 2, the checks every field of a file passes, and windows parked
// and brought back.
#include "curvelab/workrecord.h"
#include "records/fatal.h"
#include "tests/curvelab/fixture.h"
#include "tests/curvelab/savedfile.h"

namespace {

using namespace curvetest;

const plat::MacStr kPi = "\xB9";
const char* const kRefusal =
    "This file has a file structure no longer used for saved work. Please select another file.";

// The default grid with two graphs, as the program would save it.
FileRecord twoGraphs() {
  FileRecord r;
  r.word(0, 0x4315).word(2, 1).word(4, 2).word(10, 1).word(14, 1).word(16, 1);
  const char* reals[] = {"-10", " 10", "-8", " 8"};
  for (int i = 0; i < 12; ++i) r.real(i, i < 4 ? reals[i] : " 0");
  const char* bounds[] = {"-10", "10", "-8", "8"};
  for (int i = 0; i < 4; ++i) r.bound(i, bounds[i]);
  r.text(360, 58, "Y=X");
  r.graph(1, 1, "Y=X").graph(2, 2, "Y=-X");
  return r;
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::vector<uint8_t> b;
  EXPECT_EQ(plat::readFile(path, b), plat::noErr);
  return b;
}

Action saveAs(const std::string& path) {
  return [path] {
    plat::test::answerSave(path);
    plat::test::chooseMenu(1, 5);
  };
}

size_t notes() {
  size_t n = 0;
  for (const auto& a : plat::test::alertsShown()) n += a.kind == "note";
  return n;
}

TEST_F(CurvelabTest, SaveWritesTheWorkRecordAsItsFile) {
  startGrid();
  graphAll({"Y=X"});
  const std::string path = dir.file("lines");
  ASSERT_TRUE(play({saveAs(path)}));
  const std::vector<uint8_t> file = readFile(path + ".curvelab");
  ASSERT_EQ(file.size(), 1024u);
  FileRecord expected;
  const uint8_t words[] = {0x43, 0x15, 0, 1, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1};
  std::copy(std::begin(words), std::end(words), expected.bytes.begin());
  expected.word(36, 1);
  const char* reals[] = {"-10", " 10", "-8", " 8"};
  for (int i = 0; i < 12; ++i) expected.real(i, i < 4 ? reals[i] : " 0");
  const char* bounds[] = {"-10", "10", "-8", "8"};
  for (int i = 0; i < 4; ++i) expected.bound(i, bounds[i]);
  expected.text(360, 58, "Y=X").text(418, 58, "Y=X");
  for (std::size_t i = 0; i < 1024; ++i) ASSERT_EQ(file[i], expected.bytes[i]) << "byte " << i;
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Grid 1 -- lines.curvelab");
  // Saving again offers that name; the title keeps only the newer one.
  ASSERT_TRUE(play({saveAs(dir.file("other"))}));
  EXPECT_EQ(plat::test::alertsShown().back().button, "lines.curvelab");
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Grid 1 -- other.curvelab");
}

// Work that cannot be saved stays in its window: the note names the file and says why, the title
// and the graphs are as they were, and the work can be saved elsewhere.
TEST_F(CurvelabTest, WorkThatCannotBeSavedStaysAndCanBeSavedElsewhere) {
  startGrid();
  graphAll({"Y=X", "Y=-X"});
  const plat::MacStr title = plat::windowTitle(win());
  const plat::Picture before = plat::test::grab(win());
  const std::string missing = dir.file("gone/lines");
  ASSERT_TRUE(play({saveAs(missing)}));
  EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
  EXPECT_EQ(plat::test::alertsShown().back().message,
            "The file shown below could not be saved: the folder does not exist.\r" + missing + ".curvelab");
  EXPECT_EQ(plat::windowTitle(win()), title);
  EXPECT_EQ(curvelab::state().GRAPHTOT, 2);
  EXPECT_TRUE(plat::test::grab(win()).pixels == before.pixels) << "the graphs are still drawn";
  ASSERT_TRUE(play({saveAs(dir.file("lines"))}));
  EXPECT_EQ(readFile(dir.file("lines.curvelab")).size(), 1024u);
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Grid 1 -- lines.curvelab");
}

TEST_F(CurvelabTest, TheVersionWordNamesTheGridItem) {
  for (int item : {kRectGrid, kTrigGrid, kSquareGrid}) {
    startGrid(item);
    const std::string path = dir.file("item" + std::to_string(item));
    ASSERT_TRUE(play({saveAs(path)}));
    const std::vector<uint8_t> file = readFile(path + ".curvelab");
    EXPECT_EQ(file[0], 0x43);
    EXPECT_EQ(file[1], 0x10 | item);
  }
}

// Opened again, the work comes back in a window of its own: the next grid number, the graph,
// its message, and Return on button 2 (it clears the line first).
TEST_F(CurvelabTest, OpenedWorkComesBackAsItWasSaved) {
  startGrid();
  graphAll({"Y=X"});
  const std::string path = dir.file("lines");
  ASSERT_TRUE(play({saveAs(path), openFile(path + ".curvelab")}));
  EXPECT_EQ(win(), 2);
  EXPECT_EQ(plat::windowTitle(win()), "Curvelab:  Grid 2 -- lines.curvelab");
  EXPECT_EQ(C().GRAPHTOT, 1);
  EXPECT_EQ(C().GRAPHSHOW[1], "Y=X");
  EXPECT_NE(pixel(360, 132), 0xFFFFFFu);  // (2, 2) on the red line
  EXPECT_EQ(E().POSTQMESS, 1);
  const plat::MacStr one = curvelab::messageText(1);
  shell::writeFont();
  EXPECT_TRUE(showsText(Z().ZCENTERX - plat::stringWidth(one) / 2,
                        Z().ZYOFF + Z().ZYCORRECTION + Z().WT * Z().ZSCALEN / Z().ZSCALED, one, Z().ZWRITESIZE,
                        Z().ZWRITEFACE));
  EXPECT_EQ(Z().ZBUTTONRETURN, 2);
  ASSERT_TRUE(play({key(13)}));
  EXPECT_EQ(E().QS, "");
  EXPECT_EQ(C().GRAPHTOT, 1);
}

// Version 2: the bounds are their texts, the zoom is off, graphs after the fifth take the lowest
// free colours. Once open, the window's own record is the current version and is never upgraded
// again.
TEST_F(CurvelabTest, AVersionTwoRecordOpensOnItsBoundTexts) {
  FileRecord r;
  r.word(0, 0x2317).word(2, 2).word(4, 7).word(6, 2).word(8, -1).word(18, 1).word(10, 1);
  r.bound(0, "-2" + kPi).bound(1, "2" + kPi).bound(2, "-5").bound(3, "5");
  const int colours[] = {3, 5, 1, 2, 9, 3, 3};
  for (int n = 1; n <= 7; ++n) r.graph(n, colours[n - 1], "Y=" + std::to_string(n) + "-X");
  for (int i = 0; i < 12; ++i) r.real(i, "junk");
  startGrid();
  ASSERT_TRUE(play({openFile(writeFile(dir.file("old.curvelab"), r.bytes))}));
  ASSERT_EQ(win(), 2);
  EXPECT_FLOAT_EQ(C().JLXF, -2 * 3.1415927f);
  EXPECT_EQ(C().JUYF, 5);
  EXPECT_NE(G().LABELXPI, 0);
  EXPECT_EQ(G().ZOOMSTATE, 0);
  EXPECT_EQ(C().ZOOMUNDOSTATE, 0);
  const int expected[] = {3, 5, 1, 2, 9, 4, 6};
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(C().GRAPHCOLOR[static_cast<std::size_t>(n)], expected[n - 1]) << n;
  for (int c : {1, 2, 3, 4, 5, 6, 9}) EXPECT_EQ(C().ZCOLORUSED[static_cast<std::size_t>(c)], 1) << c;
  EXPECT_EQ(C().ZCOLORUSED[7], 0);
  EXPECT_EQ(field(kZoom), "Zoom");
  // Zoomed, then parked and brought back: the zoom stays.
  std::vector<Action> a{click(320, 172), button(kZoomIn)};
  const std::vector<Action> wait = idleFor(25);
  a.insert(a.end(), wait.begin(), wait.end());
  a.push_back(menu(5, 1));
  a.push_back(menu(5, 2));
  ASSERT_TRUE(play(a));
  EXPECT_EQ(win(), 2);
  EXPECT_EQ(C().LXS, "-" + kPi);
  EXPECT_EQ(G().ZOOMSTATE, 2);
  EXPECT_EQ(C().ZOOMUNDOSTATE, 1);
}

// The older layout (a longer file, its work in the second record): texts moved to their places,
// and the undo copy of the centre's Y, which it lacks, is the centre's Y.
TEST_F(CurvelabTest, OldLayoutWorkIsUpgradedOnOpening) {
  FileRecord old;
  old.word(0, 0x4315).word(2, 1).word(4, 1).word(6, 2).word(8, -1).word(10, 1).word(18, 1);
  old.word(36, 1);
  const char* reals[] = {"-4", " 6", "-3", " 5", " 1", " 1", "-10", " 10", "-8", " 8", " 1"};
  for (int i = 0; i < 11; ++i) old.text(56 + 12 * i, 12, reals[i]);
  const char* bounds[] = {"-4", "6", "-3", "5", "-10", "10", "-8", "8"};
  for (int i = 0; i < 8; ++i) old.text(190 + 20 * i, 20, bounds[i]);
  old.text(350, 58, "Y=X^2").text(408, 58, "Y=X^2");
  std::vector<uint8_t> file(2048, 0x55);
  std::copy(old.bytes.begin(), old.bytes.end(), file.begin() + 1024);
  startGrid();
  ASSERT_TRUE(play({openFile(writeFile(dir.file("older.curvelab"), file))}));
  ASSERT_EQ(win(), 2);
  EXPECT_EQ(C().JLXF, -4);
  EXPECT_EQ(C().UYS, "5");
  EXPECT_EQ(C().GRAPHSHOW[1], "Y=X^2");
  EXPECT_EQ(E().QS, "Y=X^2");
  EXPECT_EQ(G().ZOOMSTATE, 2);
  EXPECT_EQ(G().ZOOMPTY, 1);
  ASSERT_TRUE(play({button(kUndoZooms)}));
  EXPECT_EQ(C().LXS, "-10");
  EXPECT_EQ(C().JUYF, 8);
  EXPECT_EQ(G().ZOOMPTX, 1);
  EXPECT_EQ(G().ZOOMPTY, 1);
}

struct NumberCase {
  float value;
  const char* text;
};

class NumberTexts : public ::testing::TestWithParam<NumberCase> {};

// A number text holds 11 characters; one in exponent form keeps its exponent.
TEST_P(NumberTexts, FitTheirSlot) { EXPECT_EQ(curvelab::numberText(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Values, NumberTexts,
                         ::testing::Values(NumberCase{-10, "-10"}, NumberCase{0, " 0"},
                                           NumberCase{1234.5679f, " 1234.56787"},
                                           NumberCase{7.4505806e-9f, " 7.4506E-09"},
                                           NumberCase{-1.5e-20f, "-1.5E-20"},
                                           NumberCase{9.99999e-9f, " 1E-08"}, NumberCase{3.4e38f, " 3.4E+38"}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// The centre clicked on the Y axis of X bounds -.1 to .3 is a few billionths from 0; it comes
// back from a window switch with its exponent and the zoom goes on.
TEST_F(CurvelabTest, ATinyCentreSurvivesAWindowSwitch) {
  startGrid();
  ASSERT_TRUE(play(setBounds("-.1", ".3", "", "")));
  ASSERT_TRUE(play({click(220, 172)}));
  const float x = G().ZOOMPTX;
  ASSERT_GT(x, 0);
  ASSERT_LT(x, 1e-8f);
  ASSERT_TRUE(play({menu(kSquareGrid), menu(5, 1)}));
  EXPECT_EQ(win(), 1);
  EXPECT_EQ(G().ZOOMSTATE, 2);
  EXPECT_NEAR(G().ZOOMPTX, x, 1e-13);
  EXPECT_TRUE(plat::controlExists(win(), kZoomIn));
}

// A window left, or saved, while the Set Bounds panel is open comes back editing, its Return
// graphing again.
TEST_F(CurvelabTest, AWindowLeftWithThePanelOpenComesBackReadyToGraph) {
  startGrid();
  graphAll({"Y=X"});
  const std::string path = dir.file("panel");
  ASSERT_TRUE(play({clearLine(), type("Y=2X"), button(kSetBounds), saveAs(path), menu(kTrigGrid)}));
  EXPECT_EQ(win(), 2);
  const std::vector<uint8_t> file = readFile(path + ".curvelab");
  EXPECT_EQ(plat::getBE16(file.data() + 10), 1);
  ASSERT_TRUE(play({menu(5, 1)}));
  EXPECT_EQ(Z().ZTRACE, 1);
  EXPECT_EQ(Z().ZBUTTONRETURN, 1);
  EXPECT_EQ(C().JLXF, -10);
  ASSERT_TRUE(play({key(13)}));
  EXPECT_EQ(C().GRAPHTOT, 2);
  ASSERT_TRUE(play({openFile(path + ".curvelab"), key(13)}));
  EXPECT_EQ(E().QS, "Y=2X");
  EXPECT_EQ(C().GRAPHTOT, 2);
  EXPECT_EQ(C().GRAPHSHOW[2], "Y=2X");
}

struct FileCase {
  const char* name;
  std::function<void(FileRecord&)> change;
  bool opens;
};

class OpenedFiles : public CurvelabTest, public ::testing::WithParamInterface<FileCase> {};

// Every field is checked as it will be restored; a file that fails gets the note and nothing
// opens.
TEST_P(OpenedFiles, AreCheckedFieldByField) {
  FileRecord r = twoGraphs();
  GetParam().change(r);
  startGrid();
  const size_t before = notes();
  ASSERT_TRUE(play({openFile(writeFile(dir.file("work.curvelab"), r.bytes))}));
  if (GetParam().opens) {
    EXPECT_EQ(Z().WINDOWTOTAL, 2);
    EXPECT_EQ(notes(), before);
    return;
  }
  EXPECT_EQ(Z().WINDOWTOTAL, 1);
  ASSERT_EQ(notes(), before + 1);
  EXPECT_EQ(plat::test::alertsShown().back().message, kRefusal);
  EXPECT_EQ(win(), 1);
  EXPECT_EQ(C().GRAPHTOT, 0);  // the window in front is as it was
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OpenedFiles,
    ::testing::Values(
        FileCase{"AsSaved", [](FileRecord&) {}, true},
        FileCase{"AnotherProgramsVersionWord", [](FileRecord& r) { r.word(0, 0x4335); }, false},
        FileCase{"GridType0", [](FileRecord& r) { r.word(2, 0); }, false},
        FileCase{"GridType4", [](FileRecord& r) { r.word(2, 4); }, false},
        FileCase{"ElevenGraphs", [](FileRecord& r) { r.word(4, 11); }, false},
        FileCase{"NegativeGraphCount", [](FileRecord& r) { r.word(4, -1); }, false},
        FileCase{"ZoomState3", [](FileRecord& r) { r.word(6, 3); }, false},
        FileCase{"SharedColour", [](FileRecord& r) { r.word(38, 1); }, false},
        FileCase{"Colour11", [](FileRecord& r) { r.word(38, 11); }, false},
        FileCase{"BoundsUnordered", [](FileRecord& r) { r.real(0, " 10").real(1, "-10"); }, false},
        FileCase{"EqualBounds", [](FileRecord& r) { r.real(2, " 3").real(3, " 3"); }, false},
        FileCase{"BoundNotANumber", [](FileRecord& r) { r.real(3, "eight"); }, false},
        FileCase{"BoundPastSinglePrecision", [](FileRecord& r) { r.real(1, " 1E+39"); }, false},
        FileCase{"UndoCopiesUnused", [](FileRecord& r) { r.real(6, "x").real(7, "-99"); }, true},
        FileCase{"UndoCopiesUnordered", [](FileRecord& r) { r.word(18, 1).real(6, " 5").real(7, "-5"); }, false},
        FileCase{"CentreOfZoomNotANumber", [](FileRecord& r) { r.word(6, 2).real(4, "?"); }, false},
        FileCase{"EquationFailsTheCheck", [](FileRecord& r) { r.graph(2, 2, "Y=((X"); }, false},
        FileCase{"EmptyEquation", [](FileRecord& r) { r.graph(2, 2, ""); }, false},
        FileCase{"LineTooLong", [](FileRecord& r) { r.text(360, 58, std::string(39, '1')); }, false},
        FileCase{"VersionTwoBoundTexts", [](FileRecord& r) { r.word(0, 0x2315).real(0, "x"); }, true},
        FileCase{"VersionTwoBoundTextFails", [](FileRecord& r) { r.word(0, 0x2315).bound(1, "1/0"); }, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
