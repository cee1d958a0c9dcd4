// Sound, clipboard and the random source.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/types.h"

namespace plat {

// Fire-and-forget playback of data/sounds/<name> (an AIFF file). Missing file or no audio
// device: nothing plays, nothing is shown. Every request is recorded for tests.
void playSound(const std::string& name);

// Clipboard: plain text, UTF-8 on the system side, Mac Roman (at most 255 bytes) here.
void putClipboard(const MacStr& s);
MacStr getClipboard();

// The random source, seeded from the system at start; programs reseed where their rules say.
void seedRandomFromSystem();
void seedRandom(uint64_t seed);
uint32_t randomBits();
int randomInt(int n);                    // 1..n, every value equally likely; 1 when n <= 0
// Tests: replace the source (empty function restores the normal one).
void setRandomSource(std::function<uint32_t()> source);

}  // namespace plat
