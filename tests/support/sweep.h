// The path search as its wave numbers are defined: one sweep of the whole board per wave,
// and the back-trace, written down step by step. The game's search is checked against it
// (the path tests, `ninefold-bench --verify`) and measured against it (`ninefold-bench`).
#pragma once

#include <array>
#include <cstdint>

#include "game/game_controller.h"

namespace sweep {

// Fills `waves` as the game's FindPath fills GATemp, from `board`; true when the finish
// received a wave number.
bool FindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
              int32_t Finishx, int32_t Finishy);

// The route to a numbered finish, from the grid FindPath filled, written to entries 1 .. N
// of `route` as PathBall writes TempGA; returns N, the finish's wave number.
int32_t PathBall(const Grid<int32_t>& waves, int32_t Finishx, int32_t Finishy,
                 std::array<ECell, 81>& route);

}  // namespace sweep
