// Breadth-first searches to measure the game's path search against. Each fills `waves` as
// the game's FindPath fills GATemp (-1 blocked, 0 unreached, 1 + the shortest number of
// steps from the start) and returns whether the finish was reached, so each gives the
// game's answer and, by the same back-trace, the game's route.
#pragma once

#include <cstdint>

#include "game/game_controller.h"

namespace bench {

// The textbook way: a first-in first-out queue of cells as (x, y), each taken once and its
// passable, unnumbered neighbours numbered and queued, every step tested against the edges.
bool QueueFindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
                   int32_t Finishx, int32_t Finishy);

// The same over the 81 cells as one array with a wall cell past the last, the queue holding
// indices and each cell's four neighbours read from a table made at compile time.
bool FlatFindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
                  int32_t Finishx, int32_t Finishy);

// FlatFindPath that stops once the finish is numbered. Same answer and route (every cell
// nearer the start than the finish is numbered by then), but cells as far as the finish or
// farther may keep 0: less work than the game is asked for, which numbers the whole region.
bool FlatFindPathToFinish(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx,
                          int32_t Starty, int32_t Finishx, int32_t Finishy);

}  // namespace bench
