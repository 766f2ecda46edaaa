// Path search. The wave numbers are 1 + the shortest number of orthogonal steps from the
// start through passable cells (free, or a coming ball). They do not depend on the order in
// which cells are expanded, so spreading whole waves at once gives exactly the numbers that
// a repeated whole-board sweep per wave would. Each wave is spread over a bit set of the 81
// cells with a few shifts, and only the cells it reaches are numbered one by one.
#include <bit>
#include <cstring>

#include "game/game_controller.h"

namespace {

// One bit per cell: cell (x, y) is bit x * 9 + y, so a step in y is a shift by 1 and a step
// in x a shift by 9.
struct Cells {
  uint64_t lo = 0;  // bits 0..63
  uint64_t hi = 0;  // bits 64..80

  friend constexpr Cells operator&(Cells a, Cells b) { return {a.lo & b.lo, a.hi & b.hi}; }
  friend constexpr Cells operator|(Cells a, Cells b) { return {a.lo | b.lo, a.hi | b.hi}; }
  constexpr Cells operator~() const { return {~lo, ~hi}; }
  constexpr bool any() const { return (lo | hi) != 0; }
  constexpr Cells Up(int n) const { return {lo << n, (hi << n) | (lo >> (64 - n))}; }
  constexpr Cells Down(int n) const { return {(lo >> n) | (hi << (64 - n)), hi >> n}; }
  constexpr void Set(int i) { (i < 64 ? lo : hi) |= uint64_t{1} << (i & 63); }
};

constexpr Cells Where(bool (*keep)(int x, int y)) {
  Cells c;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (keep(x, y)) c.Set(x * 9 + y);
    }
  }
  return c;
}

constexpr Cells kBoard = Where([](int, int) { return true; });
constexpr Cells kNotFirstY = Where([](int, int y) { return y != 0; });
constexpr Cells kNotLastY = Where([](int, int y) { return y != 8; });

// The set of cells whose byte in `flags` is 1 (every byte 0 or 1). Eight bytes at a time: the
// multiplication moves byte k's low bit to bit 56 + k, and no partial sum carries into
// those bits.
Cells Pack(const uint8_t (&flags)[88]) {
  uint64_t groups[11];
  for (int g = 0; g < 11; ++g) {
    uint64_t w = 0;  // byte k of the group at bits 8k
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&w, flags + 8 * g, sizeof w);
    } else {
      for (int k = 0; k < 8; ++k) w |= uint64_t{flags[8 * g + k]} << (8 * k);
    }
    groups[g] = (w * 0x0102040810204080) >> 56;
  }
  Cells c;
  for (int g = 0; g < 8; ++g) c.lo |= groups[g] << (8 * g);
  c.hi = groups[8] | groups[9] << 8 | groups[10] << 16;
  return c;
}

// The cells one orthogonal step from any of `c`.
constexpr Cells Neighbours(Cells c) {
  return ((c.Up(1) & kNotFirstY) | (c.Down(1) & kNotLastY) | c.Up(9) | c.Down(9)) & kBoard;
}

// Neighbour order of the back-trace: y + 1, x + 1, y - 1, x - 1. It takes the first
// neighbour one wave lower, so this order decides the route.
constexpr ECell kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }

}  // namespace

bool GameController::FindPath(int32_t Startx, int32_t Starty, int32_t Finishx, int32_t Finishy) {
  // Both grids are read as their 81 cells in a row, which is bit order; a plain loop over
  // them compiles to a few vector instructions.
  static_assert(sizeof(Grid<int32_t>) == 81 * sizeof(int32_t));
  int32_t* waves = GATemp[0].data();
  const int32_t* board = GA[0].data();
  for (int i = 0; i < 81; ++i) waves[i] = (board[i] == 0 || board[i] > 10) ? 0 : -1;
  uint8_t open[88] = {};  // 1 for a passable cell; padded to whole groups of 8
  for (int i = 0; i < 81; ++i) open[i] = static_cast<uint8_t>(waves[i] + 1);
  const Cells passable = Pack(open);
  // The start holds the selected ball, which would block; 1 marks the wave's origin.
  GATemp[Startx][Starty] = 1;
  Cells reached;
  reached.Set(Startx * 9 + Starty);
  Cells wave = reached;
  for (int32_t number = 2; wave.any(); ++number) {
    wave = Neighbours(wave) & passable & ~reached;
    reached = reached | wave;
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
