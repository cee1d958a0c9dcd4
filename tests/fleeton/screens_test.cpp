// The shell's routing of input, the introduction from start to free practice, the pre-game
// screens; screenshots of each for people to look at.
#include "fixture.h"
#include "fleeton/look.h"

namespace fleeton::testing {
namespace {

// The Programs items tested are the odd positions 1, 3, 5 and 7, the same numbers the pre-game
// table chooses.
TEST_F(FleetonTest, MenusOfTheFrame) {
  using plat::test::menuItem;
  EXPECT_EQ(plat::test::menuBar(),
            (std::vector<int>{kMenuApp, kMenuFile, kMenuEdit, kMenuPrograms}));
  EXPECT_EQ(menuItem(kMenuApp, 1).text, "About Fleeton");
  EXPECT_EQ(menuItem(kMenuApp, 3).text, "Quit");
  EXPECT_EQ(menuItem(kMenuApp, 3).shortcut, 'Q');
  EXPECT_EQ(menuItem(kMenuFile, 1).text, "Close");
  EXPECT_EQ(menuItem(kMenuFile, 1).shortcut, 'W');
  EXPECT_FALSE(menuItem(kMenuEdit, 0).enabled);
  EXPECT_EQ(menuItem(kMenuPrograms, 1).text, "Fleeton:  Introduction");
  EXPECT_EQ(menuItem(kMenuPrograms, 3).text, "Fleeton:  Direction Currently Headed");
  EXPECT_EQ(menuItem(kMenuPrograms, 5).text, "Fleeton:  Blocks North of Main Street");
  EXPECT_EQ(menuItem(kMenuPrograms, 7).text, "Fleeton:  Angle with East Main Street");
  EXPECT_EQ(plat::windowTitle(kWinWelcome), "Welcome");
  int redInTitle = 0;  // "Fleeton!" in plain red, 48 point, its baseline at 195
  // Row 185 lies 10 pixels above the title's baseline, so it crosses the letters; more than 10 red
  // pixels there shows the title was drawn.
  for (int x = 300; x < 660; ++x) redInTitle += pixel(kWinWelcome, x, 185) == kRed;
  EXPECT_GT(redInTitle, 10);
  plat::test::screenshot(kWinWelcome, "fleeton-welcome");

  // The Q shortcut reaches Quit without opening the menu.
  plat::test::shortcut('Q');
  pump();
  EXPECT_TRUE(plat::quitRequested());
}

// The close box acts on its own window even when that window is behind. After the intro closes,
// only the about box is left, and Close in the File menu closes the front window. With no window
// left, Close becomes disabled.
TEST_F(FleetonTest, CloseBoxClosesItsOwnWindow) {
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  plat::test::chooseMenu(kMenuApp, 1);
  pump();
  ASSERT_EQ(plat::frontWindow(), kWinAbout);
  EXPECT_EQ(plat::windowTitle(kWinAbout), "About \"Fleeton\"");
  plat::test::closeBox(kWinIntro);
  pump();
  EXPECT_FALSE(plat::windowExists(kWinIntro));
  EXPECT_TRUE(plat::windowExists(kWinAbout));
  EXPECT_TRUE(plat::test::menuItem(kMenuFile, 1).enabled);
  plat::test::chooseMenu(kMenuFile, 1);
  pump();
  EXPECT_FALSE(plat::windowExists(kWinAbout));
  EXPECT_FALSE(plat::test::menuItem(kMenuFile, 1).enabled);
  // Choosing the disabled item must change nothing and must not fail.
  plat::test::chooseMenu(kMenuFile, 1);  // disabled: nothing happens
  pump();
}

TEST_F(FleetonTest, IntroductionRunsToFreePractice) {
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  EXPECT_FALSE(plat::windowExists(kWinWelcome));  // the front window was closed
  ASSERT_EQ(plat::frontWindow(), kWinIntro);
  EXPECT_EQ(plat::windowTitle(kWinIntro), "Introduction to \"Fleeton!\"");
  EXPECT_EQ(text(kWinIntro, 14), "Here is the road map of a city.");
  // returnkey names the button that Return presses, here Continue.
  EXPECT_EQ(s.returnkey, kBtnContinue);
  // Steps 1 to 7 with Continue, the rest with Return.
  for (int i = 0; i < 7; ++i) press(kWinIntro, kBtnContinue);
  EXPECT_EQ(s.Trace, 7);
  EXPECT_FALSE(plat::test::control(kWinIntro, kBtnIntroVert).visible);
  // Return stands in for Continue, taking step 7 to step 8.
  plat::test::key(plat::kKeyReturn);
  pump();
  EXPECT_EQ(s.Trace, 8);
  EXPECT_TRUE(plat::test::control(kWinIntro, kBtnIntroHorz).enabled);
  EXPECT_FALSE(plat::test::control(kWinIntro, kBtnIntroVert).enabled);
  // Step 8 sets its own example blockade at (0, -2). It frames x = 0 and erases the x = 11 frame
  // left by step 7.
  EXPECT_EQ(text(kWinIntro, 8), "0 , -2  Horizontal");
  EXPECT_EQ(pixel(kWinIntro, hBox(s, 12).left, 560), kBlack);  // x = 0 framed
  EXPECT_EQ(pixel(kWinIntro, hBox(s, 23).left, 560), kWhite);  // x = 11 of step 7 no longer framed
  // Number clicks are refused until the last step.
  const plat::Rect x0 = hBox(s, 12);
  // gotFirst stays false: the lesson refuses number clicks before its last step.
  clickAt(kWinIntro, x0.left + 5, x0.top + 5);
  EXPECT_FALSE(s.gotFirst);
  for (int i = 0; i < 6; ++i) {
    plat::test::key(plat::kKeyReturn);
    pump();
  }
  EXPECT_EQ(s.Trace, 14);
  // At step 14 returnkey is 0 and Continue is hidden, so Return does nothing.
  plat::test::key(plat::kKeyReturn);  // Continue is gone: nothing more happens
  pump();
  EXPECT_EQ(s.Trace, 14);

  EXPECT_EQ(text(kWinIntro, 14),
            "A bank teller hid a transmitter in the bags with the money. As the robbers try to "
            "escape, the computer will graph the transmitter's clues about their current location.");
  EXPECT_EQ(text(kWinIntro, 16),
            "This completes the introduction.  You can practice setting blockades now.\r"
            "Instructions are at the bottom of the screen.\r\rWhen you are finished, select from "
            "the menu at the top of the screen.");
  EXPECT_EQ(text(kWinIntro, 10), kInstruction1);
  EXPECT_EQ(text(kWinIntro, 11), kInstruction2);
  EXPECT_EQ(text(kWinIntro, 5), "Set blockade at");
  for (int field : {6, 7, 8, 9, 15}) EXPECT_EQ(text(kWinIntro, field), "") << field;
  EXPECT_EQ(plat::test::control(kWinIntro, 6).rect.right, 385);
  EXPECT_FALSE(plat::test::control(kWinIntro, kBtnContinue).visible);
  for (int b : {kBtnIntroVert, kBtnIntroHorz}) {
    EXPECT_TRUE(plat::test::control(kWinIntro, b).visible) << b;
    EXPECT_FALSE(plat::test::control(kWinIntro, b).enabled) << b;
  }
  EXPECT_EQ(s.returnkey, 0);
  EXPECT_TRUE(s.EnableNumbers);

  // The map keeps the eight cyan examples, the red path and marker, the yellow bank marker.
  struct Dot { int x, y; uint32_t colour; };
  // The examples and path drawn during the lesson stay on the map. The city-limits frame and the
  // arrows are gone, and the streets next to the bank keep the street green.
  const Dot dots[] = {
      {565, 305, kCyan}, {271, 344, kCyan}, {169, 365, kCyan}, {631, 544, kCyan},
      {378, 432, kCyan}, {537, 418, kCyan}, {298, 241, kCyan}, {437, 358, kCyan},
      {407, 370, kRed},  {450, 336, kRed},  {508, 235, kRed},  {404, 395, kYellow},
      {166, 300, kWhite}, {650, 400, kWhite},  // the red frame of the city limits is gone
      {387, 200, kWhite},                     // and the arrows above the map
      {388, 300, kStreet}, {408, 300, kStreet},
  };
  for (const Dot& d : dots) EXPECT_EQ(pixel(kWinIntro, d.x, d.y), d.colour) << d.x << "," << d.y;
  plat::test::screenshot(kWinIntro, "fleeton-introduction");

  // Free practice.
  pick(kWinIntro, 8, 3);
  // Free practice accepts blockades anywhere, including the northern edge.
  press(kWinIntro, kBtnIntroVert);
  EXPECT_EQ(text(kWinIntro, 8), "8 , 3  Vertical");
  pick(kWinIntro, -4, 8);
  press(kWinIntro, kBtnIntroHorz);
  EXPECT_EQ(text(kWinIntro, 8), "-4 , 8  Horizontal");
}

// Columns 165..167 and 649..651 and rows 232..234 and 556..558 are red, with white just outside,
// so the frame is three pixels thick on each side.
TEST_F(FleetonTest, IntroductionCityLimitsFrameIsThreePixelsThick) {
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  press(kWinIntro, kBtnContinue);
  press(kWinIntro, kBtnContinue);  // step 2
  EXPECT_EQ(text(kWinIntro, 14),
            "The robbers will escape if they can reach the city limits\rat the edge of the grid.");
  for (int x : {165, 167, 649, 651}) EXPECT_EQ(pixel(kWinIntro, x, 300), kRed) << x;
  for (int y : {232, 234, 556, 558}) EXPECT_EQ(pixel(kWinIntro, 300, y), kRed) << y;
  EXPECT_EQ(pixel(kWinIntro, 164, 300), kWhite);
  EXPECT_EQ(pixel(kWinIntro, 652, 300), kWhite);
  EXPECT_EQ(pixel(kWinIntro, 408, 150), kRed);     // the city-limits arrow
  // Column 408 at row 300 is street green again after the bank arrow was drawn over it.
  EXPECT_EQ(pixel(kWinIntro, 408, 300), kStreet);  // the street the bank arrow covered, mended
  press(kWinIntro, kBtnContinue);                  // step 3 wipes the arrow and the frame
  EXPECT_EQ(pixel(kWinIntro, 408, 150), kWhite);
  EXPECT_EQ(pixel(kWinIntro, 166, 300), kWhite);
}

// Choosing the introduction again resets Trace and the numbers, clears field 16, and draws a fresh
// map. At 565,305, where the lesson's cyan example was, the street's black shows through.
TEST_F(FleetonTest, IntroductionStartsAgainFromStepZero) {
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  for (int i = 0; i < 14; ++i) press(kWinIntro, kBtnContinue);
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  EXPECT_EQ(s.Trace, 0);
  EXPECT_FALSE(s.EnableNumbers);
  EXPECT_EQ(text(kWinIntro, 16), "");
  EXPECT_EQ(pixel(kWinIntro, 565, 305), kBlack);  // a fresh map without the examples
  EXPECT_TRUE(plat::test::control(kWinIntro, kBtnContinue).visible);
}

// Each row gives the Programs item, the pre-game window it opens, the text of title field 1, the
// title's top row, the screenshot name and the gPart that the menu choice sets.
struct PreGame { int item, win; const char* title; int top; const char* shot; int gPart; };
const PreGame kPreGames[] = {
    {3, 3, "Fleeton!  Current Direction", 95, "fleeton-pregame-direction", 1},
    {5, 4, "Fleeton!  Blocks North of Main Street", 50, "fleeton-pregame-blocks-north", 2},
    {7, 5, "Fleeton!  Angle with East Main Street", 20, "fleeton-pregame-angle", 3},
};

TEST_F(FleetonTest, PreGameScreensCentreTheirTitles) {
  for (const PreGame& p : kPreGames) {
    plat::test::chooseMenu(kMenuPrograms, p.item);
    pump();
    ASSERT_EQ(plat::frontWindow(), p.win);
    EXPECT_EQ(plat::windowTitle(p.win), "Fleeton!");
    EXPECT_EQ(s.gPart, p.gPart);
    EXPECT_EQ(text(p.win, 1), p.title);
    EXPECT_EQ(plat::test::control(p.win, kBtnStartGame).title, "Start Game");
    plat::setPort(p.win);
    showTitle();
    // The title is drawn centred in 767 pixels: a title 301 pixels wide starts at i = (767 - 301)
    // / 2 = 233. Ink is expected at i and i + j on row top + 30, with white one pixel outside on
    // each side.
    const int j = plat::stringWidth(p.title), i = (767 - j) / 2, row = p.top + 30;
    EXPECT_EQ(pixel(p.win, i - 1, row), kWhite) << p.title;
    EXPECT_EQ(pixel(p.win, i, row), kBlack) << p.title;
    EXPECT_EQ(pixel(p.win, i + j, row), kBlack) << p.title;
    EXPECT_EQ(pixel(p.win, i + j + 1, row), kWhite) << p.title;
    // The title field's own ink (the grab with controls against the canvas alone) is centred.
    const plat::Rect r = plat::test::control(p.win, 1).rect;
    const plat::Picture withFields = plat::test::grab(p.win);
    const plat::Picture canvas = plat::copyArea(p.win, plat::Rect{0, 0, withFields.width, withFields.height});
    int lo = withFields.width, hi = -1;
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h) {
        const size_t at = size_t(v) * size_t(withFields.width) + size_t(h);
        if (withFields.pixels[at] != canvas.pixels[at]) lo = std::min(lo, h), hi = std::max(hi, h);
      }
    EXPECT_NEAR((lo + hi) / 2.0, (r.left + r.right) / 2.0, 3.0) << p.title;
    plat::test::screenshot(p.win, p.shot);
  }
  // The angle example: the white patch with 45 and the red marker at (6, 6).
  EXPECT_EQ(pixel(5, 485, 350), kWhite);
  EXPECT_EQ(text(5, 5), "45");
  EXPECT_EQ(pixel(5, 528, 275), kRed);
  EXPECT_EQ(pixel(5, 518, 285), kRed);
}

// Return on a pre-game screen presses Start Game. The pre-game window closes, and PT follows gPart
// (1 gives 3, 2 gives 1, 3 gives 2). The game opens with a head start of 3 moves and a 7-second
// timer.
TEST_F(FleetonTest, ReturnOnAPreGameScreenStartsTheGame) {
  for (const PreGame& p : kPreGames) {
    plat::test::chooseMenu(kMenuPrograms, p.item);
    pump();
    plat::test::key(plat::kKeyReturn);
    pump();
    EXPECT_FALSE(plat::windowExists(p.win));
    ASSERT_EQ(plat::frontWindow(), kWinGame);
    EXPECT_EQ(plat::windowTitle(kWinGame), "Fleeton!");
    EXPECT_EQ(s.PT, p.gPart == 1 ? 3 : p.gPart == 2 ? 1 : 2);
    EXPECT_EQ(s.UX, 3);
    EXPECT_EQ(text(kWinGame, 5), "Set blockade at");
    EXPECT_EQ(text(kWinGame, 10), kInstruction1);
    EXPECT_EQ(plat::timerPeriod(), 7.0);
  }
  plat::test::screenshot(kWinGame, "fleeton-game");
}

// Numbers are still enabled from the finished lesson, yet a click where a number box would be on
// the pre-game screen sets no pick. Field 6 there holds the screen's description instead.
TEST_F(FleetonTest, PreGameScreenIgnoresNumberClicksAndForeignReturn) {
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  for (int i = 0; i < 14; ++i) press(kWinIntro, kBtnContinue);
  ASSERT_TRUE(s.EnableNumbers);
  plat::test::chooseMenu(kMenuPrograms, 3);
  pump();
  const plat::Rect x0 = hBox(s, 12);
  clickAt(kWinPreGame1, x0.left + 5, x0.top + 5);
  EXPECT_FALSE(s.gotFirst);
  EXPECT_EQ(text(kWinPreGame1, 6),
            "Each time the robbers move, the computer will graph the direction they are moving.");
  // With the about box in front, Return belongs to the about box: no game starts.
  plat::test::chooseMenu(kMenuApp, 1);
  pump();
  plat::test::key(plat::kKeyReturn);
  pump();
  EXPECT_FALSE(plat::windowExists(kWinGame));
}

// Choosing a program closes only the front window, the about box, so the lesson stays open behind
// the game. Its Continue then no longer advances Trace, and the map's numbers belong to the game
// window (mapWin).
TEST_F(FleetonTest, AnIntroductionLeftBehindAGameNoLongerActs) {
  plat::test::chooseMenu(kMenuPrograms, 1);
  pump();
  plat::test::chooseMenu(kMenuApp, 1);  // the about box in front keeps the lesson open
  pump();
  plat::test::chooseMenu(kMenuPrograms, 3);
  pump();
  press(kWinPreGame1, kBtnStartGame);
  ASSERT_TRUE(plat::windowExists(kWinIntro));
  plat::selectWindow(kWinIntro);
  press(kWinIntro, kBtnContinue);
  EXPECT_EQ(s.Trace, 0);
  EXPECT_TRUE(s.EnableNumbers);  // the game's numbers
  EXPECT_EQ(s.mapWin, kWinGame);
}

// PL[1] sets the level for the blocks-north part (PT 1), and the seed makes the moves repeat. Time
// advances in 5-second steps, stopping early if the game ends.
TEST_F(FleetonTest, GameInProgressScreenshot) {
  seededRandom(3);
  s.PL[1] = 12;
  plat::test::chooseMenu(kMenuPrograms, 5);
  pump();
  press(kWinPreGame1 + 1, kBtnStartGame);
  for (int i = 0; i < 4 && !s.GameOver; ++i) plat::test::advanceSeconds(5);
  // The second pick is left without a button press, so the screenshot shows its numbers framed
  // while field 8 still names the first blockade.
  pick(kWinGame, 4, -2);
  press(kWinGame, kBtnGameHorz);
  pick(kWinGame, -6, 1);
  plat::test::screenshot(kWinGame, "fleeton-game-blocks-north");
  EXPECT_GE(s.UX, 13);
  // Beside the map: where the blockade just set stands.
  EXPECT_EQ(text(kWinGame, 7), "Blockade set at");
  EXPECT_EQ(text(kWinGame, 8), "4 , -2  Horizontal");
}

}  // namespace
}  // namespace fleeton::testing
