// The 20 events of the practice problems: story, the three graphs by position (position 1 fits
// the story), label points, explanations of the two graphs that do not fit, axis labels.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace storygraph {

// The shared explanation prefix.
inline constexpr const char* kZZ = " shows something ";

struct StoryEvent {
  plat::MacStr ZA;              // the story
  int16_t G[4] = {};            // shape number by position 1..3; G[1] is the event number
  int16_t a[4] = {}, b[4] = {}; // label point by position, percent of HL across and VL up
  plat::MacStr EA, EB;          // explanation of position 2, first and second line
  plat::MacStr EC, ED;          // explanation of position 3
  plat::MacStr HLS = "time", VLS = "speed";
  int16_t M = 1;                // axis repair after erasing a graph that does not fit
};

// STORY1..STORY20: fills ev for event k (1..20) from the catalogue, with `ZZ` as the prefix.
// HLS, VLS and M are written only by events that name them; event 5 also sets C to 1, 3, 2.
// Other k change nothing.
void loadEvent(int k, const plat::MacStr& ZZ, StoryEvent& ev, int16_t C[4]);

}  // namespace storygraph
