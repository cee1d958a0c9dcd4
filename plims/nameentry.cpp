// The name entry under the grid after a finished game, and the update of the records file.
#include <algorithm>

#include "equation/state.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/addgame.h"
#include "records/state.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace plims {

namespace {

shell::State& Z() { return shell::state(); }

// The limit appears only in the prompt's wording; CLIPFIELDTEXT does the cutting. Ids 20 to 23 are
// removed together once entry ends.
constexpr int kNameLimit = 40;
constexpr int kPromptField = 21, kNameField = 22, kLimitField = 23;

}  // namespace

void RECORDSPROMPTFIELD() {
  const shell::State& z = Z();
  // The field is 360 pixels wide, centred in the window, and two text lines tall; on the small
  // screen (ZSCREEN 1) it is 2 pixels higher and 3 shorter. Its text is set by setControlTitle
  // later.
  const int small = z.ZSCREEN == 1 ? 1 : 0;
  const int top = shell::logToPixY(z.VT + 5) - 2 * small;
  const int bottom = top + 2 * z.ZTEXTHT + 2 - 3 * small;
  const int left = z.ZWX1 + (z.ZWX2 - z.ZWX1 - 360) / 2;
  shell::writeFont();
  plat::addStaticText(z.WINDOWNUM, 26, {left, top, left + 360, bottom}, "");
}

void RECNAMEBOX() {
  const shell::State& z = Z();
  const plat::Rect box{z.ZBX1, z.ZBY1, z.ZBX2, z.ZBY2};
  // The frame is drawn with a 1 by 1 pen, then the normal pen size is restored.
  plat::penSize(1, 1);
  plat::eraseRect(box);
  plat::frameRect(box);
  shell::penSizeNormal();
}

void RECNAMEENTRY() {
  shell::State& z = Z();
  const int win = z.WINDOWNUM;
  z.ZTRACE = 5;
  // The box is 500 pixels wide and centred: in a 640-pixel window, side is 70, so the box spans
  // ZWX1+70 to ZWX2-70.
  const int side = (z.ZWX2 - z.ZWX1 - 500) / 2;
  z.ZBX1 = static_cast<int16_t>(z.ZWX1 + side);
  z.ZBX2 = static_cast<int16_t>(z.ZWX2 - side);
  z.ZBY1 = static_cast<int16_t>(shell::logToPixY(z.VT - 5) - 1);
  z.ZBY2 = static_cast<int16_t>(z.ZWY2 - (z.ZSCREEN == 1 ? 1 : 12));
  RECNAMEBOX();

  shell::writeFont();
  const int promptTop = z.ZSCREEN == 1 ? z.ZBY1 + 2 : z.ZSCREEN == 2 ? z.ZBY1 + shell::scaled(5) : z.ZBY1 + 5;
  const int promptBottom = promptTop + z.ZTEXTHT - (z.ZSCREEN == 1 ? 1 : 0);
  plat::addStaticText(win, kPromptField, {z.ZBX1 + 10, promptTop, z.ZBX2 - 10, promptBottom},
                      " Enter your name(s) for the Records. (Limit" + shell::STRNUM(kNameLimit) + " characters)");

  const int width = z.MAXEDITWIDTH[1];
  // The name field is centred in the box less 80 pixels, which shifts it 40 pixels left of centre.
  // It is drawn in the second monospace font, and the window font is restored afterwards.
  const int left = z.ZBX1 + (z.ZBX2 - z.ZBX1 - 80 - width) / 2;
  const int top = z.ZSCREEN == 1 ? promptBottom + 2 : shell::logToPixY(z.WT);
  const int height = z.ZSCREEN == 1 ? z.ZTEXTHT - 2 : z.ZTEXTHT;
  shell::setTextFont(plat::kMonoFont2);
  shell::openClassedField(kNameField, {left, top, left + width, top + height}, "", 1);
  shell::setTextFont(z.ZFONT);
  shell::writeFont();

  const int limitTop = top + height + (z.ZSCREEN == 1 ? 2 : 4);
  // This text starts empty and is sized to fit "Character limit reached". ERRMESSEF sends error
  // messages to it.
  plat::addStaticText(win, kLimitField,
                      {left + 10, limitTop, left + 20 + plat::stringWidth("Character limit reached"),
                       limitTop + z.ZTEXTHT},
                      "");
  z.ERRMESSEF = kLimitField;

  // The buttons are 24 pixels narrower than standard, 18 pixels inside the box's right edge, and
  // centred vertically as a pair.
  const int x1 = z.ZBX2 - 18 - z.ZBUTTONWIDTH + 24, x2 = z.ZBX2 - 18;
  const int pair = 2 * z.ZBUTTONHALFHT + z.ZBUTTONBETWEEN;
  const int y = z.ZBY1 + (z.ZBY2 - z.ZBY1 - pair) / 2;
  const int m = z.gqzXFrame;
  shell::openButton(2, {x1, y, x2, y + z.ZBUTTONHALFHT}, "Cancel", false);
  const int y1 = y + z.ZBUTTONHALFHT + z.ZBUTTONBETWEEN;
  // OK is the default, framed larger by gqzXFrame on every side; it starts disabled until a name
  // is typed.
  shell::openButton(1, {x1 - m, y1 - m, x2 + m, y1 + z.ZBUTTONHALFHT + m}, "OK", true);
  z.ZBUTTONRETURN = 1;
  plat::enableControl(win, 1, false);
  shell::EDITITEMSON();
  shell::VALIDATEWINDOW();
  shell::FLUSHEVENTS();
  shell::jumpTo(RECNAMELOOP);
}

void RECNAMELOOP() {
  shell::State& z = Z();
  const int win = z.WINDOWNUM;
  bool cancelled = false;
  for (;;) {
    plat::setFocus(win, kNameField);
    shell::waitOrLeave();
    const plat::MacStr typed = plat::controlTitle(win, kNameField);
    // OK is enabled as soon as the field holds text and is never disabled again.
    if (!plat::controlEnabled(win, 1) && !typed.empty()) plat::enableControl(win, 1, true);
    if (z.ZBUTTON == 2) {
      cancelled = true;
      break;
    }
    if (z.ZK != 13) continue;
    // Cut to the names' limits in the field's own font.
    z.A = typed;
    z.ATEMP = 1;
    shell::setTextFont(plat::kMonoFont2);
    shell::CLIPFIELDTEXT();
    shell::setTextFont(z.ZFONT);
    shell::writeFont();
    if (z.A.empty()) continue;
    records::state().RECNAME = z.A;
    break;
  }

  z.ZTRACE = 6;
  plat::setFocus(win, 0);
  // Ids 20 to 23 include the score control 20, which openScoreField opens again in the write font.
  for (int id = 20; id <= 23; ++id) plat::removeControl(win, id);
  shell::useFont(z.ZWRITESIZE, z.ZWRITEFACE);
  shell::openScoreField();
  shell::penSizeNormal();
  shell::EDITITEMSOFF();
  plat::removeControl(win, 1);
  plat::removeControl(win, 2);
  z.ZBUTTONRETURN = 0;
  z.ERRMESSEF = 0;
  plat::eraseRect({z.ZBX1, z.ZBY1, z.ZBX2, z.ZBY2});
  plat::flush();
  const bool vorbit = z.ZPART == 4;
  // Vorbit (ZPART 4) goes to its own wait hook, or to the menu wait when that hook is empty. A
  // cancel otherwise shows Plimshot's game-over message.
  const shell::Entry vorbitWait = replayHooks().VONEWGAMEWAIT ? replayHooks().VONEWGAMEWAIT : PMMENUWAIT;
  if (cancelled) shell::jumpTo(vorbit ? vorbitWait : PMGAMEOVERNOREC);

  State& s = state();
  RECORDSPROMPTFIELD();
  plat::setControlTitle(win, 26, "One moment-updating the Records");
  plat::flush();
  records::State& r = records::state();
  // A Vorbit score comes from its hook, or 0 without one; Plimshot uses NP.
  const int16_t score = vorbit ? (replayHooks().vorbitScore ? replayHooks().vorbitScore() : 0) : s.NP;
  records::addFinishedGame(score, r.RECNAME);
  plat::MacStr& message = equation::state().EDITMESS;
  if (r.ZADDRECFAILED == 0) {
    message = "Your game has been added to the Records.";
    // Only a successful add sets the added flag, so PMGAMEOVER will not offer the same game again.
    if (!vorbit) s.J.setWord(JRecord::kAdded, 1);
  } else if (r.ZADDRECFAILED == -1) {
    // ZADDRECFAILED -1 means the records refused the score; any other nonzero value is a general
    // failure.
    message = "Your game was NOT added to the Records.\rSomeone just saved a game with your score or higher.";
  } else {
    message = "Your game was NOT added to the Records.";
  }
  plat::setControlTitle(win, 26, message);
  shell::penSizeNormal();
  plat::flush();
  shell::jumpTo(vorbit ? vorbitWait : PMNEWGAMEWAIT);
}

}  // namespace plims
