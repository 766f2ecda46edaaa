// Mid-game positions to measure on, taken from seeded bot games, so every run of the
// benchmarks sees the same boards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/game_controller.h"
#include "tools/bot/player.h"

namespace bench {

struct Position {
  Grid<int32_t> GA{};
  std::array<TSh, 3> TriShara{};
  int32_t score = 0;
  int32_t MaxBall = 7;
  bot::Move move;  // the move the greedy bot made from here
};

// A path search a player could ask for: a ball, and a free cell or a coming ball's cell,
// reachable or not.
struct Search {
  const Position* position;
  int32_t sx, sy, fx, fy;
};

// The first position of each of `games` greedy games (all three difficulties in turn)
// with at least `balls` balls on the board; games that end sooner give none.
std::vector<Position> MidGamePositions(int games, int balls);

// `perPosition` searches on each position, the bot's own move among them.
std::vector<Search> Searches(const std::vector<Position>& positions, int perPosition);

// Puts a position on a running game's board; the views are left as they are.
void Apply(const Position& p, GameController& g);

}  // namespace bench
