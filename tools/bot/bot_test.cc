// The bot's own parts: its moves are legal and greedy where it matters, its checker notices
// a broken game, and what it records replays in the scenario runner as it happened.
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/common/place_board.h"
#include "platform/headless/headless_host.h"
#include "platform/script/script_runner.h"
#include "tests/unit/fixture.h"
#include "tools/bot/harness.h"
#include "tools/bot/player.h"
#include "tools/bot/runs.h"

namespace bot {
namespace {

using unit::ParseBoard;
using unit::Rows;

TEST(Player, GreedyFinishesARowWhereOneCanBeFinished) {
  struct Case {
    const char* name;
    Rows board;
    Move want;
  };
  // Each board has just five balls of the winning colour, four of them in line, so exactly one
  // move finishes a row and the expected move can be compared field by field. In the second, the 3
  // at (8, 8) could make four along x = 5, but the 2 finishes five on the diagonal by covering the
  // coming 13.
  const Case cases[] = {
      {"along y",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        "1 1 1 1 . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . 1"},
       {8, 8, 4, 4}},
      {"diagonal, onto a coming ball's cell, before a row of four of another colour",
       {"2 . . . . . . . .", ". 2 . . . . . . .", ". . 2 . . . . . .", ". . . 2 . . . . .",
        ". . . . 13 . . . .", "3 3 3 . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        "2 . . . . . . . 3"},
       {8, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    Player p(Strategy::kGreedy, 1);
    const std::optional<Move> m = p.Choose(ParseBoard(c.board));
    // Stops the test before the empty optional is read below.
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(m->sx, c.want.sx) << c.name;
    EXPECT_EQ(m->sy, c.want.sy) << c.name;
    EXPECT_EQ(m->fx, c.want.fx) << c.name;
    EXPECT_EQ(m->fy, c.want.fy) << c.name;
  }
}

TEST(Player, NeverChoosesACellWithoutARouteOrAWalledBall) {
  // The corner region is closed off by balls; (0, 0) and the ball at (8, 8) are walled in.
  const Grid<int32_t> board =
      ParseBoard({". . 1 . . . . . .", ". . 2 . . . . . .", "3 4 5 . . . . . .",
                  ". . . . . . . . .", ". . . . 11 . . . .", ". . . . . . . . .",
                  ". . . . . . . . .", ". . . . . . . 6 1", ". . . . . . . 2 3"});
  headless::Machine machine;
  headless::App app(machine);
  app.Start();
  // Puts the board straight into GA, so FindPath searches the very board that Choose was given.
  app.controller().GA = board;
  for (Strategy s : {Strategy::kRandom, Strategy::kGreedy}) {
    // The choice depends on the seed, so many seeds are tried to reach many different moves.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      Player p(s, seed);
      const std::optional<Move> m = p.Choose(board);
      ASSERT_TRUE(m);
      // A ball must start from a ball code and may end on a free cell or on a coming ball, whose
      // code is 11 or more.
      const int32_t from = board[m->sx][m->sy], to = board[m->fx][m->fy];
      EXPECT_TRUE(from >= 1 && from <= 8) << "seed " << seed;
      EXPECT_TRUE(to == 0 || to >= 11) << "seed " << seed;
      // The game's own search is the judge of a route.
      EXPECT_TRUE(app.controller().FindPath(m->sx, m->sy, m->fx, m->fy))
          << "seed " << seed << ": " << m->sx << "," << m->sy << " -> " << m->fx << "," << m->fy;
    }
  }
}

TEST(Player, FindsNoMoveWhenNoBallCanMove) {
  Player p(Strategy::kRandom, 1);
  Grid<int32_t> full = unit::FullBoard();
  EXPECT_FALSE(p.Choose(full));
  // One free cell is enough: a ball beside it can now move in.
  full[4][4] = 0;
  EXPECT_TRUE(p.Choose(full));
}

// A running Normal game with three balls on a known board and no coming balls.
std::unique_ptr<Harness> KnownGame() {
  auto h = std::make_unique<Harness>(1);
  h->Start();
  h->Press("NewGameNormal");
  h->Press("Options");
  h->Press("AnimationButClick");  // moves at once
  h->Press("OptionClose");
  // Placed last, over whatever the new game set up. The tests below rely on the balls at (1, 1),
  // (3, 4) and (5, 7), on (0, 0) and (2, 2) being free, and on a move that ends within its second
  // tap.
  base::PlaceBoard(h->app().world(),
                   ParseBoard({". . . . . . . . .", ". 1 . . . . . . .", ". . . . . . . . .",
                               ". . . . 2 . . . .", ". . . . . . . . .", ". . . . . . . 3 .",
                               ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."}),
                   base::Placed::kNewPosition);
  return h;
}

// The baseline for the two tests that follow: the untouched game passes, so a complaint there
// comes from the change they make.
TEST(Checker, AcceptsTheKnownGame) {
  const std::unique_ptr<Harness> h = KnownGame();
  EXPECT_EQ(h->controller().MaxBall, 7);
  EXPECT_TRUE(h->controller().ng);
  EXPECT_FALSE(h->controller().anim);
  EXPECT_EQ(Checker::CheckState(h->app()), "");
}

TEST(Checker, NoticesABrokenState) {
  struct Case {
    const char* name;
    std::function<void(headless::App&)> spoil;
    std::string_view says;
  };
  // With MaxBall 7 the colours are 1 to 6, so a 7 is no code at all, while 12 is a valid code that
  // fails because TriShara has no such entry.
  const Case cases[] = {
      {"a colour the difficulty has not",
       [](headless::App& a) { base::PlaceCell(a.world(), 0, 0, 7); },
       "no cell code of difficulty 7"},
      {"a coming ball nobody announced",
       [](headless::App& a) { base::PlaceCell(a.world(), 0, 0, 12); },
       "that TriShara does not hold"},
      {"a view that shows another ball",
       [](headless::App& a) { a.world().cell(1, 1).StatUpdate(4); }, "shows 4 where GA holds 1"},
      {"a ball with no view", [](headless::App& a) { a.controller().GA[8][8] = 2; },
       "shows 0 where GA holds 2"},
      {"a view left between cells",
       [](headless::App& a) { a.scene().cell(3, 4).position.x += 0.5f; }, "away from its cell"},
      {"the lock on with no panel and no move", [](headless::App& a) { a.controller().GO = true; },
       "GO is 1"},
      {"a selection on a free cell",
       [](headless::App& a) {
         // The z of 1 marks a selection, here on the empty cell (2, 2). No ball's sprite
         // contradicts it, so the check of the selection itself must catch it.
         a.controller().isActive = {2, 2, 1};
       },
       "holds no ball"},
      {"a score label behind the score", [](headless::App& a) { a.controller().score = 50; },
       "score label"},
  };
  for (const Case& c : cases) {
    // A fresh game for each case, so one break can't hide the next.
    const std::unique_ptr<Harness> h = KnownGame();
    c.spoil(h->app());
    const std::string why = Checker::CheckState(h->app());
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
}

TEST(Checker, NoticesABrokenChange) {
  struct Case {
    const char* name;
    std::function<void(headless::App&)> event;
    std::string_view says;
  };
  const Case cases[] = {
      {"a ball out of nowhere", [](headless::App& a) { base::PlaceCell(a.world(), 0, 0, 2); },
       "no move ended"},
      {"points for nothing",
       [](headless::App& a) {
         // Score and label change together. With a stale label CheckState would complain first,
         // and the rule about points would not be reached.
         a.controller().score = 50;
         a.controller().ScoreText->SetText("0000050");
       },
       "without a change of the board"},
      {"a ball lost beside a move",
       [](headless::App& a) {
         // A real move of the 1, after which the 3 vanishes. The board was allowed to change, but
         // 3 balls with no coming ball and no removal can't become 2.
         a.world().Tap(1, 1);
         a.world().Tap(0, 0);
         base::PlaceCell(a.world(), 5, 7, 0);
       },
       "balls 3 -> "},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<Harness> h = KnownGame();
    Checker checker;
    // Takes the state to compare with, so it must run before the event.
    checker.Before(h->app());
    c.event(h->app());
    // Reported as a tap in all three cases, the kind of event that may end a move; without a new
    // attempt it explains no change of the board.
    const std::string why =
        checker.After(h->app(), h->store().durable(), EventInfo::Of(EventInfo::kTap));
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
}

TEST(Checker, AcceptsARealMoveAndItsTurn) {
  const std::unique_ptr<Harness> h = KnownGame();
  h->Tap(1, 1);
  h->Tap(0, 0);
  EXPECT_EQ(h->failure(), "");
  EXPECT_EQ(h->controller().GA[0][0], 1);
  EXPECT_EQ(h->counts.moves, 1);
}

// What the bot records is what the scenario runner replays: the same game to the last cell.
TEST(Harness, RecordedEventsReplayInTheScenarioRunner) {
  for (uint32_t seed : {3u, 11u}) {
    Harness h(seed);
    std::mt19937 chance(seed);
    Player mover(Strategy::kGreedy, seed);
    h.Start();
    // Stops early on a failure, which the assertion after the whole game then reports.
    for (int e = 0; e < 3000 && !h.failed(); ++e) RandomEvent(h, mover, chance);
    // Then a whole game, from wherever the random events left the run.
    if (h.app().quit()) h.Restart();
    while (h.controller().animball && !h.failed()) h.Frame(0.25f);
    GameOptions o;
    o.anim = true;
    o.saveEvery = 5;
    o.undoEvery = 5;
    o.restartEvery = 20;
    PlayGame(h, mover, o, chance);
    ASSERT_FALSE(h.failed()) << h.failure();
    // Guards against a run so short that its replay would prove little.
    ASSERT_GT(h.counts.moves, 20);

    std::ostringstream script;
    script << h.Script() << "expect-board\n";
    const GameController& g = h.controller();
    for (int x = 0; x < 9; ++x) {
      // Writes nine lines of nine codes, one line for each x, as expect-board reads them.
      for (int y = 0; y < 9; ++y) script << g.GA[x][y] << (y < 8 ? " " : "\n");
    }
    char clock[32];
    // A stream's default of six significant digits would turn 1234.5678 into 1234.57, and the
    // clock would no longer match.
    std::snprintf(clock, sizeof clock, "%.6f", g.host.clock.Now());
    script << "expect score " << g.score << "\nexpect ucol " << g.ucol << "\nexpect clock " << clock
           << "\nexpect sound.DestroyAudio.plays "
           << static_cast<const model::Sound*>(g.DestroyAudio)->plays << "\n";
    // A new session shares nothing with the harness, so the seed and all the events must reach it
    // through the script text.
    headless::Session session;
    std::istringstream in(script.str());
    std::ostringstream out;
    script::ScriptTotals totals;
    script::RunScript("replay", in, out, totals, session);
    EXPECT_EQ(totals.failed, 0) << out.str();
    // The board, the score, the undo count, the clock and the number of removal sounds: one pass
    // each.
    EXPECT_EQ(totals.passed, 5) << out.str();
    EXPECT_FALSE(totals.malformed) << out.str();
  }
}

}  // namespace
}  // namespace bot
