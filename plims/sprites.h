// The board's sprites, each drawn at the pen (a lattice point's pixel), and the lattice that
// the graph engine's hit test plays on.
#pragma once
#include "platform/canvas.h"

namespace plims {

void PLIMDISC();
void DRAWPLIM();
void ERASEPLIM();
void DRAWHITPLIM(plat::Mode mode = plat::Mode::Copy);
void DRAWABSORBER();
// The absorber colour ZHOLES for the current colours (a shell colour number).
int absorberColor();

// Pen to the pixel of lattice column c, row r.
void penToPoint(int c, int r);
// Draws item `item` (0..12 plim, 13..17 absorber) at its point.
void drawItem(int item, int c, int r);
// Redraws items 13..17 as absorbers in the Expert game.
void PMDRAWABSORBERS();

// Points graph::hooks().lattice at the game's board.
void installLattice();

}  // namespace plims
