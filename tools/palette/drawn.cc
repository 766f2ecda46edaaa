#include "tools/palette/drawn.h"

#include <cmath>
#include <optional>

#include "host/system.h"
#include "platform/common/painter.h"
#include "platform/common/sprites.h"

namespace drawn {

namespace {

class StillClock final : public host::Clock {
 public:
  double Now() const override { return 0; }
  float FrameTime() const override { return 0; }
};

// Keeps the colour of the last rounded rectangle drawn over a point.
class FillAt final : public art::Canvas {
 public:
  explicit FillAt(art::PointF at) : at_(at) {}
  void FillRect(art::RectF, art::Rgba) override {}
  void FillRoundedRect(art::RectF r, float, art::Rgba c) override {
    if (r.Contains(at_)) colour = c;
  }
  void DrawPicture(int, art::RectF, art::Rgba) override {}
  float TextWidth(std::string_view, float) override { return 0; }
  void DrawText(std::string_view, float, float, float, art::Rgba) override {}

  std::optional<art::Rgba> colour;

 private:
  art::PointF at_;
};

}  // namespace

unsigned CellColour() {
  const StillClock clock;
  const art::Viewport view;
  const model::SceneModel scene(clock, view.width / view.height);
  // A cell's square with its corners left out: the cell fill is the last one under its centre.
  const art::RectF cell = view.CellSquare(scene::CellPosition(4, 4));
  FillAt canvas({cell.x + cell.w / 2, cell.y + cell.h / 2});
  art::Painter().Paint(scene, view, 0, canvas);
  const art::Rgba c = canvas.colour.value_or(art::Rgba{});
  return static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | c.b;
}

double BallLuminance(int key, int size, float radius, unsigned cell) {
  const art::Image img = art::Picture(key, size);
  double sum = 0;
  int count = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const double dx = (x + 0.5) / img.width - 0.5, dy = (y + 0.5) / img.height - 0.5;
      if (std::hypot(dx, dy) > radius) continue;
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      // Straight alpha over the cell, on the encoded values as the hosts' canvases blend.
      const unsigned a = p[3];
      auto over = [&](int i, unsigned under) { return (p[i] * a + under * (255 - a) + 127) / 255; };
      sum +=
          vision::Luminance(vision::FromHex(over(0, cell >> 16 & 0xff) << 16 |
                                            over(1, cell >> 8 & 0xff) << 8 | over(2, cell & 0xff)));
      ++count;
    }
  }
  return count > 0 ? sum / count : 0;
}

}  // namespace drawn
