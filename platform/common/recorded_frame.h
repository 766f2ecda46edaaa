// A canvas that records a frame's drawing calls instead of drawing them, for a host that
// draws a frame only when it ends and only when it differs from the frame shown before.
// Most frames repeat the last one, wholly (an idle game) or in a long start (one ball
// travelling over the board); a host compares and replays the calls in its own way.
//
// The frame recorded and the frame shown keep their buffers and swap them, so a frame
// allocates nothing once every text in it has been seen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/painter.h"

namespace art {

class RecordingCanvas : public Canvas {
 public:
  // One drawing call.
  struct Command {
    enum Kind : uint8_t { kRect, kRoundedRect, kPicture, kText } kind = kRect;
    RectF r;         // kText: the centre in x, y
    float size = 0;  // kRoundedRect: the radius; kText: the font size
    int key = 0;     // kPicture
    Rgba c;
    std::string text;  // kText
    // kText: its measured width, once a redraw of a part has needed it; below 0 until then.
    // The text and the size decide it, so it takes no part in comparing calls.
    float width = -1;

    bool operator==(const Command& o) const {
      return kind == o.kind && r == o.r && size == o.size && key == o.key && c == o.c &&
             text == o.text;
    }
  };

  // Whole device pixels: [x0, x1) x [y0, y1).
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PixelRect&) const = default;
  };

  void FillRect(RectF r, Rgba c) override;
  void FillRoundedRect(RectF r, float radius, Rgba c) override;
  void DrawPicture(int key, RectF r, Rgba tint) override;
  void DrawText(std::string_view line, float cx, float cy, float size, Rgba c) override;

  // The calls of the frame recorded so far.
  std::span<const Command> recorded() const { return {current_.data(), count_}; }
  // The frame recorded so far makes the same calls as the one shown: its picture is the same.
  bool Unchanged() const;
  // How many of the first calls of the frame recorded repeat those of the one shown.
  size_t Repeated() const;
  // Where the frame recorded differs from the one shown when it makes the same number of
  // calls and only a few of them differ: the device pixels (at `dpr` per output pixel) that
  // any differing call, old or new, may touch, and every rounded rectangle whose corner
  // meets them. Drawing again, clipped to them, every call that meets them (Meets) then
  // gives the pixels a whole frame would give. None when the whole frame is to be drawn.
  // Texts are measured (TextWidth) only the first time.
  std::optional<PixelRect> Damage(float dpr);
  // The call may touch a pixel of `damage`; its texts are measured (Damage did).
  static bool Meets(const Command& k, PixelRect damage, float dpr);
  // Everything a call may touch, in output pixels: a text is padded for the glyphs that
  // reach beyond its advance, and for antialiasing.
  static RectF Bounds(const Command& k);

  // The frame recorded is now the one shown; recording starts a new frame.
  void Shown();
  // The frame recorded is forgotten; the one shown stays the one compared with.
  void Discard() { count_ = 0; }

 private:
  Command& Next();
  void MeasureText(Command& k, const Command* same);

  std::vector<Command> shown_, current_;  // each holds at least its frame's commands
  size_t shownCount_ = 0, count_ = 0;
};

}  // namespace art
