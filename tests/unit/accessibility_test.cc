// What a page mirrors for assistive technology: buttons where their pictures are, with names
// in both languages and the panel rule; the board's cells; the spoken notes of removals,
// turns, missed moves and the end; the buzz; and the first start's reduced motion.
#include "platform/common/accessibility.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/hit_test.h"
#include "tests/unit/fixture.h"

namespace unit {
namespace {

// What the page was handed, by button and cell.
struct Recorder final : a11y::Layer {
  // The index is a place in scene::kButtons, and the name found there becomes the key. A later
  // call for the same button replaces the earlier view, so the map holds what the page would show
  // now.
  void Button(size_t index, const a11y::ButtonView& b) override {
    buttons[std::string(scene::kButtons[index].name)] = b;
    ++calls;
  }
  // x is the row and y the column: key 8 is the last cell of the first row, key 10 is cell (1, 1).
  // The label is copied, since a view need not outlive the call.
  void Cell(int x, int y, art::RectF rect, std::string_view label) override {
    cells[x * 9 + y] = {rect, std::string(label)};
    ++calls;
  }
  void Board(bool r, std::string_view n, bool e) override {
    reachable = r, name = n, english = e;
    ++calls;
  }
  // Walks the scene's table and not the map, so the names come in the table's order and a test can
  // compare the whole list. at() throws for a button that was never handed over, so a full first
  // update has to come before.
  std::vector<std::string> Reachable() const {
    std::vector<std::string> names;
    for (const scene::ButtonDesc& d : scene::kButtons) {
      if (buttons.at(std::string(d.name)).reachable) names.emplace_back(d.name);
    }
    return names;
  }
  std::map<std::string, a11y::ButtonView> buttons;
  std::map<int, std::pair<art::RectF, std::string>> cells;
  bool reachable = false, english = false;
  std::string name;
  // Counts the calls of all three kinds together; a test sets it to zero to measure a single
  // update.
  int calls = 0;
};

TEST(Mirror, HandsOnlyWhatChanged) {
  Game game;
  a11y::Mirror mirror;
  Recorder page;
  mirror.Update(game.app, game.app.View(), page);
  // A new mirror has nothing to compare with and hands over everything: one call for the board,
  // one for each button and 81 for the cells.
  EXPECT_EQ(page.calls, 1 + static_cast<int>(scene::kButtons.size()) + 81);
  page.calls = 0;
  mirror.Update(game.app, game.app.View(), page);
  EXPECT_EQ(page.calls, 0);

  // A tap selects a ball: its cell alone changes.
  game.SetBoard({"1 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."});
  // Takes in the new board first, so that the count below measures the tap alone.
  mirror.Update(game.app, game.app.View(), page);
  page.calls = 0;
  game.Tap(0, 0);
  mirror.Update(game.app, game.app.View(), page);
  EXPECT_EQ(page.calls, 1);
  EXPECT_EQ(page.cells[0].second, "Row 1, column 1: red ball, selected");
}

// A frame that changes nothing the mirror reads hands nothing; after any change it reads,
// the scene's or not, the page holds what a fresh mirror hands it.
TEST(Mirror, AfterEachChangeThePageIsAsAFreshMirrorLeavesIt) {
  struct Case {
    const char* name;
    // The viewport comes by reference because the output's size is passed to Update beside the
    // game: a case can change it and leave the game as it is.
    std::function<void(Game&, art::Viewport&)> change;
  };
  const Case cases[] = {
      {"a ball selected", [](Game& g, art::Viewport&) { g.Tap(0, 0); }},
      {"the language", [](Game& g, art::Viewport&) { g.world().Press("LangButClick"); }},
      {"a panel shown", [](Game& g, art::Viewport&) { g.app.Press("Options"); }},
      {"a button switched off",
       [](Game& g, art::Viewport&) {
         // Goes to the scene directly, without a press, so the switched-off button is the only
         // difference.
         g.app.scene().FindButton("OptionBut")->SetInteractable(false);
       }},
      {"a cell's code alone", [](Game& g, art::Viewport&) { g.g().GA[4][4] = 3; }},
      {"a larger output of the same shape",
       [](Game& g, art::Viewport& view) { view = g.app.ViewOf(view.width * 2, view.height * 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    game.SetBoard({"1 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                   ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                   ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
    art::Viewport view = game.app.View();
    a11y::Mirror mirror;
    Recorder page;
    mirror.Update(game.app, view, page);
    game.app.Frame(0.1f);  // a step at rest
    // Update returns whether it found something to hand over. False here shows that a passing
    // frame is no change, so the true below must come from the case.
    EXPECT_FALSE(mirror.Update(game.app, view, page));
    c.change(game, view);
    EXPECT_TRUE(mirror.Update(game.app, view, page));
    // A fresh mirror hands over the whole present state. The first page got only differences since
    // its full update, so the two agree only if no changed value was missed and none was handed
    // over wrongly.
    a11y::Mirror fresh;
    Recorder all;
    fresh.Update(game.app, view, all);
    EXPECT_EQ(page.buttons, all.buttons);
    EXPECT_EQ(page.cells, all.cells);
    EXPECT_EQ(page.reachable, all.reachable);
    EXPECT_EQ(page.english, all.english);
    EXPECT_EQ(page.name, all.name);
  }
}

TEST(Mirror, ButtonsAndCellsLieWherePressesLand) {
  Game game;
  a11y::Mirror mirror;
  Recorder page;
  // Upright, then lying in the wide arrangement, as a turned phone shows it.
  for (const float aspect : {game.app.scene().Aspect(), 16.0f / 9}) {
    // Refit comes before View, so that the viewport carries the arrangement chosen for this
    // aspect. That is asserted before any rectangle is compared, as all of them depend on it.
    game.app.Refit(aspect);
    const art::Viewport view = game.app.View();
    ASSERT_EQ(view.arrangement, &scene::ArrangementFor(aspect));
    // The same mirror and page serve both shapes, so the second round also shows that old
    // rectangles are replaced.
    mirror.Update(game.app, view, page);
    for (const scene::ButtonDesc& d : scene::kButtons) {
      // No panel is open here, so a press at the place of a panel's button would not land on that
      // button.
      if (!d.panel.empty()) continue;
      const art::RectF r = page.buttons[std::string(d.name)].rect;
      // Probes the middle of the rectangle: one that starts at 10 and is 40 wide is tried at 30.
      // The comparison is by address, so the hit must be this very entry of the table.
      EXPECT_EQ(art::HitTest(game.app.scene(), view, {r.x + r.w / 2, r.y + r.h / 2}).button, &d)
          << d.name;
    }
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        const art::RectF r = page.cells[x * 9 + y].first;
        const art::Hit hit = art::HitTest(game.app.scene(), view, {r.x + r.w / 2, r.y + r.h / 2});
        // Both coordinates are checked, so a mirror that swapped rows and columns would fail on
        // every cell off the diagonal.
        EXPECT_TRUE(hit.onCell && hit.x == x && hit.y == y) << x << "," << y;
      }
    }
  }
}

TEST(Mirror, NamesInTheGamesLanguage) {
  struct Case {
    // The button's name in the scene's table, then the name expected at the start and the one
    // expected after a single press of the language switch.
    std::string_view button;
    std::string_view english, russian;
  };
  const Case cases[] = {
      {"NewGameBut", "New game", "Новая игра"},
      {"UndoBut", "Undo", "Отменить ход"},
      {"SaveGameBut", "Load or save", "Загрузить или сохранить"},
      {"HiScoreBut", "Best scores", "Лучшие результаты"},
      {"OptionBut", "Options", "Настройки"},
      {"SoundBut", "Sound off", "Звук выкл."},
      {"LangBut", "Language Rus", "Язык Eng"},
      {"OptionCloseBut", "Close", "Close"},  // the game leaves it untranslated
      {"NGEasyBut", "Easy", "Легко"},
      // A slot reads its summary after its name, the lines of each label as one.
      {"SaveSlot1But", "Slot 1, Score 0000000, Balls 0, Time 00:00:00",
       "Слот 1, Score 0000000, Balls 0, Time 00:00:00"},
  };
  Game game;
  a11y::Mirror mirror;
  Recorder page;
  mirror.Update(game.app, game.app.View(), page);
  EXPECT_TRUE(page.english);
  EXPECT_EQ(page.name, "Board");
  for (const Case& c : cases) EXPECT_EQ(page.buttons[std::string(c.button)].name, c.english);

  // The mirror has already handed over the English names, so the second pass shows that a change
  // of language reaches buttons the page knows.
  game.world().Press("LangButClick");
  mirror.Update(game.app, game.app.View(), page);
  EXPECT_FALSE(page.english);
  EXPECT_EQ(page.name, "Поле");
  for (const Case& c : cases) EXPECT_EQ(page.buttons[std::string(c.button)].name, c.russian);
}

// A code ten higher stands for the same colour still to come: 8 is a gold ball and 18 a gold one
// coming, 3 would be yellow and 13 is yellow coming.
TEST(Mirror, CellsSayWhatTheyShow) {
  Game game;
  game.SetBoard({"1 . . . . . . . 18", ". 13 . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . 8 . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . 9"});
  // Selects the gold ball before the mirror's first update, so the selection must be in the label
  // from the start and not only as a later change.
  game.Tap(4, 4);
  a11y::Mirror mirror;
  Recorder page;
  mirror.Update(game.app, game.app.View(), page);
  EXPECT_EQ(page.cells[0].second, "Row 1, column 1: red ball");
  EXPECT_EQ(page.cells[8].second, "Row 1, column 9: gold ball coming");
  EXPECT_EQ(page.cells[1 * 9 + 1].second, "Row 2, column 2: yellow ball coming");
  EXPECT_EQ(page.cells[4 * 9 + 4].second, "Row 5, column 5: gold ball, selected");
  // Labels count from one where the grid counts from zero: x 2, y 3 is read as row 3, column 4.
  EXPECT_EQ(page.cells[2 * 9 + 3].second, "Row 3, column 4: empty");
  EXPECT_EQ(page.cells[8 * 9 + 8].second, "Row 9, column 9: ball");  // no picture for 9
  game.world().Press("LangButClick");
  mirror.Update(game.app, game.app.View(), page);
  // The selection and the coming mark must survive the change of language, so the same three kinds
  // of cell are read again.
  EXPECT_EQ(page.cells[8].second, "Ряд 1, столбец 9: появится золотой шар");
  EXPECT_EQ(page.cells[4 * 9 + 4].second, "Ряд 5, столбец 5: золотой шар, выбран");
  EXPECT_EQ(page.cells[2 * 9 + 3].second, "Ряд 3, столбец 4: пусто");
}

TEST(Mirror, OnlyThePanelShownLastIsWithinReach) {
  Game game;
  a11y::Mirror mirror;
  Recorder page;
  mirror.Update(game.app, game.app.View(), page);
  EXPECT_TRUE(page.reachable);
  // The whole list is compared, so a panel's button wrongly left within reach fails the test as
  // surely as a missing main button.
  EXPECT_EQ(page.Reachable(), (std::vector<std::string>{"NewGameBut", "UndoBut", "SaveGameBut",
                                                        "HiScoreBut", "OptionBut"}));

  game.world().Press("Options");
  mirror.Update(game.app, game.app.View(), page);
  // An open panel takes the board out of reach along with the main buttons.
  EXPECT_FALSE(page.reachable);
  EXPECT_EQ(page.Reachable(), (std::vector<std::string>{"SoundBut", "AnimationBut", "LangBut",
                                                        "RulesBut", "OptionCloseBut"}));
  EXPECT_FALSE(page.buttons["OptionBut"].on);  // the panel switched the main buttons off
  // Marks the button a panel starts on. For the options it is the first of the list above; the
  // exit question below uses its second.
  EXPECT_TRUE(page.buttons["SoundBut"].startsPanel);

  // The exit question over the options.
  game.app.ReleaseEscape();
  game.app.Frame(0.02f);
  mirror.Update(game.app, game.app.View(), page);
  // The panel on top takes reach from the one beneath: none of the five options buttons is left in
  // the list.
  EXPECT_EQ(page.Reachable(), (std::vector<std::string>{"PEOkBut", "PECancelBut"}));
  // The exit question starts on its cancel, so a key pressed in haste keeps the game.
  EXPECT_FALSE(page.buttons["PEOkBut"].startsPanel);
  EXPECT_TRUE(page.buttons["PECancelBut"].startsPanel);
}

TEST(PressFromPage, PressesAsAPointerDoesWithinReach) {
  // Turns a name into the index a page would send, by the distance from the table's start. The
  // name must be in the table, as the subtraction has a meaning only for a pointer into it.
  auto index = [](std::string_view name) {
    return static_cast<size_t>(scene::FindButton(name) - scene::kButtons.data());
  };
  struct Case {
    const char* name;
    // The panel shown before the press, or empty for none.
    std::string_view shownPanel;
    // The button switched off before the press, or empty for none.
    std::string_view offButton;
    std::string_view button;
    base::Pressed want;
    // The panel that the press must open, or empty where there is none to look for.
    std::string_view opens;
  };
  const Case cases[] = {
      {"a main button", "", "", "OptionBut", base::Pressed::kPressed, "OptionsPanel"},
      {"a main button under a panel", "HiScorePanel", "", "OptionBut", base::Pressed::kNoButton,
       ""},
      {"a switched-off main button", "", "OptionBut", "OptionBut", base::Pressed::kIgnored, ""},
      {"a button of the panel shown last", "LoadSavePanel", "", "LSPSaveBut",
       base::Pressed::kPressed, "SavePanel"},
      {"a button of a hidden panel", "", "", "NGEasyBut", base::Pressed::kNoButton, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    host::SceneLookup& scene = game.app.scene();
    // Shown through the scene and not by pressing a button, so a button sound counted below can
    // come only from the press under test.
    if (!c.shownPanel.empty()) scene.FindPanel(c.shownPanel)->SetShown(true);
    if (!c.offButton.empty()) scene.FindButton(c.offButton)->SetInteractable(false);
    EXPECT_EQ(a11y::PressFromPage(game.app, index(c.button)), c.want);
    if (!c.opens.empty()) {
      EXPECT_TRUE(game.Shown(c.opens));
    }
    // Only a press that goes through makes the sound. A button out of reach (kNoButton) and one
    // that is switched off (kIgnored) both stay silent.
    EXPECT_EQ(game.Plays("ButtonAudio"), c.want == base::Pressed::kPressed ? 1 : 0);
  }
  Game game;
  // The table's size is the first index past its end, and it must be answered like a button that
  // is not there.
  EXPECT_EQ(a11y::PressFromPage(game.app, scene::kButtons.size()), base::Pressed::kNoButton);
}

TEST(TapFromPage, TapsTheCellWhileNoPanelIsShown) {
  Game game;
  game.SetBoard({"1 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."});
  game.app.scene().FindPanel("HiScorePanel")->SetShown(true);
  EXPECT_FALSE(a11y::TapFromPage(game.app, 0, 0));
  // z is 0 while no ball is selected and 1 once one is, so the refused tap is seen to have left
  // the game alone.
  EXPECT_EQ(game.g().isActive.z, 0);
  game.app.scene().FindPanel("HiScorePanel")->SetShown(false);
  EXPECT_TRUE(a11y::TapFromPage(game.app, 0, 0));
  EXPECT_EQ(game.g().isActive.z, 1);
  // Cells run from 0 to 8, so 9 is the first row off the board; the tap is refused although no
  // panel is shown.
  EXPECT_FALSE(a11y::TapFromPage(game.app, 9, 0));
}

// A row of four and a fifth ball beside it: moving it in removes five.
constexpr Rows kFourAndOne = {"1 1 1 1 . . . . .", ". . . . 1 . . . .", ". . . . . . . . .",
                              ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                              ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . 2"};

// What the watcher notes over `act`, and what it says.
struct Heard {
  a11y::Changes changes;
  std::string said;
};
// Runs `act` between two readings of a new watcher. The first reading is dropped and serves as the
// starting point, so the second holds only what `act` and the one frame after it changed. Anything
// a test sets up before the call is therefore not reported.
template <class Act>
Heard Watch(Game& game, Act act) {
  a11y::Watcher watcher;
  watcher.Read(game.app);
  act();
  game.app.Frame(0.02f);
  Heard h{watcher.Read(game.app), {}};
  a11y::Say(h.changes, game.app, h.said);
  return h;
}

TEST(Watcher, SaysARemoval) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    Game game;
    if (!english) game.world().Press("LangButClick");
    game.SetBoard(kFourAndOne);
    // A score that is not zero keeps the points apart from the total in the sentence: 100 + 50 =
    // 150.
    game.g().score = 100;
    // Moves the fifth ball up into the gap beside the four, which makes a row of five in columns 1
    // to 5.
    const Heard h = Watch(game, [&] { game.Move(1, 4, 0, 4); });
    EXPECT_EQ(h.changes.removedBalls, 5);
    EXPECT_EQ(h.changes.points, 50);
    EXPECT_EQ(h.said, english ? "5 balls, 50 points. Score: 150" : "5 шаров, 50 очков. Очки: 150");
    EXPECT_EQ(a11y::VibrationMs(h.changes), 40);
  }
}

TEST(Watcher, ARemovalWhileAnimatedIsSaidOnArrival) {
  Game game(/*anim=*/true);
  game.SetBoard(kFourAndOne);
  a11y::Watcher watcher;
  // Sets the starting point before the move; without it the first reading in the loop would have
  // nothing to compare with.
  watcher.Read(game.app);
  game.Move(1, 4, 0, 4);
  std::string said;
  // Reads after each frame, as the host would, and stops at the first words. The limit of 30
  // frames of 0.02 s gives the ball 0.6 s to arrive; if nothing is said by then, the comparison
  // below fails instead of the loop running on.
  for (int frame = 0; frame < 30 && said.empty(); ++frame) {
    game.app.Frame(0.02f);
    a11y::Say(watcher.Read(game.app), game.app, said);
  }
  EXPECT_EQ(said, "5 balls, 50 points. Score: 50");
}

TEST(Watcher, SaysTheComingBallsAfterATurn) {
  Game game;
  game.SetBoard({"12 13 14 . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . 1 . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . ."});
  // Each entry is a row, a column and a code, and has to match the coming balls set on the board
  // above.
  game.g().TriShara = {{{0, 0, 12}, {0, 1, 13}, {0, 2, 14}}};
  // Each new coming ball: its code, then the first of the free cells left.
  game.Queue({11, 0, 12, 0, 13, 0});
  // The step to the next cell makes no line, so the turn ends and three new coming balls are
  // drawn.
  const Heard h = Watch(game, [&] { game.Move(4, 4, 4, 5); });
  EXPECT_TRUE(game.DrawsUsed());
  EXPECT_EQ(h.changes.removedBalls, 0);
  // Each place was drawn as 0, yet the cells are (0, 3), (8, 8) and (8, 7). That fits a list of
  // free cells in which the last entry fills the gap left by the one taken.
  EXPECT_EQ(h.said,
            "Coming: red at row 1, column 4; green at row 9, column 9; yellow at row 9, column 8");
  EXPECT_EQ(a11y::VibrationMs(h.changes), 0);
}

TEST(Watcher, SaysAMoveWithoutARoute) {
  Game game;
  game.SetBoard({"1 2 . . . . . . .", "3 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."});
  // The ball in the corner has just two neighbours, the 2 on its right and the 3 below, and both
  // block it.
  const Heard h = Watch(game, [&] { game.Move(0, 0, 4, 4); });
  EXPECT_EQ(h.said, "No route");
  // A move with a route says nothing of the kind.
  const Heard moved = Watch(game, [&] { game.Move(0, 1, 0, 2); });
  // The game is the same one, but Watch starts a new watcher, so the earlier refusal must not show
  // up again.
  EXPECT_FALSE(moved.changes.noRoute);
}

TEST(Watcher, SaysTheEndWithANewBestAndBuzzesOnlyWithSound) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "sound on");
    Game game;
    if (muted) game.world().Press("SoundButClick");
    // The last three free cells hold the hidden coming balls; a ball moved onto one sends
    // it to the cell the ball left, and the board fills.
    Grid<int32_t> board = FullBoard();
    // Leaves three cells of the full board at 0. The coming balls are entered for these cells in
    // TriShara alone, so the board itself does not show them.
    board[0][0] = board[4][7] = board[8][2] = 0;
    game.SetBoard(board);
    game.g().TriShara = {{{0, 0, 13}, {4, 7, 14}, {8, 2, 15}}};
    game.g().score = 120;
    // A single draw is queued, for the coming ball that loses its cell to the move.
    game.Queue({0});
    const Heard h = Watch(game, [&] { game.Move(0, 1, 0, 0); });
    EXPECT_TRUE(game.DrawsUsed());
    EXPECT_TRUE(h.changes.gameOver);
    EXPECT_EQ(h.said, "Game over. Score: 120. New best score: 120");
    // Muting takes away the buzz and not the words: the sentence above is expected in both runs,
    // while the 200 ms come only with sound.
    EXPECT_EQ(a11y::VibrationMs(h.changes), muted ? 0 : 200);
  }
}

TEST(Watcher, TakesNoteFirstAndSaysNothingWhenNothingChanged) {
  Game game;
  a11y::Watcher watcher;
  EXPECT_FALSE(watcher.Read(game.app).any());  // the game's own start is no news
  game.app.Frame(0.02f);
  EXPECT_FALSE(watcher.Read(game.app).any());
  // A score that rises without the removal's sound (a load) is no removal.
  game.g().score = 500;
  EXPECT_EQ(watcher.Read(game.app).removedBalls, 0);
}

TEST(PreferReducedMotion, OnlyOnTheFirstStartAndNeverOverAStoredChoice) {
  struct Case {
    const char* name;
    bool reduce;
    std::optional<int32_t> first, anim;  // stored before
    std::string want;                    // "Anim" afterwards
  };
  // A missing "First" or a 1 counts as the first start, a 0 as a later one. "Anim" at 1 means
  // moves without animation, at 0 with it. "absent" is expected where nothing may be written, so
  // that a later default is not pinned down.
  const Case cases[] = {
      {"first start, reduced motion", true, std::nullopt, std::nullopt, "int:1"},
      {"first start, motion welcome", false, std::nullopt, std::nullopt, "absent"},
      {"a later start", true, 0, std::nullopt, "absent"},
      {"a later start with animation chosen", true, 0, 0, "int:0"},
      {"a stored choice on a first start", true, 1, 0, "int:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case, so no stored value carries over from the one before.
    headless::Machine machine;
    if (c.first) machine.store.Preset("First", *c.first);
    if (c.anim) machine.store.Preset("Anim", *c.anim);
    a11y::PreferReducedMotion(machine.store, c.reduce);
    EXPECT_EQ(stored::Describe(machine.store.live(), "Anim"), c.want);
  }
  // Start-up then reads it: moves are instant, and the switch offers to turn them on.
  headless::Machine machine;
  // Has to run before the app starts, since start-up is what reads the stored value.
  a11y::PreferReducedMotion(machine.store, true);
  headless::App app{machine};
  app.Start();
  EXPECT_FALSE(app.controller().anim);
  EXPECT_EQ(app.scene().label("AnimationLabel")->text, "Animation on");
  // The cases above look at the live values; this looks at the durable ones, so the choice must
  // also have been flushed by the end of start-up.
  EXPECT_EQ(stored::Describe(machine.store.durable(), "Anim"), "int:1");
}

}  // namespace
}  // namespace unit
