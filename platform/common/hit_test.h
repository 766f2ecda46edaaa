// Where a press lands. While any panel is shown, only the buttons of the panel shown last
// take presses: the shade under it keeps the board, the main buttons and the panels beneath
// out of reach. With no panel shown, cells and the main buttons take them.
#pragma once

#include "platform/common/scene_model.h"
#include "platform/common/screen.h"
#include "view/scene.h"

namespace art {

struct Hit {
  bool onCell = false;
  int x = 0, y = 0;                           // the cell, when onCell
  const scene::ButtonDesc* button = nullptr;  // a reachable button, switched on or off
};

// Whether b takes presses while `top` is the panel shown last (null: none shown).
bool Reachable(const scene::PanelDesc* top, const scene::ButtonDesc& b);

Hit HitTest(const model::SceneModel& scene, const Viewport& view, PointF at);

}  // namespace art
