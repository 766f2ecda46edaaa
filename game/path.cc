// Path search. The wave numbers are 1 + the shortest number of orthogonal steps from the
// start through passable cells (free, or a coming ball). They do not depend on the order in
// which cells are expanded, so spreading whole waves at once gives exactly the numbers that
// a repeated whole-board sweep per wave would. Each wave is spread over a bit set of the 81
// cells with a few shifts, and only the cells it reaches are numbered one by one.
#include <array>
#include <bit>

#include "game/cell_codes.h"
#include "game/game_controller.h"
#include "game/path_cells.h"

namespace path {

namespace {

constexpr Cells Where(bool (*keep)(int x, int y)) {
  Cells c;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (keep(x, y)) c.Set(x * 9 + y);
    }
  }
  return c;
}

constexpr Cells kNotFirstY = Where([](int, int y) { return y != 0; });
constexpr Cells kNotLastY = Where([](int, int y) { return y != 8; });

// The cells one orthogonal step from any of `c`, and bits past the board's last cell, which
// the caller's mask of passable cells drops.
constexpr Cells Neighbours(Cells c) {
  return (c.Up(1) & kNotFirstY) | (c.Down(1) & kNotLastY) | c.Up(9) | c.Down(9);
}

// Gives each of the 81 cells of `waves` its value before the search, -1 where `board` holds
// a ball and 0 where a ball may pass, and returns the cells where it may pass. A flag a byte
// is what the compiler makes a vector at a time; one multiplication then gathers eight
// bytes of 0 or 1 into the top byte, byte k's flag at bit 56 + k (the eight partial
// products that land there are one from each byte, and no two others overlap or carry).
// Bit by bit, the search took over twice as long on a mid-game board.
Cells MarkPassable(const int32_t* board, int32_t* waves) {
  std::array<uint8_t, 88> open{};  // whole words of eight; the last seven stay 0
  for (int i = 0; i < 81; ++i) {
    open[i] = cell::IsPassable(board[i]) ? 1 : 0;
    waves[i] = open[i] - 1;
  }
  uint64_t bits[11];
  for (int w = 0; w < 11; ++w) {
    uint64_t eight = 0;
    for (int k = 0; k < 8; ++k) eight |= uint64_t{open[8 * w + k]} << (8 * k);
    bits[w] = (eight * 0x0102040810204080u) >> 56;
  }
  Cells c;
  for (int w = 0; w < 8; ++w) c.lo |= bits[w] << (8 * w);
  c.hi = bits[8] | bits[9] << 8 | bits[10] << 16;
  return c;
}

}  // namespace

}  // namespace path

namespace {

using path::Cells;
using path::MarkPassable;
using path::Neighbours;

// Neighbour order of the back-trace: y + 1, x + 1, y - 1, x - 1. It takes the first
// neighbour one wave lower, so this order decides the route.
constexpr ECell kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }

}  // namespace

bool GameController::FindPath(int32_t Startx, int32_t Starty, int32_t Finishx, int32_t Finishy) {
  // Both grids are read as their 81 cells in a row, which is bit order.
  static_assert(sizeof(Grid<int32_t>) == 81 * sizeof(int32_t));
  int32_t* waves = GATemp[0].data();
  const Cells passable = MarkPassable(GA[0].data(), waves);
  // The start holds the selected ball, which would block; 1 marks the wave's origin.
  const int start = Startx * 9 + Starty;
  waves[start] = 1;
  Cells wave;
  wave.Set(start);
  Cells open = passable & ~wave;  // passable and not yet reached
  for (int32_t number = 2;; ++number) {
    wave = Neighbours(wave) & open;
    if (!wave.any()) break;
    open = open & ~wave;
    for (uint64_t w = wave.lo; w != 0; w &= w - 1) waves[std::countr_zero(w)] = number;
    for (uint64_t w = wave.hi; w != 0; w &= w - 1) waves[64 + std::countr_zero(w)] = number;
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
