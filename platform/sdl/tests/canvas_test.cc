// The canvas copies the repeated start of a frame from a picture it kept: whatever frames
// came before, a frame shows exactly the pixels of the same frame drawn by a fresh canvas.
#include "platform/sdl/canvas.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/common/sprites.h"
#include "platform/sdl/tests/software_window.h"

namespace sdl {
namespace {

constexpr int kWidth = 180, kHeight = 320;
constexpr const char* kFont = NINEFOLD_FONT;

using Frame = std::vector<std::function<void(art::Canvas&)>>;

// A frame as the painter draws one: the whole output covered first, then cards, balls,
// a label, a shade and a burst's dots.
Frame Base() {
  Frame f;
  f.push_back([](art::Canvas& c) { c.FillRect({0, 0, kWidth, kHeight}, {0x22, 0x2b, 0x35}); });
  f.push_back([](art::Canvas& c) { c.FillRoundedRect({10, 10, 160, 60}, 9, {0x2d, 0x38, 0x45}); });
  for (int i = 0; i < 8; ++i) {
    f.push_back([i](art::Canvas& c) {
      c.DrawPicture(i, {10.0f + 20 * static_cast<float>(i), 100, 20, 20}, {255, 255, 255, 255});
    });
  }
  f.push_back([](art::Canvas& c) { c.DrawText("Score 0042", 90, 40, 18, {0xf3, 0xf5, 0xf7}); });
  f.push_back([](art::Canvas& c) { c.FillRect({0, 150, kWidth, 80}, {0x0c, 0x11, 0x17, 0x8c}); });
  f.push_back([](art::Canvas& c) {
    c.DrawPicture(art::kDot, {40.5f, 180.25f, 13.3f, 13.3f}, {0xd0, 0x30, 0x30, 200});
  });
  return f;
}

Frame Replaced(size_t at, std::function<void(art::Canvas&)> with) {
  Frame f = Base();
  f[at] = std::move(with);
  return f;
}

Frame BallMoved() {
  return Replaced(5, [](art::Canvas& c) {
    c.DrawPicture(3, {72, 130, 20, 20}, {255, 255, 255, 255});
  });
}

Frame TextChanged() {
  return Replaced(10, [](art::Canvas& c) {
    c.DrawText("Score 0043", 90, 40, 18, {0xf3, 0xf5, 0xf7});
  });
}

Frame Shorter() {
  Frame f = Base();
  f.resize(f.size() - 3);
  return f;
}

Frame WithPanel() {
  Frame f = Base();
  f.push_back([](art::Canvas& c) {
    c.FillRoundedRect({20, 200, 140, 90}, 14, {0xf4, 0xf1, 0xea});
  });
  f.push_back([](art::Canvas& c) { c.DrawText("OK", 90, 245, 20, {0x2a, 0x33, 0x3d}); });
  return f;
}

// A first command that leaves a band at the bottom as it was, under nothing else that is
// drawn: nothing may be kept.
Frame Uncovered() {
  return Replaced(0, [](art::Canvas& c) { c.FillRect({0, 0, kWidth, 240}, {0x22, 0x2b, 0x35}); });
}

class CanvasTest : public SoftwareWindowTest {
 protected:
  static void SetUpTestSuite() { Open("canvas", kWidth, kHeight); }

  // What a frame that does not cover the output leaves showing.
  static void Clear() {
    SDL_SetRenderDrawColor(renderer_, 0x80, 0x40, 0x20, 255);
    SDL_RenderClear(renderer_);
  }

  static void Draw(SdlCanvas& canvas, const Frame& frame) {
    for (const auto& command : frame) command(canvas);
    canvas.EndFrame();
  }

  static std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> p(static_cast<size_t>(kWidth * kHeight));
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), kWidth * 4),
        0);
    return p;
  }
};

TEST_F(CanvasTest, AFrameAfterAnyOthersShowsWhatAFreshCanvasDraws) {
  struct Case {
    const char* name;
    std::vector<Frame> frames;  // the last one is compared
    size_t skipped;             // of the last frame's commands, copied with the kept picture
  };
  const size_t all = Base().size();
  const Case cases[] = {
      {"the same frame again", {Base(), Base(), Base()}, all},
      {"a ball moved in the middle", {Base(), Base(), BallMoved()}, 0},
      {"a label changed", {Base(), Base(), Base(), TextChanged()}, 0},
      {"the change kept in turn", {Base(), BallMoved(), BallMoved(), BallMoved()}, all},
      {"back to the frame before", {Base(), Base(), BallMoved(), Base()}, 5},
      {"fewer commands", {Base(), Base(), Shorter()}, 0},
      {"more commands", {Base(), Base(), WithPanel()}, all},
      {"a panel closed", {WithPanel(), WithPanel(), WithPanel(), Base()}, 0},
      {"the output not covered", {Uncovered(), Uncovered(), Uncovered()}, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> fresh;
    {
      SdlCanvas canvas(renderer_, kFont);
      Clear();
      Draw(canvas, c.frames.back());
      fresh = Pixels();
    }
    SdlCanvas canvas(renderer_, kFont);
    Clear();
    for (const Frame& f : c.frames) Draw(canvas, f);
    EXPECT_EQ(canvas.skippedCommands(), c.skipped) << c.name;
    EXPECT_TRUE(Pixels() == fresh) << c.name;
  }
}

}  // namespace
}  // namespace sdl
