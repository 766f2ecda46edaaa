// Path search. The game spreads whole waves over a bit set of the cells; the plain way is a
// whole-board sweep per wave (tests/support/sweep.h). Both ways must give the same wave
// numbers, answer and route on many boards.
#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/sweep.h"
#include "tests/unit/fixture.h"

namespace unit {
namespace {

// Off-board coordinates that no search or route can produce. Filling a whole list with them
// beforehand lets a comparison of all 81 entries show which ones were written and which were left
// alone.
constexpr ECell kStale{-7, -7};

TEST(FindPath, MatchesTheWaveSweepOnRandomBoards) {
  Game game;
  GameController& g = game.g();
  int found = 0, longest = 0;
  constexpr int kBoards = 3000;
  // Each board gets its own generator seeded with its index, so a board named in a failure can be
  // rebuilt alone, without running the ones before it.
  for (int i = 0; i < kBoards; ++i) {
    std::mt19937 rng(static_cast<uint32_t>(i));
    // The share of free cells climbs in ten steps with the last digit of i: 0.25 when it is 0,
    // 0.25 + 0.7 * 9 / 9 = 0.95 when it is 9. Crowded boards give unreachable finishes, open ones
    // give routes.
    const double freeShare = 0.25 + 0.7 * (i % 10) / 9.0;
    std::bernoulli_distribution isFree(freeShare), isComing(0.3);
    std::uniform_int_distribution<int32_t> colour(1, 8), cell(0, 8);
    Grid<int32_t> board{};
    for (auto& row : board) {
      for (int32_t& v : row) {
        if (isFree(rng)) continue;
        // Balls are 1 to 8 and coming balls 11 to 18, so a colour 3 drawn as coming is stored as
        // 13.
        v = colour(rng) + (isComing(rng) ? 10 : 0);
      }
    }
    // The ends are drawn without looking at the board, so either may lie on a ball, a coming ball
    // or a free cell, and both may be the same cell.
    const int32_t sx = cell(rng), sy = cell(rng), fx = cell(rng), fy = cell(rng);
    SCOPED_TRACE("board " + std::to_string(i) + BoardText(board) + "\nfrom " + std::to_string(sx) +
                 "," + std::to_string(sy) + " to " + std::to_string(fx) + "," + std::to_string(fy));
    g.GA = board;
    // Must come before the search: the unreached branch below relies on this filling to prove that
    // FindPath did not touch the list.
    g.TempGA.fill(kStale);
    Grid<int32_t> waves{};
    const bool reached = sweep::FindPath(board, waves, sx, sy, fx, fy);

    ASSERT_EQ(g.FindPath(sx, sy, fx, fy), reached);
    // The wave numbers are compared before the answer is branched on, so a failed search must also
    // leave the same numbers as the sweep.
    ASSERT_EQ(BoardText(g.GATemp), BoardText(waves));
    ASSERT_EQ(BoardText(g.GA), BoardText(board));
    if (!reached) {
      std::array<ECell, 81> stale;
      stale.fill(kStale);
      ASSERT_EQ(CellsText(g.TempGA), CellsText(stale)) << "the search alone leaves the list";
      continue;
    }
    // PathBall walks back over the numbers FindPath has just left in GATemp, so it has to follow a
    // successful search to the same finish.
    ASSERT_TRUE(g.PathBall(fx, fy));
    std::array<ECell, 81> route;
    route.fill(kStale);
    const int32_t n = sweep::PathBall(waves, fx, fy, route);
    ASSERT_EQ(CellsText(g.TempGA), CellsText(route));
    ++found;
    longest = std::max(longest, n);
  }
  // The boards must have asked both answers, and some long routes.
  EXPECT_GT(found, kBoards / 5);
  // With the check above, between 600 and 2400 of the 3000 boards must be reachable, both bounds
  // excluded. A change to the densities that makes nearly all boards alike fails here.
  EXPECT_LT(found, kBoards * 4 / 5);
  EXPECT_GE(longest, 20);
}

// Any stored value, not only those of play: a damaged store can put one on the board. The
// search must class each as the sweep does, and spread the wave nowhere past the board.
TEST(FindPath, MatchesTheWaveSweepOnAnyStoredValue) {
  Game game;
  GameController& g = game.g();
  // The values sit on and just past the limits of the ranges 1 to 8 and 11 to 18, plus the
  // extremes of the type. Zero is listed three times, so 3 of 14 draws give a free cell and waves
  // have room to spread.
  constexpr int32_t kEdges[] = {INT32_MIN, -11, -1, 0, 0, 0, 1, 8, 9, 10, 11, 18, 19, INT32_MAX};
  // One generator serves all 500 boards here, so a board depends on every draw before it and
  // cannot be rebuilt from its index alone.
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> edge(0, std::size(kEdges) - 1);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX), cell(0, 8);
  int found = 0;
  for (int i = 0; i < 500; ++i) {
    Grid<int32_t> board{};
    for (auto& row : board) {
      // Even boards mix the edge values; odd ones draw from the full 32-bit range, where a free
      // cell is very rare.
      for (int32_t& v : row) v = i % 2 == 0 ? kEdges[edge(rng)] : any(rng);
    }
    const int32_t sx = cell(rng), sy = cell(rng), fx = cell(rng), fy = cell(rng);
    SCOPED_TRACE("board " + std::to_string(i) + BoardText(board) + "\nfrom " + std::to_string(sx) +
                 "," + std::to_string(sy) + " to " + std::to_string(fx) + "," + std::to_string(fy));
    g.GA = board;
    Grid<int32_t> waves{};
    const bool reached = sweep::FindPath(board, waves, sx, sy, fx, fy);
    ASSERT_EQ(g.FindPath(sx, sy, fx, fy), reached);
    ASSERT_EQ(BoardText(g.GATemp), BoardText(waves));
    found += reached ? 1 : 0;
  }
  EXPECT_GT(found, 10);  // some waves spread over these boards
}

TEST(FindPath, RoutesCrossComingBallsButNotBalls) {
  Game game;
  GameController& g = game.g();
  game.SetBoard({
      "5 11 18 .  . . . . .",
      "1 2  3  13 . . . . .",
      ". .  .  .  . . . . .",
      ". .  .  .  . . . . .",
      ". .  .  .  . . . . .",
      ". .  .  .  . . . . .",
      ". .  .  .  . . . . .",
      ". .  .  .  . . . . .",
      ". .  .  .  . . . . .",
  });
  // The start holds a ball itself. The way out is over the coming balls 11 and 18, through the
  // free cell 0,3 and down onto the coming ball 13.
  ASSERT_TRUE(g.FindPath(0, 0, 1, 3));
  g.PathBall(1, 3);
  EXPECT_EQ(g.GATemp[1][3], 5);
  // A route cell is stored at the index of its wave number: the start, wave 1, at entry 1 and the
  // finish, wave 5, at entry 5. Hence the span begins at 1.
  EXPECT_EQ(CellsText(std::span(g.TempGA).subspan(1, 5)), "0,0 0,1 0,2 0,3 1,3");
  EXPECT_EQ(g.GATemp[1][0], -1);
  EXPECT_EQ(g.GATemp[1][2], -1);
}

TEST(FindPath, WalledInStartNumbersNothing) {
  Game game;
  GameController& g = game.g();
  game.SetBoard({
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      "10 . . . . . . . .",
      "2 9 . . . . . . .",
  });  // 9 and 10 never occur in play, but block like balls
  EXPECT_FALSE(g.FindPath(8, 0, 0, 0));
  Grid<int32_t> want{};
  // Both neighbours of the corner start are marked as blocked, the start keeps wave 1 although it
  // holds a ball, and every other cell stays 0.
  want[7][0] = want[8][1] = -1;
  want[8][0] = 1;
  EXPECT_EQ(BoardText(g.GATemp), BoardText(want));
}

TEST(FindPath, ClosedRegionLeavesTheFinishUnreached) {
  Game game;
  GameController& g = game.g();
  game.SetBoard({
      ". . . 1 . . . . .",
      ". . . 1 . . . . .",
      "3 . . 1 . . . . .",
      "1 1 1 1 . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
  });
  EXPECT_FALSE(g.FindPath(2, 0, 8, 8));
  // The wave fills the closed corner, up to 5 at 0,2, which is two steps up and two right of the
  // start. The ball at 3,3 shares no side with a numbered cell and is still -1, so blocking marks
  // do not depend on the wave arriving. Beyond the wall all is 0.
  EXPECT_EQ(BoardText(g.GATemp), BoardText(ParseBoard({
                                     "3 4 5 -1 . . . . .",
                                     "2 3 4 -1 . . . . .",
                                     "1 2 3 -1 . . . . .",
                                     "-1 -1 -1 -1 . . . . .",
                                     ". . . . . . . . .",
                                     ". . . . . . . . .",
                                     ". . . . . . . . .",
                                     ". . . . . . . . .",
                                     ". . . . . . . . .",
                                 })));
}

}  // namespace
}  // namespace unit
