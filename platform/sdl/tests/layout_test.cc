// Every screen the desktop window allows, in both languages and both arrangements, with the
// window's own font: no text is drawn smaller than 12 pixels, every panel lies inside the
// window with its parts inside it, apart from each other.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/common/painter.h"
#include "platform/script/script_host.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/run.h"
#include "platform/sdl/tests/temp_dir.h"
#include "platform/sdl/window.h"

namespace sdl {
namespace {

// Measures text with the window's canvas and keeps the size of every line drawn.
class TextSizes final : public art::Canvas {
 public:
  explicit TextSizes(art::Canvas& measure) : measure_(measure) {}
  void FillRect(art::RectF, art::Rgba) override {}
  void FillRoundedRect(art::RectF, float, art::Rgba) override {}
  void DrawPicture(int, art::RectF, art::Rgba) override {}
  float TextWidth(std::string_view line, float size) override {
    return measure_.TextWidth(line, size);
  }
  void DrawText(std::string_view line, float, float, float size, art::Rgba) override {
    if (size < smallest) smallest = size, smallestLine = line;
  }

  float smallest = 1e9f;
  std::string smallestLine;

 private:
  art::Canvas& measure_;
};

bool Inside(art::RectF in, art::RectF out) {
  constexpr float kSlack = 0.01f;
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack &&
         in.x + in.w <= out.x + out.w + kSlack && in.y + in.h <= out.y + out.h + kSlack;
}

bool Overlap(art::RectF a, art::RectF b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class LayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("layout", 0, 0, 64, 64, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  static void TearDownTestSuite() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static SDL_Window* window_;
  static SDL_Renderer* renderer_;
};

SDL_Window* LayoutTest::window_ = nullptr;
SDL_Renderer* LayoutTest::renderer_ = nullptr;

TEST_F(LayoutTest, NoTextUnderTwelvePixelsAndEveryPanelWholeAtEverySizeTheWindowAllows) {
  struct Size {
    int width, height;
  };
  // Both minimums, either side of the square where the arrangements meet, and the narrowest
  // and flattest windows over a minimum's short side.
  const Size sizes[] = {{320, 480}, {480, 480},  {320, 1400}, {480, 320},
                        {481, 480}, {1800, 320}, {720, 1280}, {1280, 720}};
  for (const Size& s : sizes) {
    const SDL_Point min = Window::MinimumSize(
        scene::ArrangementFor(static_cast<float>(s.width) / static_cast<float>(s.height)));
    ASSERT_TRUE(s.width >= min.x && s.height >= min.y) << s.width << "x" << s.height;
  }
  SdlCanvas canvas(renderer_, NINEFOLD_FONT);
  for (const char* language : {"en", "ru"}) {
    sdltest::TempDir dir;
    FileStore store{dir.path()};
    script::ManualClock clock;
    script::ScriptedRandom random;
    sdl::Run run{clock, random, store, nullptr, {language, false}};
    run.Start();
    // A game of the longest difficulty name, saved, so that the slots show it.
    for (const char* handler : {"NewGameNormal", "LoadSavePanelActive", "SaveMenu", "Save2",
                                "LoadSavePanelActive", "SaveMenu"}) {
      ASSERT_EQ(run.Press(handler), base::Pressed::kPressed) << handler;
    }
    ASSERT_EQ(run.scene().label("B2TextDiff")->text,
              language == std::string("en") ? "Normal" : "Нормально");
    model::SceneModel& scene = run.scene();
    for (const scene::PanelDesc& p : scene::kPanels) scene.FindPanel(p.name)->SetShown(false);
    art::Painter painter;
    for (const Size& s : sizes) {
      run.Refit(static_cast<float>(s.width) / static_cast<float>(s.height));
      const art::Viewport view =
          run.ViewOf(static_cast<float>(s.width), static_cast<float>(s.height));
      const art::RectF window{0, 0, view.width, view.height};
      // The game alone, then each panel over it.
      for (size_t shown = 0; shown <= scene::kPanels.size(); ++shown) {
        const scene::PanelDesc* panel = shown == 0 ? nullptr : &scene::kPanels[shown - 1];
        SCOPED_TRACE(std::string(language) + " " + std::to_string(s.width) + "x" +
                     std::to_string(s.height) + " " +
                     std::string(panel ? panel->name : "no panel"));
        if (panel != nullptr) scene.FindPanel(panel->name)->SetShown(true);
        TextSizes sizesDrawn(canvas);
        painter.Paint(scene, view, 0, sizesDrawn);
        EXPECT_GE(sizesDrawn.smallest, 12.0f) << sizesDrawn.smallestLine;
        if (panel != nullptr) {
          scene.FindPanel(panel->name)->SetShown(false);
          const art::RectF card = view.Of(*panel);
          EXPECT_TRUE(Inside(card, window));
          std::vector<art::RectF> buttons;
          for (const scene::ButtonDesc& b : scene::kButtons) {
            if (b.panel != panel->name) continue;
            EXPECT_TRUE(Inside(view.Of(b), card)) << b.name;
            for (const art::RectF& other : buttons)
              EXPECT_FALSE(Overlap(view.Of(b), other)) << b.name;
            buttons.push_back(view.Of(b));
          }
          for (const scene::LabelDesc& l : scene::kLabels) {
            if (l.panel != panel->name) continue;
            EXPECT_TRUE(Inside(view.Of(l), card)) << l.name;
            // A label is a button's caption, inside it, or stands apart from every button.
            for (const art::RectF& b : buttons) {
              EXPECT_TRUE(Inside(view.Of(l), b) || !Overlap(view.Of(l), b)) << l.name;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace sdl
