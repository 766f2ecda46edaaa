#include "tests/support/sweep.h"

namespace sweep {

namespace {

// Neighbours in the order y + 1, x + 1, y - 1, x - 1.
constexpr ECell kNext[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }

}  // namespace

bool FindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
              int32_t Finishx, int32_t Finishy) {
  // 1. Free cells and coming balls can be crossed (0); everything else blocks (-1).
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) waves[x][y] = (board[x][y] == 0 || board[x][y] > 10) ? 0 : -1;
  }
  // 2. The start holds the selected ball; 1 marks the wave's origin.
  waves[Startx][Starty] = 1;
  // 3.
  bool found = false;
  int32_t a = 1;
  // 4., 5. One sweep of the whole board per wave, until a sweep numbers nothing new. The
  // sweep is what the search costs, and the benchmark compares against it: unrolled, the
  // bounds tests fold away (g++ leaves the loop over y rolled, 1.5 to 2 times as slow).
  for (;;) {
    bool changed = false;
    for (int32_t x = 0; x < 9; ++x) {
#pragma GCC unroll 9
      for (int32_t y = 0; y < 9; ++y) {
        if (waves[x][y] != a) continue;
#pragma GCC unroll 4
        for (const ECell& d : kNext) {
          const int32_t nx = x + d.x, ny = y + d.y;
          if (OnBoard(nx, ny) && waves[nx][ny] == 0) {
            waves[nx][ny] = a + 1;
            changed = true;
          }
        }
        if (x == Finishx && y == Finishy) found = true;
      }
    }
    if (!changed) break;
    ++a;
  }
  // 6.
  return found;
}

int32_t PathBall(const Grid<int32_t>& waves, int32_t Finishx, int32_t Finishy,
                 std::array<ECell, 81>& route) {
  const int32_t n = waves[Finishx][Finishy];
  int32_t a = n, x = Finishx, y = Finishy;
  route[static_cast<size_t>(a)] = {x, y};
  // From the finish, the first neighbour one wave lower, down to wave 1; a grid that was not
  // filled by FindPath ends the trace where no neighbour is one lower.
  for (bool stepped = true; a > 1 && stepped;) {
    stepped = false;
    for (const ECell& d : kNext) {
      const int32_t nx = x + d.x, ny = y + d.y;
      if (OnBoard(nx, ny) && waves[nx][ny] == a - 1) {
        x = nx;
        y = ny;
        --a;
        route[static_cast<size_t>(a)] = {x, y};
        stepped = true;
        break;
      }
    }
  }
  return n;
}

}  // namespace sweep
