// The painter's canvas over the page's canvas 2D context. Drawing is in CSS pixels; the page
// scales them to device pixels (devicePixelRatio), and pictures are generated at the device
// size they are drawn at, so both stay sharp on a phone.
//
// A frame's drawing calls are recorded and cross into the page only when the frame ends, and
// only when they differ from the calls of the frame the page shows: an idle game makes no
// canvas call at all, and a frame that changes only a few calls is drawn again only where
// they lie. Text is still measured at once, which the painter does only for a
// text it has not laid out before.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/common/painter.h"
#include "platform/common/recorded_frame.h"
#include "platform/common/sprites.h"

namespace web {

class WebCanvas final : public art::RecordingCanvas {
 public:
  // Starts a frame; drawing is in CSS pixels.
  void Begin(float devicePixelRatio);
  // Hands the frame to the page unless it is the one the page shows. True when it drew.
  bool End();

  void DrawPicture(int key, art::RectF r, art::Rgba tint) override;
  float TextWidth(std::string_view line, float size) override;
  // The page around the canvas, told only when its shade changes.
  void ShadeBeyond(art::Rgba c) override;

  // The output changed size: pictures are made again at their new sizes, and the next frame
  // is drawn whatever it shows.
  void Reset() {
    sizes_.fill(0);
    Invalidate();
  }
  // What the page showed is gone (the canvas was cleared): the next frame is drawn.
  void Invalidate() { stale_ = true; }
  // The page shows the frame drawn last, at this device pixel ratio.
  bool Shows(float devicePixelRatio) const { return !stale_ && devicePixelRatio == dpr_; }

 private:
  void Draw(const Command& k);

  float dpr_ = 1;
  art::Rgba pageShade_{0, 0, 0, 0};
  bool stale_ = true;
  // Device pixels of the side each picture was made at; 0 for none yet.
  std::array<int, art::kPictureCount> sizes_{};
};

}  // namespace web
