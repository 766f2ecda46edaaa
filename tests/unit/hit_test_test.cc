// Where presses land: with no panel shown, on cells and main buttons; with panels shown,
// only on the buttons of the one shown last, whatever lies under it or beside it.
#include "platform/common/hit_test.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/script/script_host.h"

namespace art {
namespace {

PointF Mid(RectF r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

PointF Centre(std::string_view button, const Viewport& view = {}) {
  const scene::ButtonDesc* b = scene::FindButton(button);
  if (b == nullptr) {
    ADD_FAILURE() << "no button " << button;
    return {};
  }
  return Mid(view.Of(*b));
}

// A point of the tall reference screen, on an output of that size.
PointF Reference(float x, float y) {
  const RectF r = Viewport{}.FromReference(scene::Rect{x, y, 0, 0});
  return {r.x, r.y};
}

PointF CellCentre(int x, int y, const Viewport& view = {}) {
  return Mid(view.CellSquare(scene::CellPosition(x, y)));
}

TEST(HitTest, OnlyTheLastShownPanelTakesPresses) {
  struct Case {
    const char* name;
    // Panels shown in this order; a leading '-' hides one.
    std::vector<std::string_view> steps;
    PointF at;         // output pixels of the reference screen
    int cellX, cellY;  // -1: no cell
    std::string_view button;
  };
  const Case cases[] = {
      // No panel.
      {"a cell", {}, CellCentre(3, 7), 3, 7, ""},
      {"a cell's corner", {}, Reference(9.5f, 250.5f), 0, 0, ""},
      {"a main button", {}, Centre("UndoBut"), -1, -1, "UndoBut"},
      {"between the board and the buttons", {}, Reference(360, 970), -1, -1, ""},
      {"a hidden panel's button is the cell under it", {}, Centre("NGEasyBut"), 3, 4, ""},
      // One panel.
      {"its button", {"NewGamePanel"}, Centre("NGEasyBut"), -1, -1, "NGEasyBut"},
      {"its bare area over a cell", {"NewGamePanel"}, Reference(120, 610), -1, -1, ""},
      {"a cell outside it", {"NewGamePanel"}, CellCentre(0, 0), -1, -1, ""},
      {"a main button under its shade", {"NewGamePanel"}, Centre("UndoBut"), -1, -1, ""},
      {"a main button beside a tall panel", {"RulesPanel"}, Centre("OptionBut"), -1, -1, ""},
      {"outside everything", {"NewGamePanel"}, Reference(700, 20), -1, -1, ""},
      // Two panels: the later one's buttons, never the earlier one's, covered or not.
      {"the later panel's button",
       {"NewGamePanel", "ExitGamePanel"},
       Centre("PEOkBut"),
       -1,
       -1,
       "PEOkBut"},
      {"the earlier panel's button beside the later panel",
       {"NewGamePanel", "ExitGamePanel"},
       Centre("NGCancelBut"),
       -1,
       -1,
       ""},
      {"the earlier panel's button under the later panel",
       {"NewGamePanel", "ExitGamePanel"},
       Centre("NGEasyBut"),
       -1,
       -1,
       ""},
      {"the order shown, not the scene's",
       {"ExitGamePanel", "NewGamePanel"},
       Centre("NGEasyBut"),
       -1,
       -1,
       "NGEasyBut"},
      {"the exit question under a later panel",
       {"ExitGamePanel", "NewGamePanel"},
       Centre("PECancelBut"),
       -1,
       -1,
       ""},
      {"a panel shown again comes to the top",
       {"NewGamePanel", "ExitGamePanel", "-NewGamePanel", "NewGamePanel"},
       Centre("NGEasyBut"),
       -1,
       -1,
       "NGEasyBut"},
      {"a panel shown while shown keeps its place",
       {"ExitGamePanel", "NewGamePanel", "ExitGamePanel"},
       Centre("NGEasyBut"),
       -1,
       -1,
       "NGEasyBut"},
      {"the panel under the top one hidden",
       {"GameOverPanel", "NewGamePanel", "-GameOverPanel"},
       Centre("NGCancelBut"),
       -1,
       -1,
       "NGCancelBut"},
  };
  script::ManualClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::SceneModel scene(clock, 0.5625f);
    for (std::string_view step : c.steps) {
      const bool hide = step.front() == '-';
      scene.FindPanel(hide ? step.substr(1) : step)->SetShown(!hide);
    }
    const Hit hit = HitTest(scene, Viewport{}, c.at);
    EXPECT_EQ(hit.onCell, c.cellX >= 0);
    if (hit.onCell && c.cellX >= 0) {
      EXPECT_EQ(hit.x, c.cellX);
      EXPECT_EQ(hit.y, c.cellY);
    }
    EXPECT_EQ(hit.button ? hit.button->name : "", c.button);
  }
}

TEST(HitTest, ScalesWithTheWindow) {
  script::ManualClock clock;
  model::SceneModel scene(clock, 0.5625f);
  // Twice the reference size, and a wider window whose extra width lies on both sides.
  const PointF undo = Centre("UndoBut");
  EXPECT_EQ(HitTest(scene, {1440, 2560, 6.4f}, {undo.x * 2, undo.y * 2}).button->name, "UndoBut");
  const PointF cell = CellCentre(8, 0);
  const Hit wide = HitTest(scene, {1000, 1280, 6.4f}, {cell.x + 140, cell.y});
  EXPECT_TRUE(wide.onCell);
  EXPECT_EQ(wide.x * 10 + wide.y, 80);
  // The wide arrangement: the same cells and buttons, elsewhere on the screen.
  const Viewport lying{1280, 720, scene::kWide.CameraSize(), &scene::kWide};
  EXPECT_EQ(HitTest(scene, lying, Centre("UndoBut", lying)).button->name, "UndoBut");
  const Hit corner = HitTest(scene, lying, CellCentre(8, 8, lying));
  EXPECT_TRUE(corner.onCell);
  EXPECT_EQ(corner.x * 10 + corner.y, 88);
}

TEST(HitTest, TheMovingBallTakesThePressFirst) {
  script::ManualClock clock;
  model::SceneModel scene(clock, 0.5625f);
  model::Cell& moving = scene.cell(0, 0);
  moving.position = scene.cell(0, 1).position;
  moving.layer = scene::kMoveBallLayer;
  const Hit hit = HitTest(scene, Viewport{}, CellCentre(0, 1));
  EXPECT_TRUE(hit.onCell);
  EXPECT_EQ(hit.x * 10 + hit.y, 0);
}

}  // namespace
}  // namespace art
