#include "fuzz/fuzz_game.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "persistence/keys.h"
#include "tools/bot/harness.h"
#include "tools/bot/player.h"

namespace fuzz {

namespace {

using bot::LoadThroughPanel;
using bot::PressButton;
using bot::Pressed;

bool Shown(headless::App& app, std::string_view panel) { return app.scene().panel(panel)->shown; }

// Answers the rate prompt, which a removal may open; false when another panel holds the
// game (game over), so play stops there.
bool Unblocked(headless::App& app) {
  if (Shown(app, "RatePanel")) PressButton(app, "RateLater");
  return !app.controller().GO;
}

}  // namespace

void Broken(std::string_view why) {
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(why.size()), why.data());
  std::abort();
}

void PlayStored(headless::Machine& machine, int slot, uint32_t seed) {
  headless::App app(machine);
  app.Start();
  GameController& g = app.controller();
  if (slot >= 1 && slot <= 3 && !LoadThroughPanel(app, slot)) {
    Broken("the load panel could not be reached");
  }
  for (const TSh& t : g.TriShara) {
    if (t.c != 0 && (t.x < 0 || t.x > 8 || t.y < 0 || t.y > 8)) {
      Broken("a loaded coming ball lies off the board");
    }
  }

  // The turn that would follow the first move, then moves as a person makes them.
  if (g.ng) g.turn();
  bot::Player player(seed % 2 == 0 ? bot::Strategy::kRandom : bot::Strategy::kGreedy, seed);
  for (int i = 0; i < 12 && g.ng && Unblocked(app); ++i) {
    const std::optional<bot::Move> m = player.Choose(g.GA);
    if (!m) break;
    app.world().Tap(m->sx, m->sy);
    app.world().Tap(m->fx, m->fy);
    for (int frames = 0; g.animball; ++frames) {
      if (frames == 5000) Broken("a moving ball never arrived");
      app.Frame(0.05f);
    }
  }

  // Whatever the game now holds, a save and a load in a new run give it back.
  if (!g.ng || !Unblocked(app)) return;
  app.Frame(1.5f);
  if (PressButton(app, "LoadSavePanelActive") != Pressed::kPressed ||
      PressButton(app, "SaveMenu") != Pressed::kPressed ||
      PressButton(app, "Save1") != Pressed::kPressed) {
    Broken("the save panel could not be reached");
  }
  // A stored 0 would mark the slot empty and lose the game.
  if (keys::kSlotTime.Get(machine.store, {1}) == 0) Broken("a running game was saved as empty");
  headless::Machine copy = machine;
  copy.NewRun();
  headless::App other(copy);
  other.Start();
  if (!LoadThroughPanel(other, 1)) Broken("the load panel of a new run could not be reached");
  // A load bounds a play time to about 34 years either way; beyond, the clock cannot agree.
  const int64_t elapsed = bot::PlaySeconds(g);
  const bool clock = elapsed > -(int64_t{1} << 30) && elapsed < (int64_t{1} << 30);
  const std::string why = bot::SameGame(app, other, clock);
  if (!why.empty()) Broken("slot 1 saved and loaded: " + why);
}

}  // namespace fuzz
