// Whole games played by the bot (the soak), long random event sequences (the monkey), and
// the replay that cuts a failing sequence down to a short script.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/bot/harness.h"
#include "tools/bot/player.h"

namespace bot {

struct GameOptions {
  Strategy strategy = Strategy::kGreedy;
  int32_t maxBall = 7;             // 5, 7 or 9
  bool anim = false;               // moves travel cell by cell, frames run until they arrive
  float frameSeconds = 1.0f / 64;  // frame time while a ball moves
  // Every this many moves on average (0: never): save to a slot and load it in a new run;
  // undo; restart the application.
  int saveEvery = 0;
  int undoEvery = 0;
  int restartEvery = 0;
  int64_t moveLimit = 20000;  // a game that runs longer is a failure
};

// Starts a game at the options' difficulty from wherever the run stands, switches the
// animation as asked through the options panel, and plays legal moves until game over.
void PlayGame(Harness& h, Player& player, const GameOptions& options, std::mt19937& chance);

// One random event of a person who does anything at all: a tap on any cell, a legal move,
// a press of any visible button, a frame of any length, Escape, waiting, a new run, or a
// switch flipped while a ball travels.
void RandomEvent(Harness& h, Player& mover, std::mt19937& chance);

struct SoakOptions {
  uint32_t seed = 1;
  int64_t games = 100;   // whole games to play, or
  double seconds = 0;    // when > 0: play for this long instead
  int sessionGames = 8;  // games per run of the machine; each run starts a fresh world
  std::vector<int32_t> difficulties = {5, 7, 9};
  std::vector<Strategy> strategies = {Strategy::kGreedy, Strategy::kRandom};
  std::vector<bool> anims = {false, true};
  StoreKind store = StoreKind::kMemory;
};

struct MonkeyOptions {
  uint32_t seed = 1;
  int64_t sequences = 10;  // fresh worlds, or
  double seconds = 0;      // when > 0: run sequences for this long instead
  int64_t events = 20000;  // events per sequence
  StoreKind store = StoreKind::kMemory;
};

struct Outcome {
  Counts counts;
  int64_t sessions = 0;
  bool failed = false;
  std::string failure;  // the broken rule
  uint32_t seed = 0;    // of the failing world
  std::string script;   // the failing world's events as a scenario script
  std::vector<Event> events;
};

Outcome Soak(const SoakOptions& options);
Outcome Monkey(const MonkeyOptions& options);

// Replays events on a fresh world seeded with `seed`; the failure, if one occurs.
std::optional<std::string> Replay(uint32_t seed, const std::vector<Event>& events,
                                  StoreKind store = StoreKind::kMemory);
// A shorter list of events that still fails the same way (delta debugging).
std::vector<Event> Shrink(uint32_t seed, std::vector<Event> events,
                          StoreKind store = StoreKind::kMemory);

}  // namespace bot
