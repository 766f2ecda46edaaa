// Undo: the snapshot taken at the tap comes back once, and the count never refuses it.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"
#include "view/block.h"

namespace unit {
namespace {

// Codes from 1 up are balls and codes from 11 up are coming balls; strings run along x and places
// in a string along y. The 12, 11 and 15 stand where kComing lists them, so change the two
// constants together.
const Rows kPosition = {
    ". . . . . . . . 12", ". 3 . . . . . . .", ". . . . . . . . .",
    ". . . . . . 11 . .", ". . . . . . . . .", ". . . . . 2 . . .",
    ". . . . . . . . .",  ". . 4 . . . . . .", "15 . . . . . . . .",
};
constexpr std::array<TSh, 3> kComing = {{{0, 8, 12}, {8, 0, 15}, {3, 6, 11}}};

// kPosition with its coming balls, a score of 120 and `ucol` undos left.
void Prepare(Game& game, int32_t ucol) {
  game.SetBoard(kPosition);
  game.g().TriShara = kComing;
  game.g().score = 120;
  game.g().ucol = ucol;
}

TEST(Undo, RestoresBoardComingBallsAndScoreOfTheTap) {
  Game game;
  GameController& g = game.g();
  Prepare(game, 10);
  // The 3 crosses an empty row and lines up with nothing, so the turn goes on to the coming balls:
  // the 12 at (0, 8) becomes a 2.
  game.Move(1, 1, 1, 5);
  ASSERT_EQ(g.GA[1][5], 3);
  ASSERT_EQ(g.GA[0][8], 2) << "the turn made the coming balls balls";
  ASSERT_TRUE(g.bundo);
  // Drops what the move sent, so that the loop below reads the undo's messages alone.
  game.app.scene().ClearMessages();

  game.world().Press("Undo");

  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard(kPosition)));
  EXPECT_EQ(ComingText(g.TriShara), ComingText(kComing));
  EXPECT_EQ(g.score, 120);
  EXPECT_EQ(game.Label("ScoreText"), "0000120");
  EXPECT_EQ(g.ucol, 9);
  EXPECT_EQ(game.Stored("UCol"), "int:9");
  EXPECT_FALSE(g.bundo);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // Cells whose code did not change get the same three messages, in this order.
      EXPECT_EQ(game.Cell(x, y).messages.Text(),
                "DeActive ClearCell StatUpdate(" + std::to_string(g.GA[x][y]) + ")");
      EXPECT_EQ(game.world().cell(x, y).Sp, g.GA[x][y]);
    }
  }
}

TEST(Undo, BringsBackARemovedRowAndItsPoints) {
  Game game;
  GameController& g = game.g();
  // The 1 at (6, 4) completes the four at x = 2. Five balls score 10 each, so 30 becomes 80.
  game.SetBoard({
      ". . . . . . . . .",
      ". . . . . . . . .",
      "1 1 1 1 . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . 1 . . . .",
      ". . . . . . . . .",
      ". . . . . . . . 13",
  });
  g.TriShara = {{{8, 8, 13}, {0, 0, 0}, {0, 0, 0}}};
  g.score = 30;
  const Grid<int32_t> before = g.GA;
  game.Move(6, 4, 2, 4);
  ASSERT_EQ(g.score, 80);
  ASSERT_EQ(g.GA[2][0], 0);
  ASSERT_TRUE(g.bundo);
  game.world().Press("Undo");
  EXPECT_EQ(BoardText(g.GA), BoardText(before));
  EXPECT_EQ(g.score, 30);
}

TEST(Undo, TwoUndosRestoreOnce) {
  Game game;
  GameController& g = game.g();
  Prepare(game, 10);
  game.Move(1, 1, 1, 5);
  g.Undo();
  // Read after the first undo, which stores the count 9. The second has no snapshot left and a
  // count above 0, so it must write nothing.
  const int flushes = game.machine.store.flushes();
  game.app.scene().ClearMessages();
  g.Undo();
  EXPECT_EQ(game.Messages(), "");
  EXPECT_EQ(g.ucol, 9);
  EXPECT_EQ(game.machine.store.flushes(), flushes);
}

TEST(Undo, CountsDownAndRefillsTo10WhenUsedUp) {
  struct Case {
    int32_t ucol;
    bool bundo;
    bool restores;
    int32_t ucolAfter;
    std::string_view stored;
  };
  // With a snapshot, a count of 1 or more drops by one, and 0 or less refills to 10 but still
  // restores. Without one, 0 refills and 5 stays with nothing stored, hence "absent".
  constexpr Case kCases[] = {
      {10, true, true, 9, "int:9"},    {1, true, true, 0, "int:0"},
      {0, true, true, 10, "int:10"},   {-3, true, true, 10, "int:10"},
      {0, false, false, 10, "int:10"}, {5, false, false, 5, "absent"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("ucol " + std::to_string(c.ucol) + (c.bundo ? ", restorable" : ""));
    Game game;
    GameController& g = game.g();
    Prepare(game, c.ucol);
    const Grid<int32_t> now = g.GA;
    // A snapshot that differs from the position in board, coming balls and score, so a restore
    // can't pass for no change.
    g.GAU = FullBoard();
    g.TriSharau = {{{1, 2, 13}, {3, 4, 14}, {5, 6, 15}}};
    g.scoreu = 20;
    g.bundo = c.bundo;
    game.Tap(1, 1);  // a selected ball
    ASSERT_EQ(g.isActive.z, 1);

    g.Undo();

    EXPECT_EQ(BoardText(g.GA), BoardText(c.restores ? FullBoard() : now));
    EXPECT_EQ(ComingText(g.TriShara), c.restores ? "1,2,13 3,4,14 5,6,15" : ComingText(kComing));
    EXPECT_EQ(g.score, c.restores ? 20 : 120);
    EXPECT_EQ(g.isActive.z, c.restores ? 0 : 1);
    EXPECT_EQ(g.ucol, c.ucolAfter);
    EXPECT_EQ(game.Stored("UCol"), c.stored);
    EXPECT_FALSE(g.bundo);
  }
}

TEST(Undo, AfterANewGameOrALoadOnlyRefills) {
  struct Case {
    std::string_view after;  // the press between the move and the undo
    int32_t ucol, ucolAfter;
  };
  // Were the snapshot still usable, the count of 10 would fall to 9. From 0 it is 10 either way,
  // and the board comparison decides.
  constexpr Case kCases[] = {
      {"NewGameNormal", 10, 10}, {"NewGameNormal", 0, 10}, {"Load1", 10, 10}, {"Load1", 0, 10}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.after) + ", ucol " + std::to_string(c.ucol));
    Game game;
    GameController& g = game.g();
    Prepare(game, c.ucol);
    // Gives Load1 a saved game to load; it must come before the move.
    g.Save1();
    game.Move(1, 1, 1, 5);
    ASSERT_TRUE(g.bundo);
    game.world().Press(c.after);
    // Taken after the press, so the undo is measured against the new or loaded board.
    const Grid<int32_t> now = g.GA;
    g.Undo();
    EXPECT_EQ(BoardText(g.GA), BoardText(now));
    EXPECT_EQ(g.ucol, c.ucolAfter);
  }
}

}  // namespace
}  // namespace unit
