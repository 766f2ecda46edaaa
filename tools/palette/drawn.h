// What the game draws, read back for the palette's figures: the colour of a board cell as
// the painter fills it, and a ball's picture as seen over that cell.
#pragma once

#include "tools/palette/vision.h"

namespace drawn {

// The colour of an empty board cell, 0xRRGGBB, as the painter draws it.
unsigned CellColour();

// The mean relative luminance of the ball of picture `key` drawn `size` pixels wide over a
// cell of colour `cell`, within the ball's own disc of `radius` (a fraction of the side).
double BallLuminance(int key, int size, float radius, unsigned cell);

}  // namespace drawn
