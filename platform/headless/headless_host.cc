#include "platform/headless/headless_host.h"

#include <limits>

#include "view/scene.h"

namespace headless {

namespace {

template <class Map>
auto Find(Map& m, std::string_view name) -> decltype(&m.begin()->second) {
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

std::string StoredText(const ValueMap& m, std::string_view key) {
  auto it = m.find(key);
  if (it == m.end()) return "absent";
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) return "int:" + std::to_string(*i);
  return "str:" + std::get<std::string>(it->second);
}

}  // namespace

// ---- MemoryStore ----

int32_t MemoryStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = live_.find(key);
  if (it == live_.end()) return fallback;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = live_.find(key);
  if (it != live_.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(fallback);
}

// Assigns in place when the key exists, so rewriting a slot allocates nothing.
template <class T>
void MemoryStore::Write(std::string_view key, T&& v) {
  auto it = live_.find(key);
  if (it == live_.end()) {
    live_.emplace(std::string(key), Value(std::forward<T>(v)));
  } else {
    it->second = std::forward<T>(v);
  }
}

void MemoryStore::SetInt(std::string_view key, int32_t value) { Write(key, value); }

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  auto it = live_.find(key);
  if (it != live_.end()) {
    if (std::string* s = std::get_if<std::string>(&it->second)) {
      s->assign(value);
      return;
    }
  }
  Write(key, std::string(value));
}

bool MemoryStore::Flush() {
  ++flushes_;
  // Keys are never deleted, so durable is a subset of live: update in place, add the rest.
  auto d = durable_.begin();
  for (const auto& [key, value] : live_) {
    while (d != durable_.end() && d->first < key) ++d;
    if (d != durable_.end() && d->first == key) {
      d->second = value;
    } else {
      d = durable_.emplace_hint(d, key, value);
    }
  }
  return true;
}

void MemoryStore::Preset(std::string_view key, Value v) {
  live_.insert_or_assign(std::string(key), v);
  durable_.insert_or_assign(std::string(key), std::move(v));
}

// ---- Cell ----

void Cell::Delivered(std::string_view message, bool has_arg, int32_t arg) {
  messages_.Add(message, has_arg, arg);
}

// ---- App ----

App::App(Machine& machine) : machine_(machine), cameraSize_(scene::kCameraSize) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      Cell& c = cell(x, y);
      c.position_ = scene::CellPosition(x, y);
      c.layer_ = scene::kBallLayer;
    }
  }
  for (const scene::LabelDesc& l : scene::kLabels) labels_[std::string(l.name)].text_ = l.text;
  for (const scene::ButtonDesc& b : scene::kButtons) buttons_[std::string(b.name)];
  for (const scene::PanelDesc& p : scene::kPanels) panels_[std::string(p.name)];
  for (std::string_view s : scene::kSounds) sounds_[std::string(s)];
}

App::~App() = default;

host::Services App::services() {
  return {machine_.clock, machine_.random, machine_.store, *this, *this};
}

void App::Start() {
  world_ = std::make_unique<World>(services(), machine_.widthOrHeight);
  world_->Start();
}

void App::Frame(float dt) {
  machine_.clock.now += dt;
  machine_.clock.frameTime = dt;
  for (Copy& c : copies_) {
    if (c.alive && c.destroyAt <= machine_.clock.now) c.alive = false;
  }
  world_->Frame();
}

bool App::EscapeReleased() { return std::exchange(escape_, false); }

host::SceneObject* App::FindObject(std::string_view name) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (scene::CellName(x, y) == name) return &cell(x, y);
    }
  }
  return nullptr;
}

host::SpriteRenderer* App::FindRenderer(std::string_view name) {
  host::SceneObject* o = FindObject(name);
  return o ? static_cast<Cell*>(o) : nullptr;
}

host::Label* App::FindLabel(std::string_view name) { return Find(labels_, name); }
host::Button* App::FindButton(std::string_view name) { return Find(buttons_, name); }
host::Panel* App::FindPanel(std::string_view name) { return Find(panels_, name); }
host::SoundSource* App::FindSound(std::string_view name) { return Find(sounds_, name); }

host::EffectTemplate App::FindTemplate(std::string_view name) {
  for (size_t i = 0; i < scene::kEffects.size(); ++i) {
    if (scene::kEffects[i].name == name) return static_cast<host::EffectTemplate>(i);
  }
  return -1;
}

host::EffectCopy App::Instantiate(host::EffectTemplate t, host::Vec3, host::Rotation) {
  copies_.push_back({t, std::numeric_limits<double>::infinity(), true});
  return static_cast<host::EffectCopy>(copies_.size() - 1);
}

float App::StartLifetime(host::EffectCopy copy) const {
  const host::EffectTemplate t = copies_[static_cast<size_t>(copy)].templ;
  return scene::kEffects[static_cast<size_t>(t)].startLifetime;
}

void App::DestroyAfter(host::EffectCopy copy, float seconds) {
  copies_[static_cast<size_t>(copy)].destroyAt = machine_.clock.now + seconds;
}

void App::ClearMessages() {
  for (Cell& c : cells_) c.ClearMessages();
}

Label* App::label(std::string_view name) { return Find(labels_, name); }
Panel* App::panel(std::string_view name) { return Find(panels_, name); }
Button* App::button(std::string_view name) { return Find(buttons_, name); }
Sound* App::sound(std::string_view name) { return Find(sounds_, name); }
const Sound* App::sound(std::string_view name) const { return Find(sounds_, name); }

int App::spawned(std::string_view templateName) const {
  int n = 0;
  for (const Copy& c : copies_) {
    if (c.templ >= 0 && scene::kEffects[static_cast<size_t>(c.templ)].name == templateName) ++n;
  }
  return n;
}

int App::liveEffects() const {
  int n = 0;
  for (const Copy& c : copies_) n += c.alive ? 1 : 0;
  return n;
}

// ---- Session ----

std::string Session::Stored(std::string_view key, bool durable) const {
  return StoredText(durable ? machine_.store.durable() : machine_.store.live(), key);
}

std::vector<std::string> Session::StoredKeys(bool durable) const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : durable ? machine_.store.durable() : machine_.store.live()) {
    keys.push_back(k);
  }
  return keys;
}

void Session::Start() {
  app_ = std::make_unique<App>(machine_);
  app_->Start();
}

void Session::Restart() {
  app_.reset();
  machine_.store.Restart();
  machine_.clock = script::ManualClock{};
  Start();
}

int Session::Plays(std::string_view sound) const {
  const Sound* s = app_->sound(sound);
  return s ? s->plays_ : -1;
}

}  // namespace headless
