// The running scene: the controller, its 81 cell views, the effects object and the camera
// fit, wired to a host. A host builds its platform objects from the scene description,
// then creates a World over them; a new World is a new application run.
#pragma once

#include <array>
#include <string_view>

#include "game/game_controller.h"
#include "view/block.h"
#include "view/effects.h"
#include "view/fixcam.h"

class World final : public CellViews {
 public:
  World(host::Services services, float widthOrHeight);

  // The scene starts: camera fit, each cell view, then the controller's start-up.
  void Start();
  // One frame step; presses deferred during a move run once the ball has arrived.
  void Frame();
  // A press began on the cell view of (x, y); ignored while a ball moves.
  void Tap(int x, int y);
  // A person pressed a button bound to `handler`, visible and switched on (the host's run
  // checks both: base::PressVisible). False for a handler that does not exist.
  bool Press(std::string_view handler);

  GameController& controller() { return controller_; }
  block& cell(int x, int y) { return blocks_[static_cast<size_t>(x * 9 + y)]; }
  Effects& effects() { return effects_; }
  FixCam& camera() { return fixcam_; }
  EffectsRegistry& registry() { return registry_; }
  int pendingPresses() const { return pending_count_; }

  block* FindBlock(std::string_view name) override;

 private:
  using Handler = void (GameController::*)();

  EffectsRegistry registry_;
  std::array<block, 81> blocks_;
  GameController controller_;
  Effects effects_;
  FixCam fixcam_;
  std::array<Handler, 4> pending_{};
  int pending_count_ = 0;
};
