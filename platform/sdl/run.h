// One run of the application on the desktop: the scene, the World over it and the device
// services that belong to a run (Escape, quit, pages opened, the debug log). Both the
// interactive loop and the scenario runner drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/common/hit_test.h"
#include "platform/common/scene_model.h"
#include "platform/sdl/audio.h"
#include "view/world.h"

namespace sdl {

// Seconds from SDL's performance counter, since the clock was made.
class RealClock final : public host::Clock {
 public:
  RealClock();
  double Now() const override;
  float FrameTime() const override { return frameTime_; }
  // A new frame begins: the frame time becomes the time since the previous one.
  void Tick();

 private:
  uint64_t start_;
  double last_ = 0;
  float frameTime_ = 0;
};

class RealRandom final : public host::Random {
 public:
  RealRandom() : generator_(std::random_device{}()) {}
  int32_t Range(int32_t min, int32_t max) override {
    return std::uniform_int_distribution<int32_t>(min, max - 1)(generator_);
  }

 private:
  std::mt19937 generator_;
};

// The first of the person's preferred languages, or empty when the system names none.
std::string PreferredLanguage();

// The camera fit that keeps the whole reference layout visible at `aspect`: the width on
// narrow windows, the height on wide ones.
float FitWidthOrHeight(float aspect);

struct RunSettings {
  std::string language;    // ISO 639-1
  bool openUrls = true;    // false: pages are only recorded
  float aspect = 0.5625f;  // of the screen, at start
  float widthOrHeight = 0;
};

class Run final : public host::Device {
 public:
  // `audio` may be null: the run is then silent.
  Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, Audio* audio,
      RunSettings settings);

  void Start() { world_->Start(); }
  // Bursts past their lifetime go, then one frame step.
  void Frame();
  // The screen changed shape: the camera fits it again.
  void Fit(float aspect);

  // A press began at `at` (output pixels) with pointer `id`, or that pointer was lifted.
  // Cells take the press at once; a button acts on release over the same button.
  void PressBegan(int64_t id, const art::Viewport& view, art::PointF at);
  void PressEnded(int64_t id, const art::Viewport& view, art::PointF at);

  bool EscapeReleased() override;
  void Quit() override { quit_ = true; }
  void OpenUrl(std::string_view url) override;
  std::string SystemLanguage() const override { return settings_.language; }
  void SetFrameRateCap(int32_t fps) override { frameCap_ = fps; }
  void Log(std::string_view line) override;

  void ReleaseEscape() { escape_ = true; }
  model::SceneModel& scene() { return scene_; }
  const model::SceneModel& scene() const { return scene_; }
  World& world() { return *world_; }
  bool quit() const { return quit_; }
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<std::string>& log() const { return log_; }
  std::optional<int32_t> frameCap() const { return frameCap_; }

 private:
  struct Pointer {
    int64_t id;
    const scene::ButtonDesc* button;
  };

  RunSettings settings_;
  Audio* audio_;
  model::SceneModel scene_;
  bool escape_ = false;
  bool quit_ = false;
  std::optional<int32_t> frameCap_;
  std::vector<std::string> urls_;
  std::vector<std::string> log_;
  std::vector<Pointer> pointers_;  // pressed, not yet lifted
  std::unique_ptr<World> world_;   // last: destroyed before what it points at
};

}  // namespace sdl
