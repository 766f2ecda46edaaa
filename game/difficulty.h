// The three difficulties. `MaxBall` is the difficulty code: ball colours are drawn from
// [1, MaxBall) and coming-ball codes from [11, MaxBall + 10).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct Difficulty {
  int32_t maxBall;           // stored as "Diff" + slot
  std::string_view english;  // difficulty label
  std::string_view russian;
  std::string_view bestScoreKey;  // stored key of the best score
  std::string_view bestTimeKey;   // stored key of that game's play time
};

inline constexpr std::array<Difficulty, 3> kDifficulties = {{
    {5, "Difficulty Easy 4 Colors", "Сложность лёгкая 4 цвета", "HiScoreEasy", "TimeE"},
    {7, "Difficulty Normal 6 Colors", "Сложность средняя 6 цветов", "HiScoreNormal", "TimeN"},
    {9, "Difficulty Hard 8 Colors", "Сложность тяжёлая 8 цветов", "HiScoreHard", "TimeH"},
}};

inline constexpr const Difficulty& kEasy = kDifficulties[0];
inline constexpr const Difficulty& kNormal = kDifficulties[1];
inline constexpr const Difficulty& kHard = kDifficulties[2];

// The row of a difficulty code, or nullptr for a code that is not 5, 7 or 9.
constexpr const Difficulty* FindDifficulty(int32_t maxBall) {
  for (const Difficulty& d : kDifficulties) {
    if (d.maxBall == maxBall) return &d;
  }
  return nullptr;
}
