// What the scenario runner needs of a host: the world that outlives a run (store, random
// source, clock, device settings) and one run of the game with what a person would see.
// The headless host implements it in memory; the desktop host over its real window.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "persistence/keys.h"
#include "platform/common/keyboard.h"
#include "platform/common/message_trace.h"
#include "platform/common/seeded_random.h"
#include "view/world.h"

namespace script {

// Draws from a queue of scripted values first, then from a seeded generator. A queued value
// outside the asked range is a failure; the draw then gives min.
class ScriptedRandom final : public host::Random {
 public:
  int32_t Range(int32_t min, int32_t max) override;

  void Queue(int32_t v) { queue_.push_back(v); }
  void Seed(uint32_t seed) { generator_.Seed(seed); }
  size_t left() const { return queue_.size(); }
  int64_t draws() const { return draws_; }
  // Failures since the last call, as "V outside [min,max)".
  std::vector<std::string> TakeFailures() { return std::exchange(failures_, {}); }

 private:
  std::deque<int32_t> queue_;
  base::SeededRandom generator_{1};
  int64_t draws_ = 0;
  std::vector<std::string> failures_;
};

// A clock that moves only when told.
class ManualClock final : public host::Clock {
 public:
  // A host's clock starts at 0 and runs forward; the game counts its whole seconds in an
  // int32 and subtracts a play time from them, which a load bounds to 2^30 s either way. A
  // clock kept below 2^30 s (34 years) leaves room for both, so it never overflows.
  static constexpr double kLimit = keys::kLongestPlay;

  double Now() const override { return now; }
  float FrameTime() const override { return frameTime; }
  double now = 0;
  float frameTime = 0;
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // ---- The world ----
  // Writes a value as an earlier run left it: live and durable, not counted as a flush.
  virtual void PresetInt(std::string_view key, int32_t value) = 0;
  virtual void PresetString(std::string_view key, std::string_view value) = 0;
  // "int:V", "str:TEXT" or "absent", for the live or the durable store.
  virtual std::string Stored(std::string_view key, bool durable) const = 0;
  virtual std::vector<std::string> StoredKeys(bool durable) const = 0;
  virtual int Flushes() const = 0;
  virtual ScriptedRandom& random() = 0;
  virtual ManualClock& clock() = 0;
  virtual void SetSystemLanguage(std::string code) = 0;
  virtual void SetAspect(float aspect) = 0;
  virtual void SetWidthOrHeight(float w) = 0;

  // ---- One run ----
  virtual bool Started() const = 0;
  virtual void Start() = 0;
  // Closes the run (unflushed writes are lost, the clock goes back to 0) and starts anew.
  virtual void Restart() = 0;
  // Advances the clock by dt, then runs one frame step with frame time dt.
  virtual void Frame(float dt) = 0;
  virtual void ReleaseEscape() = 0;
  // A press on the cell view of (x, y), as a pointer's or a key's reaches it once found,
  // with what the run shows for it (the cue of a move with no route).
  virtual void Tap(int x, int y) = 0;
  // A pointer's press and release at the centre of the visible button bound to `handler`
  // (false when there is none) or of the cell view of (x, y), taken by whatever the scene
  // shows over that point.
  virtual bool Click(std::string_view handler) = 0;
  virtual void ClickCell(int x, int y) = 0;
  // A key pressed and released, through the keyboard's mapping as a person's key.
  virtual void PressKey(base::Key key) = 0;
  // The board cursor's cell, none while hidden; the focused button, null when none.
  virtual std::optional<base::CellAt> Cursor() const = 0;
  virtual const scene::ButtonDesc* Focus() const = 0;
  // The cell showing the cue of the last move with no route, none once it has faded.
  virtual std::optional<base::CellAt> NoRouteCue() const = 0;
  virtual World& world() = 0;
  virtual host::SceneLookup& scene() = 0;
  virtual const model::MessageTrace& Messages(int x, int y) const = 0;
  virtual void ClearMessages() = 0;
  virtual int Plays(std::string_view sound) const = 0;
  virtual int Spawned(std::string_view effectTemplate) const = 0;
  virtual int LiveEffects() const = 0;
  virtual const std::vector<std::string>& Urls() const = 0;
  virtual bool QuitAsked() const = 0;
  virtual std::optional<int32_t> FrameCap() const = 0;
  virtual const std::vector<std::string>& Log() const = 0;
};

}  // namespace script
