// teacher/: Teacher Options, program 5 of Plimkit: the administration of a records file shared
// by a class (its title, passwords and sound settings, choosing and creating records files) and
// the editor of its records sections, safe against the other copies that use the file.
//
// This header holds the variables Teacher Options owns. The file worked on (ZFSCHANGE), its
// write access (ZOTLOCKED) and the directory copy H2 are records/'s; the section name NS is the
// games', the message EDITMESS the equation line's; WG, ZCHOICES and the held sound settings
// are the shell's.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"
#include "records/layout.h"

namespace teacher {

using plat::MacStr;

// Up to ten games with their directory entries: the copy buffer and the replay buffer.
struct GameBuffer {
  std::array<MacStr, 11> NAME{}, DATE{};     // index 1..10
  std::array<int16_t, 11> SCORE{}, ID{};
  std::array<uint8_t, 10 * records::kRecLen> ARRAY{};   // game n at byte (n - 1) × 1024
  int16_t TOTAL = 0;
};

struct State {
  // --- The file worked on ---------------------------------------------------------------------
  MacStr ZCHANGETITLE;
  bool menuOn = false;          // the menu title is enabled: the teacher is past the entry

  // --- Passwords: stored forms (DISKPASS, DISKMASTERPASS) and typed texts --------------------
  MacStr DISKPASS, DISKMASTERPASS;
  MacStr MATCHEDPASSWD, TYPEDPASSWD, PASTR, ZSAVEFILEPASSWD, AB;
  MacStr PASS = "password";
  int16_t PASSWDLEN = 0;
  int16_t PASSWDSTZY = 0;
  int16_t ZPASSX1 = 0, ZPASSY1 = 0, ZPASSX2 = 0, ZPASSY2 = 0;

  // --- The records section chosen from the menu ---------------------------------------------
  MacStr T = "Plimshot", HALLKIND;
  int16_t NR = 0;

  // --- Copies and replays of chosen games ------------------------------------------------------
  GameBuffer COPY;
  MacStr COPYKIND;              // the kind of section the copy came from; empty before a copy
  GameBuffer OTREP;
  int16_t OTREPINDEX = 0;
};

State& state();
// A fresh state (tests build one per case).
void resetState();

}  // namespace teacher
