#include "platform/common/run_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "view/scene.h"

namespace base {

float FitWidthOrHeight(float aspect) {
  const scene::Arrangement& a = scene::ArrangementFor(aspect);
  // FixCam's sizes at either end of the blend, and the size that just shows the content.
  const float height = a.CameraSize();
  const float width = height * (a.width / a.height) / aspect;
  const float content = std::max(a.content.h, a.content.w / aspect) / 2 / scene::kPixelsPerUnit;
  if (std::abs(height - width) < 1e-6f) return 1;  // the reference shape: both are one
  return std::clamp((content - width) / (height - width), 0.0f, 1.0f);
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
         model::SoundOutput* sound, float aspect, std::optional<float> widthOrHeight)
    : clock_(clock),
      random_(random),
      prefs_(prefs),
      widthOrHeight_(widthOrHeight),
      arrangement_(&scene::ArrangementFor(aspect)),
      scene_(clock, aspect) {
  scene_.SetSoundOutput(sound);
  scene_.SetOrthographicSize(arrangement_->CameraSize());
}

Run::~Run() = default;

void Run::Start() {
  const float aspect = scene_.Aspect();
  world_ = std::make_unique<World>(services(), widthOrHeight_.value_or(FitWidthOrHeight(aspect)));
  world_->camera().DefaultResolution = {arrangement_->width, arrangement_->height};
  world_->Start();
}

void Run::Frame() {
  scene_.DestroyExpired();
  world_->Frame();
}

void Run::Refit(float aspect) {
  arrangement_ = &scene::ArrangementFor(aspect);
  scene_.SetAspect(aspect);
  scene_.SetOrthographicSize(arrangement_->CameraSize());
  FixCam& camera = world_->camera();
  camera.DefaultResolution = {arrangement_->width, arrangement_->height};
  if (!widthOrHeight_) camera.WidthOrHeight = FitWidthOrHeight(aspect);
  camera.Start(scene_);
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
  ClickAt(view, view.Of(*b));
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
