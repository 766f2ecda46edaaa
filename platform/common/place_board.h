// Putting a whole board on a running game, for tests and test hooks.
#pragma once

#include <cstdint>

#include "game/game_controller.h"
#include "view/world.h"

namespace base {

enum class Placed {
  // Only the board changes: the selection, the coming balls and the undo step stay.
  kBoardOnly,
  // The board is a new position: its codes 11..18 become the coming balls in scan order
  // (x outer, y inner; three at most, the rest empty), no ball is selected and there is
  // nothing to undo.
  kNewPosition,
};

// Sets GA[x][y] and redraws its view: "ClearCell", then "StatUpdate" with the code.
void PlaceCell(World& world, int x, int y, int32_t code);
// PlaceCell for every cell, x outer and y inner, then what `placed` says.
void PlaceBoard(World& world, const Grid<int32_t>& board, Placed placed);

}  // namespace base
