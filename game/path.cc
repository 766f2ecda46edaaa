// Path search. The wave numbers are 1 + the shortest number of orthogonal steps from the
// start through passable cells (free, or a coming ball). They do not depend on the order in
// which cells are expanded, so spreading whole waves at once gives exactly the numbers that
// a repeated whole-board sweep per wave would. Each wave is spread over a bit set of the 81
// cells with a few shifts, and only the cells it reaches are numbered one by one.
#include <bit>

#include "game/cell_codes.h"
#include "game/path_cells.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/game_controller.h"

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

}  // namespace

Cells MarkPassablePlain(const int32_t* board, int32_t* waves) {
  Cells c;
  for (int i = 0; i < 81; ++i) {
    const bool open = cell::IsPassable(board[i]);
    waves[i] = open ? 0 : -1;
    (i < 64 ? c.lo : c.hi) |= uint64_t{open} << (i & 63);
  }
  return c;
}

#if defined(__SSE2__)
// Sixteen cells a round: four compares of four, whose lanes of all ones or zeros narrow to
// sixteen bytes and then to sixteen bits.
Cells MarkPassable(const int32_t* board, int32_t* waves) {
  const __m128i zero = _mm_setzero_si128(), ten = _mm_set1_epi32(cell::kComingOffset),
                ones = _mm_set1_epi32(-1);
  uint64_t bits[5];
  for (int r = 0; r < 5; ++r) {
    __m128i open[4];
    for (int k = 0; k < 4; ++k) {
      const int at = 16 * r + 4 * k;
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + at));
      open[k] = _mm_or_si128(_mm_cmpeq_epi32(v, zero), _mm_cmpgt_epi32(v, ten));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(waves + at), _mm_xor_si128(open[k], ones));
    }
    const __m128i bytes =
        _mm_packs_epi16(_mm_packs_epi32(open[0], open[1]), _mm_packs_epi32(open[2], open[3]));
    bits[r] = static_cast<uint32_t>(_mm_movemask_epi8(bytes));
  }
  const bool last = cell::IsPassable(board[80]);
  waves[80] = last ? 0 : -1;
  return {bits[0] | bits[1] << 16 | bits[2] << 32 | bits[3] << 48, bits[4] | uint64_t{last} << 16};
}
#else
Cells MarkPassable(const int32_t* board, int32_t* waves) { return MarkPassablePlain(board, waves); }
#endif

}  // namespace path

namespace {

using path::Cells;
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
  const Cells passable = path::MarkPassable(GA[0].data(), waves);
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
