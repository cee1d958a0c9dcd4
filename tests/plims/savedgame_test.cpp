// The work record: version words, saved games written and opened, refused changed files,
// parked and resumed windows.
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "plims/sprites.h"
#include "tests/plims/fixture.h"

namespace {

using namespace plimstest;
using plims::state;

// Chooses an item of menu 1; the tests use item 5 to save and item 1 to open, each answered by
// answerSave or answerOpen.
Action fileMenu(int item) {
  return [item] { plat::test::chooseMenu(1, item); };
}

// Reads the whole file as bytes; a missing file gives an empty vector.
std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}
void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  // trunc makes the written bytes replace the whole file, so a changed copy never keeps bytes from
  // the longer one it replaces.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(PlimshotTest, VersionWordTellsNoviceFromExpertWindows) {
  startGame(kNoviceGame);
  // PMPACKWORK writes the current window's game into J, so word 0 then holds that window's version
  // word.
  plims::PMPACKWORK();
  EXPECT_EQ(static_cast<uint16_t>(state().J.word(0)), 0x4334);
  ASSERT_TRUE(play({menu(kExpertGame)}, equation::EDITLOOPMODE4));
  plims::PMPACKWORK();
  EXPECT_EQ(static_cast<uint16_t>(state().J.word(0)), 0x4339);
}

TEST_F(PlimshotTest, SavedGameReopensWithItsBoardShotsScoreAndLine) {
  startGame();
  const std::string path = dir.file("game.plimshot");
  plat::test::answerSave(path);
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), shot("X=5"), clearLine(), type("Y=3X"),
                                          fileMenu(5)}));
  // A saved game is exactly 1024 bytes.
  ASSERT_EQ(readAll(path).size(), 1024u);
  const plims::JRecord saved = state().J;
  const int first = win();

  plat::test::answerOpen(path);
  ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
  EXPECT_NE(win(), first);
  EXPECT_NE(shell::state().WINDOWTITLE[size_t(win())].find(" -- game.plimshot"), std::string::npos);
  for (int i = 0; i < plims::JRecord::kItems; ++i) {
    EXPECT_EQ(state().J.X(i), saved.X(i));
    EXPECT_EQ(state().J.Y(i), saved.Y(i));
  }
  EXPECT_EQ(shots(), 2);
  EXPECT_EQ(state().J.shot(1), "Y=2");
  EXPECT_EQ(state().J.shot(2), "X=5");
  EXPECT_EQ(score(), 7);
  EXPECT_EQ(scoreShown(), "7");
  EXPECT_EQ(equation::state().QS, "Y=3X");
  EXPECT_EQ(state().NOHITTER, -1);
  EXPECT_EQ(shell::state().ZPART, 0);
  // The undo snapshot removes the last shot.
  ASSERT_TRUE(play({button(5)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(score(), 7);
}

// What a window shows of its game: the board, the shots, the score and the equation line.
struct GameShown {
  std::vector<int16_t> board;
  std::vector<plat::MacStr> shotTexts;
  int score = 0;
  plat::MacStr scoreText, line;
  bool operator==(const GameShown&) const = default;
};

GameShown gameShown() {
  GameShown g;
  const plims::JRecord& J = state().J;
  for (int i = 0; i < plims::JRecord::kItems; ++i) {
    g.board.push_back(J.X(i));
    g.board.push_back(J.Y(i));
  }
  for (int n = 1; n <= J.shotCount(); ++n) g.shotTexts.push_back(J.shot(n));
  g.score = state().NP;
  // The score text is the title of control 20 in the window shown now (WINDOWNUM).
  g.scoreText = plat::controlTitle(shell::state().WINDOWNUM, 20);
  g.line = equation::state().QS;
  return g;
}

Action windowsMenuItemOf(int window) {
  // Looks up the window among Windows-menu items 1..WINDOWTOTAL and chooses its item; if the
  // window is not listed, nothing is chosen.
  return [window] {
    const shell::State& z = shell::state();
    for (int item = 1; item <= z.WINDOWTOTAL; ++item)
      if (z.WINMENULIST[size_t(item)] == window) plat::test::chooseMenu(5, item);
  };
}

// Game A is saved; game B (another board, shots and score) is played after it; then A is opened
// from B's window, from another window while B is parked, or from the home window. Parking the
// window in front packs its own game on the way: the new window must still get A, and B's
// window must still hold B.
TEST_F(PlimshotTest, OpeningASavedGameLoadsThatGameWhateverWasInFront) {
  enum class From { GameB, AnotherWindow, HomeWindow };
  for (const From from : {From::GameB, From::AnotherWindow, From::HomeWindow}) {
    SCOPED_TRACE(static_cast<int>(from));
    // Each pass boots afresh, so windows and files from the previous pass do not carry over.
    boot(800, 600);
    const std::string pathA = dir.file("a.plimshot");
    startGame();
    plat::test::answerSave(pathA);
    ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), shot("X=5"), clearLine(),
                                            type("Y=3X"), fileMenu(5)}));
    const GameShown a = gameShown();
    ASSERT_EQ(a.score, 7);

    ASSERT_TRUE(play({menu(kNoviceGame)}, equation::EDITLOOPMODE4));
    ASSERT_TRUE(continueWith(twoRowBoard(), {shot("Y=3"), clearLine(), type("X=1")}));
    const GameShown b = gameShown();
    const int windowB = win();
    ASSERT_EQ(b.score, 63);
    ASSERT_NE(b.board, a.board);

    if (from == From::AnotherWindow) { ASSERT_TRUE(play({menu(kNoviceRules)}, equation::EDITLOOPMODE4)); }
    if (from == From::HomeWindow) { ASSERT_TRUE(play({program()}, equation::EDITLOOPMODE4)); }
    // The front window is B's exactly when the case opens from game B.
    ASSERT_NE(from == From::GameB, win() != windowB);

    plat::test::answerOpen(pathA);
    ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
    EXPECT_GE(win(), 1);
    EXPECT_NE(win(), windowB);
    EXPECT_NE(shell::state().WINDOWTITLE[size_t(win())].find(" -- a.plimshot"), std::string::npos);
    EXPECT_EQ(gameShown(), a);

    ASSERT_TRUE(play({windowsMenuItemOf(windowB)}, equation::EDITLOOPMODE4));
    ASSERT_EQ(win(), windowB);
    EXPECT_EQ(gameShown(), b);
  }
}

TEST_F(PlimshotTest, SavedWorkOfAnotherProgramIsRefusedThoughItsCheckTextMatches) {
  startGame();
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2")}));
  plims::JRecordBytes bytes = plims::savedGameBytes();
  // Keeps the low nibble of byte 1 and sets the high nibble to 1; the check text is left as it
  // was, and the file must still be refused.
  bytes[1] = static_cast<uint8_t>((bytes[1] & 0x0F) | (1 << 4));  // program 1 in the version word
  const std::string path = dir.file("other.plimshot");
  writeAll(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  const int before = win();
  plat::test::answerOpen(path);
  ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(plat::test::alertsShown().back().message,
            "This file's contents appear to have changed since it was saved. Please select another file.");
  EXPECT_EQ(win(), before);
  // The refusal opens no window and leaves the current game as it was.
  EXPECT_EQ(shell::state().WINDOWTOTAL, 1);
  EXPECT_EQ(shots(), 1);
}

TEST_F(PlimshotTest, ChangedSavedGameIsRefusedAndTheGameGoesOn) {
  startGame();
  const std::string path = dir.file("game.plimshot");
  plat::test::answerSave(path);
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), fileMenu(5)}));
  const std::vector<uint8_t> good = readAll(path);
  ASSERT_EQ(good.size(), 1024u);
  struct Change {
    const char* what;
    size_t offset;
  };
  // The low byte of plim 1's column word, and the first character of shot 1.
  for (const Change c : {Change{"plim column", 3}, Change{"shot character", 76 + 58 + 1}}) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    bad[c.offset] = static_cast<uint8_t>(bad[c.offset] + 1);
    writeAll(path, bad);
    const int before = win();
    const size_t alerts = plat::test::alertsShown().size();
    plat::test::answerOpen(path);
    ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
    const auto shown = plat::test::alertsShown();
    // Two alerts per try: the open dialog itself and the change note.
    ASSERT_EQ(shown.size(), alerts + 2);  // the open dialog and the note
    EXPECT_EQ(shown.back().message,
              "This file's contents appear to have changed since it was saved. Please select another file.");
    EXPECT_EQ(win(), before);
    EXPECT_EQ(shell::state().WINDOWTOTAL, 1);
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(score(), 7);
  }
  // Two saves of one game give different check texts, and both open.
  writeAll(path, good);
  const std::string second = dir.file("again.plimshot");
  plat::test::answerSave(second);
  ASSERT_TRUE(play({fileMenu(5)}, equation::EDITLOOPMODE4));
  // The second save's bytes differ from the first, yet both files open, each in a new window,
  // making three in all.
  EXPECT_NE(readAll(second), good);
  for (const std::string& p : {path, second}) {
    plat::test::answerOpen(p);
    ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
    EXPECT_EQ(score(), 7) << p;
  }
  EXPECT_EQ(shell::state().WINDOWTOTAL, 3);
}

TEST_F(PlimshotTest, SavedGameWithNoPlimLeftOpensIntoGameOver) {
  startGame();
  plims::JRecord J = diagonalBoard();
  J.setShotCount(1);
  J.setShot(1, "Y=X");
  // kAdded is set to 1 in the file; loading must put it back to 0 so the game can be offered
  // again.
  J.setWord(plims::JRecord::kAdded, 1);  // loading clears it: the game is offered again
  state().J = J;
  const plims::JRecordBytes bytes = plims::savedGameBytes();
  const std::string path = dir.file("over.plimshot");
  writeAll(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  plat::test::answerOpen(path);
  ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(state().GL, 0);
  // Opening a game with no plim left goes straight to game over with the score taken from the
  // file, and the empty records file offers it (ZTRACE 3).
  EXPECT_EQ(score(), 8191);
  EXPECT_EQ(shell::state().ZTRACE, 3);  // the empty records file takes any score
  EXPECT_EQ(state().J.word(plims::JRecord::kAdded), 0);
}

TEST_F(PlimshotTest, AbsorberInColumnZeroKeepsAResumedGameExpert) {
  startGame(kNoviceGame);
  plims::JRecord J = boardOf({{-6, 2}, {0, 2}, {6, 2}, {-8, -6}, {-4, -6}, {2, -6}, {8, -6}, {-8, 6},
                              {-3, 6}, {3, 6}, {8, 6}, {-2, -2}, {7, -3}},
                             {{1, 0}, {-5, 4}, {5, -4}, {-7, -1}, {-10, 5}});
  ASSERT_EQ(J.X(17), 0);
  ASSERT_TRUE(continueWith(J, {}));
  EXPECT_EQ(shell::state().ZPART, 1);
  // Board cells are indexed as X + 10 and Y + 8, so this is the cell of the absorber at (-10, 5);
  // it must still be an absorber, and the resumed game stays Expert (ZPART 1).
  EXPECT_EQ(state().board.at(0, 5 + 8), plims::kAbsorber);
}

TEST_F(PlimshotTest, ParkedWindowResumesItsGame) {
  startGame();
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), type("X=1")}));
  const int first = win();
  ASSERT_TRUE(play({menu(kExpertGame)}, equation::EDITLOOPMODE4));
  ASSERT_NE(win(), first);
  // The Expert game opens in a new window with no shots, leaving the first game parked.
  EXPECT_EQ(shots(), 0);
  // Back to the first window through the Windows menu.
  ASSERT_TRUE(play({[] { plat::test::chooseMenu(5, 1); }}, equation::EDITLOOPMODE4));
  EXPECT_EQ(win(), first);
  EXPECT_EQ(shell::state().ZPART, 0);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(score(), 7);
  EXPECT_EQ(equation::state().QS, "X=1");
  // The cell of the plim at (0, 2), which the shot Y=2 went through, still holds -1 after the
  // window comes back.
  EXPECT_EQ(state().board.at(0 + 10, 2 + 8), -1);
}

TEST(Sprites, AbsorberColourFollowsTheColours) {
  shell::resetState();
  shell::State& z = shell::state();
  // The absorber colour depends on both colours: blue on white behind black, white when the
  // foreground is yellow on black, yellow when it is white on black.
  z.ZBACKGND = z.ZWHITE;
  z.ZFOREGND = z.ZBLACK;
  EXPECT_EQ(plims::absorberColor(), z.ZBLUE);
  z.ZBACKGND = z.ZBLACK;
  z.ZFOREGND = z.ZYELLOW;
  EXPECT_EQ(plims::absorberColor(), z.ZWHITE);
  z.ZFOREGND = z.ZWHITE;
  EXPECT_EQ(plims::absorberColor(), z.ZYELLOW);
}


// The sprites' sizes on the small screen: a disc of radius 5, an octagon ring of radius 6.
TEST_F(PlimshotTest, SpritesHaveTheirSizesOnTheSmallScreen) {
  startGame();
  shell::State& z = shell::state();
  // ZSCREEN 1 is the small screen; the sprite sizes checked below apply to it.
  z.ZSCREEN = 1;
  const int w = win();
  const plat::Rect area{300, 300, 340, 340};
  auto ink = [&](int h, int v) { return (plat::pixelAt(w, h, v) & 0xFFFFFF) != 0xFFFFFF; };
  plat::eraseRect(area);
  plat::moveTo(320, 320);
  plims::DRAWPLIM();
  EXPECT_TRUE(ink(320, 320));
  // The disc reaches 5 pixels from its centre and not 6, and the pixel at (2, 2) from the centre
  // matches the centre, so the disc is filled.
  EXPECT_TRUE(ink(325, 320));
  EXPECT_TRUE(ink(320, 315));
  EXPECT_FALSE(ink(326, 320));
  EXPECT_FALSE(ink(320, 326));
  EXPECT_EQ(plat::pixelAt(w, 320, 320), plat::pixelAt(w, 322, 322));

  plat::eraseRect(area);
  plat::moveTo(320, 320);
  plims::DRAWABSORBER();
  EXPECT_FALSE(ink(320, 320));  // a ring
  // The ring is inked at distance 6 on the axes and at (-6, -2) and (2, 6), empty at its centre,
  // at 7 pixels out and at the cut corner (-6, -6).
  for (auto [dx, dy] : {std::pair{-6, 0}, {6, 0}, {0, 6}, {0, -6}, {-6, -2}, {2, 6}})
    EXPECT_TRUE(ink(320 + dx, 320 + dy)) << dx << "," << dy;
  EXPECT_FALSE(ink(320 - 7, 320));
  EXPECT_FALSE(ink(320 - 6, 320 - 6));  // the corners are cut
}

}  // namespace
