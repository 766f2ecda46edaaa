/*
 * Carries a host's input and frames to the World, then reads the scene to learn what they did.
 * Start has to come before the others, since it makes the World they use. Taps and keys sit
 * between two readings of the board and the route sound's play count, which is how a move without
 * a route is noticed. A scripted click takes the same path as a real pointer, down and then up.
 * The marks for drawing are worked out afresh on each request from the pointers, the keys and the
 * last cue.
 */
#include "platform/common/run_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "view/scene.h"
#include "view/texts.h"

namespace base {

namespace {

// Read every frame, so found once.
constexpr const scene::PanelDesc& kGameOverPanel = *model::Named(scene::kPanels, "GameOverPanel");
constexpr const scene::LabelDesc& kBestLabel = *model::Named(scene::kLabels, "HiScoreText");
constexpr const scene::LabelDesc& kScoreLabel = *model::Named(scene::kLabels, "ScoreText");
constexpr const scene::LabelDesc& kFinalScoreLabel = *model::Named(scene::kLabels, "GOScoreText");
constexpr const scene::LabelDesc& kNewBestLabel = *model::Named(scene::kLabels, "GONewBestText");

}  // namespace

// Solves width + t * (height - width) = fit for t. With a width size of 8, a height size of 6 and
// a fit size of 7, t is (7 - 8) / (6 - 8) = 0.5. A fit size outside the two ends takes the nearer
// end.
float FitWidthOrHeight(float aspect) {
  const scene::Arrangement& a = scene::ArrangementFor(aspect);
  // FixCam's sizes at either end of the blend, and the size that just shows the content.
  const float height = a.CameraSize();
  const float width = a.WidthCameraSize(aspect);
  // Equal ends would make the division below one by zero.
  if (std::abs(height - width) < 1e-6f) return 1;  // the reference shape: both are one
  return std::clamp((a.FitCameraSize(aspect) - width) / (height - width), 0.0f, 1.0f);
}

// Played 4 times before and 5 after, with the board and balls still, means no route. A sound the
// scene lacks reads -1 both times, so it never counts as played.
bool NoRoute(int pathPlaysBefore, int pathPlaysAfter, bool boardChanged, bool ballMoving) {
  // A move with a route changes the board at once, or sets a ball moving.
  return pathPlaysAfter > pathPlaysBefore && !boardChanged && !ballMoving;
}

GameOverWatch::News GameOverWatch::Read(const model::SceneModel& scene) {
  const bool shown = scene.panel(kGameOverPanel).shown;
  const std::string& best = scene.label(kBestLabel).text;
  News news;
  // Before the first reading shown_ and best_ hold nothing real: a panel already up would count as
  // just appeared.
  if (!first_) {
    news.appeared = shown && !shown_;
    news.newBest = news.appeared && best != best_;
  }
  first_ = false;
  shown_ = shown;
  // Kept at each reading, so a new best is one written between the reading before the panel
  // appeared and the one that finds it.
  best_ = best;
  return news;
}

double PlayClock::Now() const { return (paused_ ? pausedAt_ : HostSeconds()) - origin_; }

// Now leaves out paused time, so the first tick after a resume does not take the whole pause as
// one long frame.
void PlayClock::Tick() {
  const double now = Now();
  frameTime_ = static_cast<float>(std::max(0.0, now - last_));
  last_ = now;
}

void PlayClock::Pause() {
  // A second pause must not move pausedAt_ on, or the time between the two would count as play.
  if (paused_) return;
  pausedAt_ = HostSeconds();
  paused_ = true;
}

// Moves the origin on by the length of the pause. With origin 10 and a pause from 25 to 40, play
// time stands at 15; the origin becomes 25, and 40 - 25 is 15 again.
void PlayClock::Resume() {
  if (!paused_) return;
  origin_ += HostSeconds() - pausedAt_;
  paused_ = false;
}

void PlayClock::Restart() {
  origin_ = HostSeconds();
  paused_ = false;
  // Now starts again near 0, so the last tick must as well, or the next difference would be
  // negative and be cut to 0.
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
  // The scene model starts at one camera size whatever the aspect; the arrangement's own replaces
  // it.
  scene_.SetOrthographicSize(arrangement_->CameraSize());
}

Run::~Run() = default;

void Run::Start() {
  const float aspect = scene_.Aspect();
  world_ = std::make_unique<World>(services(), widthOrHeight_.value_or(FitWidthOrHeight(aspect)));
  world_->camera().DefaultResolution = {arrangement_->width, arrangement_->height};
  world_->Start();
  // Takes the baseline that later readings are compared with.
  NoteGameOver();
}

Pressed Run::Press(std::string_view handler) {
  const Pressed pressed = PressVisible(scene_, *world_, handler);
  NoteGameOver();
  return pressed;
}

void Run::Frame() {
  // Done before the step, so bursts spawned in it can take the places just freed.
  scene_.DestroyExpired();
  world_->Frame();
  NoteGameOver();
}

// The score is kept once, as the panel appears, but the labels are checked at each call while it
// is shown, so a change of language reaches them.
void Run::NoteGameOver() {
  const GameOverWatch::News news = gameOver_.Read(scene_);
  if (news.appeared) {
    finalScore_ = scene_.label(kScoreLabel).text;
    newBest_ = news.newBest;
  }
  if (!scene_.panel(kGameOverPanel).shown) return;
  const bool english = world_->controller().LanEng;
  auto write = [&](const scene::LabelDesc& d) {
    // Compares through the description's index first; the search by name runs only when the text
    // differs.
    if (scene_.label(d).text != text_) scene_.FindLabel(d.name)->SetText(text_);
  };
  text_ = texts::kFinalScore.In(english);
  text_ += finalScore_;
  write(kFinalScoreLabel);
  text_ = newBest_ ? texts::kNewBest.In(english) : std::string_view{};
  write(kNewBestLabel);
}

void Run::Refit(float aspect) {
  arrangement_ = &scene::ArrangementFor(aspect);
  scene_.SetAspect(aspect);
  // Puts the size back to the arrangement's own, so that the fit does not build on the previous
  // one. The scene and the camera's fields are all set before the camera's Start reads the scene.
  scene_.SetOrthographicSize(arrangement_->CameraSize());
  FixCam& camera = world_->camera();
  camera.DefaultResolution = {arrangement_->width, arrangement_->height};
  // A blend given at construction holds for every shape; only without one does it follow the
  // aspect.
  if (!widthOrHeight_) camera.WidthOrHeight = FitWidthOrHeight(aspect);
  camera.Start(scene_);
}

// Has to be taken before the input reaches the World, as NoteNoRoute compares it with the state
// afterwards.
Run::MoveReading Run::ReadMove() const {
  return {world_->controller().GA, scene_.Plays("PathAudio")};
}

void Run::NoteNoRoute(const MoveReading& before, int x, int y) {
  const GameController& g = world_->controller();
  if (NoRoute(before.pathPlays, scene_.Plays("PathAudio"), g.GA != before.board, g.animball)) {
    // A newer cue replaces the older; nothing clears it, and keyRings stops reporting it by its
    // age.
    noRoute_ = art::NoRouteCue{x, y, clock_.Now()};
  }
}

void Run::Tap(int x, int y) {
  const MoveReading before = ReadMove();
  world_->Tap(x, y);
  NoteNoRoute(before, x, y);
  NoteGameOver();
}

bool Run::KeyDown(Key key, bool repeat) {
  const MoveReading before = ReadMove();
  const bool meant = keys_.Press(key, repeat, scene_, *world_);
  // A key taps the cursor's cell.
  if (const std::optional<CellAt> at = cursor()) NoteNoRoute(before, at->x, at->y);
  NoteGameOver();
  return meant;
}

void Run::PointerDown(int64_t id, const art::Viewport& view, art::PointF at) {
  keys_.PointerPressed();
  const art::Hit hit = art::HitTest(scene_, view, at);
  if (hit.onCell) Tap(hit.x, hit.y);
  // Drops any entry left under this id, so that an id has at most one, as the searches in
  // PointerMove and PointerUp expect.
  PointerCancel(id);
  // Recorded even with no button under it, so that its later moves are known as those of a held
  // pointer and not as hovering.
  pointers_.push_back({id, hit.button});
}

void Run::PointerMove(int64_t id, const art::Viewport& view, art::PointF at) {
  const art::Hit hit = art::HitTest(scene_, view, at);
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const Pointer& p) { return p.id == id; });
  // A pointer held down shows its press; one moving with nothing held is a mouse's.
  if (it != pointers_.end()) {
    // A press begun on no button is `over` wherever there is none; keyRings passes over such null
    // buttons.
    it->over = hit.button == it->button;
    // A mouse held down shows no other button within reach than the one it pressed.
    if (id == hoverId_) hover_ = it->over ? hit.button : nullptr;
  } else {
    hover_ = hit.button;
    hoverId_ = id;
  }
}

void Run::PointerLeave() { hover_ = nullptr; }

void Run::PointerUp(int64_t id, const art::Viewport& view, art::PointF at) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const Pointer& p) { return p.id == id; });
  // A pointer cancelled before its release has no entry left and presses nothing.
  if (it == pointers_.end()) return;
  // Read before the erase, which makes `it` invalid.
  const scene::ButtonDesc* began = it->button;
  pointers_.erase(it);
  if (began != nullptr && art::HitTest(scene_, view, at).button == began) {
    PressShown(scene_, *world_, *began, /*click=*/true);
    NoteGameOver();
  }
}

void Run::PointerCancel(int64_t id) {
  std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
}

bool Run::Click(const art::Viewport& view, std::string_view handler) {
  const model::SceneModel::PanelStack shown = scene_.ShownPanels();
  const scene::ButtonDesc* b = nullptr;
  // With two panels shown, layer runs 2, 1, 0: the top panel, the one below, then the main
  // buttons. The test comes before the decrement, so the unsigned count ends cleanly after 0.
  for (size_t layer = shown.size + 1; layer-- > 0 && b == nullptr;) {
    const std::string_view panel = layer == 0 ? "" : shown.panels[layer - 1]->name;
    for (const scene::ButtonDesc& d : scene::kButtons) {
      if (d.panel != panel || d.handler != handler) continue;
      // The first match stands in while no switched-on one is found. If all are off it is still
      // clicked, and the result is true.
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
  // The id is no device's, so real pointers held down keep their entries; the release removes this
  // one.
  PointerDown(kClickPointer, view, centre);
  PointerUp(kClickPointer, view, centre);
}

art::KeyRings Run::keyRings() const {
  art::KeyRings rings;
  if (const std::optional<CellAt> at = cursor())
    rings.cursor = true, rings.x = at->x, rings.y = at->y;
  if (keys_.inUse()) rings.focus = focus();
  // Only a switched-on button within reach answers a press, so only it shows one coming;
  // a panel shown or hidden since the pointer came puts its button out of reach.
  const scene::PanelDesc* top = scene_.ShownPanels().top();
  auto live = [&](const scene::ButtonDesc* b) {
    return b != nullptr && scene_.button(*b).on && art::Reachable(top, *b);
  };
  if (live(hover_)) rings.hover = hover_;
  size_t n = 0;
  for (const Pointer& p : pointers_) {
    // Presses beyond the room in rings.pressed are left out, the latest ones first.
    if (p.over && live(p.button) && n < rings.pressed.size()) rings.pressed[n++] = p.button;
  }
  if (noRoute_ && clock_.Now() - noRoute_->at < art::kNoRouteCueSeconds) {
    rings.noRoute = noRoute_;
  }
  return rings;
}

// Reading clears the flag, so several releases between two reads count as one.
bool Run::EscapeReleased() { return std::exchange(escape_, false); }

void Run::OpenUrl(std::string_view url) {
  urls_.emplace_back(url);
  // The string passed lives in urls_ and may move when another page is recorded.
  ShowPage(urls_.back());
}

void Run::Log(std::string_view line) {
  log_.emplace_back(line);
  WriteLog(line);
}

}  // namespace base
