// One run of the application, the part every host shares: the scene's objects, the World
// over them and the device state of a run (Escape, quit, the frame-rate cap, the pages
// opened and the log lines, both recorded). Every input a host takes reaches the World
// through here. A host derives from it and adds what is its own: the system language,
// where pages and log lines go, the sound output, and its window, store and event pump.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "platform/common/hit_test.h"
#include "platform/common/keyboard.h"
#include "platform/common/painter.h"
#include "platform/common/press.h"
#include "platform/common/scene_model.h"
#include "view/world.h"

namespace base {

// The camera fit, as a blend of FixCam's, that shows the content of the arrangement for
// `aspect` whole and as large as it goes: the width on narrow screens, the height on wide
// ones, and in between where the content is shorter than its reference screen.
float FitWidthOrHeight(float aspect);

// The clock the game reads: the host's own seconds less the time the game spent out of
// sight, so that neither the play clock nor a best score's play time counts a window
// minimized or a page hidden. The host pauses it when the game goes out of sight and
// resumes it when it comes back; it goes on from where it stopped.
class PlayClock : public host::Clock {
 public:
  double Now() const final;
  float FrameTime() const final { return frameTime_; }
  // A frame begins: the frame time becomes the play time since the previous frame.
  void Tick();
  void Pause();
  void Resume();
  bool paused() const { return paused_; }

 protected:
  // The host's seconds, from an origin of its own; they never go back.
  virtual double HostSeconds() const = 0;
  // Play time starts from 0 at the host's present.
  void Restart();

 private:
  double origin_ = 0;    // host seconds at play time 0, moved on by each pause
  double pausedAt_ = 0;  // host seconds when the pause began
  bool paused_ = false;
  double last_ = 0;  // play time of the last tick
  float frameTime_ = 0;
};

// A move attempt that found no route: the route sound played, yet the board stayed as it was
// and no ball set off. Read across one tap, or from one reading of the game to the next.
bool NoRoute(int pathPlaysBefore, int pathPlaysAfter, bool boardChanged, bool ballMoving);

// Tells, from one reading of the scene to the next, when the game-over panel appears and
// whether with a new best score: the game writes the best-score label then only for a new
// best. The first reading only takes note.
class GameOverWatch {
 public:
  struct News {
    bool appeared = false;
    bool newBest = false;
  };
  News Read(const model::SceneModel& scene);

 private:
  bool first_ = true;
  bool shown_ = false;
  std::string best_;
};

class Run : public host::Device {
 public:
  // `sound` may be null: the run is then silent. `widthOrHeight` is the camera fit's blend
  // between keeping the reference width (0) and its height (1); without one the camera fits
  // each shape the screen takes by FitWidthOrHeight, as windows and pages do.
  Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, model::SoundOutput* sound,
      float aspect, std::optional<float> widthOrHeight);
  ~Run() override;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The World is made over the scene, and the scene starts.
  void Start();
  // Bursts past their lifetime go, then one frame step.
  void Frame();
  // The screen changed shape: the arrangement for it is taken, and the camera fits it again
  // from that arrangement's camera size. The game's state does not change.
  void Refit(float aspect);
  // The arrangement shown, taken by the screen's aspect at start and at every refit.
  const scene::Arrangement& arrangement() const { return *arrangement_; }
  // The camera over an output of width x height pixels.
  art::Viewport ViewOf(float width, float height) const {
    return {width, height, scene_.OrthographicSize(), arrangement_};
  }

  // ---- Input ----
  void ReleaseEscape() { escape_ = true; }
  // A tap on cell (x, y); one that tries a move with no route leaves the cue on the cell.
  void Tap(int x, int y);
  // A scripted press: see PressVisible.
  Pressed Press(std::string_view handler);
  // A pointer `id` went down at `at` (output pixels), was lifted there, or was taken over
  // by the system. Cells take a press at once; a button acts on release over the same
  // switched-on button, with a click.
  void PointerDown(int64_t id, const art::Viewport& view, art::PointF at);
  void PointerUp(int64_t id, const art::Viewport& view, art::PointF at);
  void PointerCancel(int64_t id);
  // Pointer `id` moved to `at`. One held down shows the button it went down on pressed
  // while it is over it; one that moves with nothing held, as only a mouse does, shows the
  // button under it within reach, until it leaves the screen.
  void PointerMove(int64_t id, const art::Viewport& view, art::PointF at);
  void PointerLeave();
  // A click or a tap (a press and a release at one point), delivered by position as a
  // pointer's is: at the centre of the visible button bound to `handler` that is drawn
  // highest (the last shown panel's first, the main buttons last; of one panel's, the first
  // switched on), or of the cell view of (x, y). False when no visible button is bound to
  // the handler.
  bool Click(const art::Viewport& view, std::string_view handler);
  void ClickCell(const art::Viewport& view, int x, int y);
  // A key went down (see base::Keyboard); true when it meant something now.
  bool KeyDown(Key key, bool repeat = false);
  std::optional<CellAt> cursor() const { return keys_.cursor(); }
  // The focused button of the panel shown last, or null.
  const scene::ButtonDesc* focus() const { return keys_.Focus(scene_); }
  // The marks a frame draws: the cursor's ring while it is shown, the focus's while the
  // keyboard is in use, the button under the mouse and those held down, and the last move
  // that found no route.
  art::KeyRings keyRings() const;

  // ---- host::Device ----
  bool EscapeReleased() final;
  void Quit() final { quit_ = true; }
  void OpenUrl(std::string_view url) final;
  void SetFrameRateCap(int32_t fps) final { frameCap_ = fps; }
  void Log(std::string_view line) final;

  host::Services services() { return {clock_, random_, prefs_, *this, scene_}; }
  model::SceneModel& scene() { return scene_; }
  const model::SceneModel& scene() const { return scene_; }
  // Only after Start.
  World& world() { return *world_; }
  GameController& controller() { return world_->controller(); }
  bool quit() const { return quit_; }
  std::optional<int32_t> frameCap() const { return frameCap_; }
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<std::string>& log() const { return log_; }

 protected:
  // Where a page opened and a log line go once recorded; by default nowhere.
  virtual void ShowPage(const std::string& /*url*/) {}
  virtual void WriteLog(std::string_view /*line*/) {}

 private:
  // A pointer no device reports, for Click.
  static constexpr int64_t kClickPointer = INT64_MIN;

  void ClickAt(const art::Viewport& view, art::RectF r);
  // What a move attempt is told by: see NoRoute.
  struct MoveReading {
    Grid<int32_t> board;
    int pathPlays;
  };
  MoveReading ReadMove() const;
  void NoteNoRoute(const MoveReading& before, int x, int y);
  // After every input and frame that may end the game: the game-over panel, as it appears,
  // shows the final score and marks a new best one, in the language of the moment.
  void NoteGameOver();

  struct Pointer {
    int64_t id;
    const scene::ButtonDesc* button;  // the button the press began on, or null
    bool over = true;                 // the pointer is over that button still
  };

  host::Clock& clock_;
  host::Random& random_;
  host::Preferences& prefs_;
  std::optional<float> widthOrHeight_;  // none: fitted to each shape
  const scene::Arrangement* arrangement_;
  model::SceneModel scene_;
  bool escape_ = false;
  bool quit_ = false;
  std::optional<int32_t> frameCap_;
  std::vector<std::string> urls_;
  std::vector<std::string> log_;
  std::vector<Pointer> pointers_;             // down, not yet lifted
  const scene::ButtonDesc* hover_ = nullptr;  // under the mouse
  int64_t hoverId_ = 0;                       // the mouse's pointer
  std::optional<art::NoRouteCue> noRoute_;
  GameOverWatch gameOver_;
  std::string finalScore_;  // the score label's text as the game-over panel appeared
  bool newBest_ = false;
  std::string text_;  // reused for the labels' texts
  Keyboard keys_;
  std::unique_ptr<World> world_;  // last: destroyed before what it points at
};

}  // namespace base
