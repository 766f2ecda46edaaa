// New game, spawning the coming balls, the turn and the end of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"

namespace unit {
namespace {

// Counts cells holding exactly 0. A coming ball shown on the board is stored as its code, 11 or
// more, and so counts as taken; a hidden one leaves its cell free.
int FreeCells(const GameController& g) {
  int n = 0;
  for (const auto& row : g.GA) {
    for (int32_t v : row) n += v == 0 ? 1 : 0;
  }
  return n;
}

TEST(NewGame, DrawsXYColourAndATakenCellDiscardsAllThree) {
  Game game;
  GameController& g = game.g();
  game.machine.store.Preset("HiScoreEasy", 250);
  game.machine.clock.now = 12.75;
  // From here to the message reset, the game is given leftovers of an earlier one, so that the
  // checks below can tell what a new game resets from what it leaves alone.
  g.isActive = {1, 1, 1};
  g.GAU[4][4] = 3;
  g.score = 300;
  g.scoreu = 44;
  g.ucol = 7;
  g.TriSharau = {{{1, 2, 13}, {3, 4, 14}, {5, 6, 15}}};
  game.app.scene().ClearMessages();

  // Balls: x, y, colour; the second draw hits the first ball's cell and is dropped whole.
  // Coming balls: code, then an index into the shrinking pool of 78 free cells.
  game.Queue({2, 3, 1, 2, 3, 4, 5, 6, 2, 0, 8, 3, 11, 0, 12, 0, 14, 5});
  // Colour 1 lands on 2,3, the draw 2,3,4 is discarded, then 5,6 gets colour 2 and 0,8 gets colour
  // 3. Three coming balls follow, each with a code and a pool index.
  game.world().Press("NewGameEasy");

  EXPECT_TRUE(game.DrawsUsed());
  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard({
                                 "11 . . . . 14 . . 3",
                                 ". . . . . . . . .",
                                 ". . . 1 . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . 2 . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . 12",
                             })));
  // The pool starts in scan order, so index 0 is 0,0. The last free cell then moves into the gap,
  // which makes the next index 0 mean 8,8. Index 5 is still 0,5, since the cells before it were
  // free and have not shifted. Removing cells by shifting instead would change these positions.
  EXPECT_EQ(ComingText(g.TriShara), "0,0,11 8,8,12 0,5,14");
  EXPECT_EQ(game.Cell(2, 3).messages.Text(), "ClearCell StatUpdate(1)");
  EXPECT_EQ(game.Cell(0, 5).messages.Text(), "ClearCell StatUpdate(14)");
  // A cell that stays empty is only cleared, while an occupied one is cleared first and then told
  // its value.
  EXPECT_EQ(game.Cell(7, 7).messages.Text(), "ClearCell");
  // The 3 put into GAU before the press is gone, whereas ucol, scoreu and TriSharau, checked at
  // the end, survive a new game.
  EXPECT_EQ(BoardText(g.GAU), BoardText(Grid<int32_t>{}));
  EXPECT_EQ(g.isActive.z, 0);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(game.Label("ScoreText"), "0000000");
  EXPECT_EQ(game.Label("HiScoreText"), "0000250");
  EXPECT_EQ(game.Label("DiffText"), "Difficulty Easy 4 Colors");
  // The clock read 12.75, and the start time keeps whole seconds only.
  EXPECT_EQ(g.TimeC, 12);
  EXPECT_TRUE(g.ng);
  EXPECT_FALSE(g.bundo);
  EXPECT_FALSE(g.GO);
  EXPECT_TRUE(game.app.scene().button("UndoBut")->on);
  EXPECT_FALSE(game.Shown("GameOverPanel"));
  EXPECT_FALSE(game.Shown("NewGamePanel"));
  // Left as they were.
  EXPECT_EQ(g.ucol, 7);
  EXPECT_EQ(g.scoreu, 44);
  EXPECT_EQ(ComingText(g.TriSharau), "1,2,13 3,4,14 5,6,15");
}

// maxBall is an exclusive bound: 5 allows colours 1 to 4 and coming codes 11 to 14.
struct DifficultyCase {
  std::string_view handler;
  int32_t maxBall;
};

constexpr DifficultyCase kDifficulties[] = {
    {"NewGameEasy", 5},
    {"NewGameNormal", 7},
    {"NewGameHard", 9},
};

TEST(NewGame, ColoursAndComingCodesStopBelowTheDifficultysBound) {
  for (const DifficultyCase& d : kDifficulties) {
    SCOPED_TRACE(d.handler);
    Game game;
    const int32_t top = d.maxBall - 1;  // the last colour of the difficulty
    // Puts the highest colour on two balls and the highest code on two coming balls, with the
    // lowest of each as the third. On Easy these are 4 and 14 against 1 and 11.
    game.Queue({0, 0, top, 0, 1, top, 0, 2, 1, top + 10, 0, top + 10, 0, 11, 0});
    game.world().Press(d.handler);
    EXPECT_TRUE(game.DrawsUsed());
    EXPECT_EQ(game.g().MaxBall, d.maxBall);
    EXPECT_EQ(game.g().GA[0][0], top);
    // The balls fill 0,0 to 0,2, so the first free cell is 0,3. Each later index 0 finds the cell
    // moved in from the end of the pool: 8,8, then 8,7.
    EXPECT_EQ(ComingText(game.g().TriShara),
              "0,3," + std::to_string(top + 10) + " 8,8," + std::to_string(top + 10) + " 8,7,11");

    // One past the last colour and the last coming code lies outside the asked ranges.
    game.Queue({0, 0, d.maxBall, 0, 1, 1, 0, 2, 1, d.maxBall + 10, 0, 11, 0, 11, 0});
    game.world().Press(d.handler);
    const std::string m = std::to_string(d.maxBall);
    // The queue checks each value against the half-open range it was asked for. On Easy the
    // complaints are 5 outside [1,5) and 15 outside [11,15), in drawing order, so colours and
    // codes are both proved to stop at the bound.
    EXPECT_EQ(game.machine.random.TakeFailures(),
              (std::vector<std::string>{m + " outside [1," + m + ")",
                                        std::to_string(d.maxBall + 10) + " outside [11," +
                                            std::to_string(d.maxBall + 10) + ")"}));
  }
}

// NextBall on a board of balls whose only free cells are `free`.
struct NextBallCase {
  std::string_view name;
  std::vector<ECell> free;
  std::vector<int32_t> draws;  // code, then pool index, per coming ball
  std::string coming;          // TriShara afterwards
  std::string messages;        // what the views were told
  int freeAfter;
  bool gameOver;
};

// With four free cells, indices 3, 0 and 1 pick 7,7, then 1,1, then 3,3, because 5,5 has moved
// into the gap at 0; 5,5 is the cell left. With three or fewer, cells are still chosen and
// remembered in TriShara, but the board and the views stay as they were.
TEST(NextBall, ShowsComingBallsOnlyWithFourFreeCellsOrMore) {
  const NextBallCase cases[] = {
      {"4 free: three shown, one left",
       {{1, 1}, {3, 3}, {5, 5}, {7, 7}},
       {12, 3, 13, 0, 16, 1},
       "7,7,12 1,1,13 3,3,16",
       "1,1: StatUpdate(13); 3,3: StatUpdate(16); 7,7: StatUpdate(12)",
       1,
       false},
      {"3 free: all three drawn, hidden",
       {{0, 4}, {4, 0}, {8, 4}},
       {11, 2, 12, 0, 13, 0},
       "8,4,11 0,4,12 4,0,13",
       "",
       3,
       false},
      {"2 free: two drawn, hidden",
       {{2, 6}, {6, 2}},
       {14, 1, 15, 0},
       "6,2,14 2,6,15 3,8,0",
       "",
       2,
       false},
      {"1 free: one drawn, hidden", {{4, 4}}, {16, 0}, "4,4,16 1,2,0 3,8,0", "", 1, false},
      {"none free: game over", {}, {}, "0,0,0 1,2,0 3,8,0", "", 0, true},
  };
  for (const NextBallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    Grid<int32_t> board = FullBoard();
    for (const ECell& f : c.free) board[f.x][f.y] = 0;
    game.SetBoard(board);
    // Every entry starts with a code that no case draws. An entry without a new ball must
    // therefore have its code zeroed, and it keeps its old x and y, as in 1,2,0 and 3,8,0.
    game.g().TriShara = {{{0, 0, 17}, {1, 2, 17}, {3, 8, 17}}};
    for (int32_t v : c.draws) game.machine.random.Queue(v);

    game.g().NextBall();

    EXPECT_TRUE(game.DrawsUsed());
    EXPECT_EQ(ComingText(game.g().TriShara), c.coming);
    // The messages are listed by cell in scan order, not in the order of drawing, so 1,1 precedes
    // 7,7 although 7,7 was drawn first.
    EXPECT_EQ(game.Messages(), c.messages);
    EXPECT_EQ(FreeCells(game.g()), c.freeAfter);
    // NextBall itself ends the game when no cell is free; a single free cell is enough to go on.
    EXPECT_EQ(game.Shown("GameOverPanel"), c.gameOver);
    EXPECT_EQ(game.Plays("GameOverAudio"), c.gameOver ? 1 : 0);
  }
}

TEST(ShowBall, CoveredComingBallLandsOnARandomFreeCellAndMakesItsRowThere) {
  Game game;
  GameController& g = game.g();
  game.SetBoard({
      "1 4 1 4 1 4 1 4 .",
      "2 5 2 5 2 5 2 5 2",
      "3 6 5 6 3 6 3 6 3",  // 2,2: a moved ball on the coming ball's cell
      "4 1 4 1 4 1 4 1 4",
      "5 2 5 2 5 2 5 2 5",
      "6 3 6 3 6 3 6 3 6",
      "3 3 3 3 . 4 1 4 1",
      "2 5 2 5 2 5 2 5 2",
      ". 6 3 6 3 6 3 6 3",
  });
  // A coming ball of colour 3 whose cell now holds a 5. The other two entries have code 0 and mean
  // no ball, so they are passed over even though 0,0 is occupied.
  g.TriShara = {{{2, 2, 13}, {0, 0, 0}, {0, 0, 0}}};
  Grid<int32_t> expected = g.GA;
  for (int32_t y = 0; y < 4; ++y) expected[6][y] = 0;  // they go with the new ball at 6,4
  game.Queue({1});                                     // free cells 0,8 / 6,4 / 8,0: the second
  g.ShowBall();
  EXPECT_TRUE(game.DrawsUsed());
  // The entry follows its ball to the new cell and keeps its code, even though the ball was then
  // removed with its row.
  EXPECT_EQ(ComingText(g.TriShara), "6,4,13 0,0,0 0,0,0");
  EXPECT_EQ(BoardText(g.GA), BoardText(expected));
  EXPECT_EQ(g.score, 50);
  // The ball is shown at 6,4 before its row of five is cleared. Both messages are expected, in
  // that order.
  EXPECT_EQ(game.Cell(6, 4).messages.Text(), "StatUpdate(3) ClearCell");
}

TEST(ShowBall, ARowIsRemovedBeforeTheNextComingBallArrives) {
  Game game;
  GameController& g = game.g();
  game.SetBoard({
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      "1 1 1 1 11 11 . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . 12",
  });
  // The first completes a row of five; had the second arrived first, six would go.
  g.TriShara = {{{4, 4, 11}, {4, 5, 11}, {8, 8, 12}}};
  // The ball at 4,4 turns into a 1 and joins the four at its left; those five go for 50 points.
  // Only then does 4,5 arrive, alone, and stay. The code 12 at 8,8 becomes a 2 and completes
  // nothing.
  g.ShowBall();
  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard({
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . 1 . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . .",
                                 ". . . . . . . . 2",
                             })));
  EXPECT_EQ(g.score, 50);
  EXPECT_EQ(game.Plays("DestroyAudio"), 1);
}

TEST(ShowBall, CoveredComingBallWithNoFreeCellIsDropped) {
  Game game;
  GameController& g = game.g();
  Grid<int32_t> board = FullBoard();
  // The one cell not held by a ball carries a shown coming ball, so it does not count as free for
  // the covered ball at 1,1.
  board[3][3] = 12;
  game.SetBoard(board);
  g.TriShara = {{{1, 1, 14}, {3, 3, 12}, {0, 0, 0}}};
  const int64_t draws = game.machine.random.draws();
  g.ShowBall();
  // With an empty pool there is no valid index to ask for, so the random source must not be called
  // at all.
  EXPECT_EQ(game.machine.random.draws(), draws);
  EXPECT_EQ(game.Plays("GameOverAudio"), 1);
  EXPECT_EQ(g.GA[1][1], board[1][1]);
  // Dropping the first ball does not stop the loop: the next one still lands on its own cell, as
  // 12 becomes 2. That fills the board and ends the game.
  EXPECT_EQ(g.GA[3][3], 2);
}

TEST(Turn, SetsUndoAndSavesWhileTheGameRuns) {
  Game game;
  ASSERT_FALSE(game.g().bundo);
  game.g().turn();
  EXPECT_TRUE(game.g().bundo);
  // Slot 4 holds the automatic save, and "AutoSave" set to 1 marks it as a game to resume. The
  // stored score is the 0 of a fresh game.
  EXPECT_EQ(game.Stored("AutoSave"), "int:1");
  EXPECT_EQ(game.Stored("Score4"), "int:0");
}

// Slot 4 keeps the turn before the end, but is no longer the game to resume.
TEST(Turn, FillingTheBoardEndsTheGameOnceAndKeepsTheAutomaticSave) {
  Game game;
  GameController& g = game.g();
  game.machine.store.Preset("AutoSave", 1);
  // A score this game does not have, so any write to slot 4 during the last turn would show.
  game.machine.store.Preset("Score4", 999);
  Grid<int32_t> board = FullBoard();
  board[0][0] = board[4][7] = board[8][2] = 0;
  game.SetBoard(board);
  // The codes are only in the list and the three cells are still 0 on the board, the state
  // NextBall leaves when it finds three free cells.
  g.TriShara = {{{0, 0, 13}, {4, 7, 14}, {8, 2, 15}}};  // hidden on the last free cells
  g.bundo = true;
  const int64_t draws = game.machine.random.draws();

  g.turn();

  // By the time new coming balls are due the board is full, so none are drawn.
  EXPECT_EQ(game.machine.random.draws(), draws);
  EXPECT_EQ(FreeCells(g), 0);
  EXPECT_EQ(g.GA[4][7], 4);
  // The codes are zeroed but the cells remain, as for any entry without a ball.
  EXPECT_EQ(ComingText(g.TriShara), "0,0,0 4,7,0 8,2,0");
  EXPECT_EQ(game.Plays("GameOverAudio"), 1);
  EXPECT_FALSE(g.bundo);
  EXPECT_FALSE(g.ng);
  EXPECT_EQ(game.Stored("Score4"), "int:999");
  // Together with the untouched score, the missing first cell of slot 4 shows that no save was
  // made once the game had ended.
  EXPECT_EQ(game.Stored("GA400"), "absent");
  EXPECT_EQ(game.Stored("AutoSave"), "int:0");
}

// The best score and its time at game over. Play time is 100 - 40 = 60 seconds.
struct BestCase {
  std::string_view name;
  int32_t maxBall;
  std::optional<int32_t> storedBest;  // under the difficulty's key, with a stored time of 42
  int32_t score;
  std::string stored;  // the six keys afterwards, Easy, Normal, Hard, each score then time
  int32_t hiscore;
  std::string label;  // "" when the label stays as it was
};

TEST(GameOver, StoresABetterScoreAndItsTimeUnderTheDifficultysKeys) {
  const BestCase cases[] = {
      {"equal score is no best", 7, 150, 150, "absent absent int:150 int:42 absent absent", 150,
       ""},
      {"higher score", 7, 150, 151, "absent absent int:151 int:60 absent absent", 151, "0000151"},
      {"lower score", 5, 500, 20, "int:500 int:42 absent absent absent absent", 500, ""},
      {"first best on Hard", 9, std::nullopt, 10, "absent absent absent absent int:10 int:60", 10,
       "0000010"},
      {"nothing scored", 9, std::nullopt, 0, "absent absent absent absent absent absent", 0, ""},
  };
  constexpr std::string_view kKeys[] = {"HiScoreEasy", "TimeE",       "HiScoreNormal",
                                        "TimeN",       "HiScoreHard", "TimeH"};
  struct Keys {
    std::string_view best, time;
  };
  // Indexed by maxBall - 5. The bounds 5, 7 and 9 give 0, 2 and 4, so the odd places are empty
  // fillers and must stay.
  constexpr Keys kKeysOf[] = {
      {"HiScoreEasy", "TimeE"}, {}, {"HiScoreNormal", "TimeN"}, {}, {"HiScoreHard", "TimeH"}};
  for (const BestCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    GameController& g = game.g();
    // Without a stored best both keys are left absent, so the case also covers a first game on
    // that difficulty.
    if (c.storedBest) {
      game.machine.store.Preset(kKeysOf[c.maxBall - 5].best, *c.storedBest);
      game.machine.store.Preset(kKeysOf[c.maxBall - 5].time, 42);
    }
    g.MaxBall = c.maxBall;
    g.score = c.score;
    g.TimeC = 40;
    // 100.5 with a start at 40 must be stored as 60: the half second is dropped.
    game.machine.clock.now = 100.5;
    // A text the game would not write, so an unchanged label can be told from one rewritten with
    // the same score.
    game.app.scene().FindLabel("HiScoreText")->SetText("before");
    const int flushes = game.machine.store.flushes();

    g.GameOver();

    std::string stored;
    for (std::string_view k : kKeys) {
      if (!stored.empty()) stored += ' ';
      stored += game.Stored(k);
    }
    // All six keys are compared, so a best written under another difficulty fails too. The score
    // must be strictly higher: 150 against 150 keeps the old time of 42, and 0 against no stored
    // best creates no key.
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(g.hiscore, c.hiscore);
    EXPECT_EQ(game.Label("HiScoreText"), c.label.empty() ? "before" : c.label);
    // One flush for the whole sequence: the cleared "AutoSave" and any new best.
    EXPECT_EQ(game.machine.store.flushes(), flushes + 1);
    // The mark is cleared in every case, with or without a new best, so a finished game is not
    // offered for resuming.
    EXPECT_EQ(game.Stored("AutoSave"), "int:0");
  }
}

}  // namespace
}  // namespace unit
