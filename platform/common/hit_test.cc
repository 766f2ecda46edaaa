/*
 * Finds what lies under a point by trying the top panel's buttons alone, or, with no panel shown,
 * the moving ball's layer, the other cells and then the main buttons.
 */
#include "platform/common/hit_test.h"

namespace art {

namespace {

// The first match in table order wins if rectangles overlap.
const scene::ButtonDesc* ButtonAt(std::string_view panel, const Viewport& view, PointF at) {
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (b.panel == panel && view.Of(b).Contains(at)) return &b;
  }
  return nullptr;
}

}  // namespace

bool Reachable(const scene::PanelDesc* top, const scene::ButtonDesc& b) {
  return top != nullptr ? b.panel == top->name : b.panel.empty();
}

Hit HitTest(const model::SceneModel& scene, const Viewport& view, PointF at) {
  Hit hit;
  if (const scene::PanelDesc* top = scene.ShownPanels().top()) {
    hit.button = ButtonAt(top->name, view, at);
    return hit;
  }
  // The moving ball's view is drawn over the others, so it takes the press first.
  for (std::string_view layer : {scene::kMoveBallLayer, scene::kBallLayer}) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        const model::Cell& c = scene.cell(x, y);
        // Tests where the cell's view is now, which may differ from its grid place, yet reports
        // the grid indices.
        if (c.layer == layer && view.CellSquare(c.position).Contains(at)) {
          hit.onCell = true, hit.x = x, hit.y = y;
          return hit;
        }
      }
    }
  }
  hit.button = ButtonAt("", view, at);
  return hit;
}

}  // namespace art
