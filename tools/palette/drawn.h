// What the game draws, read back for the palette's figures: the colour of a board cell as
// the painter fills it, and a ball's picture as seen over that cell.
#pragma once

#include <array>

#include "tools/palette/vision.h"

namespace drawn {

// Picture sides the hosts ask for: a cell is drawn as large as it shows, from the desktop's
// smallest window (180 x 320, cells of 20 pixels) and a narrow one (29) through its first
// window (49) up to a large screen.
inline constexpr std::array<int, 6> kSides = {20, 29, 39, 49, 78, 140};

// The colour of an empty board cell, 0xRRGGBB, as the painter draws it.
unsigned CellColour();

// How the ball of picture `key`, drawn `size` pixels wide over a cell of colour `cell`,
// stands out from the cell, as WCAG ratios (1..21) of what a player sees: `edge` is the
// ball's outline against the cell, its mean luminance in the eighth of the rim around the
// ball that stands out least; `body` is the ball's median pixel, the colour it reads as
// past its symbol (under half its disc) and its gloss. `radius` is the ball's, a fraction
// of the side.
struct Standing {
  double edge, body;
};
Standing BallStanding(int key, int size, float radius, unsigned cell);

}  // namespace drawn
