// ninefold-bot: plays the game on the headless host as a person would, and checks after
// every event that nothing broke.
//
//   ninefold-bot play    [--games N] [--difficulty D] [--strategy S] [--anim A] [--seed K]
//   ninefold-bot soak    [--games N | --seconds T] [--difficulty D] [--strategy S] [--anim A]
//                        [--seed K] [--store W] [--repro FILE] [--shrink]
//   ninefold-bot monkey  [--sequences N | --seconds T] [--events N] [--seed K]
//                        [--store W] [--repro FILE] [--shrink]
//
// D is easy, normal, hard or all; S greedy, random or all; A on, off or all; W memory, file
// or record.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bot/runs.h"

namespace {

constexpr std::string_view kUsage =
    "usage: ninefold-bot play|soak|monkey [options]\n"
    "  --games N        whole games (play, soak)\n"
    "  --seconds T      run for T seconds instead (soak, monkey), e.g. 7200 for two hours\n"
    "  --sequences N    random event sequences, each on a fresh world (monkey)\n"
    "  --events N       events per sequence (monkey)\n"
    "  --difficulty D   easy, normal, hard or all\n"
    "  --strategy S     greedy, random or all\n"
    "  --anim A         on, off or all\n"
    "  --seed K         first seed; each world takes the next\n"
    "  --store W        the store played over: memory (the headless host's), file (the\n"
    "                   desktop's, in a temporary folder) or record (the browser's)\n"
    "  --repro FILE     on a failure, write the failing events there as a scenario script\n"
    "  --shrink         cut the failing events down before writing them (slow)\n";

// Exits with 2, which a script can tell from the 1 of a run that found a failure. Being noreturn,
// it lets the parsing code go on without a return after a bad argument.
[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "ninefold-bot: " << why << "\n" << kUsage;
  std::exit(2);
}

// A count of -1 means the option was not given, which keeps an explicit 0 apart from the default;
// each mode fills in its own. The difficulties are MaxBall values, one more than the highest ball
// colour: 5 has the colours 1 to 4.
struct Args {
  std::string mode;
  int64_t games = -1, sequences = -1, events = -1;
  double seconds = 0;
  uint32_t seed = 1;
  std::vector<int32_t> difficulties = {5, 7, 9};
  std::vector<bot::Strategy> strategies = {bot::Strategy::kGreedy, bot::Strategy::kRandom};
  std::vector<bool> anims = {false, true};
  bot::StoreKind store = bot::StoreKind::kMemory;
  std::string repro;
  bool shrink = false;
};

int64_t Number(const std::string& s) {
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // The end pointer rejects trailing text such as "12x". An empty string needs its own test,
  // because strtoll leaves the end at the terminator and returns 0, which would pass as a count.
  if (s.empty() || *end != '\0' || v < 0) Usage("not a count: " + s);
  return v;
}

Args Parse(int argc, char** argv) {
  Args a;
  if (argc < 2) Usage("no mode");
  a.mode = argv[1];
  if (a.mode != "play" && a.mode != "soak" && a.mode != "monkey") Usage("unknown mode " + a.mode);
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    // The one flag without a value, so it is handled before the next argument is taken as one.
    if (flag == "--shrink") {
      a.shrink = true;
      continue;
    }
    if (i + 1 >= argc) Usage("missing value for " + flag);
    const std::string v = argv[++i];
    if (flag == "--games") {
      a.games = Number(v);
    } else if (flag == "--seconds") {
      a.seconds = static_cast<double>(Number(v));
    } else if (flag == "--sequences") {
      a.sequences = Number(v);
    } else if (flag == "--events") {
      a.events = Number(v);
    } else if (flag == "--seed") {
      // Keeps the low 31 bits: 4294967295 becomes 2147483647, and 2147483648 becomes 0.
      a.seed = static_cast<uint32_t>(Number(v) & 0x7fffffff);  // a script's seed is an int32
    } else if (flag == "--difficulty") {
      // "all" matches no assignment and leaves the list as it is, which starts out with all three.
      // The strategy and animation options work the same way.
      if (v == "easy")
        a.difficulties = {5};
      else if (v == "normal")
        a.difficulties = {7};
      else if (v == "hard")
        a.difficulties = {9};
      else if (v != "all")
        Usage("unknown difficulty " + v);
    } else if (flag == "--strategy") {
      if (v == "greedy")
        a.strategies = {bot::Strategy::kGreedy};
      else if (v == "random")
        a.strategies = {bot::Strategy::kRandom};
      else if (v != "all")
        Usage("unknown strategy " + v);
    } else if (flag == "--anim") {
      if (v == "on")
        a.anims = {true};
      else if (v == "off")
        a.anims = {false};
      else if (v != "all")
        Usage("unknown animation setting " + v);
    } else if (flag == "--store") {
      bool known = false;
      for (bot::StoreKind k :
           {bot::StoreKind::kMemory, bot::StoreKind::kFile, bot::StoreKind::kRecord}) {
        // Compares with the names bot::Name gives, so the option and the report use the same
        // spelling.
        if (v == bot::Name(k)) {
          a.store = k;
          known = true;
        }
      }
      if (!known) Usage("unknown store " + v);
      // Asked after the name is known to be valid, so a misspelt store and one this build lacks
      // get different messages.
      if (!bot::Available(a.store)) Usage("this build has no " + v + " store");
    } else if (flag == "--repro") {
      a.repro = v;
    } else {
      Usage("unknown option " + flag);
    }
  }
  return a;
}

std::string_view DifficultyName(int32_t maxBall) {
  // Returns views of string literals. Play hands their data() to printf, which needs the
  // terminating zero, so a view into a longer string would not do here.
  return maxBall == 5 ? "easy" : maxBall == 7 ? "normal" : "hard";
}

// Plays and prints each game: how a person would see the bot do.
int Play(const Args& a) {
  const int64_t games = a.games < 0 ? 1 : a.games;
  // One harness carries the whole run, so its counts add up over the games and a failure in one
  // game ends the loop.
  bot::Harness h(a.seed, true, a.store);
  std::mt19937 chance(a.seed);
  h.Start();
  for (int64_t g = 0; g < games && !h.failed(); ++g) {
    bot::GameOptions o;
    // The lists turn together, one step a game. With the defaults, game 1 is easy, greedy and
    // without animation, game 2 normal, random and animated, and the pattern repeats after six
    // games. No list can be empty, since Parse replaces a list with a single entry or leaves it
    // alone.
    o.maxBall = a.difficulties[static_cast<size_t>(g) % a.difficulties.size()];
    o.strategy = a.strategies[static_cast<size_t>(g) % a.strategies.size()];
    o.anim = a.anims[static_cast<size_t>(g) % a.anims.size()];
    // The player is new for each game with the next seed, while `chance` runs on from game to
    // game.
    bot::Player player(o.strategy, a.seed + static_cast<uint32_t>(g));
    // The count so far, subtracted below to get this game's own moves.
    const int64_t moves = h.counts.moves;
    bot::PlayGame(h, player, o, chance);
    // Printed for a failing game too, with the score it had reached; the loop condition is tested
    // only afterwards.
    std::printf("game %lld: %s, %s, animation %s: score %d after %lld moves\n",
                static_cast<long long>(g + 1), DifficultyName(o.maxBall).data(),
                o.strategy == bot::Strategy::kGreedy ? "greedy" : "random", o.anim ? "on" : "off",
                h.controller().score, static_cast<long long>(h.counts.moves - moves));
  }
  if (h.failed()) {
    std::printf("FAIL: %s\n", h.failure().c_str());
    return 1;
  }
  return 0;
}

// Prints the totals and, for a failed run, the failure and the means to repeat it. The result is
// the process's exit code.
int Report(const Args& a, const bot::Outcome& out, double seconds) {
  const bot::Counts& c = out.counts;
  const std::string over = a.store == bot::StoreKind::kMemory
                               ? ""
                               : " over the " + std::string(bot::Name(a.store)) + " store";
  std::printf("%s%s: %lld games, %lld moves, %lld removals, %lld events in %lld worlds, %.1f s\n",
              a.mode.c_str(), over.c_str(), static_cast<long long>(c.games),
              static_cast<long long>(c.moves), static_cast<long long>(c.removals),
              static_cast<long long>(c.events), static_cast<long long>(out.sessions), seconds);
  if (!out.failed) return 0;
  std::printf("FAIL (world seed %u): %s\n", out.seed, out.failure.c_str());
  std::string script = out.script;
  if (a.shrink) {
    // Shrinking and replaying use the failing world's own seed and store, since the same events on
    // another world may not fail.
    const std::vector<bot::Event> cut = bot::Shrink(out.seed, out.events, a.store);
    // Holds the failure text if the shortened events still fail, and is empty if they pass. The
    // answer is printed, so the reader knows what the script is worth.
    const std::optional<std::string> again = bot::Replay(out.seed, cut, a.store);
    std::printf("cut down from %zu to %zu events: %s\n", out.events.size(), cut.size(),
                again ? again->c_str() : "(no longer fails)");
    script = bot::ScriptOf(out.seed, cut);
  }
  // With --repro the script goes to the file, shortened or whole. Without it, a shortened script
  // goes to standard output, and an unshortened one is not printed.
  if (!a.repro.empty()) {
    std::ofstream(a.repro) << script;
    std::printf("events written to %s\n", a.repro.c_str());
  } else if (a.shrink) {
    std::fputs(script.c_str(), stdout);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Args a = Parse(argc, argv);
  // Play prints its own results game by game and has no Outcome to report, so it leaves before the
  // timing starts.
  if (a.mode == "play") return Play(a);
  const auto start = std::chrono::steady_clock::now();
  bot::Outcome out;
  if (a.mode == "soak") {
    bot::SoakOptions o;
    o.seed = a.seed;
    // Without --games the soak is given 100 games, also when --seconds is set.
    o.games = a.games < 0 ? 100 : a.games;
    o.seconds = a.seconds;
    o.difficulties = a.difficulties;
    o.strategies = a.strategies;
    o.anims = a.anims;
    o.store = a.store;
    out = bot::Soak(o);
  } else {
    bot::MonkeyOptions o;
    o.seed = a.seed;
    o.sequences = a.sequences < 0 ? 10 : a.sequences;
    o.seconds = a.seconds;
    // Unlike the other counts, a missing --events keeps the default that MonkeyOptions brings.
    if (a.events >= 0) o.events = a.events;
    o.store = a.store;
    out = bot::Monkey(o);
  }
  // Measured before Report, so time spent shrinking a failure is not counted in the run.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return Report(a, out, seconds);
}
