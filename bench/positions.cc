/*
 * Plays seeded bot games headless until a board is full enough, then hands that board on as
 * benchmark input. Path searches are derived from the captured boards, and a captured board can be
 * written back into a live controller. Fixed seeds drive the games and the search picks alike.
 */
#include "bench/positions.h"

#include <random>

#include "game/cell_codes.h"
#include "platform/headless/headless_host.h"
#include "tools/bot/harness.h"

namespace bench {

namespace {

int32_t Balls(const Grid<int32_t>& board) {
  int32_t n = 0;
  for (const auto& column : board) {
    for (int32_t c : column) n += cell::IsDrawnBall(c) ? 1 : 0;
  }
  return n;
}

}  // namespace

std::vector<Position> MidGamePositions(int games, int balls) {
  static constexpr std::string_view kNewGame[] = {"NewGameEasy", "NewGameNormal", "NewGameHard"};
  std::vector<Position> out;
  for (int i = 0; i < games; ++i) {
    const auto seed = static_cast<uint32_t>(1000 + i);
    headless::Machine machine;
    machine.random.Seed(seed);
    headless::App app(machine);
    app.Start();
    GameController& g = app.controller();
    bot::PressButton(app, kNewGame[i % 3]);
    // The loop below runs no frames, so a move has to finish within its two taps.
    g.anim = false;
    g.rateb = true;
    bot::Player player(bot::Strategy::kGreedy, seed);
    while (g.ng) {
      const std::optional<bot::Move> m = player.Choose(g.GA);
      if (!m) break;
      // Checked after choosing but before tapping, so the stored move belongs to the stored board.
      if (Balls(g.GA) >= balls) {
        out.push_back({g.GA, g.TriShara, g.score, g.MaxBall, *m});
        break;
      }
      app.world().Tap(m->sx, m->sy);
      app.world().Tap(m->fx, m->fy);
    }
  }
  return out;
}

// Each result points into `positions`, so that vector must outlive the searches and not
// reallocate.
std::vector<Search> Searches(const std::vector<Position>& positions, int perPosition) {
  std::mt19937 chance(7);
  std::vector<Search> out;
  for (const Position& p : positions) {
    out.push_back({&p, p.move.sx, p.move.sy, p.move.fx, p.move.fy});
    std::vector<ECell> balls, targets;
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        const int32_t c = p.GA[x][y];
        if (cell::IsDrawnBall(c)) balls.push_back({x, y});
        if (cell::IsPassable(c)) targets.push_back({x, y});
      }
    }
    // Starts at 1 because the bot's move is already in: perPosition 4 adds three random pairs, and
    // 0 still yields one search.
    for (int k = 1; k < perPosition; ++k) {
      const ECell b = balls[std::uniform_int_distribution<size_t>(0, balls.size() - 1)(chance)];
      const ECell t = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(chance)];
      out.push_back({&p, b.x, b.y, t.x, t.y});
    }
  }
  return out;
}

void Apply(const Position& p, GameController& g) {
  g.GA = p.GA;
  g.TriShara = p.TriShara;
  g.score = p.score;
  g.MaxBall = p.MaxBall;
  g.isActive.z = 0;
  g.GO = false;
  g.ng = true;
}

}  // namespace bench
