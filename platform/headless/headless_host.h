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
#include "platform/common/run_base.h"
#include "platform/common/stored_values.h"
#include "platform/script/run_host.h"

namespace headless {

using stored::Value;
using stored::ValueMap;

// Live values, and what the last flush made durable. Restart drops what was not flushed.
class MemoryStore final : public stored::LivePreferences {
 public:
  // Copies the entries written since the last flush, and no others.
  bool Flush() override;

  // Writes as an earlier run left them: live and durable at once, not counted as a flush.
  void Preset(std::string_view key, const Value& v);
  void Restart();
  stored::View durable() const { return {names_, durable_}; }
  int flushes() const { return flushes_; }

 private:
  stored::Cells durable_;  // by entry, as live_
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

// One run of the application over a Machine: pages opened and log lines are only recorded,
// and no sound is heard.
class App final : public base::Run {
 public:
  explicit App(Machine& machine);
  // The same over another store (the desktop's, the browser's, or none), for tests and
  // benchmarks of that store in play.
  App(Machine& machine, host::Preferences& store);

  // Advances the clock by dt, then runs the frame.
  void Frame(float dt);
  // The screen a device would show it on: the reference height at the camera's aspect.
  art::Viewport View() const;
  std::string SystemLanguage() const override { return machine_.syslang; }

 private:
  Machine& machine_;
};

// The scenario runner's view of the headless host: a Machine and its current run.
class Session final : public script::RunHost {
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

  void Start() override;
  void Restart() override;
  void Frame(float dt) override { app_->Frame(dt); }

 private:
  base::Run* current() const override { return app_.get(); }
  art::Viewport View() const override { return app_->View(); }

  Machine machine_;
  std::unique_ptr<App> app_;
};

}  // namespace headless
