// Internal to platform/ (and the test driver): the sound player's record of requests, its
// switch, and what the tests look into.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::detail {

// Every playSound request in order, played or not.
std::vector<std::string>& soundLog();
// Off: requests are recorded but nothing is played. On by default.
void setSoundEnabled(bool on);

// A sound decoded to interleaved 16-bit samples; empty when the file could not be read.
struct DecodedSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;
  bool valid() const { return sampleRate > 0 && channels > 0 && !samples.empty(); }
};
DecodedSound decodeSound(const std::string& path);
// The sound at another rate and channel count, as interleaved samples in [-1, 1), for devices
// that do not take it as it is.
std::vector<float> resampleSound(const DecodedSound& in, int rate, int channels);

// Where playSound looks for its files (default: the data folder's sounds/).
void setSoundDir(const std::string& dir);
// Returns when every request made so far has been handled by the player thread.
void drainSounds();
// How many requests reached an audio output since start.
int soundsStarted();
// Stops playback and the player thread (also done when the application object goes away).
void shutdownSound();

}  // namespace plat::detail
