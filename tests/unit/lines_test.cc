// Rows through an arrival cell: which cells FindLine lists and in what order, and what
// DelLine removes, scores and sets off.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"
#include "view/scene.h"

namespace unit {
namespace {

// One board and the list FindLine should leave for it. Each string of rows is one x and the places
// along it are y, so the 3 in the second string of the second case is the cell 1,4.
struct LineCase {
  std::string_view name;
  Rows rows;
  ECell centre;
  // Balls found besides the centre, so a row of five gives 4 and no row gives 0.
  int32_t result;
  std::string_view listed;  // DelSh[0 .. result]
};

// The lists fix the scan order: along x, along y, the diagonal where x and y grow together, then
// the one where they run opposite. Within a direction the two sides take turns, nearest first,
// until one closes and the other goes on alone. A direction is kept only with four or more balls
// besides the centre. In the dropped-direction case 3,4 and 5,4 are just two, so the list goes on
// with 5,3 straight after the centre.
const LineCase kLineCases[] = {
    {"a run ends at another colour and at a coming ball",
     {". . . . . . . . .", ". . . . 2 . . . .", ". . . . 1 . . . .", ". . . . 1 . . . .",
      ". . . . 1 . . . .", ". . . . 1 . . . .", ". . . . 1 . . . .", ". . . . 11 . . . .",
      ". . . . . . . . ."},
     {4, 4},
     4,
     "4,4 3,4 5,4 2,4 6,4"},
    {"centre at one end: the minus side closes at once",
     {". . . . . . . . .", ". . . . 3 . . . .", ". . . . 1 . . . .", ". . . . 1 . . . .",
      ". . . . 1 . . . .", ". . . . 1 . . . .", ". . . . 1 . . . .", ". . . . . . . . .",
      ". . . . . . . . ."},
     {2, 4},
     4,
     "2,4 3,4 4,4 5,4 6,4"},
    {"four in a row is no row",
     {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      "2 2 2 2 . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . ."},
     {4, 3},
     0,
     "4,3"},
    {"five along x crossing five along y",
     {". . . . . . . . .", ". . . . . . . . .", ". . . . 5 . . . .", ". . . . 5 . . . .",
      ". . 5 5 5 5 5 . .", ". . . . 5 . . . .", ". . . . 5 . . . .", ". . . . . . . . .",
      ". . . . . . . . ."},
     {4, 4},
     8,
     "4,4 3,4 5,4 2,4 6,4 4,3 4,5 4,2 4,6"},
    {"six along x crossing five along y",
     {". . . . . . . . .", ". . . . . . . . .", ". . . . 5 . . . .", ". . . . 5 . . . .",
      ". . 5 5 5 5 5 . .", ". . . . 5 . . . .", ". . . . 5 . . . .", ". . . . 5 . . . .",
      ". . . . . . . . ."},
     {4, 4},
     9,
     "4,4 3,4 5,4 2,4 6,4 7,4 4,3 4,5 4,2 4,6"},
    {"a coming ball of the same colour breaks the row",
     {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      "1 1 11 1 1 1 . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . ."},
     {4, 4},
     0,
     "4,4"},
    {"three in every direction",
     {". . . . . . . . .", ". . . . 6 . . . .", ". . . . 6 . . . .", ". . . . 6 . . . .",
      ". . . . 6 6 6 6 .", ". . . 6 . 6 . . .", ". . 6 . . . 6 . .", ". 6 . . . . . 6 .",
      ". . . . . . . . ."},
     {4, 4},
     0,
     "4,4"},
    {"a diagonal ends in the corner",
     {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . 2 . . . . .",
      ". . . . 7 . . . .", ". . . . . 7 . . .", ". . . . . . 7 . .", ". . . . . . . 7 .",
      ". . . . . . . . 7"},
     {4, 4},
     4,
     "4,4 5,5 6,6 7,7 8,8"},
    {"a dropped direction is written over by the next",
     {". . . . . . . . .", ". . . . . . . . .", ". . . . . . 4 . .", ". . . . 4 4 . . .",
      ". . . . 4 . . . .", ". . . 4 4 . . . .", ". . 4 . . . . . .", ". . . . . . . . .",
      ". . . . . . . . ."},
     {4, 4},
     4,
     "4,4 5,3 3,5 6,2 2,6"},
    {"four full directions: 32 balls besides the centre",
     {"8 3 3 3 8 3 3 3 8", "3 8 3 3 8 3 3 8 3", "3 3 8 3 8 3 8 3 3", "3 3 3 8 8 8 3 3 3",
      "8 8 8 8 8 8 8 8 8", "3 3 3 8 8 8 3 3 3", "3 3 8 3 8 3 8 3 3", "3 8 3 3 8 3 3 8 3",
      "8 3 3 3 8 3 3 3 8"},
     {4, 4},
     32,
     "4,4 "
     "3,4 5,4 2,4 6,4 1,4 7,4 0,4 8,4 "
     "4,3 4,5 4,2 4,6 4,1 4,7 4,0 4,8 "
     "3,3 5,5 2,2 6,6 1,1 7,7 0,0 8,8 "
     "5,3 3,5 6,2 2,6 7,1 1,7 8,0 0,8"},
};

TEST(FindLine, ListsTheKeptDirectionsInScanOrder) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.name);
    Game game;
    GameController& g = game.g();
    game.SetBoard(c.rows);
    // FindLine must only look: the board is compared with this copy after the call.
    const Grid<int32_t> before = g.GA;
    // No cell has these coordinates, so an entry FindLine failed to write shows up in the list
    // instead of passing for a real position.
    g.DelSh.fill({-7, -7});
    // The field after the list: a removal that overran the list would land here.
    g.TriShara = {{{1, 2, 13}, {3, 4, 14}, {5, 6, 15}}};

    // An assertion rather than an expectation, because the next line takes its length from this
    // result.
    ASSERT_EQ(g.FindLine(c.centre.x, c.centre.y), c.result);
    // The centre stands at index 0 and is not in the result, hence one entry more: a result of 4
    // reads five cells.
    EXPECT_EQ(CellsText(std::span(g.DelSh).first(static_cast<size_t>(c.result) + 1)), c.listed);
    EXPECT_EQ(BoardText(g.GA), BoardText(before));
    EXPECT_EQ(ComingText(g.TriShara), "1,2,13 3,4,14 5,6,15");
  }
}

// The longest list a board can give: four directions of eight balls and the centre they share, 4 *
// 8 + 1 = 33.
TEST(DelLine, RemovesAllThirtyThreeBallsOfFourFullDirections) {
  Game game;
  GameController& g = game.g();
  // Takes the last entry of the table, so the board with four full directions has to stay at its
  // end.
  game.SetBoard(kLineCases[std::size(kLineCases) - 1].rows);
  // FindLine runs first, as the argument, and leaves the positions in DelSh; DelLine itself is
  // given only the count without the centre and the colour.
  g.DelLine(g.FindLine(4, 4), 8);
  int cleared = 0;
  for (const auto& row : g.GA) {
    for (int32_t v : row) {
      cleared += v == 0 ? 1 : 0;
      EXPECT_TRUE(v == 0 || v == 3) << v;
    }
  }
  EXPECT_EQ(cleared, 33);
  EXPECT_EQ(g.score, 33 * 30);
}

// A centre at 4,4 and `alongX` / `alongY` more balls of its colour, minus side first.
Grid<int32_t> Cross(int32_t alongX, int32_t alongY) {
  // Each count may be 0 to 8. The first four steps lie on the minus side, so 4 fills x = 0 to 3
  // and 5 adds x = 5.
  constexpr int32_t kSteps[8] = {-1, -2, -3, -4, 1, 2, 3, 4};
  Grid<int32_t> board{};
  board[4][4] = 2;
  for (int32_t i = 0; i < alongX; ++i) board[4 + kSteps[i]][4] = 2;
  for (int32_t i = 0; i < alongY; ++i) board[4][4 + kSteps[i]] = 2;
  return board;
}

TEST(DelLine, ScoresByTheNumberOfBallsRemovedAtOnce) {
  struct Case {
    int32_t n, alongX, alongY, points;
    std::string_view label;
  };
  // The points for each ball rise with the number removed: 10 for five, 11 for six, 14, 17, 20,
  // then 30 from ten on, so six give 6 * 11 = 66. One direction holds at most nine balls, so ten
  // and eleven need a cross.
  constexpr Case kCases[] = {
      {5, 4, 0, 50, "0000050"},   {6, 5, 0, 66, "0000066"},  {7, 6, 0, 98, "0000098"},
      {8, 7, 0, 136, "0000136"},  {9, 8, 0, 180, "0000180"}, {10, 5, 4, 300, "0000300"},
      {11, 5, 5, 330, "0000330"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    Game game;
    GameController& g = game.g();
    game.SetBoard(Cross(c.alongX, c.alongY));
    const int32_t found = g.FindLine(4, 4);
    ASSERT_EQ(found, c.n - 1);
    g.DelLine(found, 2);
    EXPECT_EQ(g.score, c.points);
    EXPECT_EQ(game.Label("ScoreText"), c.label);
    EXPECT_EQ(BoardText(g.GA), BoardText(Grid<int32_t>{}));
    EXPECT_EQ(game.Plays("DestroyAudio"), 1);
    int clears = 0;
    for (int x = 0; x < 9; ++x) {
      // The whole message text must match, so a cell that was sent anything besides one ClearCell
      // is not counted.
      for (int y = 0; y < 9; ++y) clears += game.Cell(x, y).messages.Text() == "ClearCell";
    }
    EXPECT_EQ(clears, c.n);
  }
}

TEST(DelLine, RatePromptOpensOnlyAbove500) {
  struct Case {
    int32_t scoreBefore;
    bool rateb;
    bool prompt;
  };
  // The row adds 50 before the limit is checked: 460 becomes 510 and prompts, 450 becomes exactly
  // 500 and does not. With rateb set, 510 does not prompt either.
  constexpr Case kCases[] = {{460, false, true}, {450, false, false}, {460, true, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.scoreBefore) + (c.rateb ? ", answered" : ""));
    Game game;
    GameController& g = game.g();
    game.SetBoard(Cross(4, 0));
    g.score = c.scoreBefore;
    g.rateb = c.rateb;
    g.DelLine(g.FindLine(4, 4), 2);
    EXPECT_EQ(g.score, c.scoreBefore + 50);
    EXPECT_EQ(game.Shown("RatePanel"), c.prompt);
    // The prompt also sets GO, under which taps on the board do nothing, and turns the new game
    // button off.
    EXPECT_EQ(g.GO, c.prompt);
    EXPECT_EQ(game.app.scene().button("NewGameBut")->on, !c.prompt);
  }
}

TEST(DelLine, BurstsInTheColoursEffectOnlyWhileAnimationIsOn) {
  struct Case {
    bool anim;
    int32_t colour;
    std::string_view effect;  // "" for none
  };
  // The board always holds balls of colour 2; the colour passed to DelLine alone picks the effect.
  // 0 and 9 lie just outside the colours and have none.
  constexpr Case kCases[] = {
      {true, 1, "RedEffect"},
      {true, 2, "GreenEffect"},
      {true, 3, "YellowEffect"},
      {true, 4, "BlueEffect"},
      {true, 5, "CyanEffect"},
      {true, 6, "GrayEffect"},
      {true, 7, "BrownEffect"},
      {true, 8, "GoldEffect"},
      {true, 0, ""},
      {true, 9, ""},
      {false, 3, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("colour " + std::to_string(c.colour) + (c.anim ? "" : ", animation off"));
    Game game;
    GameController& g = game.g();
    game.SetBoard(Cross(4, 0));
    g.anim = c.anim;
    g.DelLine(g.FindLine(4, 4), c.colour);
    int all = 0;
    for (const scene::EffectDesc& e : scene::kEffects) all += game.app.scene().Spawned(e.name);
    // Summed over every effect of the scene, so together with the check below it proves one burst
    // for each of the five balls and none of another colour.
    EXPECT_EQ(all, c.effect.empty() ? 0 : 5);
    if (!c.effect.empty()) {
      EXPECT_EQ(game.app.scene().Spawned(c.effect), 5);
    }
    // Removal and score do not depend on the effect: they are the same with animation off or a
    // colour that has none.
    EXPECT_EQ(BoardText(g.GA), BoardText(Grid<int32_t>{}));
    EXPECT_EQ(g.score, 50);
  }
}

}  // namespace
}  // namespace unit
