// What must hold after every event of a running game, whatever the player did. The checker
// keeps the state before an event and compares it with the state after, so it can tell a
// move, a removal and a turn apart from a ball that appeared or vanished.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_controller.h"
#include "platform/headless/headless_host.h"

namespace bot {

// What happened, as far as the checker needs to know.
struct EventInfo {
  enum Kind { kStart, kTap, kPress, kFrame, kEscape, kWait } kind = kTap;
  std::string_view handler;  // kPress: the handler pressed
  bool ran = false;          // kPress: the handler ran now (not deferred, not ignored)
  // The event rewrote the whole position (a new game, a load, an undo, a new run): the
  // rules between before and after do not apply, only those on the state itself.
  bool rewrote = false;

  static EventInfo Of(Kind kind, std::string_view handler = {}, bool ran = false,
                      bool rewrote = false) {
    EventInfo e;
    e.kind = kind;
    e.handler = handler;
    e.ran = ran;
    e.rewrote = rewrote;
    return e;
  }
};

// The controller's state that the rules compare, and what the scene counted.
struct State {
  Grid<int32_t> GA{}, GAU{};
  std::array<TSh, 3> TriShara{}, TriSharau{};
  std::array<ECell, 81> TempGA{};
  int32_t score = 0, scoreu = 0, ucol = 0, MaxBall = 0, anint = 0, animcolv = 0;
  bool ng = false, bundo = false, animball = false, GO = false;
  host::Vec3 isActive{}, target{};
  int removals = 0;  // plays of the removal sound: one per removal
  int attempts = 0;  // plays of the move sound: one per move attempt
};

State Capture(headless::App& app);

// Balls removed at once, the centre included, give these points (the scoring table).
int32_t Points(int32_t removed);

// Whole seconds on the game's play clock; wide, so that a clock start read from a damaged
// store cannot overflow.
int64_t PlaySeconds(const GameController& g);
// The play time a save of the running game stores: at least 1, since 0 marks an empty slot.
int64_t SavedPlaySeconds(const GameController& g);
bool SameComing(const std::array<TSh, 3>& a, const std::array<TSh, 3>& b);
bool AnyPanelShown(const GameController& g);

class Checker {
 public:
  void Before(headless::App& app) { before_ = Capture(app); }
  // The first broken rule, or empty. Rules on the state hold after any event; rules on the
  // change hold unless the event rewrote the position.
  std::string After(headless::App& app, stored::View durable, const EventInfo& e);

  // Rules on the state alone.
  static std::string CheckState(headless::App& app);
  // The slot record of `slot` in the durable store, compared with the running game.
  static std::string CheckSlot(headless::App& app, stored::View durable, int slot);

  const State& before() const { return before_; }

 private:
  std::string CheckChange(const State& now, const EventInfo& e) const;
  std::string CheckSnapshot(const State& now, const EventInfo& e) const;
  std::string CheckUndo(const State& now) const;

  State before_;
};

}  // namespace bot
