// The run base every host shares: a press reaches only a visible, switched-on button, a
// board put in place changes what its option says and nothing more, and the game-over panel
// shows the final score and marks a new best one.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/format.h"
#include "platform/common/place_board.h"
#include "tests/unit/fixture.h"
#include "view/texts.h"

namespace unit {
namespace {

TEST(PressVisible, OnlyAVisibleSwitchedOnButtonRunsItsHandler) {
  struct Case {
    const char* name;
    std::string_view shownPanel;  // shown before the press, besides what the game shows
    std::string_view offButton;   // switched off before the press
    std::string_view handler;
    base::Pressed want;
    std::string_view opens;  // the panel the handler shows, when it runs
  };
  const Case cases[] = {
      {"a main button", "", "", "Options", base::Pressed::kPressed, "OptionsPanel"},
      {"a button of a hidden panel", "", "", "NewGameCancel", base::Pressed::kNoButton, ""},
      {"a button of a shown panel", "LoadSavePanel", "", "SaveMenu", base::Pressed::kPressed,
       "SavePanel"},
      {"a switched-off main button", "", "OptionBut", "Options", base::Pressed::kIgnored, ""},
      // NewGameBut comes first in the scene; the game-over panel's button is the one on.
      {"the first switched-on of two", "GameOverPanel", "NewGameBut", "NewGameMenu",
       base::Pressed::kPressed, "NewGamePanel"},
      {"no button has the handler", "", "", "NoSuchHandler", base::Pressed::kNoButton, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    host::SceneLookup& scene = game.app.scene();
    if (!c.shownPanel.empty()) scene.FindPanel(c.shownPanel)->SetShown(true);
    if (!c.offButton.empty()) scene.FindButton(c.offButton)->SetInteractable(false);
    EXPECT_EQ(game.app.Press(c.handler), c.want);
    if (!c.opens.empty()) {
      EXPECT_TRUE(game.Shown(c.opens));
    }
    EXPECT_EQ(game.Shown("OptionsPanel"), c.opens == "OptionsPanel");
    EXPECT_EQ(game.Plays("ButtonAudio"), 0);  // only a pointer's press clicks
  }
}

// Four coming-ball codes: the first three in scan order become the coming balls.
constexpr Rows kComing = {". . . . . . . . .", ". 1 . . . . . 13 .", ". . . . . . . . .",
                          ". . . . 2 . . . .", "12 . . . . . . . .", ". . . . . . . 3 .",
                          ". . . . . . . . .", ". . . . 14 . . . .", ". . . . . . . . 15"};

TEST(PlaceBoard, BoardOnlyRedrawsEveryCellAndKeepsTheRest) {
  Game game;
  GameController& g = game.g();
  g.isActive = {3, 4, 1};
  g.bundo = true;
  const std::array<TSh, 3> coming = g.TriShara;
  base::PlaceBoard(game.world(), ParseBoard(kComing), base::Placed::kBoardOnly);
  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard(kComing)));
  EXPECT_EQ(ComingText(g.TriShara), ComingText(coming));
  EXPECT_EQ(g.isActive.z, 1);
  EXPECT_TRUE(g.bundo);
  EXPECT_EQ(game.Cell(1, 7).messages.Text(), "ClearCell StatUpdate(13)");
  EXPECT_EQ(game.Cell(0, 0).messages.Text(), "ClearCell StatUpdate(0)");
}

TEST(PlaceBoard, ANewPositionTakesItsComingBallsFromTheBoard) {
  Game game;
  GameController& g = game.g();
  g.isActive = {3, 4, 1};
  g.bundo = true;
  g.TriSharau = {
      {{1, 2, 13}, {3, 4, 14}, {5, 6, 15}}};  // beside the list: a fourth would land here
  base::PlaceBoard(game.world(), ParseBoard(kComing), base::Placed::kNewPosition);
  EXPECT_EQ(BoardText(g.GA), BoardText(ParseBoard(kComing)));
  EXPECT_EQ(ComingText(g.TriShara), "1,7,13 4,0,12 7,4,14");
  EXPECT_EQ(ComingText(g.TriSharau), "1,2,13 3,4,14 5,6,15");
  EXPECT_EQ(g.isActive.z, 0);
  EXPECT_FALSE(g.bundo);

  base::PlaceBoard(game.world(), FullBoard(), base::Placed::kNewPosition);
  EXPECT_EQ(ComingText(g.TriShara), "0,0,0 0,0,0 0,0,0");
}

TEST(GameOverPanel, ShowsTheFinalScoreAndMarksANewBest) {
  struct Case {
    const char* name;
    int32_t best;  // stored for Normal before the game
    int32_t score;
    bool english;
    std::string_view scoreText, bestText;
  };
  const Case cases[] = {
      {"a new best", 100, 151, true, "Final score 0000151", "New best score!"},
      {"below the best", 500, 151, true, "Final score 0000151", ""},
      {"equal to the best", 151, 151, true, "Final score 0000151", ""},
      {"a new best in Russian", 0, 20, false, "Итоговый счёт 0000020", "Новый рекорд!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    GameController& g = game.g();
    game.machine.store.Preset("HiScoreNormal", c.best);
    g.LanEng = c.english;
    g.score = c.score;
    game.app.scene().FindLabel("ScoreText")->SetText(TextBuffer{}.Score(c.score).view());
    game.app.Frame(0.02f);
    g.GameOver();
    game.app.Frame(0.02f);
    ASSERT_TRUE(game.Shown("GameOverPanel"));
    EXPECT_EQ(game.Label("GOScoreText"), c.scoreText);
    EXPECT_EQ(game.Label("GONewBestText"), c.bestText);
  }
}

TEST(GameOverPanel, TheNextGameOverMarksOnlyItsOwnBest) {
  Game game;
  GameController& g = game.g();
  auto end = [&](int32_t score) {
    g.score = score;
    game.app.scene().FindLabel("ScoreText")->SetText(TextBuffer{}.Score(score).view());
    game.app.Frame(0.02f);
    g.GameOver();
    game.app.Frame(0.02f);
  };
  end(300);
  EXPECT_EQ(game.Label("GONewBestText"), texts::kNewBest.english);
  ASSERT_EQ(game.app.Press("NewGameMenu"), base::Pressed::kPressed);
  ASSERT_EQ(game.app.Press("NewGameNormal"), base::Pressed::kPressed);
  ASSERT_FALSE(game.Shown("GameOverPanel"));
  end(40);
  EXPECT_EQ(game.Label("GOScoreText"), "Final score 0000040");
  EXPECT_EQ(game.Label("GONewBestText"), "");
}

}  // namespace
}  // namespace unit
