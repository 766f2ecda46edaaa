// The cell view: what each message makes it show, and the tap it reports.
#include "view/block.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"
#include "view/scene.h"

namespace unit {
namespace {

std::string_view TintName(host::Color c) {
  if (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) return "white";
  if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) return "clear";
  return "other";
}

// What the view of 2,3 shows: sprite, tint and the code it keeps.
std::string Shows(Game& game) {
  const model::Cell& r = game.Cell(2, 3);
  return std::string(scene::SpriteName(r.sprite)) + " " + std::string(TintName(r.tint)) + " " +
         std::to_string(game.world().cell(2, 3).Sp);
}

TEST(Block, StatUpdateShowsEachCodeAndIgnoresTheRest) {
  struct Case {
    int32_t code;
    std::string_view shows;
  };
  constexpr Case kCases[] = {
      {0, "sp1 clear 0"},
      {1, "sp1 white 1"},
      {2, "sp2 white 2"},
      {3, "sp3 white 3"},
      {4, "sp4 white 4"},
      {5, "sp5 white 5"},
      {6, "sp6 white 6"},
      {7, "sp7 white 7"},
      {8, "sp8 white 8"},
      {11, "sps1 white 11"},
      {12, "sps2 white 12"},
      {13, "sps3 white 13"},
      {14, "sps4 white 14"},
      {15, "sps5 white 15"},
      {16, "sps6 white 16"},
      {17, "sps7 white 17"},
      {18, "sps8 white 18"},
      // Not codes a cell shows: the view stays as the ball of colour 4 left it.
      {9, "sp4 white 4"},
      {10, "sp4 white 4"},
      {19, "sp4 white 4"},
      {-1, "sp4 white 4"},
  };
  Game game;
  block& b = game.world().cell(2, 3);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    b.StatUpdate(4);
    b.StatUpdate(c.code);
    EXPECT_EQ(Shows(game), c.shows);
  }
}

TEST(Block, ActiveAndDeActiveSwapTheSpriteOfABallOnly) {
  struct Step {
    std::string_view message;
    int32_t arg;
    std::string_view shows;
  };
  constexpr Step kSteps[] = {
      {"StatUpdate", 5, "sp5 white 5"}, {"Active", 0, "sp5s white 5"},
      {"Active", 0, "sp5s white 5"},    {"DeActive", 0, "sp5 white 5"},
      {"DeActive", 0, "sp5 white 5"},   {"StatUpdate", 13, "sps3 white 13"},
      {"Active", 0, "sps3 white 13"},   {"StatUpdate", 0, "sp1 clear 0"},
      {"Active", 0, "sp1 clear 0"},     {"StatUpdate", 7, "sp7 white 7"},
      {"Active", 0, "sp7s white 7"},    {"ClearCell", 0, "sp7s clear 0"},
      {"DeActive", 0, "sp7s clear 0"},
  };
  Game game;
  block& b = game.world().cell(2, 3);
  EXPECT_EQ(game.Cell(2, 3).layer, scene::kBallLayer);
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& s = kSteps[i];
    SCOPED_TRACE("step " + std::to_string(i) + ": " + std::string(s.message));
    EXPECT_TRUE(b.SendMessage(s.message, s.message == "StatUpdate", s.arg));
    EXPECT_EQ(Shows(game), s.shows);
  }
  EXPECT_FALSE(b.SendMessage("StatUpdate", false, 0));
  EXPECT_FALSE(b.SendMessage("Explode", false, 0));
  EXPECT_EQ(Shows(game), "sp7s clear 0");
}

TEST(Block, APressReportsTheCellAsTwoFloats) {
  Game game;
  GameController& g = game.g();
  game.SetBoard(Grid<int32_t>{});
  g.GA[4][4] = 2;
  game.world().cell(4, 4).StatUpdate(2);
  game.Tap(4, 4);
  game.Tap(0, 8);  // an empty cell: reported too, so the selected ball goes there
  const std::array<float, 2> coord = game.world().cell(0, 8).coord;
  EXPECT_EQ(coord[0], 0.0f);
  EXPECT_EQ(coord[1], 8.0f);
  EXPECT_EQ(g.GA[0][8], 2);
  EXPECT_EQ(g.GA[4][4], 0);
}

}  // namespace
}  // namespace unit
