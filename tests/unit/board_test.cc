// EmptyCell: the free-cell list in scan order, and the full board that ends the game.
#include <span>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"

namespace unit {
namespace {

constexpr ECell kStale{-7, -7};

TEST(EmptyCell, ListsAnEmptyBoardXOuterYInner) {
  Game game;
  game.SetBoard(Grid<int32_t>{});
  ASSERT_EQ(game.g().EmptyCell(), 81);
  for (int32_t k = 0; k < 81; ++k) {
    EXPECT_EQ(CellsText(std::span(&game.g().TempGA[k], 1)),
              std::to_string(k / 9) + "," + std::to_string(k % 9))
        << "entry " << k;
  }
}

TEST(EmptyCell, SkipsBallsAndComingBallsAndLeavesLaterEntries) {
  Game game;
  game.SetBoard({
      "1 . 11 . 2 3 4 5 6",
      "1 2 3 4 5 6 1 2 3",
      "1 2 3 4 5 6 1 2 3",
      ". 12 . 13 1 2 3 4 5",
      "1 2 3 4 5 6 1 2 3",
      "1 2 3 4 5 6 1 2 3",
      "1 2 3 4 5 6 1 2 3",
      "1 2 3 4 5 6 1 2 3",
      "1 2 3 4 5 6 1 2 .",
  });
  game.g().TempGA.fill(kStale);
  ASSERT_EQ(game.g().EmptyCell(), 5);
  EXPECT_EQ(CellsText(std::span(game.g().TempGA).first(6)), "0,1 0,3 3,0 3,2 8,8 -7,-7");
  EXPECT_TRUE(game.g().ng);
  EXPECT_FALSE(game.Shown("GameOverPanel"));
}

TEST(EmptyCell, OnlyFreeCellIsTheLastOne) {
  Game game;
  Grid<int32_t> board = FullBoard();
  board[8][8] = 0;
  game.SetBoard(board);
  game.g().TempGA.fill(kStale);
  ASSERT_EQ(game.g().EmptyCell(), 1);
  EXPECT_EQ(CellsText(std::span(game.g().TempGA).first(2)), "8,8 -7,-7");
}

TEST(EmptyCell, FullBoardRunsGameOver) {
  Game game;
  Grid<int32_t> board = FullBoard();
  board[2][5] = 13;  // a shown coming ball is not a free cell
  game.SetBoard(board);
  game.g().bundo = true;
  game.g().TempGA.fill(kStale);

  EXPECT_EQ(game.g().EmptyCell(), 0);
  EXPECT_EQ(CellsText(std::span(game.g().TempGA).first(1)), "-7,-7");
  EXPECT_FALSE(game.g().ng);
  EXPECT_FALSE(game.g().bundo);
  EXPECT_TRUE(game.g().GO);
  EXPECT_TRUE(game.Shown("GameOverPanel"));
  EXPECT_FALSE(game.app.scene().button("UndoBut")->on);
  EXPECT_EQ(game.Plays("GameOverAudio"), 1);
}

}  // namespace
}  // namespace unit
