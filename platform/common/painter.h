// What a frame shows, drawn from the scene's state into a host's canvas: the board and its
// balls, the heads-up labels, the five main buttons, the shown panels and the live bursts.
// Every host draws through this one painter, so they all look the same.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/common/scene_model.h"
#include "platform/common/screen.h"

namespace art {

// A host's drawing surface, in output pixels from the top-left corner.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void FillRect(RectF r, Rgba c) = 0;
  virtual void FillRoundedRect(RectF r, float radius, Rgba c) = 0;
  // Picture `key` (see sprites.h) stretched over r, multiplied by tint.
  virtual void DrawPicture(int key, RectF r, Rgba tint) = 0;
  // Width of one line of UTF-8 text whose font is `size` pixels high.
  virtual float TextWidth(std::string_view line, float size) = 0;
  // One line of text centred on (cx, cy).
  virtual void DrawText(std::string_view line, float cx, float cy, float size, Rgba c) = 0;
  // What lies around the canvas, where the window or page is larger than it, is shaded
  // with `c` (no shade when c is clear); said every frame.
  virtual void ShadeBeyond(Rgba /*c*/) {}
};

// Height of one line of text, in font sizes.
inline constexpr float kLineHeight = 1.2f;

struct TextLayout {
  float size = 0;
  std::vector<std::string> lines;
};

// Breaks text at its line breaks and, where a line is too wide, between words; shrinks the
// size until every line fits width and all of them fit height, so no text is ever cut.
TextLayout FitText(std::string_view text, float width, float height, float size, Canvas& canvas);

// How long the cue of a move with no route stays on its cell, fading, in seconds.
inline constexpr double kNoRouteCueSeconds = 0.4;

// A move the player tried that found no route: the cell tapped, and when (on the clock that
// times the frame).
struct NoRouteCue {
  int x = 0, y = 0;
  double at = 0;
  bool operator==(const NoRouteCue&) const = default;
};

// What the input marks on a frame: the keyboard's rings (the board cursor's cell and the
// focused button), the button under the mouse, the buttons held down, and the last move
// with no route.
struct KeyRings {
  bool cursor = false;
  int x = 0, y = 0;                                   // the cursor's cell, when shown
  const scene::ButtonDesc* focus = nullptr;           // a panel's button, or none
  const scene::ButtonDesc* hover = nullptr;           // reachable and switched on, or none
  std::array<const scene::ButtonDesc*, 4> pressed{};  // held down over them, the rest null
  std::optional<NoRouteCue> noRoute;
  bool Pressed(const scene::ButtonDesc& b) const {
    return std::find(pressed.begin(), pressed.end(), &b) != pressed.end();
  }
  bool operator==(const KeyRings&) const = default;
};

class Painter {
 public:
  // Draws the scene over the whole viewport; `now` is the host clock that timed the bursts.
  void Paint(const model::SceneModel& scene, const Viewport& view, double now, Canvas& canvas,
             const KeyRings& rings = {});
  // A Paint of these would make the very calls of the last Paint: the same scene at the same
  // count of changes, over the same viewport with the same marks, and neither drew anything
  // that moves with time (a live burst, the fading cue of a move with no route). A host that
  // shows what the last Paint drew need not draw the frame.
  bool Repeats(const model::SceneModel& scene, const Viewport& view, const KeyRings& rings) const;

 private:
  void Text(std::string_view text, RectF r, float size, Rgba c, Canvas& canvas);

  // A layout is looked up by its text and its box to a tenth of a pixel.
  struct LayoutKey {
    std::string text;
    int32_t width = 0, height = 0, size = 0;  // in tenths
    bool operator==(const LayoutKey&) const = default;
  };
  struct LayoutHash {
    size_t operator()(const LayoutKey& k) const;
  };
  // What the last Paint drew from; `timed` when it drew anything that moves with time.
  struct Drawn {
    model::SceneModel::Version scene;
    Viewport view;
    KeyRings rings;
    bool timed = true;
  };

  // Layouts by text and box: text measurement is the costly part of a frame.
  std::unordered_map<LayoutKey, TextLayout, LayoutHash> layouts_;
  LayoutKey key_;  // the key of the layout looked up, its text's buffer kept
  std::optional<Drawn> drawn_;
};

}  // namespace art
