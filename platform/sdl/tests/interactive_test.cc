// The game as a person plays it, in a window under SDL's dummy driver, through the loop's own
// event handling: the clock stands still while the window is out of sight, a frame that
// would show the picture already on the screen is neither drawn nor presented, and such an
// idle frame allocates nothing; real key events play as the keyboard scenarios do; the
// mouse and a press show on the buttons, and a move with no route on its cell.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/format.h"
#include "platform/common/place_board.h"
#include "platform/script/script_host.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/heap_count.h"
#include "platform/sdl/run.h"
#include "platform/sdl/tests/shot.h"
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
  // A key pressed and released, as the keyboard reports it, then one step of the loop.
  void Key(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = window_.id();
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = sym;
      e.key.keysym.scancode = scancode;
      e.key.keysym.mod = mod;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    Step();
  }
  // The mouse moved to, went down at or came up at `at` (output pixels), then one step.
  void Mouse(uint32_t type, art::PointF at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window_.id();
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.windowID = window_.id();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    Step();
  }
  void Click(art::PointF at) {
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
  }
  // The frame as the window draws it now, read back.
  sdltest::Shot Picture() {
    const std::string png = dir_.path() + "/picture.png";
    window_.Draw(game_.run(), clock_.Now());
    EXPECT_TRUE(window_.SavePng(png));
    std::optional<sdltest::Shot> shot = sdltest::Shot::Load(png);
    EXPECT_TRUE(shot.has_value()) << IMG_GetError();
    return shot.value_or(sdltest::Shot{});
  }
  art::Viewport View() { return window_.View(game_.run()); }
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

// Turning the window on its side takes the wide arrangement and back, a square one between,
// the game going on as it was; no way does the window shrink below the arrangement's minimum,
// and leaving the square one at its minimum it needs no other size.
TEST(Interactive, TheWindowTakesTheArrangementForItsShapeDownToItsMinimum) {
  struct Case {
    int width, height;  // asked for
    const scene::Arrangement* arrangement;
    int shownWidth, shownHeight;
  };
  const Case cases[] = {
      {1280, 720, &scene::kWide, 1280, 720},
      {120, 120, &scene::kWide, 480, 320},
      {500, 900, &scene::kTall, 500, 900},
      {120, 120, &scene::kTall, 320, 480},
      {700, 700, &scene::kSquare, 700, 700},
      {120, 120, &scene::kSquare, 354, 357},
      // From the square one at its minimum, just over the edge of each shape beside it.
      {354, 482, &scene::kTall, 354, 482},
      {700, 700, &scene::kSquare, 700, 700},
      {481, 357, &scene::kWide, 481, 357},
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

// The game's key for what the keyboard reports: letters as the layout names them, or by
// their place on a layout without Latin letters; Ctrl only with Z; Alt never.
TEST(KeyOf, TheKeysOfTheGameAndNoOthers) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    uint16_t mod;
    std::optional<base::Key> want;
  };
  const Case cases[] = {
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, base::Key::kUp},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, base::Key::kRight},
      {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, base::Key::kEnter},
      {"the keypad's Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, base::Key::kEnter},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, base::Key::kSpace},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, base::Key::kTab},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, base::Key::kBacktab},
      {"n", SDLK_n, SDL_SCANCODE_N, KMOD_NONE, base::LetterKey('N')},
      {"Shift+N", SDLK_n, SDL_SCANCODE_N, KMOD_RSHIFT, base::LetterKey('N')},
      {"Caps Lock u", SDLK_u, SDL_SCANCODE_U, KMOD_CAPS, base::LetterKey('U')},
      {"a French layout's a, where the Q is", SDLK_a, SDL_SCANCODE_Q, KMOD_NONE,
       base::LetterKey('A')},
      {"a Russian layout's key at O", 0x449, SDL_SCANCODE_O, KMOD_NONE, base::LetterKey('O')},
      {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, base::Key::kCtrlZ},
      {"Ctrl+Z on a Russian layout", 0x44f, SDL_SCANCODE_Z, KMOD_RCTRL, base::Key::kCtrlZ},
      {"Ctrl+S", SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL, std::nullopt},
      {"Ctrl+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LCTRL, std::nullopt},
      {"Alt+N", SDLK_n, SDL_SCANCODE_N, KMOD_LALT, std::nullopt},
      {"Escape, taken on its release", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, std::nullopt},
      {"a digit", SDLK_1, SDL_SCANCODE_1, KMOD_NONE, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.scancode;
    key.mod = c.mod;
    EXPECT_EQ(KeyOf(key), c.want);
  }
}

// The keyboard scenarios' steps, pressed as key events through the loop.
TEST(Interactive, RealKeyEventsPlayAsTheScenariosDo) {
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  Game game(*window);
  sdl::Run& run = game->run();
  game.Step();
  ASSERT_TRUE(run.scene().panel("NewGamePanel")->shown);
  EXPECT_EQ(run.focus()->handler, "NewGameEasy");
  game.Key(SDLK_DOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(run.focus()->handler, "NewGameNormal");
  EXPECT_EQ(run.cursor(), std::nullopt) << "an arrow over a panel showed the cursor";
  game.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(run.scene().panel("NewGamePanel")->shown);
  EXPECT_EQ(run.controller().MaxBall, 7);
  EXPECT_EQ(run.scene().Plays("ButtonAudio"), 1);

  // A ball at (4, 4): the first arrow shows the cursor there, Space selects it, three
  // Rights and Enter move it to (4, 7).
  Grid<int32_t> board{};
  board[4][4] = 2;
  board[8][0] = 11, board[8][1] = 12, board[8][2] = 13;
  base::PlaceBoard(run.world(), board, base::Placed::kNewPosition);
  game.Key(SDLK_LEFT, SDL_SCANCODE_LEFT);
  EXPECT_EQ(run.cursor(), (base::CellAt{4, 4}));
  game.Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
  EXPECT_EQ(run.controller().isActive.z, 1);
  for (int i = 0; i < 3; ++i) game.Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
  EXPECT_EQ(run.cursor(), (base::CellAt{4, 7}));
  game.Key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
  game.Play(3);  // the ball rolls there
  EXPECT_EQ(run.controller().GA[4][7], 2);
  EXPECT_EQ(run.controller().GA[8][0], 1);
  game.Key(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL);
  EXPECT_EQ(run.controller().GA[4][4], 2) << "Ctrl+Z did not undo";
  EXPECT_EQ(run.controller().GA[4][7], 0);

  // O on a Russian layout opens the options; Shift+Tab goes round to close.
  game.Key(0x449, SDL_SCANCODE_O);
  ASSERT_TRUE(run.scene().panel("OptionsPanel")->shown);
  EXPECT_EQ(run.focus()->handler, "SoundButClick");
  game.Key(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT);
  EXPECT_EQ(run.focus()->handler, "OptionClose");
  EXPECT_EQ(run.cursor(), (base::CellAt{4, 7})) << "the panel hid the cursor";

  // Escape's release asks; the exit question starts on cancel, and Space takes it.
  game.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(run.scene().panel("ExitGamePanel")->shown);
  EXPECT_EQ(run.focus()->handler, "ExitGameCancel");
  game.Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
  EXPECT_FALSE(run.scene().panel("ExitGamePanel")->shown);
  EXPECT_FALSE(run.quit());
  EXPECT_EQ(run.focus()->handler, "SoundButClick") << "the focus did not pass to the options";
  game.Key(SDLK_UP, SDL_SCANCODE_UP);
  game.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(run.scene().panel("OptionsPanel")->shown);
  EXPECT_EQ(run.focus(), nullptr);

  // A mouse press hides the cursor.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = window->id();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 5, e.button.y = 5;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  game.Step();
  EXPECT_EQ(run.cursor(), std::nullopt);
}

using sdltest::Pixel;

int Distance(Pixel a, Pixel b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
bool Reddish(Pixel p) { return p.r > p.g + 60 && p.r > p.b + 60; }
art::PointF Centre(art::RectF r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
// A point of a button's fill: inside its rounded corners and beside its icon or caption,
// and still on the button when a press sinks it.
art::PointF FillOf(art::RectF r) { return {r.x + r.w * 0.09f, r.y + r.h / 2}; }
// Just inside a button's edge, where a back button is ringed.
art::PointF EdgeOf(art::RectF r) { return {r.x + r.w / 2, r.y + 1.5f}; }

TEST(Interactive, AButtonShowsTheMouseAPressAndBeingSwitchedOff) {
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  Game game(*window);
  base::Run& run = game->run();
  ASSERT_EQ(run.Press("NewGameEasy"), base::Pressed::kPressed);
  game.Play(0.2);
  const art::Viewport view = game.View();
  const art::RectF options = view.Of(*scene::FindButton("OptionBut"));
  const art::RectF undo = view.Of(*scene::FindButton("UndoBut"));
  run.scene().FindButton("UndoBut")->SetInteractable(false);
  auto fill = [&](art::RectF r) {
    const art::PointF at = FillOf(r);
    return game.Picture().AtOutput(at.x, at.y);
  };

  const Pixel idle = fill(options), off = fill(undo);
  game.Mouse(SDL_MOUSEMOTION, Centre(options));
  const Pixel hover = fill(options);
  game.Mouse(SDL_MOUSEBUTTONDOWN, Centre(options));
  const Pixel pressed = fill(options);
  // Held and moved off, the press would not act: the button shows that.
  game.Mouse(SDL_MOUSEMOTION, Centre(undo));
  const Pixel heldAway = fill(options);
  const Pixel offUnderMouse = fill(undo);
  game.Mouse(SDL_MOUSEBUTTONUP, Centre(undo));
  EXPECT_FALSE(run.scene().panel("OptionsPanel")->shown);

  EXPECT_GT(hover.Luma(), idle.Luma() + 15) << "the mouse over it lightens it";
  EXPECT_LT(pressed.Luma(), idle.Luma() - 15) << "a press darkens it";
  EXPECT_EQ(Distance(heldAway, idle), 0);
  EXPECT_GT(Distance(off, idle), 80) << "a switched-off button looks apart";
  EXPECT_EQ(Distance(offUnderMouse, off), 0) << "the mouse over a switched-off one shows nothing";
  const int offChroma = std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b});
  const int idleChroma = std::max({idle.r, idle.g, idle.b}) - std::min({idle.r, idle.g, idle.b});
  EXPECT_LT(offChroma * 2, idleChroma) << "switched off, it loses its colour";

  // On a panel: Close, a back button, is ringed in the colour of the action buttons; the
  // same button switched off is flat and faint, with no ring.
  game.Mouse(SDL_MOUSEMOTION, {1, 1});
  ASSERT_EQ(run.Press("Options"), base::Pressed::kPressed);
  game.Step();
  const art::RectF close = view.Of(*scene::FindButton("OptionCloseBut"));
  const art::RectF sound = view.Of(*scene::FindButton("SoundBut"));
  auto at = [&](art::PointF p) { return game.Picture().AtOutput(p.x, p.y); };
  const Pixel action = at(FillOf(sound)), closeEdge = at(EdgeOf(close)),
              closeFill = at(FillOf(close));
  run.scene().FindButton("OptionCloseBut")->SetInteractable(false);
  const Pixel offEdge = at(EdgeOf(close)), offFill = at(FillOf(close));
  run.scene().FindButton("OptionCloseBut")->SetInteractable(true);
  EXPECT_LT(Distance(closeEdge, action), 30) << "the back button's ring";
  EXPECT_GT(Distance(offEdge, action), 120);
  EXPECT_GT(Distance(closeFill, offFill), 30) << "a live back button and an off one look alike";
  EXPECT_LT(Distance(offEdge, offFill), 10) << "an off button is flat";
  game.Mouse(SDL_MOUSEMOTION, Centre(close));
  EXPECT_LT(at(FillOf(close)).Luma(), closeFill.Luma() - 8) << "the mouse tints a light button";
  // A panel shown puts the main buttons out of reach: none shows the mouse any more.
  game.Mouse(SDL_MOUSEMOTION, Centre(options));
  EXPECT_EQ(Distance(at(FillOf(close)), closeFill), 0);
}

TEST(Interactive, AMoveWithNoRouteRingsTheTappedCellAndFades) {
  std::unique_ptr<Window> window = OpenWindow();
  ASSERT_NE(window, nullptr);
  Game game(*window);
  base::Run& run = game->run();
  ASSERT_EQ(run.Press("NewGameEasy"), base::Pressed::kPressed);
  game.Play(0.2);
  // The ball at (0, 0) is walled in by two others; the one at (4, 4) is free to move.
  Grid<int32_t> board{};
  board[0][0] = 1, board[0][1] = 2, board[1][0] = 2;
  board[4][4] = 3;
  board[8][0] = 11, board[8][1] = 12, board[8][2] = 13;
  base::PlaceBoard(run.world(), board, base::Placed::kNewPosition);
  const art::Viewport view = game.View();
  auto cell = [&](int x, int y) { return view.CellSquare(run.scene().cell(x, y).position); };
  // The ring lies just inside the cell's edge.
  auto ringAt = [&](const sdltest::Shot& shot, int x, int y) {
    const art::RectF r = cell(x, y);
    return shot.AtOutput(r.x + r.w / 2, r.y + view.FromReference(5.0f));
  };
  const Pixel plain = ringAt(game.Picture(), 6, 6);

  game.Click(Centre(cell(0, 0)));
  game.Click(Centre(cell(6, 6)));
  ASSERT_EQ(run.controller().GA[6][6], 0) << "the walled-in ball moved";
  const sdltest::Shot now = game.Picture();
  const Pixel first = ringAt(now, 6, 6);
  EXPECT_TRUE(Reddish(first)) << first.r << "," << first.g << "," << first.b;
  EXPECT_EQ(Distance(ringAt(now, 6, 7), plain), 0) << "the ring is on the tapped cell alone";
  game.Step(0.2);
  const Pixel later = ringAt(game.Picture(), 6, 6);
  EXPECT_LT(later.r - later.g, first.r - first.g) << "the ring fades";
  EXPECT_GT(later.r - later.g, plain.r - plain.g);
  game.Step(0.25);
  EXPECT_EQ(Distance(ringAt(game.Picture(), 6, 6), plain), 0) << "gone after 0.4 s";

  // A move with a route shows no ring.
  game.Click(Centre(cell(4, 4)));
  game.Click(Centre(cell(4, 7)));
  game.Play(1);
  ASSERT_EQ(run.controller().GA[4][4], 0);
  EXPECT_FALSE(run.keyRings().noRoute.has_value());
}

}  // namespace
}  // namespace sdl
