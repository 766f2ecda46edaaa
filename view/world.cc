#include "view/world.h"

#include <algorithm>
#include <cassert>

#include "game/bindings.h"
#include "view/scene.h"

namespace {

// Presses that rewrite the board, the coming balls or the route. Run under a moving ball
// they could make it vanish or appear twice, so they wait until it has arrived.
constexpr std::string_view kWaitForMove[] = {
    "NewGameEasy", "NewGameNormal", "NewGameHard", "NewGame", "Undo", "Save1",
    "Save2",       "Save3",         "Load1",       "Load2",   "Load3"};

bool WaitsForMove(std::string_view handler) {
  for (std::string_view h : kWaitForMove) {
    if (h == handler) return true;
  }
  return false;
}

}  // namespace

World::World(host::Services services, float widthOrHeight)
    : controller_(services, *this, registry_), effects_(registry_, services) {
  host::SceneLookup& scene = services.scene;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      block& b = cell(x, y);
      b.BlX = x;
      b.BlY = y;
      for (int k = 0; k < 8; ++k) {
        b.sp[k] = scene::kBallSprite + k;
        b.sps[k] = scene::kSmallSprite + k;
        b.sp_s[k] = scene::kSelectedSprite + k;
      }
      b.object = scene.FindObject(scene::CellName(x, y));
      b.renderer = scene.FindRenderer(scene::CellName(x, y));
    }
  }
  BindScene(controller_, scene);
  controller_.storePage = scene::kStorePage;
  host::EffectTemplate* templates[] = {
      &effects_.RedEffect,   &effects_.GreenEffect, &effects_.BlueEffect, &effects_.YellowEffect,
      &effects_.BrownEffect, &effects_.CyanEffect,  &effects_.GrayEffect, &effects_.GoldEffect};
  for (size_t i = 0; i < scene::kEffects.size(); ++i) {
    *templates[i] = scene.FindTemplate(scene::kEffects[i].name);
  }
  fixcam_.WidthOrHeight = widthOrHeight;
  // A misspelt name would let that press run under the moving ball.
  assert(std::ranges::all_of(kWaitForMove,
                             [](std::string_view h) { return FindHandler(h) != nullptr; }));
}

void World::Start() {
  fixcam_.Start(controller_.host.scene.MainCamera());
  for (block& b : blocks_) b.Start(&controller_);
  controller_.Start();
}

void World::Frame() {
  controller_.Update();
  while (pending_count_ > 0 && !controller_.animball) {
    const Handler h = pending_[0];
    for (int i = 1; i < pending_count_; ++i) pending_[i - 1] = pending_[i];
    --pending_count_;
    (controller_.*h)();
  }
}

// A panel's cancel releases the lock even while a ball moves; a tap then could start a second
// move over the first one's route, so taps wait out the move whatever the lock says.
void World::Tap(int x, int y) {
  if (controller_.animball) return;
  cell(x, y).OnPress();
}

bool World::Press(std::string_view handler) {
  const HandlerBinding* h = FindHandler(handler);
  if (h == nullptr) return false;
  if (controller_.animball && WaitsForMove(handler)) {
    // A full queue drops the press, as a busy device would.
    if (pending_count_ < static_cast<int>(pending_.size())) pending_[pending_count_++] = h->run;
    return true;
  }
  (controller_.*h->run)();
  return true;
}

block* World::FindBlock(std::string_view name) {
  for (block& b : blocks_) {
    if (scene::CellName(b.BlX, b.BlY) == name) return &b;
  }
  return nullptr;
}
