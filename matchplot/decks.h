// matchplot/: target-graph practice. This file: the 31 shuffled coefficient decks and the other
// built-in tables that start-up reads, shared by Matchplot and Vorbit for the whole run.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace matchplot {

struct DeckStore {
  // The card store: cell 0 holds 170; from cell 1 the decks lie end to end, each as its count of
  // cards still to deal, its code (10 × lowest + highest value), then its cards.
  std::array<int16_t, 174> KMX{};
  std::array<int16_t, 32> JMX{};   // cell 0: 31; cell d: where deck d starts in KMX
  std::array<int16_t, 7> IMX{};    // cell 0: 6; cell t: first deck number of kind t
  std::array<int16_t, 7> KQ{};     // scratch of a shuffle
  // Slope fractions L(u)/M(u), u = 1..7.
  std::array<int16_t, 8> L{}, M{};
  // Matchplot's graph-group names and sample equations, P(1..8).
  std::array<plat::MacStr, 9> P{};
  // Vorbit's graph type names, points, first generator level and number of levels, 1..6.
  std::array<plat::MacStr, 7> VOP{};
  std::array<int16_t, 7> PG{}, WVO{}, VVO{};
};

DeckStore& decks();
void resetDecks();

// The built-in data items start-up reads, in order (item 1 first).
constexpr int kDataItemCount = 83;
extern const char* const kDataItems[kDataItemCount];
// Reads every data item into the decks and tables, shuffling each deck as it is read (once, at
// start-up: the shell calls it through its services).
void LOADTABLES();

// Refills deck V (its start index in KMX) with all its values in random order.
void SHUFFLEDECK(int V);
// Deals the next card of deck V times W; an empty deck is reshuffled first.
float DRAWCARD(int V, int W);

}  // namespace matchplot
