// The graph store and the equation list: colour slots, result messages, the list's selection,
// Copy, Cut and Delete, and showing and hiding the list.
#include <set>

#include "curvelab/context.h"
#include "tests/curvelab/fixture.h"

namespace {

using namespace curvetest;

uint32_t rgb(plat::Color c) {
  const plat::RGB v = plat::colorRGB(c);
  return uint32_t(v.red >> 8) << 16 | uint32_t(v.green >> 8) << 8 | uint32_t(v.blue >> 8);
}
const uint32_t kRed = rgb(plat::Color::Red), kGreen = rgb(plat::Color::Green), kBlue = rgb(plat::Color::Blue);

// The colour of entry n's list text: the first coloured pixel on its row.
uint32_t entryColour(int n) {
  const plat::Rect band = curvelab::entryBand(n, 0, curvelab::state().ZGRIDX1);
  for (int y = band.top; y < band.bottom; ++y)
    for (int x = band.left; x < band.right; ++x) {
      const uint32_t p = plat::pixelAt(shell::state().WINDOWNUM, x, y) & 0xFFFFFF;
      if (p != 0xFFFFFF) return p;
    }
  return 0xFFFFFF;
}

// Pixels of a colour inside the grid.
int pixelsOf(uint32_t colour) {
  const curvelab::State& s = curvelab::state();
  int n = 0;
  for (int y = s.ZGRIDY2; y <= s.ZGRIDY1; ++y)
    for (int x = s.ZGRIDX1; x <= s.ZGRIDX2; ++x) n += (plat::pixelAt(shell::state().WINDOWNUM, x, y) & 0xFFFFFF) == colour;
  return n;
}

// A click in the middle of entry n's clickable band.
Action onEntry(int n, int modifiers = 0) {
  return [=] {
    const curvelab::State& s = curvelab::state();
    plat::test::click(shell::state().WINDOWNUM,
                      {shell::logToPixX(20), shell::logToPixY(s.GSAVELOCMOUSE + 14 * (n - 1) + 7)}, 1, modifiers);
  };
}

std::set<int> selected() {
  std::set<int> r;
  for (int n = 1; n <= curvelab::state().GRAPHTOT; ++n)
    if (curvelab::state().GRAPHSELECTED[static_cast<std::size_t>(n)]) r.insert(n);
  return r;
}

// Entry n shows its highlight: its band is painted where its text leaves room.
bool highlighted(int n) {
  const shell::State& z = shell::state();
  const plat::Rect band = curvelab::entryBand(n, 0, 0);
  return (plat::pixelAt(z.WINDOWNUM, z.ZXOFF + 2 * z.ZSCALEN / z.ZSCALED + 1, band.top + 1) & 0xFFFFFF) != 0xFFFFFF;
}

Action editMenu(int item) { return [item] { plat::test::chooseMenu(2, item); }; }

TEST_F(CurvelabTest, GraphsTakeTheLowestFreeColourAndTheListKeepsTheirOrder) {
  startGrid();
  graphAll({"Y=X", "Y=X^2", "Y=-X"});
  ASSERT_EQ(C().GRAPHTOT, 3);
  screenshot("curvelab-default-grid");
  EXPECT_EQ(entryColour(1), kRed);
  EXPECT_EQ(entryColour(2), kGreen);
  EXPECT_EQ(entryColour(3), kBlue);
  // (2, 4) of the parabola is green.
  EXPECT_EQ(pixel(360, 92), kGreen);
  // Erase the green graph: its curve goes and the blue entry moves up.
  ASSERT_TRUE(play({onEntry(2), key(plat::kKeyDelete)}));
  EXPECT_EQ(C().GRAPHTOT, 2);
  EXPECT_EQ(pixelsOf(kGreen), 0);
  EXPECT_EQ(entryColour(2), kBlue);
  EXPECT_EQ(C().GRAPHSHOW[2], "Y=-X");
  // The next graph takes the green slot and is listed last.
  graphAll({"Y=2X"});
  EXPECT_EQ(C().GRAPHSHOW[3], "Y=2X");
  EXPECT_EQ(entryColour(3), kGreen);
  EXPECT_EQ(pixel(360, 92), kGreen);  // (2, 4) is on Y = 2X too
}

struct MessageCase {
  const char* equation;
  int message;        // the program's message, or 0
  int syntax;         // the checker's message, or 0
  const char* text;   // the program's message as shown
  bool listed;
};

class ResultMessages : public CurvelabTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ResultMessages, SayWhatTheGraphDid) {
  const MessageCase& c = GetParam();
  startGrid();
  graphAll({c.equation});
  EXPECT_EQ(E().POSTQMESS, c.message);
  EXPECT_EQ(E().QERROR, c.syntax);
  EXPECT_EQ(C().GRAPHTOT, c.listed ? 1 : 0);
  if (c.message == 0) return;
  EXPECT_EQ(curvelab::messageText(c.message), c.text);
  shell::writeFont();
  const int width = plat::stringWidth(c.text);
  EXPECT_TRUE(showsText(Z().ZCENTERX - width / 2, Z().ZYOFF + Z().ZYCORRECTION + Z().WT * Z().ZSCALEN / Z().ZSCALED,
                        c.text, Z().ZWRITESIZE, Z().ZWRITEFACE));
}

INSTANTIATE_TEST_SUITE_P(
    Equations, ResultMessages,
    ::testing::Values(
        MessageCase{"Y=X", 1, 0, "Graphing completed.  Edit this equation, or enter another.", true},
        MessageCase{"3=4", 2, 0, "That is false for all points.", false},
        MessageCase{"3=3", 3, 0, "That is true for all points.", false},
        MessageCase{"Y=X+100", 4, 0, "Your graph is not on the screen.", true},
        MessageCase{"X=X", 0, 8, "", false}),
    [](const auto& param) { return "message" + std::to_string(param.param.message) + "syntax" + std::to_string(param.param.syntax); });

// An eleventh equation is refused with message 12 and stays on the line; erasing a graph makes
// room for it.
TEST_F(CurvelabTest, AnEleventhEquationWaitsForRoom) {
  startGrid();
  std::vector<std::string> ten;
  for (int k = 1; k <= 10; ++k) ten.push_back("Y=" + std::to_string(k) + "-X");
  graphAll(ten);
  ASSERT_EQ(C().GRAPHTOT, 10);
  graphAll({"Y=X"});
  EXPECT_EQ(C().GRAPHTOT, 10);
  EXPECT_EQ(E().POSTQMESS, 12);
  EXPECT_EQ(E().QS, "Y=X");
  const plat::MacStr text = "First click on an equation and press DELETE to erase its graph.";
  EXPECT_EQ(curvelab::messageText(12), text);
  shell::writeFont();
  EXPECT_TRUE(showsText(Z().ZCENTERX - plat::stringWidth(text) / 2,
                        Z().ZYOFF + Z().ZYCORRECTION + Z().WT * Z().ZSCALEN / Z().ZSCALED, text, Z().ZWRITESIZE,
                        Z().ZWRITEFACE));
  ASSERT_TRUE(play({onEntry(4), key(8), key(13)}));
  EXPECT_EQ(C().GRAPHTOT, 10);
  EXPECT_EQ(C().GRAPHSHOW[10], "Y=X");
  EXPECT_EQ(C().GRAPHCOLOR[10], 4);
}

struct SelectionCase {
  const char* name;
  std::set<int> before;
  int modifiers;
  int clicked;
  std::set<int> after;
};

class ListSelection : public CurvelabTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ListSelection, FollowsClicksShiftClicksAndCtrlClicks) {
  const SelectionCase& c = GetParam();
  startGrid();
  graphAll({"Y=X", "Y=X-1", "Y=X-2", "Y=X-3", "Y=X-4", "Y=X-5", "Y=X-6"});
  std::vector<Action> a;
  for (int n : c.before) a.push_back(onEntry(n, a.empty() ? 0 : plat::kControl));
  ASSERT_TRUE(play(a));
  ASSERT_EQ(selected(), c.before);
  ASSERT_TRUE(play({onEntry(c.clicked, c.modifiers)}));
  EXPECT_EQ(selected(), c.after);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(highlighted(n), c.after.count(n) == 1) << n;
  EXPECT_EQ(C().GRAPHNUM, c.clicked);
  EXPECT_EQ(E().QSELAREA, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListSelection,
    ::testing::Values(SelectionCase{"ShiftBelowOne", {2}, plat::kShift, 5, {2, 3, 4, 5}},
                      SelectionCase{"ShiftBetweenTwo", {2, 7}, plat::kShift, 4, {2, 3, 4}},
                      SelectionCase{"ShiftOnTheFirst", {2, 7}, plat::kShift, 2, {2, 3, 4, 5, 6, 7}},
                      SelectionCase{"ShiftOnTheOnly", {4}, plat::kShift, 4, {4}},
                      SelectionCase{"CtrlOnASelected", {2, 4}, plat::kControl, 4, {2, 4}},
                      SelectionCase{"CtrlAddsOne", {2, 4}, plat::kControl, 3, {2, 3, 4}},
                      SelectionCase{"PlainLeavesOne", {2, 4}, 0, 3, {3}}),
    [](const auto& param) { return std::string(param.param.name); });

// Copy takes the entry clicked last, whatever else is selected; Cut also erases every selected
// graph and closes the gaps.
TEST_F(CurvelabTest, CopyTakesTheLastClickedEntryAndCutErasesAllSelected) {
  startGrid();
  graphAll({"Y=X", "Y=X^2", "Y=-X", "Y=3", "X=4"});
  ASSERT_TRUE(play({onEntry(2), onEntry(5, plat::kControl), onEntry(3, plat::kControl)}));
  screenshot("curvelab-list-selection");
  ASSERT_TRUE(play({editMenu(Z().ZMENUCOPY)}));
  EXPECT_EQ(plat::getClipboard(), "Y=-X");
  EXPECT_EQ(selected(), (std::set<int>{2, 3, 5}));
  EXPECT_TRUE(highlighted(3));
  ASSERT_TRUE(play({editMenu(Z().ZMENUCUT)}));
  EXPECT_EQ(plat::getClipboard(), "Y=-X");
  ASSERT_EQ(C().GRAPHTOT, 2);
  EXPECT_EQ(C().GRAPHSHOW[1], "Y=X");
  EXPECT_EQ(C().GRAPHSHOW[2], "Y=3");
  EXPECT_EQ(E().QSELAREA, 0);
  EXPECT_EQ(pixelsOf(kGreen), 0);
  EXPECT_EQ(pixelsOf(kBlue), 0);
  EXPECT_EQ(entryColour(2), rgb(plat::Color::Magenta));
  EXPECT_TRUE(blank(curvelab::entryBand(3, 0, 0).left + 8, curvelab::entryBand(3, 0, 0).top + 6));
}

// Hide Equations Beside Grid clears the list and its selection; Show writes it again.
TEST_F(CurvelabTest, TheListCanBeHiddenAndShownAgain) {
  startGrid();
  graphAll({"Y=X", "Y=X^2"});
  ASSERT_TRUE(play({onEntry(1), menu(kHideList)}));
  EXPECT_TRUE(plat::test::menuItem(4, kHideList).checked);
  EXPECT_FALSE(plat::test::menuItem(4, kShowList).checked);
  EXPECT_EQ(entryColour(1), 0xFFFFFFu);
  EXPECT_EQ(entryColour(2), 0xFFFFFFu);
  EXPECT_EQ(E().QSELAREA, 0);
  EXPECT_TRUE(selected().empty());
  // Hidden, a click there selects nothing, and a new graph is not listed.
  graphAll({"Y=-X"});
  ASSERT_TRUE(play({onEntry(1)}));
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(entryColour(3), 0xFFFFFFu);
  ASSERT_TRUE(play({menu(kShowList)}));
  EXPECT_TRUE(plat::test::menuItem(4, kShowList).checked);
  EXPECT_EQ(entryColour(1), kRed);
  EXPECT_EQ(entryColour(3), kBlue);
}

// A curve too long for its record (Y = TAN(40X) draws more than 749 segments on the large
// class's default grid) is still erased completely.
TEST_F(CurvelabTest, ErasingAGraphLongerThanItsRecordLeavesNothingOfIt) {
  boot(3);
  startGrid();
  graphAll({"Y=X"});
  const int red = pixelsOf(kRed);
  graphAll({"Y=TAN(40X)"});
  const int recorded = (C().GSAVEDEND[2] - 3000) / 4;
  ASSERT_EQ(recorded, 749);
  ASSERT_GT(pixelsOf(kGreen), 0);
  ASSERT_TRUE(play({onEntry(2), key(8)}));
  EXPECT_EQ(C().GRAPHTOT, 1);
  EXPECT_EQ(pixelsOf(kGreen), 0);
  EXPECT_EQ(pixelsOf(kRed), red);  // the other graph is whole again
}

}  // namespace
