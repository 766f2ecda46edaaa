// Path search. The wave numbers are 1 + the shortest number of orthogonal steps from the
// start through passable cells (free, or a coming ball). They do not depend on the order in
// which cells are expanded, so a breadth-first queue gives exactly the numbers that a
// repeated whole-board sweep per wave would, in one pass instead of one sweep per wave.
#include "game/game_controller.h"

namespace {

// Neighbour order, shared by the search and the back-trace: y + 1, x + 1, y - 1, x - 1.
// The back-trace takes the first neighbour one wave lower, so this order decides the route.
constexpr ECell kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }

}  // namespace

bool GameController::FindPath(int32_t Startx, int32_t Starty, int32_t Finishx, int32_t Finishy) {
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) GATemp[x][y] = (GA[x][y] == 0 || GA[x][y] > 10) ? 0 : -1;
  }
  // The start holds the selected ball, which would block; 1 marks the wave's origin.
  GATemp[Startx][Starty] = 1;
  std::array<ECell, 81> queue;
  int head = 0, tail = 0;
  queue[tail++] = {Startx, Starty};
  while (head < tail) {
    const ECell c = queue[head++];
    const int32_t next = GATemp[c.x][c.y] + 1;
    for (const ECell& s : kSteps) {
      const int32_t nx = c.x + s.x, ny = c.y + s.y;
      if (OnBoard(nx, ny) && GATemp[nx][ny] == 0) {
        GATemp[nx][ny] = next;
        queue[tail++] = {nx, ny};
      }
    }
  }
  return GATemp[Finishx][Finishy] >= 1;
}

bool GameController::PathBall(int32_t Finishx, int32_t Finishy) {
  int32_t a = GATemp[Finishx][Finishy];
  int32_t x = Finishx, y = Finishy;
  TempGA[a] = {x, y};
  // Each cell numbered k >= 2 has a neighbour numbered k - 1, so every step finds one; the
  // bound on the loop only guards a caller that broke the precondition.
  while (a > 1) {
    bool stepped = false;
    for (const ECell& s : kSteps) {
      const int32_t nx = x + s.x, ny = y + s.y;
      if (OnBoard(nx, ny) && GATemp[nx][ny] == a - 1) {
        x = nx;
        y = ny;
        --a;
        TempGA[a] = {x, y};
        stepped = true;
        break;
      }
    }
    if (!stepped) break;
  }
  return true;
}
