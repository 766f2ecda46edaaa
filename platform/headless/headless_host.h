// The headless host: the whole game in memory, deterministic, recording what a person
// would see and hear. A Machine is what outlives one run of the application (the store,
// the random source, the device's settings); an App is one run, with its own scene.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/host.h"
#include "platform/script/script_host.h"
#include "view/world.h"

namespace headless {

using Value = std::variant<int32_t, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// Live values, and what the last flush made durable. Restart drops what was not flushed.
class MemoryStore final : public host::Preferences {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Flush() override;

  // Writes as an earlier run left them: live and durable at once, not counted as a flush.
  void Preset(std::string_view key, Value v);
  void Restart() { live_ = durable_; }
  const ValueMap& live() const { return live_; }
  const ValueMap& durable() const { return durable_; }
  int flushes() const { return flushes_; }

 private:
  template <class T>
  void Write(std::string_view key, T&& v);

  ValueMap live_;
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
};

class Cell final : public host::SceneObject, public host::SpriteRenderer {
 public:
  host::Vec3 Position() const override { return position_; }
  void SetPosition(host::Vec3 p) override { position_ = p; }
  void Delivered(std::string_view message, bool has_arg, int32_t arg) override;
  host::SpriteId Sprite() const override { return sprite_; }
  void SetSprite(host::SpriteId s) override { sprite_ = s; }
  host::Color Tint() const override { return tint_; }
  void SetTint(host::Color c) override { tint_ = c; }
  std::string_view Layer() const override { return layer_; }
  void SetLayer(std::string_view layer) override { layer_ = layer; }

  // Messages since the last ClearMessages.
  const script::MessageTrace& messages() const { return messages_; }
  void ClearMessages() { messages_.Clear(); }

  host::Vec3 position_{};
  host::SpriteId sprite_ = -1;  // a fresh renderer has no sprite
  host::Color tint_{1, 1, 1, 1};
  std::string_view layer_;

 private:
  script::MessageTrace messages_;
};

class Label final : public host::Label {
 public:
  std::string_view Text() const override { return text_; }
  void SetText(std::string_view t) override { text_.assign(t); }
  std::string text_;
};

class Button final : public host::Button {
 public:
  bool Interactable() const override { return on_; }
  void SetInteractable(bool on) override { on_ = on; }
  bool on_ = true;
};

class Panel final : public host::Panel {
 public:
  bool Shown() const override { return shown_; }
  void SetShown(bool shown) override { shown_ = shown; }
  bool shown_ = false;
};

class Sound final : public host::SoundSource {
 public:
  void Play() override { ++plays_; }
  bool Muted() const override { return muted_; }
  void SetMuted(bool m) override { muted_ = m; }
  int plays_ = 0;
  bool muted_ = false;
};

// One run of the application over a Machine.
class App final : public host::Device,
                  public host::SceneLookup,
                  public host::Camera,
                  public host::Particles {
 public:
  explicit App(Machine& machine);
  ~App() override;

  // The scene starts: its objects exist and the game's start-up runs.
  void Start();
  // Advances the clock by dt, destroys expired effect copies, then runs one frame step.
  void Frame(float dt);
  bool started() const { return world_ != nullptr; }
  World& world() { return *world_; }
  GameController& controller() { return world_->controller(); }
  host::Services services();

  // host::Device
  bool EscapeReleased() override;
  void Quit() override { quit_ = true; }
  void OpenUrl(std::string_view url) override { urls_.emplace_back(url); }
  std::string SystemLanguage() const override { return machine_.syslang; }
  void SetFrameRateCap(int32_t fps) override { frameCap_ = fps; }
  void Log(std::string_view line) override { log_.emplace_back(line); }

  // host::SceneLookup
  host::SceneObject* FindObject(std::string_view name) override;
  host::SpriteRenderer* FindRenderer(std::string_view name) override;
  host::Label* FindLabel(std::string_view name) override;
  host::Button* FindButton(std::string_view name) override;
  host::Panel* FindPanel(std::string_view name) override;
  host::SoundSource* FindSound(std::string_view name) override;
  host::EffectTemplate FindTemplate(std::string_view name) override;
  host::Camera& MainCamera() override { return *this; }
  host::Particles& ParticleSystem() override { return *this; }

  // host::Camera
  float OrthographicSize() const override { return cameraSize_; }
  void SetOrthographicSize(float s) override { cameraSize_ = s; }
  float Aspect() const override { return machine_.aspect; }

  // host::Particles
  host::EffectCopy Instantiate(host::EffectTemplate t, host::Vec3 at, host::Rotation r) override;
  float StartLifetime(host::EffectCopy copy) const override;
  void DestroyAfter(host::EffectCopy copy, float seconds) override;

  // What a person would have seen and heard.
  void ReleaseEscape() { escape_ = true; }
  Cell& cell(int x, int y) { return cells_[static_cast<size_t>(x * 9 + y)]; }
  const Cell& cell(int x, int y) const { return cells_[static_cast<size_t>(x * 9 + y)]; }
  void ClearMessages();
  Label* label(std::string_view name);
  Panel* panel(std::string_view name);
  Button* button(std::string_view name);
  Sound* sound(std::string_view name);
  const Sound* sound(std::string_view name) const;
  int spawned(std::string_view templateName) const;
  int liveEffects() const;
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<std::string>& log() const { return log_; }
  bool quit() const { return quit_; }
  std::optional<int32_t> frameCap() const { return frameCap_; }

 private:
  struct Copy {
    host::EffectTemplate templ;
    double destroyAt;  // infinity until scheduled
    bool alive;
  };

  Machine& machine_;
  std::array<Cell, 81> cells_;
  std::map<std::string, Label, std::less<>> labels_;
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, Panel, std::less<>> panels_;
  std::map<std::string, Sound, std::less<>> sounds_;
  std::vector<Copy> copies_;
  float cameraSize_;
  bool escape_ = false;
  bool quit_ = false;
  std::optional<int32_t> frameCap_;
  std::vector<std::string> urls_;
  std::vector<std::string> log_;
  std::unique_ptr<World> world_;
};

// The scenario runner's view of the headless host: a Machine and its current run.
class Session final : public script::ScriptHost {
 public:
  void PresetInt(std::string_view key, int32_t value) override { machine_.store.Preset(key, value); }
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
  host::SceneLookup& scene() override { return *app_; }
  const script::MessageTrace& Messages(int x, int y) const override {
    return app_->cell(x, y).messages();
  }
  void ClearMessages() override {
    if (app_) app_->ClearMessages();
  }
  int Plays(std::string_view sound) const override;
  int Spawned(std::string_view t) const override { return app_->spawned(t); }
  int LiveEffects() const override { return app_->liveEffects(); }
  const std::vector<std::string>& Urls() const override { return app_->urls(); }
  bool QuitAsked() const override { return app_->quit(); }
  std::optional<int32_t> FrameCap() const override { return app_->frameCap(); }
  const std::vector<std::string>& Log() const override { return app_->log(); }

 private:
  Machine machine_;
  std::unique_ptr<App> app_;
};

}  // namespace headless
