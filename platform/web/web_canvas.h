// The painter's canvas over the page's canvas 2D context. Drawing is in CSS pixels; the page
// scales them to device pixels (devicePixelRatio), and pictures are generated at the device
// size they are drawn at, so both stay sharp on a phone.
#pragma once

#include <array>
#include <string_view>

#include "platform/common/painter.h"
#include "platform/common/sprites.h"

namespace web {

class WebCanvas final : public art::Canvas {
 public:
  // Starts a frame; drawing is in CSS pixels.
  void Begin(float devicePixelRatio);

  void FillRect(art::RectF r, art::Rgba c) override;
  void FillRoundedRect(art::RectF r, float radius, art::Rgba c) override;
  void DrawPicture(int key, art::RectF r, art::Rgba tint) override;
  float TextWidth(std::string_view line, float size) override;
  void DrawText(std::string_view line, float cx, float cy, float size, art::Rgba c) override;
  // The page around the canvas, told only when its shade changes.
  void ShadeBeyond(art::Rgba c) override;

  // The output changed size: pictures are made again at their new sizes.
  void Reset() { sizes_.fill(0); }

 private:
  float dpr_ = 1;
  art::Rgba pageShade_{0, 0, 0, 0};
  // Device pixels of the side each picture was made at; 0 for none yet.
  std::array<int, art::kPictureCount> sizes_{};
};

}  // namespace web
