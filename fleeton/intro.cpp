/*
 * Runs the introduction in its own map window. SetupIntro opens the window with a hidden Continue
 * button, and IntroFleeton draws one step for each value of s.Trace from 0 to 14. It reads Trace
 * but never changes it. A step often removes the previous step's drawing by redrawing it in other
 * colours. Steps 4 to 11 show example blockades through the same XB, YB, LastBlockadeKindHV and
 * frame fields that the map's picking code uses. Step 14 ends with free practice: the intro's
 * blockade buttons draw bars through DrawBlockadeBar but mark no intersections and move no
 * robbers.
 */
#include "fleeton/intro.h"

#include "fleeton/look.h"
#include "fleeton/map.h"
#include "fleeton/robbers.h"
#include "platform/canvas.h"
#include "platform/window.h"

namespace fleeton {

namespace {

constexpr int kWin = kWinIntro;

void lineXY(int x1, int y1, int x2, int y2) {
  plat::moveTo(x1, y1);
  plat::lineTo(x2, y2);
}

// The drawing subroutines draw with a 3x3 pen and leave pen 1x1 and black.
struct ThickPen {
  // The colour is taken from s.LC when the pen is built, so callers set LC before calling a
  // drawing subroutine.
  explicit ThickPen(const State& s) {
    plat::penSize(3, 3);
    setColor(s);
  }
  ~ThickPen() {
    plat::penSize(1, 1);
    foreIndex(7);
  }
};

// An arrow from above the map down to the bank at (407, 388), with two 10-pixel head strokes.
void BANKARROW(const State& s) {
  ThickPen pen(s);
  lineXY(407, 155, 407, 388);
  lineXY(407, 388, 418, 378);
  lineXY(407, 388, 398, 378);
}

// The frame lies just outside the painted map, which spans 168..648 by 235..555, with its 3-pixel
// pen.
void CITYLIMITS(const State& s) {
  ThickPen pen(s);
  lineXY(407, 109, 407, 229);
  lineXY(407, 229, 417, 219);
  lineXY(407, 229, 397, 219);
  plat::frameRect({165, 232, 652, 559});
}

void TOOLATEARROW(State& s) {
  ThickPen pen(s);
  // With XO = 408 and YO = 395, the arrow runs down x = 387 to y = 349, over the street at x =
  // 388.
  s.V = static_cast<int16_t>(s.XO - 21);
  s.W = static_cast<int16_t>(s.YO - 46);
  lineXY(s.V, 155, s.V, s.W);
  lineXY(s.V, s.W, s.V + 10, s.W - 10);
  lineXY(s.V, s.W, s.V - 10, s.W - 10);
}

void EXAMPLEUNMARK(State& s) {
  // Storing the example's box indices plus 20 lets RemoveLblHNVNBorders erase this example's
  // frames. For example, XB = 8 is box 20 and is stored as 40.
  s.oldlblHNplus20 = static_cast<int16_t>(s.XB + 12 + 20);
  s.oldlblVNplus20 = static_cast<int16_t>(s.YB + 8 + 20);
  RemoveLblHNVNBorders(s);
}

// The example bars are the game's bars, except that a horizontal one sits one pixel further west.
void exampleBar(State& s, bool vertical) {
  s.LastBlockadeKindHV = vertical ? 1 : 0;
  setColor(s);
  BarLines(s, vertical, vertical ? 0 : -1);
  foreIndex(7);
}

// Frames both number boxes as a real pick would, draws the bar and fills the "Blockade set at"
// line.
void EXAMPLEBLOCKADE(State& s) {
  foreIndex(7);
  plat::frameRect(hBox(s, s.XB + 12));
  plat::frameRect(vBox(s, s.YB + 8));
  // The bar keeps the kind already in LastBlockadeKindHV, so the examples of steps 5 to 7 follow
  // step 4's vertical kind and steps 9 to 11 follow step 8's horizontal kind.
  exampleBar(s, s.LastBlockadeKindHV == 1);
  foreIndex(7);
  ShowPreviousBlockadeCoord(s);
}

void example(State& s, int x, int y) {
  EXAMPLEUNMARK(s);
  s.XB = static_cast<int16_t>(x);
  s.YB = static_cast<int16_t>(y);
  EXAMPLEBLOCKADE(s);
}

}  // namespace

void btnContinueON(State& s) {
  showButton(kWin, kBtnContinue, true);
  s.returnkey = kBtnContinue;
}

void btnContinueOFF(State& s) {
  hideButton(kWin, kBtnContinue);
  s.returnkey = 0;
}

void SetupIntro(State& s) {
  s.returnkey = 0;
  setRobbersTimer(s, 0);
  // Number clicks stay disabled until step 14 enables them for practice.
  s.EnableNumbers = false;
  s.gotFirst = false;
  s.gotSecond = false;
  SetupMapWindow(s, kWin, "Introduction to \"Fleeton!\"", {kBtnIntroVert, kBtnIntroHorz, 474, 820, 603, 72});
  makeButton(kWin, kBtnContinue, {680, 165, 793, 201}, "Continue");
  showText();
  makeField(kWin, 16, {156, 105, 679, 177}, "", Align::Left);
  makeField(kWin, 15, {180, 110, 650, 164}, "", Align::Left);
  makeField(kWin, 14, {180, 35, 650, 91}, "", Align::Left);
}

void IntroFleeton(State& s) {
  // Without the window there is nothing to draw into, so the step is skipped.
  if (!plat::windowExists(kWin)) return;
  plat::setPort(kWin);
  switch (s.Trace) {
    case 0:
      hideButton(kWin, s.ButtonBlockadeV);
      hideButton(kWin, s.ButtonBlockadeH);
      setField(kWin, 9, "");
      setField(kWin, 14, "Here is the road map of a city.");
      setField(kWin, 15, "(Each time you finish reading, click Continue or press Return.)");
      btnContinueON(s);
      DrawCity(s);
      break;
    case 1:
      setField(kWin, 15, "A bank at the center of the city has just been robbed.");
      s.LC = s.KR;
      BANKARROW(s);
      break;
    case 2:
      // Step 2 covers the bank arrow in colour 7, whites out pixels 227 to 235 just above the
      // map's top edge, and repaints the 3-pixel main avenue (x 407 to 409) in the map colour.
      s.LC = 7;
      BANKARROW(s);
      s.LC = 0;
      setColor(s);
      lineXY(407, 235, 407, 227);
      lineXY(408, 235, 408, 227);
      lineXY(409, 235, 409, 227);
      s.LC = s.KM;
      setColor(s);
      lineXY(407, 390, 407, 234);
      lineXY(408, 390, 408, 234);
      lineXY(409, 390, 409, 234);
      foreIndex(7);
      setField(kWin, 15, "");
      setField(kWin, 14,
               "The robbers will escape if they can reach the city limits\rat the edge of the grid.");
      s.LC = s.KR;
      CITYLIMITS(s);
      break;
    case 3:
      // Colour 0 redraws the city-limits frame and arrow to remove them.
      s.LC = 0;
      CITYLIMITS(s);
      setField(kWin, 14,
               "Your job is to trap the robbers by setting blockades in their path.\rYou set a "
               "blockade by selecting its coordinates on the city map, and selecting a vertical or "
               "horizontal blockade.");
      setField(kWin, 15,
               "The coordinates you give are for the center of the blockade.\rIt covers three "
               "intersections. To see several examples of blockades, keep clicking Continue.");
      DisplayXYNumbers(s);
      break;
    case 4:
      s.LC = s.KB;
      s.LastBlockadeKindHV = 1;
      s.XB = 8;
      s.YB = 3;
      EXAMPLEBLOCKADE(s);
      break;
    case 5: example(s, -7, 4); break;
    case 6: example(s, -12, 0); break;
    case 7: example(s, 11, -6); break;
    case 8:
      // Lighting only the horizontal button marks the switch from vertical to horizontal examples.
      showButton(kWin, s.ButtonBlockadeV, false);
      showButton(kWin, s.ButtonBlockadeH, true);
      EXAMPLEUNMARK(s);
      s.LastBlockadeKindHV = 0;
      s.XB = 0;
      s.YB = -2;
      EXAMPLEBLOCKADE(s);
      break;
    case 9: example(s, 5, -1); break;
    case 10: example(s, -4, 8); break;
    case 11: example(s, 0, 2); break;
    case 12:
      EXAMPLEUNMARK(s);
      // Fields 7 and 8 hold the last example's "Blockade set at" line.
      setField(kWin, 7, "");
      setField(kWin, 8, "");
      setField(kWin, 14, "After the game ends, the computer will show\rthe robbers' path in red.");
      setField(kWin, 15, "If the robbers escape to the city limits,\rtheir path might look like this.");
      s.LC = s.KR;
      // The sample escape path goes north from the bank to y 335, east to x 507 and north to y
      // 235, the map's top edge.
      plat::penSize(3, 3);
      foreIndex(s.LC);
      plat::moveTo(407, 388);
      plat::lineTo(407, 335);
      plat::lineTo(507, 335);
      plat::lineTo(507, 235);
      plat::penSize(1, 1);
      foreIndex(7);
      // The end marker sits at map point (5, 8): 408 + 20 * 5 = 508 and 395 - 20 * 8 = 235.
      s.V = 508;
      s.W = 235;
      s.LC = s.KR;
      MarkerCityCenter(s);
      break;
    case 13:
      setField(kWin, 14,
               "During their head start, the robbers may change direction to throw you off the "
               "trail. After that, they turn only when they see a blockade ahead. (The robbers can "
               "see ahead only a few blocks.)");
      setField(kWin, 15, "This blockade didn't stop them because it was set up too late.");
      TOOLATEARROW(s);
      break;
    case 14:
      s.LC = 7;
      TOOLATEARROW(s);
      // Step 14 removes the too-late arrow with colour 7 and white above the map, then repaints
      // the street at x = 388 and the crossing at the map's top edge in KM.
      s.LC = 0;
      plat::penSize(3, 3);
      setColor(s);
      lineXY(387, 233, 387, 155);
      plat::penSize(1, 1);
      s.LC = s.KM;
      setColor(s);
      lineXY(388, 350, 388, 235);
      lineXY(387, 235, 389, 235);
      foreIndex(7);
      setField(kWin, 14,
               "A bank teller hid a transmitter in the bags with the money. As the robbers try to "
               "escape, the computer will graph the transmitter's clues about their current "
               "location.");
      setField(kWin, 15, "");
      setField(kWin, 16,
               "This completes the introduction.  You can practice setting blockades now.\r"
               "Instructions are at the bottom of the screen.\r\rWhen you are finished, select "
               "from the menu at the top of the screen.");
      btnContinueOFF(s);
      ShowInstructions(kWin, 603);
      // Practice starts with nothing picked.
      s.gotFirst = false;
      s.gotSecond = false;
      showTextBold();  // the style fields 5 and 6 were made with
      makeField(kWin, 5, {156, 208, 319, 229}, "Set blockade at", Align::Right);
      makeField(kWin, 6, {324, 208, 385, 229}, "", Align::Left);
      showButton(kWin, s.ButtonBlockadeV, false);
      showButton(kWin, s.ButtonBlockadeH, false);
      s.EnableNumbers = true;
      break;
    default: break;
  }
}

void btnIntroVertBlockade_Click(State& s) {
  plat::setPort(kWin);
  // In the introduction a bar is only drawn; nothing is marked in SE and no robbers move.
  if (DrawBlockadeBar(s, true)) EndPicking(s);
}

void btnIntroHorzBlockade_Click(State& s) {
  plat::setPort(kWin);
  if (DrawBlockadeBar(s, false)) EndPicking(s);
}

}  // namespace fleeton
