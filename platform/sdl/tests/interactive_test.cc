// The game as a person plays it, in a window under SDL's dummy driver, through the loop's own
// event handling: the clock stands still while the window is out of sight, a frame that
// would show the picture already on the screen is neither drawn nor presented, and such an
// idle frame allocates nothing.
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/format.h"
#include "platform/script/script_host.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/heap_count.h"
#include "platform/sdl/run.h"
#include "platform/sdl/tests/temp_dir.h"

namespace sdl {
namespace {

constexpr double kFrame = 1.0 / 60;

// The play clock over host seconds that the test sets.
class TestClock final : public base::PlayClock {
 public:
  double host = 0;

 private:
  double HostSeconds() const override { return host; }
};

std::unique_ptr<Window> OpenWindow() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  return Window::Open(450, 800);
}

// One game in the window, over a store of its own.
class Game {
 public:
  explicit Game(Window& window)
      : window_(window), game_(window, clock_, random_, store_, nullptr, {"en", false}) {}

  // Host time goes on by `seconds`, then one step of the loop.
  bool Step(double seconds = kFrame) {
    clock_.host += seconds;
    return game_.Step();
  }
  // `seconds` of host time, a step each frame.
  void Play(double seconds) {
    for (double t = 0; t < seconds - kFrame / 2; t += kFrame) Step();
  }
  void Send(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_.id();
    e.window.event = static_cast<uint8_t>(event);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  std::string Clock() { return game_.run().scene().label("GameTimer")->text; }
  Interactive& operator*() { return game_; }
  Interactive* operator->() { return &game_; }

 private:
  Window& window_;
  sdltest::TempDir dir_;
  FileStore store_{dir_.path()};
  TestClock clock_;
  script::ScriptedRandom random_;
  Interactive game_;
};

std::string ClockText(int seconds) { return std::string(TextBuffer{}.Clock(seconds).view()); }

TEST(Interactive, TheClockStandsStillWhileTheWindowIsOutOfSight) {
  struct Case {
    const char* name;
    SDL_WindowEventID away, back;  // SDL_WINDOWEVENT_NONE: the window stays in sight
    int shown;                     // the clock, in seconds, after six seconds away
  };
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  for (const Case& c : {Case{"minimized", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, 0},
                        Case{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, 0},
                        Case{"in sight", SDL_WINDOWEVENT_NONE, SDL_WINDOWEVENT_NONE, 6}}) {
    SCOPED_TRACE(c.name);
    Game game(*window);
    ASSERT_EQ(game->run().Press("NewGameEasy"), base::Pressed::kPressed);
    game.Play(0.5);
    const int32_t started = game->run().controller().TimeC;
    ASSERT_EQ(game.Clock(), ClockText(0));
    const int64_t steps = game->steps(), presents = window->presents();
    if (c.away != SDL_WINDOWEVENT_NONE) game.Send(c.away);
    game.Play(6);
    if (c.away != SDL_WINDOWEVENT_NONE) {
      EXPECT_FALSE(game->inSight());
      EXPECT_EQ(game->steps(), steps) << "a frame step ran out of sight";
      EXPECT_EQ(window->presents(), presents) << "a frame was presented out of sight";
      game.Send(c.back);
    }
    game.Play(0.25);
    EXPECT_TRUE(game->inSight());
    EXPECT_EQ(game.Clock(), ClockText(c.shown));
    EXPECT_EQ(game->run().controller().TimeC, started);
  }
}

// Turning the window on its side takes the wide arrangement and back, the game going on as
// it was; neither way does the window shrink below the arrangement's minimum.
TEST(Interactive, TheWindowTakesTheArrangementForItsShapeDownToItsMinimum) {
  struct Case {
    int width, height;  // asked for
    const scene::Arrangement* arrangement;
    int shownWidth, shownHeight;
  };
  const Case cases[] = {
      {1280, 720, &scene::kWide, 1280, 720}, {120, 120, &scene::kWide, 480, 320},
      {500, 900, &scene::kTall, 500, 900},   {120, 120, &scene::kTall, 320, 480},
      {700, 700, &scene::kTall, 700, 700},
  };
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  Game game(*window);
  ASSERT_EQ(game->run().Press("NewGameEasy"), base::Pressed::kPressed);
  game.Play(0.5);
  const Grid<int32_t> board = game->run().controller().GA;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    window->Resize(c.width, c.height);
    game.Play(0.1);
    EXPECT_EQ(window->outputWidth(), c.shownWidth);
    EXPECT_EQ(window->outputHeight(), c.shownHeight);
    EXPECT_EQ(&game->run().arrangement(), c.arrangement);
    EXPECT_FLOAT_EQ(game->run().scene().Aspect(), window->Aspect());
    EXPECT_EQ(game->run().controller().GA, board);
  }
}

TEST(Interactive, OnlyAFrameThatChangesThePictureIsPresented) {
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  Game game(*window);
  ASSERT_EQ(game->run().Press("NewGameEasy"), base::Pressed::kPressed);
  EXPECT_TRUE(game.Step()) << "the board after the new-game panel";
  EXPECT_FALSE(game.Step()) << "the same board again";
  EXPECT_FALSE(game.Step(0.5));
  EXPECT_TRUE(game.Step(0.5)) << "the clock shows one second";
  EXPECT_FALSE(game.Step());
  GameController& g = game->run().controller();
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (g.GA[x][y] >= 1 && g.GA[x][y] <= 8 && g.isActive.z != 1) game->run().Tap(x, y);
    }
  }
  ASSERT_EQ(g.isActive.z, 1);
  EXPECT_TRUE(game.Step()) << "a ball selected";
  EXPECT_FALSE(game.Step());
  game.Send(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_TRUE(game.Step()) << "the window uncovered shows its frame again";
  EXPECT_FALSE(game.Step());
  ASSERT_EQ(game->run().Press("Options"), base::Pressed::kPressed);
  EXPECT_TRUE(game.Step()) << "a panel opened";
  EXPECT_EQ(game->steps(), 10);
}

TEST(Interactive, AnIdleFrameAllocatesNothing) {
  if (!HeapAllocations()) GTEST_SKIP() << "no allocation count under the address sanitizer";
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  for (const bool board : {false, true}) {
    SCOPED_TRACE(board ? "a still board" : "the new-game panel");
    Game game(*window);
    if (board) {
      ASSERT_EQ(game->run().Press("NewGameEasy"), base::Pressed::kPressed);
    }
    game.Play(1.1);  // the clock has shown a second: every text of the frame has been drawn
    const int64_t presents = window->presents();
    const int64_t before = *HeapAllocations();
    game.Play(0.5);
    const int64_t allocations = *HeapAllocations() - before;
    EXPECT_EQ(window->presents(), presents);
    EXPECT_EQ(allocations, 0) << "over 30 idle frames";
  }
}

}  // namespace
}  // namespace sdl
