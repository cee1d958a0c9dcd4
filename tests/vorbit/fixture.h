// A fresh Plimkit for each test with the Vorbit program: the Plimshot fixture's wiring and
// scripted play, the Vorbit menu, and the game of the tests' own (three hidden graphs).
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "matchplot/decks.h"
#include "shell/ui.h"
#include "tests/plims/fixture.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbittest {

using plimstest::Action;

// Items of the Vorbit menu.
enum Item : int { kHowTo = 1, kRules = 3, kPractice = 5, kNoviceGame = 7, kNoviceRecords = 8,
                  kNoviceOther = 9, kExpertGame = 11, kExpertRecords = 12, kExpertOther = 13 };

// Controls of the game screen.
enum Control : int { kGraphButton = 1, kCancelButton = 2, kForfeitButton = 3, kSwitchButton = 4,
                     kFirstChoice = 3, kScoreField = 20, kPromptField = 26, kHiddenBox = 27,
                     kMessageField = 28 };

class VorbitTest : public plimstest::PlimshotTest {
 protected:
  void SetUp() override {
    vorbit::resetState();
    PlimshotTest::SetUp();
  }

  static Action vorbit() { return [] { plat::test::chooseMenu(3, 4); }; }
  static Action choose(int row) { return button(kFirstChoice + row - 1); }
  static Action returnKey() { return key(13); }
  // A click on the row of rank `rank` of the shown records list.
  static Action clickRow(int rank, int clicks = 1) {
    return [rank, clicks] {
      const plat::Rect r = shell::selectRowRect(rank);
      plat::test::click(win(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, clicks);
    };
  }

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
  // The draws of a shuffle of the deck of lo..hi whose first card dealt is `first`.
  static std::vector<uint32_t> shuffleDealing(int lo, int hi, int first) {
    std::vector<int> kq;
    for (int v = lo; v <= hi; ++v) kq.push_back(v);
    std::vector<uint32_t> draws;
    for (int LK = static_cast<int>(kq.size()); LK >= 1; --LK) {
      int wx = 0;
      while (LK > 1 && kq[size_t(wx)] == first) ++wx;
      draws.push_back(static_cast<uint32_t>(wx));
      kq[size_t(wx)] = kq[size_t(LK - 1)];
    }
    return draws;
  }
  static void append(std::vector<uint32_t>& to, const std::vector<uint32_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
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

  // The Novice game of the tests: (X-3)^2+(Y+2)^2=5^2 marked X, XY=3 and X^2-Y^2=1 marked O.
  static vorbit::KRecord issueGame() {
    vorbit::KRecord K;
    K.setWord(vorbit::KRecord::kStateWord, 1);
    K.setWord(vorbit::KRecord::kCounts, 3000);
    const int types[3] = {3, 6, 5}, kinds[3] = {1, 2, 2};
    const char* texts[3] = {"(X-3)^2+(Y+2)^2=5^2", "XY=3", "X^2-Y^2=1"};
    for (int n = 1; n <= 3; ++n) {
      K.setType(n, static_cast<int16_t>(types[n - 1]));
      K.setKind(n, static_cast<int16_t>(kinds[n - 1]));
      K.setEquation(n, texts[n - 1]);
    }
    for (int i = 0; i < 4; ++i) K.setHistory(i, "");
    return K;
  }

  // Starts a Novice game through the menus, then puts `K` in play in its window as a parked
  // game whose window returns.
  bool continueWith(const vorbit::KRecord& K, std::vector<Action> actions = {}) {
    if (!play({vorbit(), menu(kNoviceGame), choose(3), returnKey(), choose(5), returnKey()})) return false;
    vorbit::state().K = K;
    shell::state().ZTRACE = 1;
    return play(std::move(actions), vorbit::VORESUME);
  }

  static vorbit::State& vo() { return vorbit::state(); }
  static int16_t score() { return vorbit::state().NP; }
  static plat::MacStr message() { return field(kMessageField); }
  static std::vector<std::pair<int, int>> marks() {
    std::vector<std::pair<int, int>> m;
    const vorbit::State& s = vorbit::state();
    for (int i = 1; i <= s.PROBESAVEINDEXLAST; ++i) m.emplace_back(s.PROBESAVEX[size_t(i)], s.PROBESAVEY[size_t(i)]);
    return m;
  }
};

}  // namespace vorbittest
