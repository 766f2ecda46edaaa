// Where presses land: cells under everything, buttons only when visible, the topmost shown
// panel first, a panel's area shielding the buttons under it.
#include "platform/common/hit_test.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/script/script_host.h"

namespace art {
namespace {

// Gives the middle of a button's rectangle in reference pixels, from the static description alone,
// so it works for buttons whose panel is hidden.
PointF Centre(std::string_view button) {
  const scene::ButtonDesc* b = scene::FindButton(button);
  if (b == nullptr) {
    // ASSERT macros need a void function, so an unknown name is recorded as a failure here and the
    // origin is returned.
    ADD_FAILURE() << "no button " << button;
    return {};
  }
  return {b->rect.x + b->rect.w / 2, b->rect.y + b->rect.h / 2};
}

// x is the row and y the column, so they swap on screen: CellCentre(3, 7) lies 7.5 cells right and
// 3.5 cells down from the board's corner.
PointF CellCentre(int x, int y) {
  return {scene::kBoard.x + scene::kCellPixels * (static_cast<float>(y) + 0.5f),
          scene::kBoard.y + scene::kCellPixels * (static_cast<float>(x) + 0.5f)};
}

TEST(HitTest, FindsCellsAndVisibleButtons) {
  struct Case {
    const char* name;
    std::vector<std::string_view> shown;
    PointF at;         // reference pixels
    int cellX, cellY;  // -1: no cell
    std::string_view button;
  };
  // Cell and button are expected independently: a shown panel still leaves the cell beneath it in
  // the result, as with NGEasyBut, which gives cell (3, 4) too.
  const Case cases[] = {
      {"a cell", {}, CellCentre(3, 7), 3, 7, ""},
      {"a cell's corner", {}, {9.5f, 250.5f}, 0, 0, ""},
      {"a main button", {}, Centre("UndoBut"), -1, -1, "UndoBut"},
      {"between the board and the buttons", {}, {360, 970}, -1, -1, ""},
      {"a hidden panel's button", {}, Centre("NGEasyBut"), 3, 4, ""},
      {"a panel's button over the board", {"NewGamePanel"}, Centre("NGEasyBut"), 3, 4, "NGEasyBut"},
      {"a panel's bare area", {"NewGamePanel"}, {120, 610}, 4, 1, ""},
      {"the exit panel over the new-game panel",
       {"NewGamePanel", "ExitGamePanel"},
       {250, 700},
       5,
       3,
       "PEOkBut"},
      {"an upper panel's area shields a lower panel's button",
       {"NewGamePanel", "ExitGamePanel"},
       {360, 620},
       4,
       4,
       ""},
      {"a panel's area shields a main button", {"RulesPanel"}, {636, 1010}, -1, -1, ""},
      {"a main button beside the panel", {"RulesPanel"}, {636, 1060}, -1, -1, "OptionBut"},
  };
  script::ManualClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new scene, so panels shown by one case cannot cover the next.
    model::SceneModel scene(clock, 0.5625f);
    for (std::string_view p : c.shown) scene.FindPanel(p)->SetShown(true);
    const Hit hit = HitTest(scene, Viewport{}, c.at);
    EXPECT_EQ(hit.onCell, c.cellX >= 0);
    // Coordinates are compared only when a cell was both expected and found; a mismatch is already
    // reported above.
    if (hit.onCell && c.cellX >= 0) {
      EXPECT_EQ(hit.x, c.cellX);
      EXPECT_EQ(hit.y, c.cellY);
    }
    // No button becomes an empty name, which is how the table writes it.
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
  // At height 1280 the scale stays 1, and the width exceeds 720 by 280, so the picture starts 140
  // pixels in.
  const Hit wide = HitTest(scene, {1000, 1280, 6.4f}, {cell.x + 140, cell.y});
  EXPECT_TRUE(wide.onCell);
  // Row and column are packed into one number: (8, 0) gives 80.
  EXPECT_EQ(wide.x * 10 + wide.y, 80);
}

TEST(HitTest, TheMovingBallTakesThePressFirst) {
  script::ManualClock clock;
  model::SceneModel scene(clock, 0.5625f);
  model::Cell& moving = scene.cell(0, 0);
  // Cell (0, 0) now lies over cell (0, 1), so one press falls on both.
  moving.position = scene.cell(0, 1).position;
  moving.layer = scene::kMoveBallLayer;
  const Hit hit = HitTest(scene, Viewport{}, CellCentre(0, 1));
  EXPECT_TRUE(hit.onCell);
  // The hit names the moving ball's own cell, giving 0; the cell beneath would give 1.
  EXPECT_EQ(hit.x * 10 + hit.y, 0);
}

}  // namespace
}  // namespace art
