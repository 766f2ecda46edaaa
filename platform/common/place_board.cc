/*
 * Writes each code to the controller's grid and its cell view together, then, for a new position,
 * rebuilds the controller's coming balls from the board.
 */
#include "platform/common/place_board.h"

#include "game/cell_codes.h"

namespace base {

void PlaceCell(World& world, int x, int y, int32_t code) {
  world.controller().GA[x][y] = code;
  block& view = world.cell(x, y);
  view.ClearCell();
  view.StatUpdate(code);
}

void PlaceBoard(World& world, const Grid<int32_t>& board, Placed placed) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) PlaceCell(world, x, y, board[x][y]);
  }
  if (placed == Placed::kBoardOnly) return;
  GameController& g = world.controller();
  g.TriShara = {};
  size_t coming = 0;
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      // Once TriShara is full, further coming codes stay on the board but get no entry.
      if (board[x][y] > cell::kComingOffset && coming < g.TriShara.size())
        g.TriShara[coming++] = {x, y, board[x][y]};
    }
  }
  g.isActive.z = 0;
  g.bundo = false;
}

}  // namespace base
