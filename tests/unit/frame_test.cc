// A frame that repeats the last one is not drawn: the painter tells it from the scene's
// count of changes, the viewport and the input's marks, and anything that changes the
// picture must be seen there, or the screen would stand still.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/common/painter.h"
#include "platform/common/recorded_frame.h"
#include "tests/unit/fixture.h"
#include "view/scene.h"

namespace unit {
namespace {

class Recording final : public art::RecordingCanvas {
 public:
  float TextWidth(std::string_view line, float size) override {
    ++measured;
    return 0.5f * size * static_cast<float>(line.size());
  }
  int measured = 0;
};

// A game and the frames a host would draw of it, at the reference size.
struct Screen {
  explicit Screen(bool anim) : game(anim) {}

  art::Viewport View() const {
    const art::Viewport reference = game.app.View();
    return game.app.ViewOf(reference.width * scale, reference.height * scale);
  }
  bool Repeats() { return painter.Repeats(game.app.scene(), View(), game.app.keyRings()); }
  // Paints the frame and makes it the one shown; true when its calls differ from the last.
  bool Draw() {
    painter.Paint(game.app.scene(), View(), game.machine.clock.now, canvas, game.app.keyRings());
    const bool changed = !canvas.Unchanged();
    canvas.Shown();
    return changed;
  }
  // One frame step of dt seconds, then its frame as a host draws it: skipped when the
  // painter says it repeats, which must then be so. True when it was drawn and changed.
  bool Step(float dt = 1.0f / 60) {
    game.app.Frame(dt);
    if (!Repeats()) return Draw();
    painter.Paint(game.app.scene(), View(), game.machine.clock.now, canvas, game.app.keyRings());
    EXPECT_TRUE(canvas.Unchanged()) << "a frame said to repeat draws another picture";
    canvas.Discard();
    return false;
  }
  art::PointF CentreOf(std::string_view button) const {
    const art::RectF r = View().Of(*scene::FindButton(button));
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  Game game;
  art::Painter painter;
  Recording canvas;
  float scale = 1;  // of the output, against the reference size
};

constexpr Rows kBoard = {"1 2 . . . . . . .", "2 . . . . . . . .", ". . . . . . . . .",
                         ". . . . . . . . .", ". . . . 3 . . . .", ". . . . . . . . .",
                         ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."};

TEST(FrameSkip, EveryChangeToThePictureIsDrawn) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> change;
  };
  const Case cases[] = {
      {"a label's text",
       [](Screen& s) { s.game.app.scene().FindLabel("ScoreText")->SetText("7"); }},
      {"a ball's tint",
       [](Screen& s) {
         s.game.Cell(4, 4).SetTint({1, 0, 0, 1});
       }},
      {"a ball's picture",
       [](Screen& s) { s.game.Cell(4, 4).SetSprite(s.game.Cell(0, 0).sprite); }},
      {"a ball's place",
       [](Screen& s) { s.game.Cell(4, 4).SetPosition(s.game.Cell(4, 5).position); }},
      {"a ball's layer", [](Screen& s) { s.game.Cell(0, 0).SetLayer(scene::kMoveBallLayer); }},
      {"a panel shown by its button", [](Screen& s) { s.game.app.Press("Options"); }},
      {"a button switched off",
       [](Screen& s) { s.game.app.scene().FindButton("OptionBut")->SetInteractable(false); }},
      {"the mouse over a button",
       [](Screen& s) { s.game.app.PointerMove(1, s.View(), s.CentreOf("OptionBut")); }},
      {"a press held on a button",
       [](Screen& s) { s.game.app.PointerDown(1, s.View(), s.CentreOf("OptionBut")); }},
      {"the board cursor", [](Screen& s) { s.game.app.KeyDown(base::Key::kDown); }},
      {"a ball selected", [](Screen& s) { s.game.app.Tap(0, 0); }},
      {"the camera refitted to a wide screen", [](Screen& s) { s.game.app.Refit(16.0f / 9); }},
      {"the camera's size alone",
       [](Screen& s) {
         host::Camera& camera = s.game.app.scene().MainCamera();
         camera.SetOrthographicSize(camera.OrthographicSize() * 1.5f);
       }},
      {"a larger window of the same shape", [](Screen& s) { s.scale = 1.5f; }},
      {"a second of the clock", [](Screen& s) { s.game.app.Frame(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s(/*anim=*/false);
    s.game.SetBoard(kBoard);
    s.game.app.Frame(0.1f);
    s.Draw();
    s.game.app.Frame(0.1f);
    ASSERT_TRUE(s.Repeats()) << "a still board repeats";
    c.change(s);
    EXPECT_FALSE(s.Repeats());
    EXPECT_TRUE(s.Draw()) << "the change is one the picture shows";
    EXPECT_TRUE(s.Repeats()) << "drawn once, it repeats again";
  }
}

TEST(FrameSkip, WritingWhatIsAlreadyThereChangesNothing) {
  const std::string layer(scene::kBallLayer);  // the same name in another string
  Screen s(/*anim=*/false);
  s.game.SetBoard(kBoard);
  s.Draw();
  model::SceneModel& scene = s.game.app.scene();
  model::Cell& ball = s.game.Cell(0, 0);
  ball.SetTint(ball.tint);
  ball.SetSprite(ball.sprite);
  ball.SetPosition(ball.position);
  ball.SetLayer(layer);
  scene.FindLabel("ScoreText")->SetText(std::string(scene.label("ScoreText")->text));
  scene.FindButton("OptionBut")->SetInteractable(true);
  scene.FindPanel("OptionsPanel")->SetShown(false);
  EXPECT_TRUE(s.Repeats());
}

// What moves with time is drawn every frame while it lasts, and once more as it ends: a
// ball on its way, the bursts of a line that vanishes, the cue of a move with no route.
TEST(FrameSkip, WhatMovesIsDrawnEveryFrameUntilItEnds) {
  struct Case {
    const char* name;
    Rows board;
    int sx, sy, fx, fy;  // the move tried
    std::function<bool(Screen&)> lasting;
  };
  const Case cases[] = {
      {"a ball on its way",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        "1 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       4,
       0,
       4,
       8,
       [](Screen& s) { return s.game.g().animball; }},
      {"the bursts of a line",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        "2 2 2 2 . . . . .", "2 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       5,
       0,
       4,
       4,
       [](Screen& s) { return s.game.g().animball || s.game.app.scene().AnyLiveEffect(); }},
      {"the cue of a move with no route",
       {"1 2 . . . . . . .", "2 . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       0,
       0,
       8,
       8,
       [](Screen& s) { return s.game.app.keyRings().noRoute.has_value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s(/*anim=*/true);
    s.game.SetBoard(c.board);
    s.game.app.Tap(c.sx, c.sy);
    s.Step();
    s.game.app.Tap(c.fx, c.fy);
    ASSERT_TRUE(c.lasting(s));
    // Each frame of it differs from the last, and so does the one it ends on.
    int frames = 0;
    for (bool lasting = true; lasting && frames < 600; ++frames) {
      s.game.app.Frame(1.0f / 60);
      lasting = c.lasting(s);
      EXPECT_FALSE(s.Repeats()) << "frame " << frames;
      EXPECT_TRUE(s.Draw()) << "frame " << frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 600);
    // With the time stood still nothing is left to draw.
    s.game.app.Frame(0);
    EXPECT_TRUE(s.Repeats()) << "at rest again";
  }
}

// Over a played game with bursts, panels and the mouse, every frame said to repeat draws
// the picture shown (Screen::Step checks each).
TEST(FrameSkip, AFrameSaidToRepeatDrawsThePictureShown) {
  Screen s(/*anim=*/true);
  int drawn = 0, steps = 0;
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i, ++steps) drawn += s.Step() ? 1 : 0;
  };
  s.game.SetBoard({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                   ". . . . . . . . .", "3 3 3 3 . . . . .", "3 . . . . . . . .",
                   ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  run(30);
  s.game.app.Tap(5, 0);
  s.game.app.Tap(4, 4);
  run(120);
  s.game.app.PointerMove(1, s.View(), s.CentreOf("OptionBut"));
  run(10);
  s.game.app.Click(s.View(), "Options");
  run(10);
  s.game.app.PointerLeave();
  s.game.app.Press("OptionClose");
  run(130);
  EXPECT_GT(drawn, 20);
  EXPECT_LT(drawn, steps);
}

// ---- A frame drawn again only where it changed ----

using Command = art::RecordingCanvas::Command;
using PixelRect = art::RecordingCanvas::PixelRect;

// A picture of a frame in device pixels where each call marks every pixel its bounds reach,
// over what lies there already, as a translucent colour does (an opaque rectangle hides
// it): a call left out, or drawn out of order, or one that reaches beyond where it is said
// to, shows.
struct Raster {
  Raster(float w, float h, float ratio)
      : width(static_cast<int>(std::ceil(w * ratio))),
        height(static_cast<int>(std::ceil(h * ratio))),
        dpr(ratio),
        pixels(static_cast<size_t>(width * height)) {}

  void Draw(Command k, PixelRect clip) {
    if (k.kind == Command::kText) k.width = Recording().TextWidth(k.text, k.size);
    const art::RectF b = art::RecordingCanvas::Bounds(k);
    if (b.w <= 0 || b.h <= 0) return;
    const uint32_t mark = static_cast<uint32_t>(std::hash<std::string>{}(
        k.text + "/" + std::to_string(k.kind) + "/" + std::to_string(k.key) + "/" +
        std::to_string(k.c.r * 65536 + k.c.g * 256 + k.c.b) + "/" + std::to_string(k.c.a) + "/" +
        std::to_string(b.x) + "/" + std::to_string(b.y) + "/" + std::to_string(b.w) + "/" +
        std::to_string(b.h)));
    const bool opaque = k.kind == Command::kRect && k.c.a == 255;
    const int x0 = std::max({clip.x0, 0, static_cast<int>(std::floor(b.x * dpr))});
    const int y0 = std::max({clip.y0, 0, static_cast<int>(std::floor(b.y * dpr))});
    const int x1 = std::min({clip.x1, width, static_cast<int>(std::ceil((b.x + b.w) * dpr))});
    const int y1 = std::min({clip.y1, height, static_cast<int>(std::ceil((b.y + b.h) * dpr))});
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        uint32_t& p = pixels[static_cast<size_t>(y * width + x)];
        p = opaque ? mark : p * 31 + mark;
      }
    }
  }
  void DrawWhole(std::span<const Command> frame) {
    for (const Command& k : frame) Draw(k, {0, 0, width, height});
  }

  int width, height;
  float dpr;
  std::vector<uint32_t> pixels;
};

// On a game's own frames: drawn in part where the calls say so, a frame leaves the pixels a
// whole frame gives, and it draws only a few of its calls.
TEST(PartialRedraw, GivesThePixelsOfTheWholeFrame) {
  struct Case {
    const char* name;
    Rows board;
    std::function<void(Screen&)> change;  // then one frame after another, while it moves
    std::function<bool(Screen&)> moving;
    bool selected = false;  // the ball at 4, 1, before the frame shown
  };
  // Off the board's corners: a rounded rectangle's corner met draws the whole of it.
  constexpr Rows kLoneBall = {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                              ". . . . . . . . .", ". 1 . . . . . . .", ". . . . . . . . .",
                              ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."};
  const Case cases[] = {
      {"a second of the clock", kBoard, [](Screen& s) { s.game.app.Frame(1); },
       [](Screen&) { return false; }},
      {"a ball selected", kBoard, [](Screen& s) { s.game.app.Tap(4, 4); },
       [](Screen&) { return false; }},
      {"the mouse over a button", kBoard,
       [](Screen& s) { s.game.app.PointerMove(1, s.View(), s.CentreOf("OptionBut")); },
       [](Screen&) { return false; }},
      {"a ball on its way", kLoneBall, [](Screen& s) { s.game.app.Tap(6, 5); },
       [](Screen& s) { return s.game.g().animball; }, /*selected=*/true},
  };
  for (const float dpr : {1.0f, 1.5f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpr));
      Screen s(/*anim=*/true);
      s.game.SetBoard(c.board);
      if (c.selected) s.game.app.Tap(4, 1);
      s.game.app.Frame(0.1f);
      const art::Viewport view = s.View();
      Raster shown(view.width, view.height, dpr);
      s.painter.Paint(s.game.app.scene(), view, s.game.machine.clock.now, s.canvas,
                      s.game.app.keyRings());
      shown.DrawWhole(s.canvas.recorded());
      s.canvas.Shown();
      c.change(s);
      int frames = 0, partial = 0;
      do {
        s.game.app.Frame(c.moving(s) ? 1.0f / 60 : 0);
        s.painter.Paint(s.game.app.scene(), view, s.game.machine.clock.now, s.canvas,
                        s.game.app.keyRings());
        ASSERT_FALSE(s.canvas.Unchanged()) << "frame " << frames;
        Raster whole(view.width, view.height, dpr);
        whole.DrawWhole(s.canvas.recorded());
        if (const std::optional<PixelRect> damage = s.canvas.Damage(dpr)) {
          ++partial;
          size_t drawn = 0;
          for (const Command& k : s.canvas.recorded()) {
            if (!art::RecordingCanvas::Meets(k, *damage, dpr)) continue;
            shown.Draw(k, *damage);
            ++drawn;
          }
          EXPECT_LT(drawn * 10, s.canvas.recorded().size()) << "frame " << frames;
        } else {
          shown = whole;
        }
        ASSERT_TRUE(shown.pixels == whole.pixels) << "frame " << frames;
        s.canvas.Shown();
        ++frames;
      } while (c.moving(s) && frames < 600);
      // The ball's last frame lands it and brings the coming balls: a whole frame.
      EXPECT_GE(partial, frames - 1);
      EXPECT_GT(partial, 0);
    }
  }
}

// When a frame is drawn whole instead, and how a part is found: the calls that differ,
// as they were and as they are, to whole device pixels outward. A text repeated in place
// keeps its width, measured once.
TEST(PartialRedraw, DamageIsWhereTheDifferingCallsWereAndAre) {
  auto picture = [](Recording& c) { c.DrawPicture(1, {10, 10, 8.5f, 8}, {}); };
  auto text = [](Recording& c) { c.DrawText("12", 50, 20, 10, {}); };
  struct Case {
    const char* name;
    std::function<void(Recording&)> now;  // in place of the picture and the text shown
    float dpr;
    std::optional<PixelRect> damage;
    int measured;  // texts measured for it
  };
  const Case cases[] = {
      {"a text's new width",
       [&](Recording& c) {
         picture(c);
         c.DrawText("123", 50, 20, 10, {});
       },
       // "12": 41.5 .. 58.5 and "123": 39 .. 61, each padded by a quarter of its size and 1
       2, PixelRect{78, 20, 122, 60}, 1},
      {"a picture moved",
       [&](Recording& c) {
         c.DrawPicture(1, {30.25f, 12, 8, 8}, {});
         text(c);
       },
       1, PixelRect{10, 10, 39, 20}, 0},
      {"a picture moved onto the corner of a rounded rectangle, which is drawn whole",
       [&](Recording& c) {
         c.DrawPicture(1, {20, 45, 8, 8}, {});
         text(c);
       },
       1, PixelRect{0, 10, 30, 70}, 0},
      {"a picture moved onto the middle of a rounded rectangle",
       [&](Recording& c) {
         c.DrawPicture(1, {12, 50, 8, 8}, {});
         text(c);
       },
       1, PixelRect{10, 10, 20, 58}, 0},
      {"a picture's tint alone",
       [&](Recording& c) {
         c.DrawPicture(1, {10, 10, 8.5f, 8}, {1, 2, 3});
         text(c);
       },
       1.5f, PixelRect{15, 15, 28, 27}, 0},
      {"one call more",
       [&](Recording& c) {
         picture(c);
         text(c);
         c.FillRect({0, 0, 1, 1}, {});
       },
       1, std::nullopt, 0},
      {"a call fewer", picture, 1, std::nullopt, 0},
      {"more than a quarter of the calls",
       [&](Recording& c) {
         c.DrawPicture(1, {30, 10, 8, 8}, {});
         c.DrawText("123", 50, 20, 10, {});
       },
       1, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording canvas;
    auto start = [&] {
      canvas.FillRect({0, 0, 100, 100}, {});
      for (const float x : {60.0f, 80.0f}) canvas.FillRect({x, 60, 10, 10}, {9, 9, 9});
      canvas.FillRoundedRect({0, 40, 30, 30}, 5, {8, 8, 8});
    };
    start();
    picture(canvas);
    text(canvas);
    EXPECT_EQ(canvas.Damage(c.dpr), std::nullopt) << "a first frame is drawn whole";
    canvas.Shown();
    start();
    picture(canvas);
    text(canvas);
    canvas.Damage(c.dpr);  // a frame that repeats the one shown: its texts are measured
    canvas.Shown();
    canvas.measured = 0;
    start();
    c.now(canvas);
    EXPECT_EQ(canvas.Damage(c.dpr), c.damage);
    EXPECT_EQ(canvas.measured, c.measured);
  }
}

}  // namespace
}  // namespace unit
