// The headless host: the whole game in memory, deterministic, recording what a person
// would see and hear. A Machine is what outlives one run of the application (the store,
// the random source, the clock, the device's settings); an App is one run, with its scene.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "platform/common/scene_model.h"
#include "platform/common/stored_values.h"
#include "platform/script/script_host.h"
#include "view/world.h"

namespace headless {

using stored::Value;
using stored::ValueMap;

// Live values, and what the last flush made durable. Restart drops what was not flushed.
class MemoryStore final : public stored::LivePreferences {
 public:
  bool Flush() override;

  // Writes as an earlier run left them: live and durable at once, not counted as a flush.
  void Preset(std::string_view key, Value v);
  void Restart() { live_ = durable_; }
  const ValueMap& durable() const { return durable_; }
  int flushes() const { return flushes_; }

 private:
  ValueMap durable_;
  int flushes_ = 0;
};

struct Machine {
  MemoryStore store;
  script::ScriptedRandom random;
  script::ManualClock clock;
  std::string syslang = "en";
  float aspect = 0.5625f;
  float widthOrHeight = 0;

  // What a new start of the program finds: the durable store, and a clock from zero.
  void NewRun() {
    store.Restart();
    clock = script::ManualClock{};
  }
};

// One run of the application over a Machine.
class App final : public host::Device {
 public:
  explicit App(Machine& machine);

  // The scene starts: its objects exist and the game's start-up runs.
  void Start();
  // Advances the clock by dt, destroys expired effect copies, then runs one frame step.
  void Frame(float dt);
  World& world() { return *world_; }
  GameController& controller() { return world_->controller(); }
  model::SceneModel& scene() { return scene_; }
  const model::SceneModel& scene() const { return scene_; }
  host::Services services();

  bool EscapeReleased() override;
  void Quit() override { quit_ = true; }
  void OpenUrl(std::string_view url) override { urls_.emplace_back(url); }
  std::string SystemLanguage() const override { return machine_.syslang; }
  void SetFrameRateCap(int32_t fps) override { frameCap_ = fps; }
  void Log(std::string_view line) override { log_.emplace_back(line); }

  void ReleaseEscape() { escape_ = true; }
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<std::string>& log() const { return log_; }
  bool quit() const { return quit_; }
  std::optional<int32_t> frameCap() const { return frameCap_; }

 private:
  Machine& machine_;
  model::SceneModel scene_;
  bool escape_ = false;
  bool quit_ = false;
  std::optional<int32_t> frameCap_;
  std::vector<std::string> urls_;
  std::vector<std::string> log_;
  std::unique_ptr<World> world_;  // last: destroyed before the objects it points at
};

// The scenario runner's view of the headless host: a Machine and its current run.
class Session final : public script::ScriptHost {
 public:
  void PresetInt(std::string_view key, int32_t value) override {
    machine_.store.Preset(key, value);
  }
  void PresetString(std::string_view key, std::string_view value) override {
    machine_.store.Preset(key, std::string(value));
  }
  std::string Stored(std::string_view key, bool durable) const override;
  std::vector<std::string> StoredKeys(bool durable) const override;
  int Flushes() const override { return machine_.store.flushes(); }
  script::ScriptedRandom& random() override { return machine_.random; }
  script::ManualClock& clock() override { return machine_.clock; }
  void SetSystemLanguage(std::string code) override { machine_.syslang = std::move(code); }
  void SetAspect(float aspect) override { machine_.aspect = aspect; }
  void SetWidthOrHeight(float w) override { machine_.widthOrHeight = w; }

  bool Started() const override { return app_ != nullptr; }
  void Start() override;
  void Restart() override;
  void Frame(float dt) override { app_->Frame(dt); }
  void ReleaseEscape() override { app_->ReleaseEscape(); }
  World& world() override { return app_->world(); }
  host::SceneLookup& scene() override { return app_->scene(); }
  const model::MessageTrace& Messages(int x, int y) const override {
    return app_->scene().cell(x, y).messages;
  }
  void ClearMessages() override {
    if (app_) app_->scene().ClearMessages();
  }
  int Plays(std::string_view sound) const override;
  int Spawned(std::string_view t) const override { return app_->scene().Spawned(t); }
  int LiveEffects() const override { return app_->scene().LiveEffects(); }
  const std::vector<std::string>& Urls() const override { return app_->urls(); }
  bool QuitAsked() const override { return app_->quit(); }
  std::optional<int32_t> FrameCap() const override { return app_->frameCap(); }
  const std::vector<std::string>& Log() const override { return app_->log(); }

 private:
  Machine machine_;
  std::unique_ptr<App> app_;
};

}  // namespace headless
