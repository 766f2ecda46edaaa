// Play allocates nothing. This program, whose allocations are counted, warms a game up
// until every stored key and label that play writes exists, then plays many instant moves,
// turns, removals, undos and restarts and counts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/counting_new.h"
#include "tests/unit/fixture.h"
#include "tools/bot/player.h"

namespace unit {
namespace {

// Plays as a person might, in steps that each end: mostly the bot's moves, the greedy one's
// or any legal one, and now and then an undo, or two taps on cells drawn at random (a
// selection, a move without a route, a tap that does nothing); a frame runs after taps.
class Player {
 public:
  Player(Game& game, uint32_t seed)
      : game_(game),
        rng_(seed),
        greedy_(bot::Strategy::kGreedy, seed),
        any_(bot::Strategy::kRandom, seed + 1) {}

  // False when a game runs and offers no legal move, which play never leaves.
  bool Step() {
    GameController& g = game_.g();
    World& w = game_.world();
    if (!g.ng) {
      w.Press("NewGame");
      ++counts.games;
      return true;
    }
    if (game_.Shown("RatePanel")) w.Press("RateLater");
    const uint32_t roll = rng_() % 16;
    if (roll < 2) {
      const int32_t ucol = g.ucol;
      w.Press("Undo");
      counts.undos += g.ucol != ucol ? 1 : 0;
      return true;
    }
    if (roll == 2) {
      for (int tap = 0; tap < 2; ++tap) {
        const int x = Coordinate();
        game_.Tap(x, Coordinate());
      }
      game_.app.Frame(0.02f);
      return true;
    }
    const std::optional<bot::Move> m = (roll % 2 == 0 ? greedy_ : any_).Choose(g.GA);
    if (!m) return false;
    const int32_t score = g.score, colour = g.GA[m->sx][m->sy];
    game_.Move(m->sx, m->sy, m->fx, m->fy);
    game_.app.Frame(0.02f);
    const bool moved = g.GA[m->sx][m->sy] != colour;
    counts.moves += moved ? 1 : 0;
    counts.removals += g.score > score ? 1 : 0;
    counts.turns += moved && g.GA[m->fx][m->fy] == colour && g.score == score ? 1 : 0;
    return true;
  }

  struct Counts {
    int64_t games = 0, undos = 0, moves = 0, removals = 0, turns = 0;
  } counts;

 private:
  int Coordinate() { return static_cast<int>(rng_() % 9); }

  Game& game_;
  std::mt19937 rng_;
  bot::Player greedy_, any_;
};

struct Case {
  std::string_view newGame;
  std::string_view bestKey;
};

// The counter must see what it is there to see, or a zero below would prove nothing.
TEST(Allocation, CounterSeesAnAllocation) {
  volatile size_t n = 100;
  counting_new::Start();
  std::vector<int> v(n);
  const counting_new::Counted c = counting_new::Stop();
  EXPECT_EQ(c.allocations, 1);
  EXPECT_EQ(c.firstSize, n * sizeof(int));
}

TEST(Allocation, PlayAllocatesNothing) {
  constexpr Case kCases[] = {{"NewGameEasy", "HiScoreEasy"},
                             {"NewGameNormal", "HiScoreNormal"},
                             {"NewGameHard", "HiScoreHard"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.newGame);
    Game game;
    game.machine.random.Seed(7);
    game.world().Press(c.newGame);
    Player player(game, 11);
    // A store key is a map node the first time it is written: play until the game has
    // ended with a best score and an undo has written its count, so every key exists.
    for (int i = 0; i < 100000 && (player.counts.games == 0 || game.Stored(c.bestKey) == "absent" ||
                                   game.Stored("UCol") == "absent");
         ++i) {
      ASSERT_TRUE(player.Step()) << "no legal move while the game runs:" << BoardText(game.g().GA);
    }
    ASSERT_NE(game.Stored(c.bestKey), "absent");
    ASSERT_NE(game.Stored("UCol"), "absent");
    const Player::Counts warm = player.counts;

    bool stuck = false;
    counting_new::Start();
    for (int i = 0; i < 40000 && !stuck; ++i) stuck = !player.Step();
    const counting_new::Counted counted = counting_new::Stop();

    ASSERT_FALSE(stuck) << "no legal move while the game runs:" << BoardText(game.g().GA);
    EXPECT_EQ(counted.allocations, 0) << "the first was of " << counted.firstSize << " bytes";
    // The play must have reached every kind of step it is meant to cover.
    const Player::Counts& now = player.counts;
    EXPECT_GT(now.moves - warm.moves, 2000);
    EXPECT_GT(now.turns - warm.turns, 2000);
    EXPECT_GT(now.removals - warm.removals, 15);
    EXPECT_GT(now.undos - warm.undos, 1000);
    EXPECT_GT(now.games - warm.games, 50);
  }
}

}  // namespace
}  // namespace unit
