// Play allocates nothing, over each host's store. This program, whose allocations are
// counted (on every thread, the desktop store's writer too), warms a game up until every
// stored key and label that play writes exists, then plays many instant moves, turns,
// removals, undos and restarts and counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/stored_json.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/temp_dir.h"
#include "tests/support/counting_new.h"
#include "tests/unit/fixture.h"

namespace unit {
namespace {

// Balls of `colour` in a line through (x, y), not counting (x, y) itself or `skip`.
int RowAround(const Grid<int32_t>& ga, int32_t x, int32_t y, int32_t colour, ECell skip) {
  constexpr int32_t kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  int best = 0;
  for (const auto& d : kDirections) {
    int run = 0;
    for (int32_t side : {-1, 1}) {
      for (int32_t s = 1; s <= 4; ++s) {
        const int32_t cx = x + side * s * d[0], cy = y + side * s * d[1];
        if (cx < 0 || cx > 8 || cy < 0 || cy > 8 || ga[cx][cy] != colour) break;
        if (cx == skip.x && cy == skip.y) break;
        ++run;
      }
    }
    best = std::max(best, run);
  }
  return best;
}

// Taps like a person who picks a ball at random and, every other move, the cell where it
// makes the longest row, else a random cell; a frame runs between taps.
class Player {
 public:
  Player(headless::App& app, uint32_t seed) : app_(app), rng_(seed) {}

  void Step() {
    GameController& g = app_.controller();
    World& w = app_.world();
    if (!g.ng) {
      w.Press("NewGame");
      ++games;
      return;
    }
    if (app_.scene().panel("RatePanel")->shown) w.Press("RateLater");
    if (rng_() % 8 == 0) {
      const int32_t ucol = g.ucol;
      w.Press("Undo");
      undos += g.ucol != ucol ? 1 : 0;
      return;
    }
    const int32_t score = g.score;
    const ECell ball = Pick([](int32_t v) { return v >= 1 && v <= 8; });
    const int32_t colour = g.GA[ball.x][ball.y];
    const ECell to = rng_() % 2 == 0 ? Pick([](int32_t v) { return v == 0 || v >= 11; })
                                     : BestCell(ball, colour);
    w.Tap(ball.x, ball.y);
    w.Tap(to.x, to.y);
    app_.Frame(0.02f);
    const bool moved = g.GA[ball.x][ball.y] == 0;
    moves += moved ? 1 : 0;
    removals += g.score > score ? 1 : 0;
    turns += moved && g.GA[to.x][to.y] == colour && g.score == score ? 1 : 0;
  }

  int64_t games = 0, undos = 0, moves = 0, removals = 0, turns = 0;

 private:
  ECell BestCell(ECell ball, int32_t colour) {
    const Grid<int32_t>& ga = app_.controller().GA;
    ECell best = ball;
    int bestRun = -1;
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        if (ga[x][y] != 0 && ga[x][y] < 11) continue;
        const int run = RowAround(ga, x, y, colour, ball);
        if (run > bestRun || (run == bestRun && rng_() % 3 == 0)) {
          best = {x, y};
          bestRun = run;
        }
      }
    }
    return best;
  }

  template <class Test>
  ECell Pick(Test wanted) {
    for (;;) {
      const auto x = static_cast<int32_t>(rng_() % 9), y = static_cast<int32_t>(rng_() % 9);
      if (wanted(app_.controller().GA[x][y])) return {x, y};
    }
  }

  headless::App& app_;
  std::mt19937 rng_;
};

// The browser's store without the page: the record is written whole into its buffer, and
// only its size is kept.
class Record final : public stored::JsonRecordStore {
 public:
  int64_t writes = 0;
  size_t bytes = 0;

 private:
  bool Write(const std::string& json) override {
    ++writes;
    bytes = json.size();
    return true;
  }
};

enum class Store { kMemory, kRecord, kFile };

struct Case {
  Store store;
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
  constexpr Case kCases[] = {{Store::kMemory, "NewGameEasy", "HiScoreEasy"},
                             {Store::kMemory, "NewGameNormal", "HiScoreNormal"},
                             {Store::kMemory, "NewGameHard", "HiScoreHard"},
                             {Store::kRecord, "NewGameNormal", "HiScoreNormal"},
                             {Store::kFile, "NewGameHard", "HiScoreHard"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.newGame) + " over store " + std::to_string(int(c.store)));
    sdltest::TempDir dir;
    headless::Machine machine;
    Record record;
    std::optional<sdl::FileStore> file;
    host::Preferences* store = &machine.store;
    if (c.store == Store::kRecord) store = &record;
    if (c.store == Store::kFile) store = &file.emplace(dir.path());
    store->SetInt("Anim", 1);
    headless::App app(machine, *store);
    app.Start();
    machine.random.Seed(7);
    app.world().Press(c.newGame);
    Player player(app, 11);
    // A store key is an entry the first time it is written: play until the game has
    // ended with a best score and an undo has written its count, so every key exists.
    for (int i = 0; i < 100000 && (player.games == 0 || store->GetInt(c.bestKey, -1) < 0 ||
                                   store->GetInt("UCol", -1) < 0);
         ++i) {
      player.Step();
    }
    ASSERT_GE(store->GetInt(c.bestKey, -1), 0);
    if (file) file->Wait();  // its writer has written a store of this size
    const Player warm = player;
    const int64_t recordWrites = record.writes;
    const int64_t fileWrites = file ? file->writes() : 0;

    counting_new::Start();
    for (int i = 0; i < 40000; ++i) player.Step();
    if (file) file->Wait();  // what the writer does counts too
    const counting_new::Counted counted = counting_new::Stop();

    EXPECT_EQ(counted.allocations, 0) << "the first was of " << counted.firstSize << " bytes";
    // The play must have reached every kind of step it is meant to cover, and the store
    // must have written what it saved.
    EXPECT_GT(player.moves - warm.moves, 2000);
    EXPECT_GT(player.turns - warm.turns, 2000);
    EXPECT_GT(player.removals - warm.removals, 15);
    EXPECT_GT(player.undos - warm.undos, 1000);
    EXPECT_GT(player.games - warm.games, 50);
    if (c.store == Store::kRecord) {
      EXPECT_GT(record.writes - recordWrites, player.turns - warm.turns);
      EXPECT_GT(record.bytes, 94u * 10);  // slot 4 at least, about 14 bytes a key
    }
    if (c.store == Store::kFile) {
      EXPECT_GT(file->writes(), fileWrites);
      EXPECT_EQ(stored::Describe(file->durable(), c.bestKey),
                "int:" + std::to_string(store->GetInt(c.bestKey, -1)));
    }
  }
}

}  // namespace
}  // namespace unit
