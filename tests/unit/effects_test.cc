// The effects object's registration, and the camera fit at start.
#include "view/effects.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/fixture.h"
#include "view/scene.h"

namespace unit {
namespace {

TEST(Effects, ASecondObjectIsLoggedOnceAndTakesOver) {
  Game game;
  EffectsRegistry& registry = game.world().registry();
  ASSERT_EQ(registry.Instance, &game.world().effects());
  ASSERT_TRUE(game.app.log().empty());

  Effects second(registry, game.app.services());
  EXPECT_EQ(game.app.log(), std::vector<std::string>{"Много эффектов"});
  EXPECT_EQ(registry.Instance, &second);

  // Removals now burst through the second object; its templates were never assigned, so
  // each is the scene's first.
  game.g().anim = true;
  game.SetBoard({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 "4 4 4 4 4 . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."});
  game.g().DelLine(game.g().FindLine(4, 0), 4);
  EXPECT_EQ(game.app.scene().Spawned(scene::kEffects[0].name), 5);
  EXPECT_EQ(game.app.scene().Spawned("BlueEffect"), 0);
}

// A destroyed object leaves the registry empty rather than dangling, and removals then
// burst nowhere; one that another has replaced leaves the registry as it is.
TEST(Effects, ADestroyedObjectUnregisters) {
  Game game;
  EffectsRegistry& registry = game.world().registry();
  std::optional<Effects> second, third;
  second.emplace(registry, game.app.services());
  third.emplace(registry, game.app.services());
  second.reset();
  ASSERT_EQ(registry.Instance, &*third);
  third.reset();
  ASSERT_EQ(registry.Instance, nullptr);

  game.g().anim = true;
  game.SetBoard({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 "4 4 4 4 4 . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."});
  game.g().DelLine(game.g().FindLine(4, 0), 4);
  EXPECT_EQ(game.g().score, 50);
  EXPECT_EQ(game.app.scene().Spawned("BlueEffect"), 0);
}

TEST(FixCam, BlendsBetweenKeepingTheWidthAndKeepingTheHeight) {
  struct Case {
    float aspect, widthOrHeight, ratio;  // ratio: fitted size / authored size
  };
  constexpr Case kCases[] = {
      {0.45f, 0, 1.25f},    {0.45f, 0.5f, 1.125f}, {0.45f, 1, 1},
      {0.72f, 0, 0.78125f}, {0.45f, 2, 1},         {0.45f, -1, 1.25f},
      {0.5625f, 0, 1},      {0.5625f, 0.5f, 1},    {0.5625f, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("aspect " + std::to_string(c.aspect) + ", WidthOrHeight " +
                 std::to_string(c.widthOrHeight));
    headless::Machine machine;
    machine.aspect = c.aspect;
    machine.widthOrHeight = c.widthOrHeight;
    headless::App app(machine);
    ASSERT_FLOAT_EQ(app.scene().OrthographicSize(), scene::kCameraSize);
    app.Start();
    EXPECT_FLOAT_EQ(app.scene().OrthographicSize() / scene::kCameraSize, c.ratio);
    EXPECT_FLOAT_EQ(app.world().camera().initialSize, scene::kCameraSize);
    EXPECT_FLOAT_EQ(app.world().camera().targetAspect, 0.5625f);
  }
}

}  // namespace
}  // namespace unit
