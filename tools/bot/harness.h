// A person at the headless host: taps, button presses as a person can make them, frames,
// the Escape key and new runs of the application, each followed by the checker. Every event
// is kept, so a failure can be replayed as a scenario script.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tools/bot/checker.h"
#include "tools/bot/stores.h"

namespace bot {

// One event, as a line of a scenario script.
struct Event {
  enum Kind : uint8_t {
    kStart,
    kRestart,
    kTap,
    kPress,
    kFrame,
    kEscape,
    kWait,
    kCheckSlot,  // not a person's: the slot checks of SaveChecked, a comment in a script
  } kind = kTap;
  int8_t x = 0, y = 0;       // kTap; x is the slot of kCheckSlot
  float seconds = 0;         // kFrame, kWait
  std::string_view handler;  // kPress; points into the scene description

  static Event Of(Kind kind, int x = 0, int y = 0, float seconds = 0,
                  std::string_view handler = {}) {
    Event e;
    e.kind = kind;
    e.x = static_cast<int8_t>(x);
    e.y = static_cast<int8_t>(y);
    e.seconds = seconds;
    e.handler = handler;
    return e;
  }
};

std::string ScriptLine(const Event& e);
// The events as a scenario script that replays them on a world seeded with `seed`.
std::string ScriptOf(uint32_t seed, const std::vector<Event>& events);

struct Counts {
  int64_t events = 0;
  int64_t moves = 0;     // moves that reached their cell
  int64_t removals = 0;  // rows removed
  int64_t games = 0;     // games that reached game over
};

class Harness {
 public:
  // The host's random source is seeded with `seed`, as the script command `seed` does; the
  // game stores its values in a store of kind `store`.
  explicit Harness(uint32_t seed, bool keepLog = true, StoreKind store = StoreKind::kMemory);

  void Start();
  // The application closes and starts again over the same machine.
  void Restart();
  void Tap(int x, int y);
  // As a person presses a button: the first visible and switched-on button bound to
  // `handler`; a visible button that is off ignores the press. False when none is visible.
  bool Press(std::string_view handler);
  void Frame(float seconds);
  void Escape();
  // Time passes without a frame.
  void Wait(float seconds);

  // Handlers of the buttons a person can see now, each once, in scene order.
  int VisibleHandlers(std::array<std::string_view, 40>& out) const;
  bool PanelShown() const;

  // Loads the slot in a second run of the application over a copy of this machine, as a
  // restart would find it, and compares that game with this one. Empty when they agree.
  std::string RoundTrip(int slot);
  // The slot as stored equals the running game, and loads back as the same game.
  void SlotChecked(int slot);

  // Stops at the first broken rule; later events do nothing.
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  void Fail(std::string why);

  // The events so far as a scenario script that replays them.
  std::string Script() const;
  const std::vector<Event>& log() const { return log_; }

  headless::Machine& machine() { return machine_; }
  Store& store() { return *store_; }
  headless::App& app() { return *app_; }
  GameController& controller() { return app_->controller(); }
  Counts counts;

 private:
  void Record(const Event& e);
  void Checked(const EventInfo& info);

  uint32_t seed_;
  bool keepLog_;
  headless::Machine machine_;
  std::unique_ptr<Store> store_;  // outlives the run over it
  std::unique_ptr<headless::App> app_;
  Checker checker_;
  std::vector<Event> log_;
  // Handlers waiting for a moving ball, as the world queues them.
  std::array<std::string_view, 8> deferred_{};
  int deferredCount_ = 0;
  std::string failure_;
};

// Presses as Harness::Press does, on any run (base::PressVisible).
using base::Pressed;
inline Pressed PressButton(headless::App& app, std::string_view handler) {
  return app.Press(handler);
}
// Loads slot 1..3 through the load panel, as a person would; false when a button was not
// there to press.
bool LoadThroughPanel(headless::App& app, int slot);

// `b` holds `a`'s game as a save of it loads back: same board, coming balls, score, difficulty
// and (when `clock`) the play clock at the time the save stored. Empty when they agree.
std::string SameGame(headless::App& a, headless::App& b, bool clock = true);

}  // namespace bot
