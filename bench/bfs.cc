/*
 * Numbers a 9 by 9 board outward from a start cell, in two ways: over x, y pairs, and over one
 * flat array through a neighbour table. Both first reduce the board to 0 for open and -1 for
 * blocked, then let a queue spread the numbers, so 0 also means not yet visited. The two flat
 * entry points share one template and differ only in whether it stops early. Start and finish must
 * lie on the board, as neither is tested.
 */
#include "bench/bfs.h"

#include <array>
#include <cstring>

namespace bench {

namespace {

bool Passable(int32_t v) { return v == 0 || v > 10; }

// Each cell's four neighbours as indices x * 9 + y; a step off the board leads to 81, a
// wall past the last cell, so no step needs a test of its own.
struct Neighbours {
  std::array<std::array<uint8_t, 4>, 81> of{};
  constexpr Neighbours() {
    constexpr int kStep[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int c = 0; c < 81; ++c) {
      for (int k = 0; k < 4; ++k) {
        const int x = c / 9 + kStep[k][0], y = c % 9 + kStep[k][1];
        // Without the test, stepping up in y from cell 8 (0, 8) would give 9, which is cell (1, 0)
        // in the next column.
        of[c][k] = static_cast<uint8_t>(x >= 0 && x < 9 && y >= 0 && y < 9 ? x * 9 + y : 81);
      }
    }
  }
};
constexpr Neighbours kNeighbours;

template <bool kToFinish>
bool Flat(const Grid<int32_t>& board, Grid<int32_t>& grid, int32_t Startx, int32_t Starty,
          int32_t Finishx, int32_t Finishy) {
  static_assert(sizeof(Grid<int32_t>) == 81 * sizeof(int32_t));
  const int32_t* cells = board[0].data();
  std::array<int32_t, 82> waves;
  for (int i = 0; i < 81; ++i) waves[i] = Passable(cells[i]) ? 0 : -1;
  // Being non-zero, the wall is never queued, so 81 never indexes the neighbour table, which ends
  // at 80.
  waves[81] = -1;
  const int start = Startx * 9 + Starty, finish = Finishx * 9 + Finishy;
  // Set after the board is reduced, so a ball standing on the start does not block its own search.
  waves[start] = 1;
  std::array<uint8_t, 81> queue;  // a cell is queued once, when it is numbered
  int head = 0, tail = 0;
  queue[tail++] = static_cast<uint8_t>(start);
  // The finish is tested between cells, so the cell that reaches it still numbers its remaining
  // neighbours.
  while (head < tail && !(kToFinish && waves[finish] > 0)) {
    const int c = queue[head++];
    const int32_t next = waves[c] + 1;
    for (const uint8_t n : kNeighbours.of[c]) {
      if (waves[n] != 0) continue;
      waves[n] = next;
      queue[tail++] = n;
    }
  }
  // The size is that of the grid, 81 cells, which leaves the wall entry behind.
  std::memcpy(grid[0].data(), waves.data(), sizeof(grid));
  return waves[finish] >= 1;
}

}  // namespace

bool QueueFindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
                   int32_t Finishx, int32_t Finishy) {
  constexpr ECell kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) waves[x][y] = Passable(board[x][y]) ? 0 : -1;
  }
  waves[Startx][Starty] = 1;
  std::array<ECell, 81> queue;  // a cell is queued once, when it is numbered
  size_t head = 0, tail = 0;
  queue[tail++] = {Startx, Starty};
  while (head < tail) {
    const ECell c = queue[head++];
    for (const ECell& s : kSteps) {
      const int32_t x = c.x + s.x, y = c.y + s.y;
      // The edge tests must come first, as they keep the lookup within the grid.
      if (x < 0 || x > 8 || y < 0 || y > 8 || waves[x][y] != 0) continue;
      waves[x][y] = waves[c.x][c.y] + 1;
      queue[tail++] = {x, y};
    }
  }
  // A blocked finish holds -1 and an unreached one 0; a finish equal to the start holds 1 and
  // counts as reached.
  return waves[Finishx][Finishy] >= 1;
}

bool FlatFindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
                  int32_t Finishx, int32_t Finishy) {
  return Flat<false>(board, waves, Startx, Starty, Finishx, Finishy);
}

bool FlatFindPathToFinish(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx,
                          int32_t Starty, int32_t Finishx, int32_t Finishy) {
  return Flat<true>(board, waves, Startx, Starty, Finishx, Finishy);
}

}  // namespace bench
