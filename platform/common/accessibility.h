// What a page mirrors of a run for assistive technology, read from the run's scene and game
// state: the buttons as real buttons over their pictures, the board as a grid of 81 labelled
// cells, and spoken notes of what a sighted player sees change. A host reads it after each
// frame and hands only what changed to its own layer; a frame that changed nothing it reads
// costs a comparison and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_controller.h"
#include "host/system.h"
#include "platform/common/run_base.h"
#include "platform/common/scene_model.h"
#include "platform/common/screen.h"
#include "view/scene.h"

namespace a11y {

// A button as the page shows it, by its place in scene::kButtons.
struct ButtonView {
  art::RectF rect;           // where its picture is drawn, in output pixels
  std::string name;          // its caption in the current language, or a name of ours
  bool on = false;           // switched on; a switched-off one is announced so and ignores presses
  bool reachable = false;    // a main button while no panel is shown, or one of the panel
                             // shown last: every other button is out of reach
  bool startsPanel = false;  // the focus starts on it when its panel appears
  bool operator==(const ButtonView&) const = default;
};

struct CellView {
  art::RectF rect;    // the cell's square on the board
  int32_t code = -1;  // its cell code
  bool selected = false;
  bool operator==(const CellView&) const = default;
};

// Where the mirror's changes go.
class Layer {
 public:
  virtual ~Layer() = default;
  virtual void Button(size_t index, const ButtonView& b) = 0;
  virtual void Cell(int x, int y, art::RectF rect, std::string_view label) = 0;
  // The grid as a whole: reachable while no panel is shown; its name and the language of
  // everything the layer says.
  virtual void Board(bool reachable, std::string_view name, bool english) = 0;
};

class Mirror {
 public:
  // Hands `layer` what changed since the last update; the first one hands it everything.
  // True when anything changed.
  bool Update(base::Run& run, const art::Viewport& view, Layer& layer);

  // What each button's state and name are read from, found once in the run's scene: the
  // button, and its caption or the labels drawn on it.
  struct Sources {
    const model::Button* button = nullptr;
    std::array<const model::Label*, 4> labels{};
    size_t labelCount = 0;
  };

 private:
  void FindSources(const model::SceneModel& scene);

  bool first_ = true;
  // What the last update read: the same scene, board, language and view hand nothing.
  model::SceneModel::Version version_;
  Grid<int32_t> board_{};
  art::Viewport view_;
  std::array<Sources, scene::kButtons.size()> sources_{};
  bool english_ = true;
  bool boardReachable_ = false;
  std::array<ButtonView, scene::kButtons.size()> buttons_;
  std::array<CellView, 81> cells_;
  ButtonView scratch_;  // reused, so that an unchanged frame allocates nothing
  std::string label_;
};

// What changed between two readings of the game, as a player sees it.
struct Changes {
  int32_t removedBalls = 0;  // balls removed in rows since the last reading
  int32_t points = 0;        // their points
  bool coming = false;       // new coming balls were drawn
  bool noRoute = false;      // a move found no route
  bool gameOver = false;     // the game-over panel appeared
  bool newBest = false;      // ... with a new best score
  bool soundOn = false;      // the sound is on
  bool any() const { return removedBalls > 0 || coming || noRoute || gameOver; }
};

// Reads the game after each frame and tells what changed since the reading before, from the
// state the host can see: the board, the coming balls, the score, the sounds played, the
// game-over panel and the best-score label.
class Watcher {
 public:
  // The first reading only takes note.
  Changes Read(base::Run& run);

 private:
  bool first_ = true;
  Grid<int32_t> board_{};
  std::array<TSh, 3> coming_{};
  int32_t score_ = 0;
  int destroyPlays_ = 0;
  int pathPlays_ = 0;
  base::GameOverWatch gameOver_;
};

// The live region's note for `changes`, in the run's language; empty when nothing to say.
void Say(const Changes& changes, base::Run& run, std::string& out);

// A short buzz on a phone for a removal and at game over, while the sound is on: how long,
// in milliseconds, or 0 for none.
int VibrationMs(const Changes& changes);

// The page's button at `index` in scene::kButtons was activated (a key, or assistive
// technology): the same press a pointer gives it, with the click, if it is within reach.
base::Pressed PressFromPage(base::Run& run, size_t index);
// The page's grid cell was activated: a tap on the cell, while no panel is shown.
bool TapFromPage(base::Run& run, int x, int y);

// Before start-up reads the stored switches: on the game's first start a system that asks
// for reduced motion starts with the animation switch off (moves instant). A choice stored
// afterwards always wins.
void PreferReducedMotion(host::Preferences& prefs, bool reduce);

}  // namespace a11y
