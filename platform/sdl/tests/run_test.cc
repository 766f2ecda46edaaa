// One desktop run driven by pointer presses: cells take a press as it begins, buttons act on
// release over the same switched-on button; the camera fits the window again on a resize.
#include "platform/sdl/run.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/script/script_host.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/temp_dir.h"

namespace sdl {
namespace {

art::PointF Centre(std::string_view button, const art::Viewport& view = {}) {
  const scene::ButtonDesc* b = scene::FindButton(button);
  if (b == nullptr) return {};
  const art::RectF r = view.Of(*b);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

class RunTest : public testing::Test {
 protected:
  RunTest() { run.Start(); }

  void Click(art::PointF at, art::PointF release) {
    run.PointerDown(7, view, at);
    run.PointerUp(7, view, release);
  }
  void Click(art::PointF at) { Click(at, at); }
  bool Shown(std::string_view panel) { return run.scene().panel(panel)->shown; }

  sdltest::TempDir dir;
  FileStore store{dir.path()};
  script::ManualClock clock;
  script::ScriptedRandom random;
  sdl::Run run{clock, random, store, nullptr, {"en", false, 0.5625f, 0}};
  art::Viewport view;  // the reference screen
};

TEST_F(RunTest, AButtonActsOnReleaseOverIt) {
  ASSERT_TRUE(Shown("NewGamePanel"));
  run.PointerDown(7, view, Centre("NGEasyBut"));
  EXPECT_TRUE(Shown("NewGamePanel"));
  run.PointerUp(7, view, Centre("NGEasyBut"));
  EXPECT_FALSE(Shown("NewGamePanel"));
  EXPECT_EQ(run.world().controller().MaxBall, 5);
  EXPECT_EQ(run.scene().sound("ButtonAudio")->plays, 1);
}

TEST_F(RunTest, ReleasingElsewhereCancelsThePress) {
  Click(Centre("NGEasyBut"), Centre("NGHardBut"));
  EXPECT_TRUE(Shown("NewGamePanel"));
  Click(Centre("NGEasyBut"), view.FromWorld(3.4f, 6.2f));
  EXPECT_TRUE(Shown("NewGamePanel"));
  EXPECT_EQ(run.scene().sound("ButtonAudio")->plays, 0);
}

TEST_F(RunTest, ASwitchedOffButtonIgnoresPresses) {
  ASSERT_FALSE(run.scene().button("OptionBut")->on);  // locked under the new-game panel
  Click(Centre("OptionBut"));
  EXPECT_FALSE(Shown("OptionsPanel"));
  Click(Centre("NGCancelBut"));
  Click(Centre("OptionBut"));
  EXPECT_TRUE(Shown("OptionsPanel"));
}

TEST_F(RunTest, APressOnABallSelectsIt) {
  Click(Centre("NGEasyBut"));
  GameController& c = run.world().controller();
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (c.GA[x][y] < 1 || c.GA[x][y] > 8) continue;
      const host::Vec3 p = scene::CellPosition(x, y);
      run.PointerDown(1, view, view.FromWorld(p.x, p.y));
      EXPECT_EQ(c.isActive.z, 1);
      EXPECT_EQ(c.isActive.x, static_cast<float>(x));
      EXPECT_EQ(c.isActive.y, static_cast<float>(y));
      EXPECT_EQ(run.scene().sound("SelAudio")->plays, 1);
      return;
    }
  }
  FAIL() << "a new game has no ball";
}

// A run without a fixed blend, as the window's: each shape takes its arrangement, and the
// camera shows that arrangement's content whole and as large as it goes, the game unchanged.
TEST(RunFit, EachShapeTakesItsArrangementAndTheCameraFitsItsContent) {
  struct Case {
    float aspect;
    const scene::Arrangement* arrangement;
    float size;
  };
  const Case cases[] = {
      {0.5625f, &scene::kTall, 6.4f},  // the reference screen
      {0.45f, &scene::kTall, 8.0f},    // narrower: the width kept
      {0.72f, &scene::kTall, 5.6f},    // wider: the content's height, shorter than the screen's
      {0.75f, &scene::kSquare, 824 / 0.75f / 200},  // near square: the square content's width
      {1.0f, &scene::kSquare, 4.12f},
      {1.25f, &scene::kSquare, 4.12f},  // and its height
      {1.5f, &scene::kWide, 3.7f},      // the wide content's width
      {16 / 9.0f, &scene::kWide, 3.6f},
      {844 / 390.0f, &scene::kWide, 3.6f},  // a phone lying: the height kept
  };
  sdltest::TempDir dir;
  FileStore store{dir.path()};
  script::ManualClock clock;
  script::ScriptedRandom random;
  sdl::Run run{clock, random, store, nullptr, {"en", false, 0.5625f}};
  run.Start();
  run.Press("NewGameEasy");
  const Grid<int32_t> board = run.controller().GA;
  for (const Case& c : cases) {
    SCOPED_TRACE("aspect " + std::to_string(c.aspect));
    run.Refit(c.aspect);
    EXPECT_EQ(&run.arrangement(), c.arrangement);
    EXPECT_FLOAT_EQ(run.scene().Aspect(), c.aspect);
    EXPECT_NEAR(run.scene().OrthographicSize(), c.size, 1e-5f);
    EXPECT_FLOAT_EQ(run.world().camera().initialSize, c.arrangement->CameraSize());
    EXPECT_EQ(run.controller().GA, board);
  }
}

TEST(PreferredLanguage, IsTheFirstOfThePersonsLanguages) {
  struct Case {
    const char* locales;  // nullptr: none set
    const char* language;
  };
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  for (const Case& c :
       {Case{"ru_RU", "ru"}, Case{"en_US,ru_RU", "en"}, Case{"uk", "uk"}, Case{nullptr, ""}}) {
    SCOPED_TRACE(c.locales ? c.locales : "none");
    if (c.locales) {
      setenv("SDL_PREFERRED_LOCALES", c.locales, 1);
    } else {
      unsetenv("SDL_PREFERRED_LOCALES");
    }
    EXPECT_EQ(PreferredLanguage(), c.language);
  }
}

}  // namespace
}  // namespace sdl
