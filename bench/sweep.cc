#include "bench/sweep.h"

namespace bench {

bool SweepFindPath(const Grid<int32_t>& board, Grid<int32_t>& waves, int32_t Startx, int32_t Starty,
                   int32_t Finishx, int32_t Finishy) {
  // 1. Free cells and coming balls can be crossed (0); everything else blocks (-1).
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      waves[x][y] = (board[x][y] == 0 || board[x][y] > 10) ? 0 : -1;
    }
  }
  // 2. The start holds the selected ball; 1 marks the wave's origin.
  waves[Startx][Starty] = 1;
  // 3.
  bool found = false;
  int32_t a = 1;
  // 4., 5. One sweep of the whole board per wave, until a sweep numbers nothing new.
  bool changed = true;
  while (changed) {
    changed = false;
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        if (waves[x][y] != a) continue;
        // Neighbours in the order y + 1, x + 1, y - 1, x - 1.
        if (y + 1 <= 8 && waves[x][y + 1] == 0) {
          waves[x][y + 1] = a + 1;
          changed = true;
        }
        if (x + 1 <= 8 && waves[x + 1][y] == 0) {
          waves[x + 1][y] = a + 1;
          changed = true;
        }
        if (y - 1 >= 0 && waves[x][y - 1] == 0) {
          waves[x][y - 1] = a + 1;
          changed = true;
        }
        if (x - 1 >= 0 && waves[x - 1][y] == 0) {
          waves[x - 1][y] = a + 1;
          changed = true;
        }
        if (x == Finishx && y == Finishy) found = true;
      }
    }
    if (changed) ++a;
  }
  // 6.
  return found;
}

}  // namespace bench
