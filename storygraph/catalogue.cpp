/*
 * Holds the 20 practice events as a constant table. loadEvent copies row k into a StoryEvent,
 * building the explanation lines from the row's fragments and the caller's prefix ZZ. Axis labels,
 * the M flag and the C order are written only for rows that name them, so anything else in the
 * event keeps its earlier value.
 */
#include "storygraph/catalogue.h"

namespace storygraph {

namespace {

// One catalogue row. A first line with `prefixed` set follows ZZ; an empty EC or ED repeats the
// same line of position 2.
struct Entry {
  const char* story;
  const char* hls;  // null: keep "time"
  const char* vls;  // null: keep "speed"
  // Shapes by position; the first equals the row's event number, 1 to 20.
  int16_t g[3];
  // Label points by position, as in StoryEvent.
  int16_t a[3], b[3];
  // When set, ea is added after ZZ; when clear, ea is used on its own.
  bool prefixA;
  const char* ea;
  const char* eb;
  // The same rule for ec.
  bool prefixC;
  const char* ec;
  const char* ed;
  // When set, loadEvent writes M = 0.
  bool clearsM;
};

// clang-format off
constexpr Entry kEvents[20] = {
  {"A car stops at a stop sign, then moves on.", nullptr, nullptr, {1, 2, 12}, {5, 30, 70}, {56, 58, 70},
   true, "speeding up", "then slowing down.", true, "getting", "constantly faster.", false},
  {"A wagon is given a push and coasts to a stop.", nullptr, nullptr, {2, 16, 17}, {16, 5, 90}, {20, 80, 60},
   true, "stopping", "very suddenly.", true, "going", "alternately faster and slower.", false},
  {"Climbing a hill and sledding down.", nullptr, nullptr, {3, 2, 13}, {35, 15, 5}, {24, 45, 80},
   true, "speeding up", "then slowing down.", true, "constantly", "slowing down.", false},
  {"Bicycle up a steep hill and down the other side.", nullptr, nullptr, {4, 2, 15}, {85, 90, 40}, {75, 18, 90},
   true, "speeding up", "then slowing down.", true, "", "then stopping suddenly.", false},
  {"A dog sleeping in the sun.", nullptr, nullptr, {5, 11, 8}, {35, 6, 6}, {8, 20, 66},
   true, "getting", "constantly faster.", true, "moving", "to a stop.", true},
  {"Growth of a tree over several years.", nullptr, "height", {6, 18, 19}, {85, 75, 65}, {80, 25, 10},
   true, "getting", "alternately taller and shorter.", true, "", "shorter.", false},
  {"Sand castle being washed away by the waves.", nullptr, "height", {7, 1, 14}, {42, 45, 45}, {36, 12, 70},
   true, "getting", "shorter then taller.", true, "staying", "the same height.", false},
  {"Water draining from a bathtub.", nullptr, "depth", {8, 9, 6}, {85, 40, 60}, {13, 90, 56},
   true, "getting", "rapidly deeper.", true, "", "gradually deeper.", false},
  {"Area of a square.", "length of side", "area", {9, 14, 8}, {40, 75, 85}, {90, 70, 13},
   false, " says the area is the same", "no matter how long the sides are.",
   false, " says that longer sides", "make the area smaller.", false},
  {"Water level of a river through seasonal rains and dry spells.", nullptr, "water level", {10, 4, 19},
   {50, 5, 65}, {68, 27, 10},
   false, " shows a constant water level", "followed by a sudden flood.",
   false, " shows the river draining", "until it is empty.", false},
  {"Gasoline use during travel on flat land.", "distance travelled", "gas used", {11, 13, 14}, {6, 5, 5}, {20, 96, 57},
   false, " says that short distances", "take more gas than long ones.",
   false, "", "take as much gas as long ones.", false},
  {"Income from a job with an hourly wage.", "hours worked", "total income", {12, 10, 13}, {5, 5, 5}, {16, 44, 96},
   false, " shows you ending with", "less money than you started with.", false, "", "", false},
  {"A burning candle.", nullptr, "length", {13, 16, 20}, {5, 64, 40}, {96, 10, 30},
   true, "staying the", "same length then suddenly getting shorter.", true, "getting", "shorter then longer.", false},
  {"Airplane circling at constant speed.", nullptr, nullptr, {14, 18, 20}, {50, 20, 5}, {70, 20, 85},
   true, "going", "alternately faster and slower.", true, "slowing down", "then speeding up.", false},
  {"A wagon rolls down a hill into a tree.", nullptr, nullptr, {15, 8, 20}, {5, 5, 5}, {12, 51, 85},
   true, "gradually", "slowing to a stop.", true, "slowing down", "then speeding up.", true},
  {"Speeding car crashing into a solid wall.", nullptr, nullptr, {16, 4, 1}, {5, 5, 10}, {80, 27, 53},
   true, "moving", "at constant speed, then faster.", true, "slowing", "to a stop, then starting up again.", true},
  {"A seat on a ferris wheel.", nullptr, "height", {17, 19, 10}, {90, 65, 80}, {60, 10, 34},
   true, "moving", "to the ground and staying there.", true, "", "erratically.", false},
  {"Yo-yo moving up and down rhythmically.", nullptr, "height", {18, 15, 14}, {6, 20, 15}, {32, 15, 70},
   true, "rising", "then dropping suddenly to the ground.", true, "sitting", "at a constant height.", false},
  {"A marble rolling to a stop.", nullptr, nullptr, {19, 9, 17}, {65, 5, 15}, {10, 12, 80},
   true, "getting", "rapidly faster.", true, "going", "alternately faster and slower.", true},
  {"A car slowing down then speeding up.", nullptr, nullptr, {20, 2, 11}, {5, 95, 54}, {85, 14, 80},
   true, "speeding up", "then slowing down.", true, "getting", "constantly faster.", false},
};
// clang-format on

plat::MacStr firstLine(bool prefixed, const char* words, const plat::MacStr& ZZ) {
  // For example, "getting" with ZZ " shows something " gives " shows something getting".
  return prefixed ? ZZ + words : plat::MacStr(words);
}

}  // namespace

// Out-of-range k returns at once with ev and C untouched; the table is indexed from 0 and ev's
// arrays from 1.
void loadEvent(int k, const plat::MacStr& ZZ, StoryEvent& ev, int16_t C[4]) {
  if (k < 1 || k > 20) return;
  const Entry& e = kEvents[k - 1];
  ev.ZA = e.story;
  for (int p = 1; p <= 3; ++p) {
    ev.G[p] = e.g[p - 1];
    ev.a[p] = e.a[p - 1];
    ev.b[p] = e.b[p - 1];
  }
  ev.EA = firstLine(e.prefixA, e.ea, ZZ);
  ev.EB = e.eb;
  // An empty fragment copies the position-2 line. Event 12 has both empty, so EC equals EA and ED
  // equals EB.
  ev.EC = *e.ec ? firstLine(e.prefixC, e.ec, ZZ) : ev.EA;
  ev.ED = *e.ed ? plat::MacStr(e.ed) : ev.EB;
  // A fresh StoryEvent has "time" and "speed" here; a reused one keeps its earlier labels.
  if (e.hls) ev.HLS = e.hls;
  if (e.vls) ev.VLS = e.vls;
  if (e.clearsM) ev.M = 0;
  // Only event 5 reorders C.
  if (k == 5) {
    C[1] = 1;
    C[2] = 3;
    C[3] = 2;
  }
}

}  // namespace storygraph
