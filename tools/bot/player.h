// The bot's choice of move. It reads the board only and works out for itself where a ball
// can go, so a move it plays is legal by the rules, not by asking the controller.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "game/game_controller.h"

namespace bot {

enum class Strategy {
  kGreedy,  // a target that completes or extends a row of the ball's colour
  kRandom,  // any legal move, each as likely as the others
};

struct Move {
  int32_t sx = 0, sy = 0;  // the ball
  int32_t fx = 0, fy = 0;  // a free cell or a coming ball's cell it can reach
};

class Player {
 public:
  Player(Strategy strategy, uint32_t seed) : strategy_(strategy), random_(seed) {}

  // A legal move on `board`, or none when no ball can reach a target.
  std::optional<Move> Choose(const Grid<int32_t>& board);

  // Cells of a ball's colour that a row through (x, y) would hold if that ball stood there,
  // the cell included, in the longest of the four directions; `from` is left out, since the
  // ball leaves it.
  static int32_t LongestRow(const Grid<int32_t>& board, int32_t colour, int32_t x, int32_t y,
                            ECell from);

 private:
  Strategy strategy_;
  std::mt19937 random_;
};

}  // namespace bot
