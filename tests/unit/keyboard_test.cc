// The keyboard's mapping as hosts meet it: the names scripts and the browser use, which
// keys a host must keep from the system (the ones that meant something), and what a held,
// repeating key does.
#include "platform/common/keyboard.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"

namespace unit {
namespace {

using base::Key;

TEST(KeyNamed, EveryNameOfTheFormatIsAKeyOfItsOwn) {
  std::set<Key> keys;
  std::vector<std::string> names = {"Up",  "Down",    "Left",  "Right", "Enter",
                                    "Tab", "Backtab", "Space", "Ctrl+Z"};
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::optional<Key> key = base::KeyNamed(name);
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(keys.insert(*key).second) << "two names for one key";
  }
  EXPECT_EQ(base::KeyNamed("N"), base::Letter('n'));
  for (std::string_view name : {"", "a", "up", "Escape", "Ctrl+A", "Shift+Tab", "AA", "["}) {
    EXPECT_EQ(base::KeyNamed(name), std::nullopt) << name;
  }
  EXPECT_EQ(base::Letter('@'), std::nullopt);
  EXPECT_EQ(base::Letter('['), std::nullopt);
}

// A key that meant something is kept from the system (no scrolling, no Tab out of the
// page); the others go on to it.
TEST(Keyboard, AKeyIsTakenOnlyWhenItMeansSomethingNow) {
  enum Situation { kCursorHidden, kCursorShown, kPanel };
  struct Case {
    const char* name;
    Situation situation;
    std::string_view key;
    bool taken;
  };
  const Case cases[] = {
      {"an arrow shows the cursor", kCursorHidden, "Up", true},
      {"an arrow moves the cursor", kCursorShown, "Right", true},
      {"an arrow moves the focus", kPanel, "Left", true},
      {"Enter with the cursor hidden", kCursorHidden, "Enter", false},
      {"Space on the cursor", kCursorShown, "Space", true},
      {"Enter on the focus", kPanel, "Enter", true},
      {"Tab without a panel", kCursorShown, "Tab", false},
      {"Backtab over a panel", kPanel, "Backtab", true},
      {"a shortcut", kCursorHidden, "B", true},
      {"Ctrl+Z", kCursorShown, "Ctrl+Z", true},
      {"a shortcut under a panel", kPanel, "O", false},
      {"a letter that is no shortcut", kCursorHidden, "Q", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    if (c.situation == kCursorShown) game.app.KeyDown(Key::kDown);
    if (c.situation == kPanel) {
      ASSERT_EQ(game.app.Press("Options"), base::Pressed::kPressed);
    }
    EXPECT_EQ(game.app.KeyDown(*base::KeyNamed(c.key)), c.taken);
  }
}

// A held arrow or Tab keeps moving; a held Enter, Space or letter acts once, so that the
// system's repeat never presses a button or taps a cell twice.
TEST(Keyboard, AHeldKeyMovesOnButActsOnce) {
  Game game;
  game.SetBoard({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . 3 . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."});
  game.app.KeyDown(Key::kDown);
  game.app.KeyDown(Key::kDown, /*repeat=*/true);
  game.app.KeyDown(Key::kUp, /*repeat=*/true);
  game.app.KeyDown(Key::kUp, /*repeat=*/true);
  EXPECT_EQ(game.app.cursor(), (base::CellAt{3, 4}));
  game.app.KeyDown(Key::kDown);
  game.app.KeyDown(Key::kSpace);
  EXPECT_EQ(game.Plays("SelAudio"), 1);
  EXPECT_TRUE(game.app.KeyDown(Key::kSpace, /*repeat=*/true));
  EXPECT_EQ(game.Plays("SelAudio"), 1) << "a held Space tapped the cell again";
  EXPECT_EQ(game.g().isActive.z, 1);

  EXPECT_TRUE(game.app.KeyDown(base::LetterKey('O'), /*repeat=*/true));
  EXPECT_FALSE(game.Shown("OptionsPanel")) << "a repeat alone pressed a button";
  game.app.KeyDown(base::LetterKey('O'));
  ASSERT_TRUE(game.Shown("OptionsPanel"));
  game.app.KeyDown(Key::kTab);
  game.app.KeyDown(Key::kTab, /*repeat=*/true);
  ASSERT_EQ(game.app.focus()->handler, "LangButClick");
  const bool english = game.g().LanEng;
  game.app.KeyDown(Key::kEnter);
  game.app.KeyDown(Key::kEnter, /*repeat=*/true);
  EXPECT_NE(game.g().LanEng, english) << "the language switched twice, or not at all";
  EXPECT_EQ(game.Plays("ButtonAudio"), 2);
}

}  // namespace
}  // namespace unit
