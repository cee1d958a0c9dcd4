// What a sound request costs the program: playback goes on elsewhere, so a request (of a file
// that is there, or of one that is missing) returns at once.
#include <benchmark/benchmark.h>

#include "platform/app.h"
#include "platform/services.h"
#include "platform/sound_internal.h"
#include "platform/testdriver.h"

namespace {

void request(benchmark::State& state, const char* name) {
  plat::test::reset();
  plat::detail::setSoundDir(plat::dataPath("sounds"));
  plat::detail::setSoundEnabled(true);
  for (auto _ : state) plat::playSound(name);
  plat::detail::drainSounds();
  plat::detail::setSoundEnabled(false);
}

void BM_SoundRequest(benchmark::State& state) { request(state, "sound1.aiff"); }
void BM_MissingSoundRequest(benchmark::State& state) { request(state, "no-such-sound.aiff"); }
BENCHMARK(BM_SoundRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissingSoundRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
