// Where a press lands. Cells take every press that begins on their square, whatever lies
// over them; buttons take presses only when visible, the topmost shown panel first, and a
// shown panel's area keeps presses from the buttons under it.
#pragma once

#include "platform/common/scene_model.h"
#include "platform/common/screen.h"
#include "view/scene.h"

namespace art {

struct Hit {
  bool onCell = false;
  int x = 0, y = 0;                           // the cell, when onCell
  const scene::ButtonDesc* button = nullptr;  // a visible button, switched on or off
};

Hit HitTest(const model::SceneModel& scene, const Viewport& view, PointF at);

}  // namespace art
