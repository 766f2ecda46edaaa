// The path search as a plain whole-board sweep per wave: the way its wave numbers are
// defined, written down step by step. The game numbers the same waves with a queue; this
// copy is kept here only, to check that both give the same grid and to measure the gain.
#pragma once

#include <cstdint>

#include "game/game_controller.h"

namespace bench {

// Fills `waves` as the game's FindPath fills GATemp, from the board `board`; true when the
// finish received a wave number.
bool SweepFindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
                   int32_t Finishx, int32_t Finishy);

}  // namespace bench
