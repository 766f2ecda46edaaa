// ninefold-bench: the core's speed on mid-game boards, and what a move allocates.
//
//   ninefold-bench [--benchmark_format=json] [other Google Benchmark flags]
//   ninefold-bench --verify    only check that the game's search and the sweep agree
//
// Before measuring, every search is run both ways and the grids compared; a difference
// stops the program with status 1.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/positions.h"
#include "bench/sweep.h"
#include "platform/common/run_base.h"
#include "platform/headless/headless_host.h"
#include "tests/support/counting_new.h"
#include "tools/bot/harness.h"
#include "tools/bot/runs.h"

namespace {

constexpr int kPositions = 60;  // boards: 20 of each difficulty
constexpr int kPerPosition = 8;

// Mid-game boards (35 balls or more), the ones that count; and, for comparison, the
// nearly empty boards of a new game.
enum Boards { kMidGame = 0, kOpening = 1 };

const std::vector<bench::Position>& Positions(int boards = kMidGame) {
  static const std::vector<bench::Position> mid = bench::MidGamePositions(kPositions, 35);
  static const std::vector<bench::Position> opening = bench::MidGamePositions(kPositions, 3);
  return boards == kMidGame ? mid : opening;
}

const std::vector<bench::Search>& AllSearches(int boards = kMidGame) {
  static const std::vector<bench::Search> mid = bench::Searches(Positions(kMidGame), kPerPosition);
  static const std::vector<bench::Search> opening =
      bench::Searches(Positions(kOpening), kPerPosition);
  return boards == kMidGame ? mid : opening;
}

// A started game whose board the benchmarks overwrite.
struct Game {
  Game() {
    app.Start();
    bot::PressButton(app, "NewGameNormal");
    g().rateb = true;  // the prompt would lock the board
  }
  GameController& g() { return app.controller(); }
  headless::Machine machine;
  headless::App app{machine};
};

bool VerifySweep() {
  Game game;
  GameController& g = game.g();
  Grid<int32_t> waves{};
  bool agree = true;
  for (int boards : {kMidGame, kOpening}) {
    int reachable = 0, differ = 0, sweeps = 0, numbered = 0;
    for (const bench::Search& s : AllSearches(boards)) {
      g.GA = s.position->GA;
      const bool found = g.FindPath(s.sx, s.sy, s.fx, s.fy);
      const bool swept = bench::SweepFindPath(s.position->GA, waves, s.sx, s.sy, s.fx, s.fy);
      reachable += found ? 1 : 0;
      if (found != swept || waves != g.GATemp) ++differ;
      // The sweep passes the board once for each wave number reached; the queue visits each
      // numbered cell once.
      int32_t last = 0;
      for (const auto& column : waves) {
        for (int32_t w : column) {
          last = w > last ? w : last;
          numbered += w > 0 ? 1 : 0;
        }
      }
      sweeps += last;
    }
    const double n = static_cast<double>(AllSearches(boards).size());
    std::fprintf(stderr,
                 "path search and sweep, %s boards: %zu searches on %zu boards, %d reachable, "
                 "%d differ; per search %.1f sweeps of 81 cells, %.1f cells numbered\n",
                 boards == kMidGame ? "mid-game" : "opening", AllSearches(boards).size(),
                 Positions(boards).size(), reachable, differ, sweeps / n, numbered / n);
    agree = agree && differ == 0 && !AllSearches(boards).empty();
  }
  return agree;
}

void BM_FindPath(benchmark::State& state) {
  Game game;
  GameController& g = game.g();
  const std::vector<bench::Search>& searches = AllSearches(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The searches of a position come together; its board is put on the game's once.
    const bench::Position* on = nullptr;
    for (const bench::Search& s : searches) {
      if (s.position != on) g.GA = (on = s.position)->GA;
      benchmark::DoNotOptimize(g.FindPath(s.sx, s.sy, s.fx, s.fy));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(searches.size()));
}
BENCHMARK(BM_FindPath)->Arg(kMidGame)->Arg(kOpening)->ArgName("opening");

void BM_SweepFindPath(benchmark::State& state) {
  const std::vector<bench::Search>& searches = AllSearches(static_cast<int>(state.range(0)));
  Grid<int32_t> board{}, waves{};
  for (auto _ : state) {
    const bench::Position* on = nullptr;  // as for the game's search
    for (const bench::Search& s : searches) {
      if (s.position != on) board = (on = s.position)->GA;
      benchmark::DoNotOptimize(bench::SweepFindPath(board, waves, s.sx, s.sy, s.fx, s.fy));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(searches.size()));
}
BENCHMARK(BM_SweepFindPath)->Arg(kMidGame)->Arg(kOpening)->ArgName("opening");

// The back-trace of every reachable search, from its wave grid.
void BM_PathBall(benchmark::State& state) {
  Game game;
  GameController& g = game.g();
  struct Trace {
    Grid<int32_t> waves;
    int32_t fx, fy;
  };
  std::vector<Trace> traces;
  for (const bench::Search& s : AllSearches()) {
    g.GA = s.position->GA;
    if (g.FindPath(s.sx, s.sy, s.fx, s.fy)) traces.push_back({g.GATemp, s.fx, s.fy});
  }
  for (auto _ : state) {
    for (const Trace& t : traces) {
      g.GATemp = t.waves;
      benchmark::DoNotOptimize(g.PathBall(t.fx, t.fy));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(traces.size()));
}
BENCHMARK(BM_PathBall);

// Rows through every ball of every board.
void BM_FindLine(benchmark::State& state) {
  Game game;
  GameController& g = game.g();
  int64_t calls = 0;
  for (auto _ : state) {
    for (const bench::Position& p : Positions()) {
      g.GA = p.GA;
      for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
          if (p.GA[x][y] < 1 || p.GA[x][y] > 8) continue;
          benchmark::DoNotOptimize(g.FindLine(x, y));
          ++calls;
        }
      }
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(calls);
}
BENCHMARK(BM_FindLine);

// A store that keeps nothing: reads give their defaults, writes and flushes cost only
// their calls. A move over it is the move without the save's storing.
class NoStore final : public host::Preferences {
 public:
  int32_t GetInt(std::string_view, int32_t fallback) const override { return fallback; }
  void SetInt(std::string_view, int32_t) override {}
  std::string GetString(std::string_view, std::string_view fallback) const override {
    return std::string(fallback);
  }
  void SetString(std::string_view, std::string_view) override {}
  bool Flush() override { return true; }
  int32_t GetInt(const host::Key&, int32_t fallback) const override { return fallback; }
  void SetInt(const host::Key&, int32_t) override {}
  std::string GetString(const host::Key&, std::string_view fallback) const override {
    return std::string(fallback);
  }
  void SetString(const host::Key&, std::string_view) override {}
};

// One run over a store of the benchmark's choosing, clocked as the headless host's.
class Rig final : public base::Run {
 public:
  Rig(headless::Machine& m, host::Preferences& store)
      : base::Run(m.clock, m.random, store, nullptr, m.aspect, m.widthOrHeight), machine_(m) {}
  std::string SystemLanguage() const override { return "en"; }
  void Frame(float dt) {
    machine_.clock.now += dt;
    machine_.clock.frameTime = dt;
    base::Run::Frame();
  }

 private:
  headless::Machine& machine_;
};

// Where a move's automatic save goes.
enum Saves { kMemory = 0, kNoSave = 1 };

// The bot's move from each position, as taps: the search, the board, line detection and
// the turn with its automatic save into the headless host's store (or, for comparison, into
// none). Arg 1 animates the move and runs frames until it ends.
void BM_Move(benchmark::State& state) {
  headless::Machine machine;
  NoStore none;
  Rig rig(machine, state.range(1) == kNoSave ? static_cast<host::Preferences&>(none)
                                             : static_cast<host::Preferences&>(machine.store));
  rig.Start();
  rig.Press("NewGameNormal");
  GameController& g = rig.controller();
  g.rateb = true;  // the prompt would lock the board
  g.anim = state.range(0) != 0;
  auto play = [&](const bench::Position& p) {
    bench::Apply(p, g);
    rig.world().Tap(p.move.sx, p.move.sy);
    rig.world().Tap(p.move.fx, p.move.fy);
    while (g.animball) rig.Frame(1.0f / 60);
  };
  for (const bench::Position& p : Positions()) play(p);  // the store's keys now exist
  counting_new::Start();
  int64_t moves = 0;
  for (auto _ : state) {
    for (const bench::Position& p : Positions()) {
      play(p);
      ++moves;
    }
  }
  const int64_t allocations = counting_new::Stop().allocations;  // before the counters allocate
  state.SetItemsProcessed(moves);
  state.counters["allocs_per_move"] = static_cast<double>(allocations) / static_cast<double>(moves);
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Move)->ArgsProduct({{0, 1}, {kMemory, kNoSave}})->ArgNames({"animated", "nosave"});

// Whole games by the greedy or the random bot on Normal, moves at once; Arg 1 adds every
// check of the soak after every event.
void BM_BotGame(benchmark::State& state) {
  const auto strategy = state.range(0) == 0 ? bot::Strategy::kGreedy : bot::Strategy::kRandom;
  const bool checked = state.range(1) != 0;
  uint32_t seed = 1;
  int64_t games = 0, moves = 0;
  for (auto _ : state) {
    bot::Harness h(seed, false);
    std::mt19937 chance(seed);
    bot::Player player(strategy, seed++);
    h.Start();
    if (checked) {
      bot::GameOptions o;
      o.strategy = strategy;
      bot::PlayGame(h, player, o, chance);
      if (h.failed()) state.SkipWithError(h.failure().c_str());
      moves += h.counts.moves;
    } else {
      GameController& g = h.controller();
      bot::PressButton(h.app(), "NewGameNormal");
      g.anim = false;
      g.rateb = true;
      while (g.ng) {
        const std::optional<bot::Move> m = player.Choose(g.GA);
        if (!m) break;
        h.app().world().Tap(m->sx, m->sy);
        h.app().world().Tap(m->fx, m->fy);
        ++moves;
      }
    }
    ++games;
  }
  state.counters["games_per_s"] =
      benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(games);
}
BENCHMARK(BM_BotGame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"random", "checked"});

}  // namespace

int main(int argc, char** argv) {
  if (!VerifySweep()) {
    std::fprintf(stderr, "the path search and the sweep disagree\n");
    return 1;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--verify") return 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
