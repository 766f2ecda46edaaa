// The browser host: one run of the game in a page, over the shared scene model. The page
// outlives runs: quitting returns to a start screen (a page cannot close itself), and a tap
// there starts a new run over the same stored preferences, as a phone would restart the app.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "host/host.h"
#include "platform/common/scene_model.h"
#include "platform/web/web_store.h"
#include "view/world.h"

namespace web {

// Page time in seconds, set by the frame loop; a run counts from its own start.
class PageClock final : public host::Clock {
 public:
  double Now() const override { return now_ - origin_; }
  float FrameTime() const override { return frameTime_; }
  void Restart(double pageSeconds) { origin_ = now_ = pageSeconds, frameTime_ = 0; }
  void Advance(double pageSeconds, float frameTime) { now_ = pageSeconds, frameTime_ = frameTime; }

 private:
  double origin_ = 0;
  double now_ = 0;
  float frameTime_ = 0;
};

class SeededRandom final : public host::Random {
 public:
  explicit SeededRandom(uint32_t seed) : generator_(seed) {}
  int32_t Range(int32_t min, int32_t max) override {
    return std::uniform_int_distribution<int32_t>(min, max - 1)(generator_);
  }

 private:
  std::mt19937 generator_;
};

// One run: its scene objects and the world over them.
class Run final : public host::Device, public model::SoundOutput {
 public:
  Run(PageClock& clock, host::Random& random, WebStore& store, float aspect);

  void Start();
  void Frame();
  // The canvas changed shape: the camera fit runs again from the scene's camera size.
  void Refit(float aspect);

  model::SceneModel& scene() { return scene_; }
  World& world() { return *world_; }
  GameController& controller() { return world_->controller(); }
  int frameCap() const { return frameCap_; }
  bool quitAsked() const { return quit_; }
  void ReleaseEscape() { escape_ = true; }

  // host::Device
  bool EscapeReleased() override;
  void Quit() override { quit_ = true; }
  void OpenUrl(std::string_view url) override;
  std::string SystemLanguage() const override;
  void SetFrameRateCap(int32_t fps) override { frameCap_ = fps; }
  void Log(std::string_view line) override;
  // model::SoundOutput
  void Play(int index) override;

 private:
  PageClock& clock_;
  host::Random& random_;
  WebStore& store_;
  model::SceneModel scene_;
  bool escape_ = false;
  bool quit_ = false;
  int frameCap_ = 0;              // 0: every animation frame
  std::unique_ptr<World> world_;  // last: destroyed before the objects it points at
};

// What a test reads back: board, coming balls, panels, labels, buttons, sounds, as JSON.
std::string StateJson(Run& run);
// Test-only: puts a board of nine rows of nine codes on the running game. Codes 11..18
// become the coming balls, in scan order. False for a malformed board.
bool SetBoardForTest(Run& run, std::string_view rowsJson);

}  // namespace web
