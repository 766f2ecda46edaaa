// The three difficulties. `MaxBall` is the difficulty code: ball colours are drawn from
// [1, MaxBall) and coming-ball codes from [11, MaxBall + 10).
#pragma once

#include <array>
#include <cstdint>

#include "persistence/keys.h"
#include "view/texts.h"

struct Difficulty {
  int32_t maxBall;         // stored under keys::kSlotDifficulty
  texts::Both label;       // the difficulty label during a game
  texts::Both name;        // its name in a slot summary
  keys::IntKey bestScore;  // stored best score
  keys::IntKey bestTime;   // play time of that game
};

inline constexpr std::array<Difficulty, 3> kDifficulties = {{
    {5, texts::kDifficultyEasy, texts::kEasy, keys::kBestScoreEasy, keys::kBestTimeEasy},
    {7, texts::kDifficultyNormal, texts::kNormal, keys::kBestScoreNormal, keys::kBestTimeNormal},
    {9, texts::kDifficultyHard, texts::kHard, keys::kBestScoreHard, keys::kBestTimeHard},
}};

inline constexpr const Difficulty& kEasy = kDifficulties[0];
inline constexpr const Difficulty& kNormal = kDifficulties[1];
inline constexpr const Difficulty& kHard = kDifficulties[2];

// A slot that stores no difficulty loads as easy.
static_assert(keys::kSlotDifficulty.fallback == kEasy.maxBall);

// The row of a difficulty code, or nullptr for a code that is not 5, 7 or 9 (a script can
// set any code).
constexpr const Difficulty* FindDifficulty(int32_t maxBall) {
  for (const Difficulty& d : kDifficulties) {
    if (d.maxBall == maxBall) return &d;
  }
  return nullptr;
}
