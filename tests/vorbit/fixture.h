// A fresh Plimkit for each test with the Vorbit program: the Plimshot fixture's wiring and
// scripted play, the Vorbit menu, scripted random draws, and the game of the tests' own.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "equation/state.h"
#include "matchplot/decks.h"
#include "platform/canvas.h"
#include "shell/ui.h"
#include "tests/plims/fixture.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbittest {

using plimstest::Action;
using Marks = std::vector<std::pair<int, int>>;

// Items of the Vorbit menu.
enum Item : int { kHowTo = 1, kRules = 3, kPractice = 5, kNoviceGame = 7, kNoviceRecords = 8,
                  kNoviceOther = 9, kExpertGame = 11, kExpertRecords = 12, kExpertOther = 13 };

// Controls of the game screen and the set-up pages.
enum Control : int { kGraphButton = 1, kOK = 1, kCancelButton = 2, kForfeitButton = 3, kSwitchButton = 4,
                     kFirstChoice = 3, kScoreField = 20, kPromptField = 26, kHiddenBox = 27,
                     kMessageField = 28 };

// Rows of the type pages.
enum Type : int { kLine = 1, kParabola = 2, kCircle = 3, kEllipse = 4, kHyperbola = 5 };

class VorbitTest : public plimstest::PlimshotTest {
 protected:
  static Action vorbit() { return [] { plat::test::chooseMenu(3, 4); }; }
  static Action choose(int row) { return button(kFirstChoice + row - 1); }
  static Action returnKey() { return key(13); }
  static Action windowItem(int item) { return [item] { plat::test::chooseMenu(5, item); }; }
  // The window's picture wiped out and an update asked for, as when it is uncovered.
  static Action coverAndUncover() {
    return [] {
      plat::setPort(win());
      plat::eraseRect({0, 0, 2000, 2000});
      plat::test::advanceTicks(1);
      plat::Event update;
      update.kind = plat::EventKind::Update;
      update.window = win();
      plat::test::postEvent(update);
    };
  }
  // A click on the row of rank `rank` of the shown records list.
  static Action clickRow(int rank, int clicks = 1) {
    return [rank, clicks] {
      const plat::Rect r = shell::selectRowRect(rank);
      plat::test::click(win(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, clicks);
    };
  }

  // --- Random draws and the decks --------------------------------------------------------------

  // The random source: the draws `first` in order (a draw v answers randomInt(n) with v + 1
  // when v < n), then a seeded stream.
  static void scriptRandom(std::vector<uint32_t> first, uint32_t seed = 1) {
    auto queue = std::make_shared<std::deque<uint32_t>>(first.begin(), first.end());
    auto stream = std::make_shared<std::mt19937>(seed);
    plat::setRandomSource([queue, stream]() -> uint32_t {
      if (queue->empty()) return (*stream)();
      const uint32_t v = queue->front();
      queue->pop_front();
      return v;
    });
  }
  // Every deck emptied, so that the first card wanted of a deck shuffles it from the draws.
  static void emptyDecks() {
    matchplot::DeckStore& d = matchplot::decks();
    for (int k = 1; k <= 31; ++k) d.KMX[size_t(d.JMX[size_t(k)])] = 0;
  }
  // The draws of a shuffle of the deck of lo..hi whose first card dealt is `first`: each
  // places some other value, so that `first` is left for the last place, whose draw from one
  // value takes nothing from the source.
  static std::vector<uint32_t> shuffleDealing(int lo, int hi, int first) {
    std::vector<int> kq;
    for (int v = lo; v <= hi; ++v) kq.push_back(v);
    std::vector<uint32_t> draws;
    for (int LK = static_cast<int>(kq.size()); LK >= 2; --LK) {
      int wx = 0;
      while (kq[size_t(wx)] == first) ++wx;
      draws.push_back(static_cast<uint32_t>(wx));
      kq[size_t(wx)] = kq[size_t(LK - 1)];
    }
    return draws;
  }
  static void append(std::vector<uint32_t>& to, const std::vector<uint32_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
  }

  // --- The game of the tests -------------------------------------------------------------------

  // The draws from "Start a Novice Game" on that hide (X-3)^2+(Y+2)^2=5^2 (circle, level 6),
  // XY=3 (xy-hyperbola, level 1) and X^2-Y^2=1 (hyperbola, level 2) with the decks empty.
  static std::vector<uint32_t> issueDraws() {
    std::vector<uint32_t> d = {1};   // graph 3 is marked O
    d.push_back(5);                  // circle level 6: A +d0, B -d1, C +d2
    append(d, shuffleDealing(2, 5, 3));
    append(d, shuffleDealing(1, 4, 2));
    append(d, shuffleDealing(2, 5, 5));
    d.push_back(1);                  // the second hyperbola type is the xy form
    d.push_back(0);                  // level 1: C +d0
    append(d, shuffleDealing(1, 5, 3));
    d.push_back(0);                  // the third is of the first form
    d.push_back(0);                  // level 2: C +d2, D +d3
    append(d, shuffleDealing(1, 4, 1));
    append(d, shuffleDealing(1, 4, 1));
    return d;
  }
  // The Novice game of the tests started through the menu and the type pages: circles marked
  // X, hyperbolas marked O.
  bool startIssueGame(std::vector<Action> more = {}) {
    emptyDecks();
    scriptRandom(issueDraws());
    std::vector<Action> actions = {vorbit(), menu(kNoviceGame), choose(kCircle), returnKey(),
                                   choose(kHyperbola), returnKey()};
    actions.insert(actions.end(), more.begin(), more.end());
    return play(std::move(actions));
  }
  // Its shots up to the wrong Vorbit "Y=2X+1".
  static std::vector<Action> issueShotsToTheMiss() {
    return {shot("X=3"), returnKey(), shot("Y=3"), returnKey(), shot("X=10.5"), button(kSwitchButton),
            shot("(X-3)^2+(Y+2)^2=25"), returnKey(), shot("Y=2X+1")};
  }
  static std::vector<Action> issueShotsToTheEnd() {
    std::vector<Action> a = issueShotsToTheMiss();
    for (Action next : {returnKey(), shot("XY=3.1"), returnKey(), shot("X^2-Y^2=1")}) a.push_back(next);
    return a;
  }

  // Starts a game in a new Vorbit window straight from the set-up's values, as the set-up
  // pages leave them: kind of game `wg`, the graphs' types and mark kinds, with the random
  // draws `draws` first.
  bool newGame(int wg, const std::vector<int>& types, const std::vector<int>& kinds,
               std::vector<uint32_t> draws = {}, std::vector<Action> actions = {}) {
    if (!play({vorbit(), menu(kPractice)})) return false;
    shell::state().WG = static_cast<int16_t>(wg);
    shell::state().GTOTAL = static_cast<int16_t>(types.size());
    for (std::size_t n = 0; n < types.size(); ++n) {
      vo().PP[n + 1] = static_cast<int16_t>(types[n]);
      vo().KIND[n + 1] = static_cast<int16_t>(kinds[n]);
    }
    scriptRandom(std::move(draws));
    return play(std::move(actions), vorbit::VONEWGAME);
  }

  // A game of the graphs `texts` (types and kinds as given) put in a new Vorbit window as a
  // parked Novice game whose window returns.
  bool resumeWith(const std::vector<const char*>& texts, const std::vector<int>& types,
                  const std::vector<int>& kinds, std::vector<Action> actions = {}) {
    if (!play({vorbit(), menu(kPractice)})) return false;
    vorbit::KRecord K;
    K.setWord(vorbit::KRecord::kStateWord, 1);
    K.setWord(vorbit::KRecord::kCounts, static_cast<int16_t>(1000 * texts.size()));
    for (std::size_t n = 1; n <= texts.size(); ++n) {
      K.setType(int(n), static_cast<int16_t>(types[n - 1]));
      K.setKind(int(n), static_cast<int16_t>(kinds[n - 1]));
      K.setEquation(int(n), texts[n - 1]);
    }
    vo().K = K;
    shell::state().ZTRACE = 1;
    shell::state().WG = 2;
    return play(std::move(actions), vorbit::VORESUME);
  }

  // --- What the tests look at ------------------------------------------------------------------

  static vorbit::State& vo() { return vorbit::state(); }
  static int16_t score() { return vorbit::state().NP; }
  static plat::MacStr message() { return field(kMessageField); }
  static plat::MacStr title(int id) { return plat::test::control(win(), id).title; }
  static bool exists(int id) { return plat::test::control(win(), id).exists; }
  static Marks marks() {
    Marks m;
    const vorbit::State& s = vorbit::state();
    for (int i = 1; i <= s.PROBESAVEINDEXLAST; ++i) m.emplace_back(s.PROBESAVEX[size_t(i)], s.PROBESAVEY[size_t(i)]);
    return m;
  }
  static uint32_t rgbOf(plat::Color c) {
    const plat::RGB v = plat::colorRGB(c);
    return uint32_t(v.red >> 8) << 16 | uint32_t(v.green >> 8) << 8 | uint32_t(v.blue >> 8);
  }
  static uint32_t pixel(int x, int y) { return plat::pixelAt(win(), x, y) & 0xFFFFFF; }
  // Pixels of colour `c` in the rectangle.
  static int count(plat::Color c, plat::Rect r) {
    const uint32_t want = rgbOf(c);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += pixel(x, y) == want;
    return n;
  }
  static plat::Picture gridPicture() { return plat::copyArea(win(), shell::state().zgridmaprect); }
};

}  // namespace vorbittest
