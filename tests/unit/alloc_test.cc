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
#include "tools/bot/player.h"

namespace unit {
namespace {

// Plays as a person might, in steps that each end: mostly the bot's moves, the greedy one's
// or any legal one, and now and then an undo, or two taps on cells drawn at random (a
// selection, a move without a route, a tap that does nothing); a frame runs after taps.
class Player {
 public:
  Player(headless::App& app, uint32_t seed)
      : app_(app),
        rng_(seed),
        greedy_(bot::Strategy::kGreedy, seed),
        any_(bot::Strategy::kRandom, seed + 1) {}

  // False when a game runs and offers no legal move, which play never leaves.
  bool Step() {
    GameController& g = app_.controller();
    World& w = app_.world();
    if (!g.ng) {
      w.Press("NewGame");
      ++counts.games;
      return true;
    }
    if (app_.scene().panel("RatePanel")->shown) w.Press("RateLater");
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
        w.Tap(x, Coordinate());
      }
      app_.Frame(0.02f);
      return true;
    }
    const std::optional<bot::Move> m = (roll % 2 == 0 ? greedy_ : any_).Choose(g.GA);
    if (!m) return false;
    const int32_t score = g.score, colour = g.GA[m->sx][m->sy];
    w.Tap(m->sx, m->sy);
    w.Tap(m->fx, m->fy);
    app_.Frame(0.02f);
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

  headless::App& app_;
  std::mt19937 rng_;
  bot::Player greedy_, any_;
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
    for (int i = 0; i < 100000 && (player.counts.games == 0 || store->GetInt(c.bestKey, -1) < 0 ||
                                   store->GetInt("UCol", -1) < 0);
         ++i) {
      ASSERT_TRUE(player.Step()) << "no legal move while the game runs:"
                                 << BoardText(app.controller().GA);
    }
    ASSERT_GE(store->GetInt(c.bestKey, -1), 0);
    ASSERT_GE(store->GetInt("UCol", -1), 0);
    if (file) file->Wait();  // its writer has written a store of this size
    const Player::Counts warm = player.counts;
    const int64_t recordWrites = record.writes;
    const int64_t fileWrites = file ? file->writes() : 0;

    bool stuck = false;
    counting_new::Start();
    for (int i = 0; i < 40000 && !stuck; ++i) stuck = !player.Step();
    if (file) file->Wait();  // what the writer does counts too
    const counting_new::Counted counted = counting_new::Stop();

    ASSERT_FALSE(stuck) << "no legal move while the game runs:" << BoardText(app.controller().GA);
    EXPECT_EQ(counted.allocations, 0) << "the first was of " << counted.firstSize << " bytes";
    // The play must have reached every kind of step it is meant to cover, and the store
    // must have written what it saved.
    const Player::Counts& now = player.counts;
    EXPECT_GT(now.moves - warm.moves, 2000);
    EXPECT_GT(now.turns - warm.turns, 2000);
    EXPECT_GT(now.removals - warm.removals, 15);
    EXPECT_GT(now.undos - warm.undos, 1000);
    EXPECT_GT(now.games - warm.games, 50);
    if (c.store == Store::kRecord) {
      EXPECT_GT(record.writes - recordWrites, now.turns - warm.turns);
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
