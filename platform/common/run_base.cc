#include "platform/common/run_base.h"

#include <algorithm>
#include <utility>

#include "view/scene.h"

namespace base {

float FitWidthOrHeight(float aspect) {
  return aspect < scene::kReferenceWidth / scene::kReferenceHeight ? 0.0f : 1.0f;
}

double PlayClock::Now() const { return (paused_ ? pausedAt_ : HostSeconds()) - origin_; }

void PlayClock::Tick() {
  const double now = Now();
  frameTime_ = static_cast<float>(std::max(0.0, now - last_));
  last_ = now;
}

void PlayClock::Pause() {
  if (paused_) return;
  pausedAt_ = HostSeconds();
  paused_ = true;
}

void PlayClock::Resume() {
  if (!paused_) return;
  origin_ += HostSeconds() - pausedAt_;
  paused_ = false;
}

void PlayClock::Restart() {
  origin_ = HostSeconds();
  paused_ = false;
  last_ = 0;
  frameTime_ = 0;
}

Run::Run(host::Clock& clock, host::Random& random, host::Preferences& prefs,
         model::SoundOutput* sound, float aspect, float widthOrHeight)
    : clock_(clock),
      random_(random),
      prefs_(prefs),
      widthOrHeight_(widthOrHeight),
      scene_(clock, aspect) {
  scene_.SetSoundOutput(sound);
}

Run::~Run() = default;

void Run::Start() {
  world_ = std::make_unique<World>(services(), widthOrHeight_);
  world_->Start();
}

void Run::Frame() {
  scene_.DestroyExpired();
  world_->Frame();
}

void Run::Refit(float aspect) {
  scene_.SetAspect(aspect);
  scene_.SetOrthographicSize(scene::kCameraSize);
  world_->camera().Start(scene_);
}

void Run::Refit(float aspect, float widthOrHeight) {
  world_->camera().WidthOrHeight = widthOrHeight;
  Refit(aspect);
}

void Run::PointerDown(int64_t id, const art::Viewport& view, art::PointF at) {
  keys_.PointerPressed();
  const art::Hit hit = art::HitTest(scene_, view, at);
  if (hit.onCell) world_->Tap(hit.x, hit.y);
  PointerCancel(id);
  pointers_.push_back({id, hit.button});
}

void Run::PointerUp(int64_t id, const art::Viewport& view, art::PointF at) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const Pointer& p) { return p.id == id; });
  if (it == pointers_.end()) return;
  const scene::ButtonDesc* began = it->button;
  pointers_.erase(it);
  if (began != nullptr && art::HitTest(scene_, view, at).button == began) {
    PressShown(scene_, *world_, *began, /*click=*/true);
  }
}

void Run::PointerCancel(int64_t id) {
  std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
}

bool Run::Click(const art::Viewport& view, std::string_view handler) {
  const model::SceneModel::PanelStack shown = scene_.ShownPanels();
  const scene::ButtonDesc* b = nullptr;
  for (size_t layer = shown.size + 1; layer-- > 0 && b == nullptr;) {
    const std::string_view panel = layer == 0 ? "" : shown.panels[layer - 1]->name;
    for (const scene::ButtonDesc& d : scene::kButtons) {
      if (d.panel != panel || d.handler != handler) continue;
      if (b == nullptr) b = &d;
      if (scene_.button(d.name)->on) {
        b = &d;
        break;
      }
    }
  }
  if (b == nullptr) return false;
  ClickAt(view, view.FromReference(b->rect));
  return true;
}

void Run::ClickCell(const art::Viewport& view, int x, int y) {
  ClickAt(view, view.CellSquare(scene_.cell(x, y).position));
}

void Run::ClickAt(const art::Viewport& view, art::RectF r) {
  const art::PointF centre{r.x + r.w / 2, r.y + r.h / 2};
  PointerDown(kClickPointer, view, centre);
  PointerUp(kClickPointer, view, centre);
}

art::KeyRings Run::keyRings() const {
  art::KeyRings rings;
  if (const std::optional<CellAt> at = cursor())
    rings.cursor = true, rings.x = at->x, rings.y = at->y;
  if (keys_.inUse()) rings.focus = focus();
  return rings;
}

bool Run::EscapeReleased() { return std::exchange(escape_, false); }

void Run::OpenUrl(std::string_view url) {
  urls_.emplace_back(url);
  ShowPage(urls_.back());
}

void Run::Log(std::string_view line) {
  log_.emplace_back(line);
  WriteLog(line);
}

}  // namespace base
