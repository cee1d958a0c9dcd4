#include "matchplot/decks.h"

#include "platform/services.h"

namespace matchplot {

namespace {
DeckStore* g_decks = nullptr;
}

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

}  // namespace matchplot
