/*
 * Plays named sounds; HitPlim maps PN 0..12 to sound1..sound13, always returning 0.
 */
#include "graph/sound.h"

#include "platform/services.h"

namespace graph {

void PlaySound(const std::string& name) { plat::playSound(name); }

int HitPlim(int16_t PN) {
  if (PN >= 0 && PN <= 12) PlaySound("sound" + std::to_string(PN + 1) + ".aiff");
  return 0;
}

}  // namespace graph
