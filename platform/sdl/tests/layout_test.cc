// Every screen the desktop window allows, in both languages and every arrangement, with the
// window's own font: no text is drawn smaller than 12 pixels, nothing is drawn past the
// window's edges, every panel lies inside the window with its parts inside it, apart from
// each other, and the board takes at least 85 % of the window's shorter side with the
// heads-up labels and the main buttons apart from it and from each other.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/common/painter.h"
#include "platform/script/script_host.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/run.h"
#include "platform/sdl/tests/software_window.h"
#include "platform/sdl/tests/temp_dir.h"
#include "platform/sdl/window.h"

namespace sdl {
namespace {

// Measures text with the window's canvas and keeps the size of every line drawn, and how
// far out every shape and line reaches (the fills of the whole window aside).
class TextSizes final : public art::Canvas {
 public:
  explicit TextSizes(art::Canvas& measure) : measure_(measure) {}
  void FillRect(art::RectF, art::Rgba) override {}
  void FillRoundedRect(art::RectF r, float, art::Rgba) override { Reach(r, "a shape"); }
  void DrawPicture(int, art::RectF r, art::Rgba) override { Reach(r, "a picture"); }
  float TextWidth(std::string_view line, float size) override {
    return measure_.TextWidth(line, size);
  }
  void DrawText(std::string_view line, float cx, float cy, float size, art::Rgba) override {
    if (size < smallest) smallest = size, smallestLine = line;
    // Its glyphs, between the line's ascent and descent.
    const float w = measure_.TextWidth(line, size);
    Reach({cx - w / 2, cy - size / 2, w, size}, std::string(line));
  }

  float smallest = 1e9f;
  std::string smallestLine;
  art::RectF reach{1e9f, 1e9f, -2e9f, -2e9f};  // what all of it covers
  std::string farthest;                        // the last draw that reached further out

 private:
  void Reach(art::RectF r, std::string what) {
    const float left = std::min(reach.x, r.x), top = std::min(reach.y, r.y);
    const float right = std::max(reach.x + reach.w, r.x + r.w);
    const float bottom = std::max(reach.y + reach.h, r.y + r.h);
    if (left < reach.x || top < reach.y || right > reach.x + reach.w ||
        bottom > reach.y + reach.h) {
      farthest = std::move(what);
    }
    reach = {left, top, right - left, bottom - top};
  }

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

class LayoutTest : public SoftwareWindowTest {
 protected:
  static void SetUpTestSuite() { Open("layout", 64, 64); }
};

struct Size {
  int width, height;
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Each arrangement's minimum; either side of where two arrangements meet, at the least size
// of that shape; squares small and large; tablets and desktop windows both ways; the
// narrowest and flattest windows over a minimum's short side; the reference screens.
std::vector<Size> Sizes() {
  std::vector<Size> sizes = {{480, 480},  {481, 480},  {354, 481}, {354, 482},   {481, 357},
                             {480, 357},  {400, 400},  {800, 800}, {1200, 1200}, {768, 1024},
                             {1024, 768}, {800, 600},  {600, 800}, {320, 1400},  {1800, 320},
                             {720, 1280}, {1280, 720}, {390, 844}, {844, 390}};
  for (const scene::Arrangement* a : scene::kArrangements) {
    const SDL_Point min = Window::MinimumSize(*a);
    sizes.push_back({min.x, min.y});
  }
  return sizes;
}

TEST_F(LayoutTest, NoTextUnderTwelvePixelsAndEveryPanelWholeAtEverySizeTheWindowAllows) {
  const std::vector<Size> sizes = Sizes();
  for (const Size& s : sizes) {
    const SDL_Point min = Window::MinimumSize(scene::ArrangementFor(s.Aspect()));
    ASSERT_TRUE(s.width >= min.x && s.height >= min.y) << s.Name();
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
      run.Refit(s.Aspect());
      const art::Viewport view =
          run.ViewOf(static_cast<float>(s.width), static_cast<float>(s.height));
      const art::RectF window{0, 0, view.width, view.height};
      // The game alone, then each panel over it.
      for (size_t shown = 0; shown <= scene::kPanels.size(); ++shown) {
        const scene::PanelDesc* panel = shown == 0 ? nullptr : &scene::kPanels[shown - 1];
        SCOPED_TRACE(std::string(language) + " " + s.Name() + " " +
                     std::string(panel ? panel->name : "no panel"));
        if (panel != nullptr) scene.FindPanel(panel->name)->SetShown(true);
        TextSizes sizesDrawn(canvas);
        painter.Paint(scene, view, 0, sizesDrawn);
        EXPECT_GE(sizesDrawn.smallest, 12.0f) << sizesDrawn.smallestLine;
        EXPECT_TRUE(Inside(sizesDrawn.reach, window)) << "cut: " << sizesDrawn.farthest;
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

// The board as its cells are drawn, at least 85 % of the shorter side, and the heads-up
// places (the board's frame, the main buttons, the cards of the clock and the scores, the
// difficulty line) inside the window and apart, at every size the window allows.
TEST_F(LayoutTest, TheBoardTakesMostOfTheShorterSideWithTheHeadsUpApartAtEverySize) {
  sdltest::TempDir dir;
  FileStore store{dir.path()};
  script::ManualClock clock;
  script::ScriptedRandom random;
  sdl::Run run{clock, random, store, nullptr, {"en", false}};
  run.Start();
  for (const Size& s : Sizes()) {
    SCOPED_TRACE(s.Name());
    run.Refit(s.Aspect());
    const art::Viewport view =
        run.ViewOf(static_cast<float>(s.width), static_cast<float>(s.height));
    const art::RectF first = view.CellSquare(scene::CellPosition(0, 0));
    const art::RectF last = view.CellSquare(scene::CellPosition(8, 8));
    const float side = last.x + last.w - first.x;
    EXPECT_FLOAT_EQ(last.y + last.h - first.y, side);
    EXPECT_GE(side, 0.85f * static_cast<float>(std::min(s.width, s.height)));

    const art::RectF board = view.Board();
    const float frame = view.FromReference(6.0f);
    std::vector<std::pair<std::string, art::RectF>> places = {
        {"the board",
         {board.x - frame, board.y - frame, board.w + 2 * frame, board.h + 2 * frame}}};
    for (const scene::ButtonDesc& b : scene::kButtons) {
      if (b.panel.empty()) places.push_back({std::string(b.name), view.Of(b)});
    }
    // A caption and its value share a card, from the top of the one to the foot of the
    // other with a margin round them, as wide as the caption.
    for (const auto& [caption, value] :
         {std::pair{"TimerTextText", "GameTimer"}, std::pair{"ScoreTextText", "ScoreText"},
          std::pair{"HiScoreTextText", "HiScoreText"}}) {
      const art::RectF a = view.Of(*scene::FindLabel(caption));
      const art::RectF b = view.Of(*scene::FindLabel(value));
      EXPECT_TRUE(b.x >= a.x - 0.01f && b.x + b.w <= a.x + a.w + 0.01f && b.y >= a.y + a.h)
          << value << " under its caption";
      const float pad = view.FromReference(8.0f);
      places.push_back({caption, {a.x, a.y - pad, a.w, b.y + b.h - a.y + 2 * pad}});
    }
    places.push_back({"DiffText", view.Of(*scene::FindLabel("DiffText"))});
    const art::RectF window{0, 0, view.width, view.height};
    for (size_t i = 0; i < places.size(); ++i) {
      EXPECT_TRUE(Inside(places[i].second, window)) << places[i].first << " cut";
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(Overlap(places[i].second, places[j].second))
            << places[i].first << " over " << places[j].first;
      }
    }
  }
}

}  // namespace
}  // namespace sdl
