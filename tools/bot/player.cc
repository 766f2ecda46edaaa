#include "tools/bot/player.h"

#include <array>

#include "game/cell_codes.h"

namespace bot {

namespace {

// The rules' own tests: what a tap selects, where a ball may go, what a route may cross.
using cell::IsBall;
using cell::IsPassable;
using cell::IsTarget;

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }

constexpr ECell kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr ECell kDirections[4] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};

// Labels each region of passable cells joined by orthogonal steps: 1, 2, ...; 0 elsewhere.
Grid<int32_t> Regions(const Grid<int32_t>& board) {
  Grid<int32_t> region{};
  std::array<ECell, 81> stack;
  int32_t next = 0;
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      if (!IsPassable(board[x][y]) || region[x][y] != 0) continue;
      region[x][y] = ++next;
      int top = 0;
      stack[top++] = {x, y};
      while (top > 0) {
        const ECell c = stack[--top];
        for (const ECell& s : kSteps) {
          const int32_t nx = c.x + s.x, ny = c.y + s.y;
          if (OnBoard(nx, ny) && IsPassable(board[nx][ny]) && region[nx][ny] == 0) {
            region[nx][ny] = next;
            stack[top++] = {nx, ny};
          }
        }
      }
    }
  }
  return region;
}

}  // namespace

int32_t Player::LongestRow(const Grid<int32_t>& board, int32_t colour, int32_t x, int32_t y,
                           ECell from) {
  int32_t best = 0;
  for (const ECell& d : kDirections) {
    int32_t run = 1;
    for (int32_t sign : {-1, 1}) {
      for (int32_t s = 1; s <= 4; ++s) {
        const int32_t cx = x + sign * s * d.x, cy = y + sign * s * d.y;
        if (!OnBoard(cx, cy) || (cx == from.x && cy == from.y) || board[cx][cy] != colour) break;
        ++run;
      }
    }
    if (run > best) best = run;
  }
  return best;
}

std::optional<Move> Player::Choose(const Grid<int32_t>& board) {
  const Grid<int32_t> region = Regions(board);
  // Rows a ball of each colour would make at each cell, worked out once per cell and colour;
  // only a ball leaving from the same line changes the figure.
  std::array<Grid<int32_t>, 10> rows;
  for (Grid<int32_t>& g : rows) {
    for (auto& column : g) column.fill(-1);
  }
  std::optional<Move> chosen;
  int64_t bestValue = 0;
  int ties = 0;  // moves seen with the best value (greedy) or with any value (random)
  for (int32_t sx = 0; sx < 9; ++sx) {
    for (int32_t sy = 0; sy < 9; ++sy) {
      const int32_t colour = board[sx][sy];
      if (!IsBall(colour)) continue;
      // The regions beside the ball are where it can go.
      std::array<int32_t, 4> near{};
      int nearCount = 0;
      for (const ECell& s : kSteps) {
        const int32_t nx = sx + s.x, ny = sy + s.y;
        if (OnBoard(nx, ny) && region[nx][ny] != 0) near[nearCount++] = region[nx][ny];
      }
      if (nearCount == 0) continue;
      const int32_t leaving = LongestRow(board, colour, sx, sy, {-1, -1});
      for (int32_t fx = 0; fx < 9; ++fx) {
        for (int32_t fy = 0; fy < 9; ++fy) {
          if (!IsTarget(board[fx][fy])) continue;
          bool reachable = false;
          for (int i = 0; i < nearCount; ++i) reachable = reachable || near[i] == region[fx][fy];
          if (!reachable) continue;
          int64_t value = 0;
          if (strategy_ == Strategy::kGreedy) {
            const int32_t dx = sx - fx, dy = sy - fy;
            const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
            const bool inLine = (dx == 0 || dy == 0 || ax == ay) && ax <= 4 && ay <= 4;
            int32_t& cached = rows[static_cast<size_t>(colour)][fx][fy];
            if (!inLine && cached < 0) cached = LongestRow(board, colour, fx, fy, {-1, -1});
            const int32_t row = inLine ? LongestRow(board, colour, fx, fy, {sx, sy}) : cached;
            // A finished row outweighs everything; then a longer row, kept where it stands.
            value = (row >= 5 ? 1000 : 0) + 10 * row - leaving;
          }
          if (!chosen || value > bestValue) {
            chosen = Move{sx, sy, fx, fy};
            bestValue = value;
            ties = 1;
          } else if (value == bestValue &&
                     std::uniform_int_distribution<int>(0, ties++)(random_) == 0) {
            // Reservoir sampling: each of the equally good moves is kept with equal chance.
            chosen = Move{sx, sy, fx, fy};
          }
        }
      }
    }
  }
  return chosen;
}

}  // namespace bot
