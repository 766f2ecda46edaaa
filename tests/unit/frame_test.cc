// A frame that repeats the last one is not drawn: the painter tells it from the scene's
// count of changes, the viewport and the input's marks, and anything that changes the
// picture must be seen there, or the screen would stand still.
#include <cstdint>
#include <functional>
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
    return 0.5f * size * static_cast<float>(line.size());
  }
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

}  // namespace
}  // namespace unit
