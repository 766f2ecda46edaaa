// The scene's objects as plain state, built from the scene description: every host keeps
// its scene here and only adds what is its own (drawing, sound output, store, clock).
// Drawing reads this state once per frame; the core changes it through host::SceneLookup.
//
// Every setter that changes what a frame shows counts the change in its scene, so that a
// host can tell a frame that would repeat the last one without drawing it: the fields are
// public to read, and are written through the setters only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "platform/common/message_trace.h"
#include "view/scene.h"

namespace model {

// Bit for bit: any write that could move a pixel counts, a NaN or a signed zero as well.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The description named `name` among `descs` (scene::kLabels, kButtons or kPanels), or null;
// taken in a constant, a name the scene lacks fails the build.
template <class Descs>
constexpr const typename Descs::value_type* Named(const Descs& descs, std::string_view name) {
  for (const auto& d : descs) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

class Cell final : public host::SceneObject, public host::SpriteRenderer {
 public:
  host::Vec3 Position() const override { return position; }
  void SetPosition(host::Vec3 p) override { Set(position, p); }
  void Delivered(std::string_view message, bool has_arg, int32_t arg) override {
    messages.Add(message, has_arg, arg);
  }
  host::SpriteId Sprite() const override { return sprite; }
  void SetSprite(host::SpriteId s) override { Set(sprite, s); }
  host::Color Tint() const override { return tint; }
  void SetTint(host::Color c) override { Set(tint, c); }
  std::string_view Layer() const override { return layer; }
  // Drawing tells layers by name: the same name again changes nothing drawn, yet the view
  // kept is always the latest one given.
  void SetLayer(std::string_view l) override {
    if (l != layer) Changed();
    layer = l;
  }

  host::Vec3 position{};
  host::SpriteId sprite = -1;  // a fresh renderer has no sprite
  host::Color tint{1, 1, 1, 1};
  std::string_view layer;
  MessageTrace messages;        // since the last ClearMessages
  uint64_t* changes = nullptr;  // its scene's count of changes

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (SameBits(field, value)) return;
    field = value;
    Changed();
  }
  void Changed() {
    if (changes != nullptr) ++*changes;
  }
};

class Label final : public host::Label {
 public:
  std::string_view Text() const override { return text; }
  void SetText(std::string_view t) override {
    if (t == text) return;
    text.assign(t);
    if (changes != nullptr) ++*changes;
  }
  std::string text;
  uint64_t* changes = nullptr;  // its scene's count of changes
};

class Button final : public host::Button {
 public:
  bool Interactable() const override { return on; }
  void SetInteractable(bool o) override {
    if (o == on) return;
    on = o;
    if (changes != nullptr) ++*changes;
  }
  bool on = true;
  uint64_t* changes = nullptr;  // its scene's count of changes
};

class Panel final : public host::Panel {
 public:
  bool Shown() const override { return shown; }
  // A panel that appears takes the next number of its scene's count of shows.
  void SetShown(bool s) override {
    if (s == shown) return;
    if (s) shownAt = ++*shows;
    shown = s;
    if (changes != nullptr) ++*changes;
  }
  bool shown = false;
  uint64_t shownAt = 0;         // the count of shows when it last appeared
  uint64_t* shows = nullptr;    // its scene's count
  uint64_t* changes = nullptr;  // its scene's count of changes
};

// Where a host's sound sources go to be heard; index is the source's place in the scene's
// list of sounds.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(int index) = 0;
  // A source was muted or unmuted; also told of each source when the output is attached.
  // A muted source plays nothing, so only an output that stops clips midway needs it.
  virtual void Mute(int /*index*/, bool /*muted*/) {}
};

class Sound final : public host::SoundSource {
 public:
  void Play() override {
    ++plays;
    if (output != nullptr && !muted) output->Play(index);
  }
  bool Muted() const override { return muted; }
  void SetMuted(bool m) override {
    muted = m;
    if (output != nullptr) output->Mute(index, m);
  }
  int plays = 0;  // muted or not
  bool muted = false;
  int index = 0;
  SoundOutput* output = nullptr;
};

// A spawned copy of an effect template.
struct EffectCopy {
  host::EffectTemplate templ;
  host::Vec3 at;
  double spawnedAt;  // host clock
  double destroyAt;  // infinity until scheduled
  bool alive;
};

class SceneModel final : public host::SceneLookup, public host::Camera, public host::Particles {
 public:
  // `clock` times the effect copies; `aspect` is the screen's width / height.
  SceneModel(const host::Clock& clock, float aspect);
  // Its objects point at its counts.
  SceneModel(const SceneModel&) = delete;
  SceneModel& operator=(const SceneModel&) = delete;

  host::SceneObject* FindObject(std::string_view name) override { return FindCell(name); }
  host::SpriteRenderer* FindRenderer(std::string_view name) override { return FindCell(name); }
  host::Label* FindLabel(std::string_view name) override;
  host::Button* FindButton(std::string_view name) override;
  host::Panel* FindPanel(std::string_view name) override;
  host::SoundSource* FindSound(std::string_view name) override;
  host::EffectTemplate FindTemplate(std::string_view name) override;
  host::Camera& MainCamera() override { return *this; }
  host::Particles& ParticleSystem() override { return *this; }

  float OrthographicSize() const override { return cameraSize_; }
  void SetOrthographicSize(float s) override {
    if (!SameBits(s, cameraSize_)) cameraSize_ = s, ++changes_;
  }
  float Aspect() const override { return aspect_; }
  void SetAspect(float a) {
    if (!SameBits(a, aspect_)) aspect_ = a, ++changes_;
  }

  host::EffectCopy Instantiate(host::EffectTemplate t, host::Vec3 at, host::Rotation r) override;
  float StartLifetime(host::EffectCopy copy) const override;
  void DestroyAfter(host::EffectCopy copy, float seconds) override;
  // Destroys the copies whose time has come; hosts call it between frames.
  void DestroyExpired();

  // What a frame is drawn from changed: this scene's serial number, unique to it, and its
  // count of the changes made through the setters (cells, texts, buttons switched on or
  // off, panels shown or hidden, the camera, effect copies spawned or gone). A frame drawn
  // at the same serial and count shows the same scene, but for what moves with time: the
  // live effect copies.
  struct Version {
    uint64_t serial = 0, changes = 0;
    bool operator==(const Version&) const = default;
  };
  Version version() const { return {serial_, changes_}; }

  Cell& cell(int x, int y) { return cells_[static_cast<size_t>(x * 9 + y)]; }
  const Cell& cell(int x, int y) const { return cells_[static_cast<size_t>(x * 9 + y)]; }
  const Label* label(std::string_view objectName) const;
  const Panel* panel(std::string_view name) const;
  // The same by the scene's description, without a search: `d` is one of scene::kLabels,
  // kButtons or kPanels.
  const Label& label(const scene::LabelDesc& d) const {
    return *labelAt_[Index(scene::kLabels, d)];
  }
  const Button& button(const scene::ButtonDesc& d) const {
    return *buttonAt_[Index(scene::kButtons, d)];
  }
  const Panel& panel(const scene::PanelDesc& d) const {
    return *panelAt_[Index(scene::kPanels, d)];
  }
  // The shown panels, the one shown first first: each is drawn over those before it, and
  // only the last takes the pointer.
  struct PanelStack {
    std::array<const scene::PanelDesc*, scene::kPanels.size()> panels{};
    size_t size = 0;
    const scene::PanelDesc* const* begin() const { return panels.data(); }
    const scene::PanelDesc* const* end() const { return panels.data() + size; }
    const scene::PanelDesc* top() const { return size == 0 ? nullptr : panels[size - 1]; }
  };
  PanelStack ShownPanels() const;
  const Button* button(std::string_view name) const;
  const Sound* sound(std::string_view name) const;
  void SetSoundOutput(SoundOutput* output);
  void ClearMessages();
  const std::vector<EffectCopy>& effects() const { return copies_; }  // check `alive`
  int Spawned(std::string_view templateName) const;
  int LiveEffects() const;
  bool AnyLiveEffect() const;
  // Times the named source was played, muted or not; -1 for no such source.
  int Plays(std::string_view name) const;

 private:
  Cell* FindCell(std::string_view name);
  template <class Descs>
  static size_t Index(const Descs& descs, const typename Descs::value_type& d) {
    return static_cast<size_t>(&d - descs.data());
  }

  const host::Clock& clock_;
  uint64_t serial_;
  uint64_t changes_ = 0;
  float aspect_;
  float cameraSize_;
  std::array<Cell, 81> cells_;
  std::map<std::string, Label, std::less<>> labels_;
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, Panel, std::less<>> panels_;
  uint64_t panelShows_ = 0;
  std::map<std::string, Sound, std::less<>> sounds_;
  // The maps' objects by their place in the scene's description.
  std::array<Label*, scene::kLabels.size()> labelAt_{};
  std::array<Button*, scene::kButtons.size()> buttonAt_{};
  std::array<Panel*, scene::kPanels.size()> panelAt_{};
  std::vector<EffectCopy> copies_;  // dead copies' places are reused
  std::array<int, 8> spawned_{};    // copies ever spawned, by template
};

}  // namespace model
