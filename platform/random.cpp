// The one random source of a program: seeded from the system, reseeded where a program's
// rules say, replaced by a scripted source in tests.
#include <chrono>
#include <random>
#include <utility>
#include <unistd.h>

#include "platform/services.h"

namespace plat {
namespace {

struct RandomState {
  std::mt19937 engine;
  bool seeded = false;
  std::function<uint32_t()> source;      // tests only
};

RandomState& state() {
  static RandomState s;
  return s;
}

}  // namespace

void seedRandomFromSystem() {
  std::random_device dev;
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::seed_seq seq{dev(), dev(), static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32),
                    static_cast<uint32_t>(::getpid())};
  state().engine.seed(seq);
  state().seeded = true;
}

void seedRandom(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  state().engine.seed(seq);
  state().seeded = true;
}

uint32_t randomBits() {
  RandomState& s = state();
  if (s.source) return s.source();
  if (!s.seeded) seedRandomFromSystem();
  return static_cast<uint32_t>(s.engine());
}

// Draws below the largest multiple of n that fits in 32 bits, so every value is equally likely.
int randomInt(int n) {
  if (n <= 1) return 1;
  const uint64_t range = uint64_t{1} << 32;
  const uint64_t limit = range - range % static_cast<uint64_t>(n);
  uint64_t r;
  do r = randomBits(); while (r >= limit);
  return static_cast<int>(r % static_cast<uint64_t>(n)) + 1;
}

void setRandomSource(std::function<uint32_t()> source) { state().source = std::move(source); }

}  // namespace plat
