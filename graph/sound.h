// The sounds of a shot: a hit plim's rising tone and the absorber's thud.
#pragma once
#include <cstdint>
#include <string>

namespace graph {

// Starts the named sound of data/sounds/ and returns at once; a missing sound plays nothing.
void PlaySound(const std::string& name);
// The sound of the (PN+1)-th plim of a shot: "sound1.aiff" to "sound13.aiff"; none after.
int HitPlim(int16_t PN);

}  // namespace graph
