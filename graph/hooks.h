// What the engine calls of programs that are built on it: the Plimshot lattice that the hit
// test plays on, Vorbit's wrong-guess eraser, and a probe for tests.
#pragma once
#include <cstdint>
#include <functional>

namespace graph {

// The board of targets and the score of the shot in play. Columns and rows run 0..20; the
// engine checks them before it asks.
class Lattice {
 public:
  virtual ~Lattice() = default;
  virtual int16_t LX() const = 0;        // grid x of column 0
  virtual int16_t LY() const = 0;        // grid y of row 0
  virtual int16_t& G(int column, int row) = 0;
  virtual int16_t& NX(int column) = 0;   // unhit targets per column
  virtual int16_t& NY(int row) = 0;      // and per row
  virtual int16_t& NP() = 0;             // score
  virtual int16_t& PN() = 0;             // plims the shot has hit so far
  virtual int16_t& GL() = 0;             // plims left
  virtual int16_t PLIMHITBYSHOT() const = 0;
  // Redraw a target's sprite as hit, the pen standing on its pixel.
  virtual void drawHitPlim() = 0;        // ERASEPLIM, DRAWHITPLIM
  virtual void drawHitAbsorber() = 0;    // ERASEPLIM, DRAWABSORBER
  virtual void SHOWSCORE() = 0;
};

struct Hooks {
  Lattice* lattice = nullptr;            // the board in play (games and the rules' sample board)
  int16_t (*QVOSW)() = nullptr;          // Vorbit: 0 probe mode, 1 guessing
  int16_t (*WRONGVORBITON)() = nullptr;
  void (*ERASEWRONGVORBIT)() = nullptr;
  // Tests: every segment in grid units (independent, dependent) before the pixel conversion;
  // `swapped` when Y is the independent variable.
  std::function<void(float a, float b, float c, float d, bool swapped)> segmentProbe;
};

Hooks& hooks();

}  // namespace graph
