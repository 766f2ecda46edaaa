/*
 * Drives a Harness with generated input and, when a rule breaks, keeps the event log so the
 * failure can be run again. Soak feeds it whole games through PlayGame and Monkey feeds it steps
 * from RandomEvent; both build a fresh harness per seed and stop at the first failure, which
 * Failed copies into the Outcome. Shrink takes such a seed and log and replays ever shorter lists
 * through ApplyEvent. The harness's failed() is the shared signal that ends the loops. A replay
 * needs none of the random choices, since the log holds the events they led to.
 */
#include "tools/bot/runs.h"

#include <array>
#include <chrono>
#include <string_view>

namespace bot {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A value other than 5 or 9 presses the normal button. PlayGame compares the controller's MaxBall
// with the one asked for afterwards, so a mismatch is reported there.
std::string_view NewGameHandler(int32_t maxBall) {
  return maxBall == 5 ? "NewGameEasy" : maxBall == 9 ? "NewGameHard" : "NewGameNormal";
}

// True once in `every` calls on average.
bool OneIn(std::mt19937& chance, int every) {
  // Zero or less returns before the distribution is built, whose upper bound would lie below its
  // lower one, and draws nothing from `chance`. With 20 the draw is 0..19 and one value in twenty
  // hits; with 1 it hits each time.
  return every > 0 && std::uniform_int_distribution<int>(0, every - 1)(chance) == 0;
}

template <class T, size_t N>
const T& Pick(std::mt19937& chance, const std::array<T, N>& from) {
  return from[std::uniform_int_distribution<size_t>(0, N - 1)(chance)];
}

// Leaves the open panels the way a person would, by their own buttons. The game-over panel
// has none: only a new game closes it.
void LeavePanels(Harness& h, std::mt19937& chance) {
  struct Exit {
    std::string_view panel, handler;
  };
  static constexpr Exit kExits[] = {
      {"ExitGamePanel", "ExitGameCancel"}, {"RulesPanel", "RulesOK"},
      {"OptionsPanel", "OptionClose"},     {"LoadSavePanel", "LSPCancel"},
      {"SavePanel", "SaveGameCancel"},     {"LoadPanel", "LoadGameCancel"},
      {"HiScorePanel", "HiScoreOK"},       {"NewGamePanel", "NewGameCancel"},
  };
  static constexpr std::array<std::string_view, 3> kRate = {"RateLater", "RateNo", "RateOK"};
  // One panel is left per round, because a press can change which panels are shown and the next
  // round looks again. The guard ends the loop after 20 rounds even if a panel is still open.
  for (int guard = 0; guard < 20 && !h.failed(); ++guard) {
    const model::SceneModel& s = h.app().scene();
    // The rate panel is not in kExits because its answer is drawn at random from three buttons,
    // not fixed.
    if (s.panel("RatePanel")->shown) {
      h.Press(Pick(chance, kRate));
      continue;
    }
    bool left = false;
    for (const Exit& e : kExits) {
      if (s.panel(e.panel)->shown) {
        h.Press(e.handler);
        left = true;
        break;
      }
    }
    if (!left) return;
  }
}

// `slot` must be 1 to 3, as it indexes kSaves less one.
void SaveAndLoad(Harness& h, int slot) {
  static constexpr std::string_view kSaves[] = {"Save1", "Save2", "Save3"};
  // Each press needs the panel opened by the one before it, so the chain stops at the first that
  // does not succeed.
  if (!h.Press("LoadSavePanelActive") || !h.Press("SaveMenu") || !h.Press(kSaves[slot - 1])) {
    h.Fail("the save panel could not be reached");
    return;
  }
  h.SlotChecked(slot);
}

void ApplyEvent(Harness& h, const Event& e) {
  switch (e.kind) {
    case Event::kStart:
      h.Start();
      break;
    case Event::kRestart:
      h.Restart();
      break;
    case Event::kTap:
      h.Tap(e.x, e.y);
      break;
    case Event::kPress:
      h.Press(e.handler);
      break;
    case Event::kFrame:
      h.Frame(e.seconds);
      break;
    case Event::kEscape:
      h.Escape();
      break;
    case Event::kWait:
      h.Wait(e.seconds);
      break;
    case Event::kCheckSlot:
      // The slot number travels in the event's x.
      h.SlotChecked(e.x);
      break;
  }
}

Outcome Failed(const Harness& h, uint32_t seed, Outcome out) {
  out.failed = true;
  out.failure = h.failure();
  out.seed = seed;
  out.events = h.log();
  out.script = h.Script();
  return out;
}

void Add(Counts& total, const Counts& c) {
  total.events += c.events;
  total.moves += c.moves;
  total.removals += c.removals;
  total.games += c.games;
}

// The kind of a failure: its text up to the first number, which names cells and values.
std::string_view Kind(std::string_view failure) {
  // Text without a digit or a minus sign is kept whole, since substr accepts npos. A hyphen cuts
  // too: "the new-game button started no game" becomes "the new". The view points into the
  // caller's text, which must outlive it.
  return failure.substr(0, failure.find_first_of("-0123456789"));
}

// Replays events until one breaks a rule; `at` is then its index.
std::optional<std::string> ReplayUntil(uint32_t seed, const std::vector<Event>& events,
                                       StoreKind store, size_t& at) {
  // A fresh harness for each replay, so nothing from an earlier candidate leaks in. Without a
  // failure `at` ends as events.size().
  Harness h(seed, false, store);
  for (at = 0; at < events.size(); ++at) {
    ApplyEvent(h, events[at]);
    if (h.failed()) return h.failure();
  }
  return std::nullopt;
}

}  // namespace

void PlayGame(Harness& h, Player& player, const GameOptions& options, std::mt19937& chance) {
  if (h.failed()) return;
  // An open new-game panel is used as it is; LeavePanels would cancel it.
  if (!h.app().scene().panel("NewGamePanel")->shown) {
    LeavePanels(h, chance);
    h.Press("NewGameMenu");
  }
  h.Press(NewGameHandler(options.maxBall));
  if (!h.failed() && (!h.controller().ng || h.controller().MaxBall != options.maxBall)) {
    h.Fail("the new-game button started no game");
  }
  // The button toggles, so it is pressed just when the setting differs from the one wanted.
  if (!h.failed() && h.controller().anim != options.anim) {
    h.Press("Options");
    h.Press("AnimationButClick");
    h.Press("OptionClose");
    if (h.controller().anim != options.anim) h.Fail("the animation switch did not switch");
  }
  for (int64_t moves = 0; !h.failed() && h.controller().ng; ++moves) {
    if (moves == options.moveLimit) h.Fail("the game did not end");
    h.Wait(1);  // the player thinks; the play clock runs
    const std::optional<Move> move = player.Choose(h.controller().GA);
    if (!move) h.Fail("no legal move while the game runs");
    // Also guards the uses of `move` below, which is empty after the failure above.
    if (h.failed()) return;
    // Read before the taps: without animation no frame runs between them and the comparison below,
    // so the turn must already show in the count by then.
    const int64_t draws = h.machine().random.draws();
    h.Tap(move->sx, move->sy);
    h.Tap(move->fx, move->fy);
    // Bounds a ball that never stops: at 1/64 second a frame, 100000 frames are about 1560 seconds
    // of game time.
    for (int frames = 0; h.controller().animball && !h.failed(); ++frames) {
      if (frames == 100000) h.Fail("the ball never arrived");
      h.Frame(options.frameSeconds);
    }
    if (h.failed() || !h.controller().ng) return;
    // Only a turn draws, and every turn ends with the automatic save.
    if (h.machine().random.draws() > draws && OneIn(chance, options.saveEvery)) h.SlotChecked(4);
    if (h.PanelShown()) LeavePanels(h, chance);  // the rate prompt
    if (OneIn(chance, options.saveEvery)) {
      // Slots 1 to 3 are the player's own; slot 4, checked above, is the automatic save.
      SaveAndLoad(h, std::uniform_int_distribution<int>(1, 3)(chance));
    }
    if (OneIn(chance, options.undoEvery)) h.Press("Undo");
    if (OneIn(chance, options.restartEvery)) h.Restart();
  }
}

Outcome Soak(const SoakOptions& o) {
  Outcome out;
  const Clock::time_point start = Clock::now();
  int64_t played = 0;
  const size_t nd = o.difficulties.size(), ns = o.strategies.size(), na = o.anims.size();
  for (uint32_t session = 0;; ++session) {
    // The clock is read between sessions, so a session under way plays out its games and the run
    // can last longer than `seconds`.
    const bool done = o.seconds > 0 ? SecondsSince(start) >= o.seconds : played >= o.games;
    if (done) break;
    const uint32_t seed = o.seed + session;
    Harness h(seed, true, o.store);
    // The multiplier is odd, so different seeds stay different modulo 2^32, and the choices made
    // here do not share the harness's seed.
    std::mt19937 chance(seed * 2654435761u + 1);
    h.Start();
    // With 100 games and 8 a session, twelve sessions play 96 and the thirteenth plays the last 4.
    for (int g = 0; g < o.sessionGames && (o.seconds > 0 || played < o.games); ++g, ++played) {
      // Every combination of difficulty, strategy and animation in turn.
      const size_t k = static_cast<size_t>(played);
      GameOptions game;
      // Reads `k` as a number with mixed digits, difficulty changing fastest. With the default
      // lists (3, 2, 2) the cycle is 12 games; k = 7 gives difficulty index 1, strategy index 7 /
      // 3 % 2 = 0 and animation index 7 / 6 % 2 = 1. The sizes are divisors, so no list may be
      // empty.
      game.maxBall = o.difficulties[k % nd];
      game.strategy = o.strategies[(k / nd) % ns];
      game.anim = o.anims[(k / (nd * ns)) % na];
      game.saveEvery = 20;
      game.undoEvery = 25;
      game.restartEvery = 60;
      Player player(game.strategy, static_cast<uint32_t>(chance()));
      PlayGame(h, player, game, chance);
      if (h.failed()) {
        Add(out.counts, h.counts);
        return Failed(h, seed, std::move(out));
      }
    }
    Add(out.counts, h.counts);
    ++out.sessions;
  }
  return out;
}

void RandomEvent(Harness& h, Player& mover, std::mt19937& chance) {
  // Frame times a device may report: none at all, ordinary ones, and long stalls.
  static constexpr std::array<float, 10> kFrames = {
      0, 1.0f / 256, 1.0f / 64, 1.0f / 64, 1.0f / 32, 0.0625f, 0.25f, 1, 4, 60};
  static constexpr std::array<std::string_view, 3> kSwitches = {"AnimationButClick", "LangButClick",
                                                                "SoundButClick"};
  if (h.failed()) return;
  // Once the application has quit, a new run is the one event left.
  if (h.app().quit()) {
    h.Restart();
    return;
  }
  // Bands out of 100: 30 taps, 12 legal moves, 22 button presses, 29 frames, 3 escapes, 3 waits, 1
  // restart. While a ball travels, the first 10 of the tap band flip a switch instead.
  const int roll = std::uniform_int_distribution<int>(0, 99)(chance);
  if (h.controller().animball && roll < 10) {
    // A switch flipped while the ball travels.
    h.Press("Options");
    h.Press(Pick(chance, kSwitches));
    h.Press("OptionClose");
  } else if (roll < 30) {
    h.Tap(std::uniform_int_distribution<int>(0, 8)(chance),
          std::uniform_int_distribution<int>(0, 8)(chance));
  } else if (roll < 42) {
    // The move is legal by the board alone; the taps are sent even if a panel is open or a ball is
    // travelling.
    if (const std::optional<Move> m = mover.Choose(h.controller().GA)) {
      h.Tap(m->sx, m->sy);
      h.Tap(m->fx, m->fy);
    }
  } else if (roll < 64) {
    std::array<std::string_view, 40> handlers;
    const int n = h.VisibleHandlers(handlers);
    // With no visible button, n - 1 would turn into a huge upper bound, hence the test.
    if (n > 0) h.Press(handlers[std::uniform_int_distribution<size_t>(0, n - 1)(chance)]);
  } else if (roll < 93) {
    h.Frame(Pick(chance, kFrames));
  } else if (roll < 96) {
    h.Escape();
  } else if (roll < 99) {
    h.Wait(Pick(chance, kFrames));
  } else {
    h.Restart();
  }
}

Outcome Monkey(const MonkeyOptions& o) {
  Outcome out;
  const Clock::time_point start = Clock::now();
  for (uint32_t sequence = 0;; ++sequence) {
    const bool done = o.seconds > 0 ? SecondsSince(start) >= o.seconds : sequence >= o.sequences;
    if (done) break;
    const uint32_t seed = o.seed + sequence;
    Harness h(seed, true, o.store);
    std::mt19937 chance(seed * 2246822519u + 7);
    // Greedy moves build rows, so removals, the rate prompt and high scores come up too.
    Player mover(sequence % 2 == 0 ? Strategy::kRandom : Strategy::kGreedy,
                 static_cast<uint32_t>(chance()));
    h.Start();
    // Counts calls, not logged events: one call can make up to three harness calls, as the switch
    // flip does.
    for (int64_t e = 0; e < o.events && !h.failed(); ++e) RandomEvent(h, mover, chance);
    Add(out.counts, h.counts);
    ++out.sessions;
    if (h.failed()) return Failed(h, seed, std::move(out));
  }
  return out;
}

std::optional<std::string> Replay(uint32_t seed, const std::vector<Event>& events,
                                  StoreKind store) {
  size_t at = 0;
  return ReplayUntil(seed, events, store, at);
}

std::vector<Event> Shrink(uint32_t seed, std::vector<Event> events, StoreKind store) {
  size_t at = 0;
  const std::optional<std::string> first = ReplayUntil(seed, events, store, at);
  if (!first) return events;
  events.resize(at + 1);  // what follows the failure plays no part in it
  const std::string kind(Kind(*first));
  // A candidate counts just when it fails with the same kind, so the cutting cannot drift to
  // another failure.
  auto fails = [&](const std::vector<Event>& candidate) {
    const std::optional<std::string> f = Replay(seed, candidate, store);
    return f && Kind(*f) == kind;
  };
  // The first event starts the scene and stays; the rest is cut in ever smaller chunks.
  size_t parts = 2;
  while (events.size() > 2) {
    const size_t body = events.size() - 1;
    // Rounded up so that `parts` chunks cover the body: 10 events in 4 parts give chunks of 3, 3,
    // 3 and 1.
    const size_t chunk = (body + parts - 1) / parts;
    bool cut = false;
    for (size_t begin = 1; begin < events.size(); begin += chunk) {
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(begin));
      const size_t end = begin + chunk < events.size() ? begin + chunk : events.size();
      candidate.insert(candidate.end(), events.begin() + static_cast<long>(end), events.end());
      if (fails(candidate)) {
        events = std::move(candidate);
        // One chunk is gone, so one part fewer keeps the chunk size about the same.
        parts = parts > 2 ? parts - 1 : 2;
        cut = true;
        break;
      }
    }
    if (!cut) {
      // At this point the chunks were single events and none could go, so the list is as short as
      // this search gets. Before that the parts double up to the body's size: for 10 events 2, 4,
      // 8, 10.
      if (parts >= body) break;
      parts = parts * 2 < body ? parts * 2 : body;
    }
  }
  return events;
}

}  // namespace bot
