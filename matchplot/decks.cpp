#include "matchplot/decks.h"

#include <charconv>
#include <cstring>

#include "platform/services.h"

namespace matchplot {

// The built-in data items, in order (item 1 first).
const char* const kDataItems[kDataItemCount] = {
    // Deck counts of kinds 1..5, then kind 6's count, which is read and dropped.
    "3", "6", "6", "9", "4", "3",
    // The 31 deck codes.
    "24", "17", "16", "14", "17", "34", "12", "24", "13", "25", "14", "25", "89", "67", "35", "79",
    "67", "35", "68", "25", "24", "23", "56", "34", "14", "13", "14", "14", "15", "25", "14",
    // Slope fractions, L then M.
    "1", "2", "1", "3", "2", "3", "4", "3", "1", "4", "3", "4", "5", "4",
    // Matchplot's groups and sample equations.
    "Lines", "Parabolas", "Circles", "Ellipses", "Hyperbolas", "Mixed Graphs", "X^2/4-Y^2/9=1",
    "XY=4",
    // Vorbit's graph types.
    "Line", "Parabola", "Circle", "Ellipse", "Hyperbola", "Hyperbola",
    // Points, first level and number of levels per type.
    "30", "4", "17", "35", "6", "15", "40", "1", "9", "45", "1", "8", "50", "2", "9", "50", "1", "10"};

namespace {

DeckStore* g_decks = nullptr;

// The data items are read strictly in order.
struct DataReader {
  int next = 0;
  const char* item() { return kDataItems[next++]; }
  int number() {
    const char* s = item();
    int v = 0;
    std::from_chars(s, s + std::strlen(s), v);
    return v;
  }
};

}  // namespace

DeckStore& decks() {
  if (!g_decks) g_decks = new DeckStore();
  return *g_decks;
}

void resetDecks() {
  delete g_decks;
  g_decks = new DeckStore();
}

void SHUFFLEDECK(int V) {
  DeckStore& d = decks();
  const int code = d.KMX[V + 1];
  const int lowest = code / 10;
  const int highest = code - 10 * lowest;
  const int n = highest - lowest + 1;
  d.KMX[V] = static_cast<int16_t>(n);
  if (n < 1) return;
  for (int i = 0; i < n; ++i) d.KQ[i] = static_cast<int16_t>(lowest + i);
  int LK = n;
  for (int p = V + 2; p <= V + n + 1; ++p) {
    const int WX = plat::randomInt(LK) - 1;
    d.KMX[p] = d.KQ[WX];
    d.KQ[WX] = d.KQ[LK - 1];
    --LK;
  }
}

float DRAWCARD(int V, int W) {
  DeckStore& d = decks();
  if (d.KMX[V] == 0) SHUFFLEDECK(V);
  const int count = d.KMX[V];
  const float EFL = static_cast<float>(d.KMX[V + 1 + count] * W);
  d.KMX[V] = static_cast<int16_t>(count - 1);
  return EFL;
}

void LOADTABLES() {
  DeckStore& d = decks();
  DataReader in;
  d.IMX[0] = 6;
  d.JMX[0] = 31;
  d.KMX[0] = 170;
  d.IMX[1] = 1;
  for (int t = 2; t <= 6; ++t) d.IMX[t] = static_cast<int16_t>(d.IMX[t - 1] + in.number());
  in.number();  // kind 6's count: kind 6 takes the last three decks
  int V = 1;
  int deck = 0;
  while (V <= d.KMX[0]) {
    ++deck;
    d.JMX[deck] = static_cast<int16_t>(V);
    d.KMX[V + 1] = static_cast<int16_t>(in.number());
    SHUFFLEDECK(V);
    V += d.KMX[V] + 2;
  }
  for (int u = 1; u <= 7; ++u) {
    d.L[u] = static_cast<int16_t>(in.number());
    d.M[u] = static_cast<int16_t>(in.number());
  }
  for (int u = 1; u <= 8; ++u) d.P[u] = in.item();
  for (int u = 1; u <= 6; ++u) d.VOP[u] = in.item();
  for (int t = 1; t <= 6; ++t) {
    d.PG[t] = static_cast<int16_t>(in.number());
    d.WVO[t] = static_cast<int16_t>(in.number());
    d.VVO[t] = static_cast<int16_t>(in.number());
  }
}

}  // namespace matchplot
