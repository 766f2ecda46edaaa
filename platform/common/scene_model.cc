/*
 * Builds the scene's objects once from the scene description, then finds them by name or by place
 * and keeps the spawned effect copies. Labels, buttons, panels and sounds live in maps whose
 * entries do not move, so pointers to them hold as long as the scene does. Effect copies are known
 * by their index instead: Instantiate fills a place, DestroyAfter sets its end and DestroyExpired
 * frees it for reuse.
 */
#include "platform/common/scene_model.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "view/scene.h"

namespace model {

namespace {

// Serves const and plain maps alike, the result's constness following the map's. The maps compare
// with std::less<>, so a string_view is looked up without making a string.
template <class Map>
auto Find(Map& m, std::string_view name) -> decltype(&m.begin()->second) {
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

// Each scene's serial number: a scene made where another one was is still another scene.
std::atomic<uint64_t> scenesMade{0};

}  // namespace

// Counting up before taking the number makes the first serial 1, so a default Version, with serial
// 0, equals no scene's.
SceneModel::SceneModel(const host::Clock& clock, float aspect)
    : clock_(clock), serial_(++scenesMade), aspect_(aspect), cameraSize_(scene::kCameraSize) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      Cell& c = cell(x, y);
      c.position = scene::CellPosition(x, y);
      c.layer = scene::kBallLayer;
      c.changes = &changes_;
    }
  }
  for (size_t i = 0; i < scene::kLabels.size(); ++i) {
    Label& l = labels_[std::string(scene::kLabels[i].name)];
    l.text = scene::kLabels[i].text;
    l.changes = &changes_;
    // Index turns a description into this same i, which is how label(d) gets by without a search.
    labelAt_[i] = &l;
  }
  for (size_t i = 0; i < scene::kButtons.size(); ++i) {
    Button& b = buttons_[std::string(scene::kButtons[i].name)];
    b.changes = &changes_;
    buttonAt_[i] = &b;
  }
  for (size_t i = 0; i < scene::kPanels.size(); ++i) {
    Panel& p = panels_[std::string(scene::kPanels[i].name)];
    // SetShown counts through this pointer without testing it, so it must be set before a panel is
    // first shown.
    p.shows = &panelShows_;
    p.changes = &changes_;
    panelAt_[i] = &p;
  }
  for (size_t i = 0; i < scene::kSounds.size(); ++i) {
    // The place in kSounds is the number a SoundOutput is given.
    sounds_[std::string(scene::kSounds[i])].index = static_cast<int>(i);
  }
  // Bursts of up to 33 copies live for well under a second; room for many of them keeps
  // play from allocating.
  copies_.reserve(256);
}

// Compares with up to 81 cell names, so it suits a lookup made once better than one made every
// frame.
Cell* SceneModel::FindCell(std::string_view name) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (scene::CellName(x, y) == name) return &cell(x, y);
    }
  }
  return nullptr;
}

host::Label* SceneModel::FindLabel(std::string_view name) { return Find(labels_, name); }
host::Button* SceneModel::FindButton(std::string_view name) { return Find(buttons_, name); }
host::Panel* SceneModel::FindPanel(std::string_view name) { return Find(panels_, name); }
host::SoundSource* SceneModel::FindSound(std::string_view name) { return Find(sounds_, name); }
const Label* SceneModel::label(std::string_view name) const { return Find(labels_, name); }
const Panel* SceneModel::panel(std::string_view name) const { return Find(panels_, name); }
const Button* SceneModel::button(std::string_view name) const { return Find(buttons_, name); }
const Sound* SceneModel::sound(std::string_view name) const { return Find(sounds_, name); }

SceneModel::PanelStack SceneModel::ShownPanels() const {
  PanelStack stack;
  std::array<uint64_t, scene::kPanels.size()> shownAt{};
  // Insertion by the count of shows; panels shown at one count keep the scene's order.
  for (const scene::PanelDesc& d : scene::kPanels) {
    const Panel& p = panel(d);
    if (!p.shown) continue;
    size_t i = stack.size++;
    // Shifts later shows up by one place. Panels shown at 5, 2 and 7, in the scene's order, come
    // out as 2, 5, 7. The strict comparison leaves equal counts in the order they came.
    for (; i > 0 && shownAt[i - 1] > p.shownAt; --i) {
      stack.panels[i] = stack.panels[i - 1];
      shownAt[i] = shownAt[i - 1];
    }
    stack.panels[i] = &d;
    shownAt[i] = p.shownAt;
  }
  return stack;
}

// The handle is the place in kEffects. Instantiate uses it as an array index, so -1 must not be
// passed on.
host::EffectTemplate SceneModel::FindTemplate(std::string_view name) {
  for (size_t i = 0; i < scene::kEffects.size(); ++i) {
    if (scene::kEffects[i].name == name) return static_cast<host::EffectTemplate>(i);
  }
  return -1;
}

host::EffectCopy SceneModel::Instantiate(host::EffectTemplate t, host::Vec3 at, host::Rotation) {
  ++spawned_[static_cast<size_t>(t)];
  ++changes_;
  const EffectCopy fresh{t, at, clock_.Now(), std::numeric_limits<double>::infinity(), true};
  // Takes the first dead place: with 0 and 2 alive and 1 dead, the new copy is 1. A handle
  // therefore names its copy only while that copy is alive.
  for (size_t i = 0; i < copies_.size(); ++i) {
    if (!copies_[i].alive) {
      copies_[i] = fresh;
      return static_cast<host::EffectCopy>(i);
    }
  }
  copies_.push_back(fresh);
  return static_cast<host::EffectCopy>(copies_.size() - 1);
}

float SceneModel::StartLifetime(host::EffectCopy copy) const {
  const host::EffectTemplate t = copies_[static_cast<size_t>(copy)].templ;
  return scene::kEffects[static_cast<size_t>(t)].startLifetime;
}

void SceneModel::DestroyAfter(host::EffectCopy copy, float seconds) {
  // Counts no change, since the picture stays the same until the copy goes. A later call replaces
  // the time. At clock 12, 0.5 seconds gives 12.5, and the first DestroyExpired at or after that
  // ends the copy.
  copies_[static_cast<size_t>(copy)].destroyAt = clock_.Now() + seconds;
}

void SceneModel::DestroyExpired() {
  for (EffectCopy& c : copies_) {
    // Only marks the copy dead: erasing it would shift the indices that callers hold for others.
    // Testing `alive` counts each end once.
    if (c.alive && c.destroyAt <= clock_.Now()) c.alive = false, ++changes_;
  }
}

void SceneModel::SetSoundOutput(SoundOutput* output) {
  for (auto& [name, s] : sounds_) {
    s.output = output;
    // A new output has not heard of earlier mutes, so it is told each source's state. Null
    // detaches the output.
    if (output != nullptr) output->Mute(s.index, s.muted);
  }
}

void SceneModel::ClearMessages() {
  for (Cell& c : cells_) c.messages.Clear();
}

// Counts copies ever made, and does not fall when they end. An unknown name gives 0, just like a
// template not yet used.
int SceneModel::Spawned(std::string_view templateName) const {
  for (size_t i = 0; i < scene::kEffects.size(); ++i) {
    if (scene::kEffects[i].name == templateName) return spawned_[i];
  }
  return 0;
}

int SceneModel::Plays(std::string_view name) const {
  const Sound* s = sound(name);
  return s ? s->plays : -1;
}

bool SceneModel::AnyLiveEffect() const {
  return std::any_of(copies_.begin(), copies_.end(), [](const EffectCopy& c) { return c.alive; });
}

int SceneModel::LiveEffects() const {
  int n = 0;
  for (const EffectCopy& c : copies_) n += c.alive ? 1 : 0;
  return n;
}

}  // namespace model
