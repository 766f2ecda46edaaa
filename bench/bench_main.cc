// ninefold-bench: the core's speed on mid-game boards, and what a move allocates.
//
//   ninefold-bench [--benchmark_format=json] [other Google Benchmark flags]
//   ninefold-bench --verify    only check that the game's search and the references agree
//
// Before measuring, every search is run by the game and by each reference and the grids
// compared; a difference stops the program with status 1. After the figures, a table puts
// FindPath beside each reference.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bfs.h"
#include "bench/positions.h"
#include "platform/common/run_base.h"
#include "platform/headless/headless_host.h"
#include "tests/support/counting_new.h"
#include "tests/support/sweep.h"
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

// The searches the game's is measured against, each numbering the whole region as the
// game does: the sweep by which the wave numbers are defined, and two breadth-first searches.
using Reference = bool (*)(const Grid<int32_t>&, Grid<int32_t>&, int32_t, int32_t, int32_t,
                           int32_t);
struct Named {
  const char* name;
  Reference search;
};
constexpr Named kReferences[] = {{"sweep", sweep::FindPath},
                                 {"queue BFS", bench::QueueFindPath},
                                 {"flat BFS", bench::FlatFindPath}};

// Every reference gives the game's grid and answer on every search, and the flat search
// that stops at the finish gives its answer and route.
bool VerifyReferences() {
  Game game;
  GameController& g = game.g();
  Grid<int32_t> waves{};
  bool agree = true;
  for (int boards : {kMidGame, kOpening}) {
    const std::vector<bench::Search>& searches = AllSearches(boards);
    int reachable = 0, sweeps = 0, numbered = 0;
    int differ[std::size(kReferences) + 1] = {};
    for (const bench::Search& s : searches) {
      g.GA = s.position->GA;
      const bool found = g.FindPath(s.sx, s.sy, s.fx, s.fy);
      reachable += found ? 1 : 0;
      for (size_t r = 0; r < std::size(kReferences); ++r) {
        const bool same =
            kReferences[r].search(s.position->GA, waves, s.sx, s.sy, s.fx, s.fy) == found;
        differ[r] += same && waves == g.GATemp ? 0 : 1;
      }
      // The sweep passes the board once for each wave number reached; the game numbers
      // each reached cell once, a wave at a time.
      int32_t last = 0;
      for (const auto& column : g.GATemp) {
        for (int32_t w : column) {
          last = w > last ? w : last;
          numbered += w > 0 ? 1 : 0;
        }
      }
      sweeps += last;
      const bool near = bench::FlatFindPathToFinish(s.position->GA, waves, s.sx, s.sy, s.fx, s.fy);
      bool same = near == found;
      if (same && found) {
        std::array<ECell, 81> want{}, got{};
        const int32_t n = sweep::PathBall(g.GATemp, s.fx, s.fy, want);
        same = sweep::PathBall(waves, s.fx, s.fy, got) == n;
        for (int32_t k = 1; k <= n; ++k)
          same = same && want[k].x == got[k].x && want[k].y == got[k].y;
      }
      differ[std::size(kReferences)] += same ? 0 : 1;
    }
    const double n = static_cast<double>(searches.size());
    std::fprintf(stderr,
                 "%s boards: %zu searches on %zu boards, %d reachable; per search %.1f sweeps "
                 "of 81 cells, %.1f cells numbered\n",
                 boards == kMidGame ? "mid-game" : "opening", searches.size(),
                 Positions(boards).size(), reachable, sweeps / n, numbered / n);
    for (size_t r = 0; r < std::size(kReferences); ++r) {
      std::fprintf(stderr, "  %s: %d grids differ from the game's\n", kReferences[r].name,
                   differ[r]);
    }
    std::fprintf(stderr, "  flat BFS to the finish: %d answers or routes differ\n",
                 differ[std::size(kReferences)]);
    for (int d : differ) agree = agree && d == 0;
    agree = agree && !searches.empty();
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

template <Reference kSearch>
void BM_Reference(benchmark::State& state) {
  const std::vector<bench::Search>& searches = AllSearches(static_cast<int>(state.range(0)));
  Grid<int32_t> board{}, waves{};
  for (auto _ : state) {
    const bench::Position* on = nullptr;  // as for the game's search
    for (const bench::Search& s : searches) {
      if (s.position != on) board = (on = s.position)->GA;
      benchmark::DoNotOptimize(kSearch(board, waves, s.sx, s.sy, s.fx, s.fy));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(searches.size()));
}
BENCHMARK(BM_Reference<sweep::FindPath>)
    ->Name("BM_SweepFindPath")
    ->Arg(kMidGame)
    ->Arg(kOpening)
    ->ArgName("opening");
BENCHMARK(BM_Reference<bench::QueueFindPath>)
    ->Name("BM_QueueBfs")
    ->Arg(kMidGame)
    ->Arg(kOpening)
    ->ArgName("opening");
BENCHMARK(BM_Reference<bench::FlatFindPath>)
    ->Name("BM_FlatBfs")
    ->Arg(kMidGame)
    ->Arg(kOpening)
    ->ArgName("opening");
BENCHMARK(BM_Reference<bench::FlatFindPathToFinish>)
    ->Name("BM_FlatBfsToFinish")
    ->Arg(kMidGame)
    ->Arg(kOpening)
    ->ArgName("opening");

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
  void SetInts(const host::Key&, std::span<const int32_t>) override {}
  void GetInts(const host::Key&, int32_t fallback, std::span<int32_t> out) const override {
    std::fill(out.begin(), out.end(), fallback);
  }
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

// The console's report, then FindPath beside each reference on each kind of board: the
// medians when there are repetitions, else the one run.
class SideBySide : public benchmark::ConsoleReporter {
 public:
  SideBySide() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool counts =
          r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : r.repetitions <= 1;
      const auto rate = r.counters.find("items_per_second");
      if (counts && !r.error_occurred && rate != r.counters.end()) {
        rates_[r.run_name.str()] = rate->second.value;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    static constexpr const char* kBoards[] = {"opening:0", "opening:1"};
    static constexpr const char* kNames[] = {"BM_SweepFindPath", "BM_QueueBfs", "BM_FlatBfs",
                                             "BM_FlatBfsToFinish"};
    for (const char* boards : kBoards) {
      const auto game = rates_.find(std::string("BM_FindPath/") + boards);
      if (game == rates_.end()) continue;
      std::printf("\nFindPath, %s boards: %.2f M searches/s\n",
                  boards == kBoards[0] ? "mid-game" : "opening", game->second / 1e6);
      for (const char* name : kNames) {
        const auto ref = rates_.find(std::string(name) + "/" + boards);
        if (ref == rates_.end()) continue;
        std::printf("  %-20s %6.2f M searches/s   FindPath is %5.2f x\n", name + 3,
                    ref->second / 1e6, game->second / ref->second);
      }
    }
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!VerifyReferences()) {
    std::fprintf(stderr, "the path search and a reference disagree\n");
    return 1;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--verify") return 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // Another format asked for gets the library's own reporter.
  bool console = true;
  for (int i = 1; i < argc; ++i) {
    console = console && std::string_view(argv[i]).rfind("--benchmark_format=", 0) != 0;
  }
  SideBySide sideBySide;
  if (console) {
    benchmark::RunSpecifiedBenchmarks(&sideBySide);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
