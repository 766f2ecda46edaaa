// Moves: selecting, moving along a route, a route not found, and the taps that do nothing.
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"

namespace unit {
namespace {

const Rows kBoard = {
    "2 . . . . . . . .", ". . . . . . . . .",  ". . . . . . . . .",
    ". . . . . . . . .", ". . . . 5 . . . .",  ". . . . . . . . .",
    ". . . . . . . 1 1", ". . . . . . 1 . 14", ". . . . . . . 1 .",
};

TEST(Move, SelectingMovesTheHighlight) {
  Game game;
  GameController& g = game.g();
  game.SetBoard(kBoard);
  game.Tap(0, 0);
  game.Tap(4, 4);
  game.Tap(4, 4);
  EXPECT_EQ(game.Plays("SelAudio"), 3);
  EXPECT_EQ(game.Messages(), "0,0: Active DeActive; 4,4: Active DeActive Active");
  EXPECT_EQ(g.isActive.x, 4);
  EXPECT_EQ(g.isActive.y, 4);
  EXPECT_EQ(g.isActive.z, 1);
  EXPECT_EQ(game.Plays("PathAudio"), 0);
}

// What a tap does by the code of its cell, with a ball selected: a ball takes the selection
// (codes 1 to 9, though play has only 1 to 8), a free cell or a coming ball (11 to 19, play
// has 11 to 18) is the move's target, and any other code is neither.
TEST(Move, ATapSelectsABallOrMovesToATargetByItsCode) {
  struct Case {
    int32_t code;
    std::string_view does;
  };
  constexpr Case kCases[] = {
      {1, "selects"}, {8, "selects"}, {9, "selects"}, {10, "nothing"}, {0, "moves"},
      {11, "moves"},  {18, "moves"},  {19, "moves"},  {20, "nothing"}, {-1, "nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    Game game;
    GameController& g = game.g();
    Grid<int32_t> board{};
    board[0][0] = 2;
    board[4][4] = c.code;
    game.SetBoard(board);
    g.TriShara = {};
    game.Tap(0, 0);
    const int selections = game.Plays("SelAudio"), moves = game.Plays("PathAudio");
    game.Tap(4, 4);
    std::string_view does = "nothing";
    if (game.Plays("SelAudio") > selections) {
      does = g.isActive.x == 4 && g.isActive.y == 4 && g.isActive.z == 1 ? "selects" : "?";
    } else if (game.Plays("PathAudio") > moves) {
      does = g.GA[4][4] == 2 && g.GA[0][0] != 2 ? "moves" : "?";
    }
    EXPECT_EQ(does, c.does);
  }
}

TEST(Move, InstantMoveCarriesTheBallAndRunsATurn) {
  Game game;
  GameController& g = game.g();
  game.SetBoard(kBoard);
  g.TriShara = {{{1, 1, 13}, {0, 0, 0}, {0, 0, 0}}};  // hidden on a free cell
  game.Tap(4, 4);
  game.app.scene().ClearMessages();
  game.Queue({11, 0, 11, 0, 11, 0});  // the turn's new coming balls: code, pool index
  game.Tap(0, 8);
  EXPECT_TRUE(game.DrawsUsed());
  EXPECT_EQ(g.GA[4][4], 0);
  EXPECT_EQ(g.GA[0][8], 5);
  EXPECT_EQ(g.GA[1][1], 3);
  EXPECT_EQ(g.isActive.z, 0);
  EXPECT_TRUE(g.bundo);
  EXPECT_EQ(game.Plays("PathAudio"), 1);
  EXPECT_EQ(game.Cell(4, 4).messages.Text(), "DeActive ClearCell");
  EXPECT_EQ(game.Cell(0, 8).messages.Text(), "StatUpdate(5)");
}

// A missed attempt keeps the snapshot of the last move, so the undo it allowed still takes
// that move back.
TEST(Move, NoRouteEndsTheSelectionAndKeepsBoardAndSnapshot) {
  for (const bool anim : {false, true}) {
    SCOPED_TRACE(anim ? "animated" : "instant");
    Game game(anim);
    GameController& g = game.g();
    game.SetBoard(kBoard);
    g.score = 70;
    const Grid<int32_t> before = FullBoard();
    g.GAU = before;
    g.TriSharau = {{{1, 2, 13}, {3, 4, 14}, {5, 6, 15}}};
    g.scoreu = 20;
    g.bundo = true;
    game.Tap(4, 4);
    game.Tap(7, 7);  // closed off by balls and the board's edge
    EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard(kBoard)));
    EXPECT_EQ(g.isActive.z, 0);
    EXPECT_FALSE(g.animball);
    EXPECT_EQ(game.Plays("PathAudio"), 1);
    EXPECT_EQ(game.Cell(4, 4).messages.Text(), "Active DeActive");
    EXPECT_EQ(BoardText(g.GAU), BoardText(before));
    EXPECT_EQ(ComingText(g.TriSharau), "1,2,13 3,4,14 5,6,15");
    EXPECT_EQ(g.scoreu, 20);
    EXPECT_TRUE(g.bundo);
  }
}

TEST(Move, ARowAtTheFinishIsRemovedWithoutATurn) {
  Game game;
  GameController& g = game.g();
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
  const int64_t draws = game.machine.random.draws();
  game.Move(6, 4, 2, 4);
  EXPECT_EQ(g.score, 50);
  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard({
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . 13",
                             })));
  EXPECT_EQ(ComingText(g.TriShara), "8,8,13 0,0,0 0,0,0");
  EXPECT_EQ(game.machine.random.draws(), draws);
  EXPECT_TRUE(g.bundo);
}

TEST(Move, TapsThatAreNoMoveDoNothing) {
  Game game;
  GameController& g = game.g();
  game.SetBoard(kBoard);
  const Grid<int32_t> snapshot = g.GAU;
  game.Tap(3, 3);  // free, nothing selected
  game.Tap(7, 8);  // coming ball, nothing selected
  game.Tap(0, 0);
  g.GO = true;
  game.Tap(3, 3);
  game.Tap(4, 4);
  EXPECT_EQ(game.Plays("SelAudio"), 1);
  EXPECT_EQ(game.Plays("PathAudio"), 0);
  EXPECT_EQ(g.isActive.x, 0);
  EXPECT_EQ(g.isActive.z, 1);
  EXPECT_EQ(BoardText(g.GAU), BoardText(snapshot));
  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard(kBoard)));
}

}  // namespace
}  // namespace unit
