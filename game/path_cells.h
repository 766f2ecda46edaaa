// The path search's sets of cells: one bit per cell, cell (x, y) at bit x * 9 + y, so that a
// step in y is a shift by 1 and a step in x a shift by 9.
#pragma once

#include <cstdint>

namespace path {

struct Cells {
  uint64_t lo = 0;  // bits 0..63
  uint64_t hi = 0;  // bits 64..80

  friend constexpr Cells operator&(Cells a, Cells b) { return {a.lo & b.lo, a.hi & b.hi}; }
  friend constexpr Cells operator|(Cells a, Cells b) { return {a.lo | b.lo, a.hi | b.hi}; }
  friend constexpr bool operator==(Cells a, Cells b) = default;
  constexpr Cells operator~() const { return {~lo, ~hi}; }
  constexpr bool any() const { return (lo | hi) != 0; }
  constexpr Cells Up(int n) const { return {lo << n, (hi << n) | (lo >> (64 - n))}; }
  constexpr Cells Down(int n) const { return {(lo >> n) | (hi << (64 - n)), hi >> n}; }
  constexpr void Set(int i) { (i < 64 ? lo : hi) |= uint64_t{1} << (i & 63); }
};

}  // namespace path
