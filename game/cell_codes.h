// Cell codes of the board: 0 free, 1..8 a ball of that colour, 11..18 a coming ball shown
// on the board (colour = code - 10). No difficulty draws colour 9, but a board set by a
// script or loaded from a damaged store may hold 9 or 19: the rules take them for a ball and
// a coming ball, and the view draws neither.
#pragma once

#include <cstdint>

namespace cell {

inline constexpr int32_t kColours = 8;        // ball colours 1..8, each with its pictures
inline constexpr int32_t kComingOffset = 10;  // a coming ball's code is its colour + 10

// ---- The rules ----
constexpr bool IsBall(int32_t c) { return c >= 1 && c <= 9; }  // a tap selects it
// a coming ball: a ball's code + the offset
constexpr bool IsComing(int32_t c) { return c > kComingOffset && IsBall(c - kComingOffset); }
// a selected ball may be sent there: free or a coming ball
constexpr bool IsTarget(int32_t c) { return c == 0 || IsComing(c); }
constexpr bool IsPassable(int32_t c) { return c == 0 || c > kComingOffset; }  // a route crosses

// ---- The view: the codes it has a picture for ----
constexpr bool IsDrawnBall(int32_t c) { return c >= 1 && c <= kColours; }
constexpr bool IsDrawnComing(int32_t c) {
  return c > kComingOffset && IsDrawnBall(c - kComingOffset);
}

constexpr int32_t Coming(int32_t colour) { return colour + kComingOffset; }  // its coming code
constexpr int32_t ColourOf(int32_t coming) { return coming - kComingOffset; }

// The rules' tests and the view's part at the ninth colour.
static_assert(IsBall(9) && !IsDrawnBall(9));
static_assert(IsTarget(19) && !IsDrawnComing(19));

}  // namespace cell
