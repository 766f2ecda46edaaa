#include "tools/palette/drawn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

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

Standing BallStanding(int key, int size, float radius, unsigned cell) {
  const art::Image img = art::Picture(key, size);
  const double cellLuminance = vision::Luminance(vision::FromHex(cell));
  const double r = static_cast<double>(radius) * size;
  // The outline: from the rim inwards by 0.3 of the radius, a pixel and a half at least,
  // which no symbol reaches. Pixels the ball covers only in part are left out: they are
  // the cell as much as the ball.
  const double band = r - std::max(0.3 * r, 1.5), inside = r - 0.5;
  constexpr int kSectors = 8;
  std::array<double, kSectors> edgeSum{};
  std::array<int, kSectors> edgeCount{};
  std::vector<double> body;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      const double d = std::hypot(dx, dy);
      if (d > inside) continue;
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      // Straight alpha over the cell, on the encoded values as the hosts' canvases blend.
      const unsigned a = p[3];
      auto over = [&](int i, unsigned under) { return (p[i] * a + under * (255 - a) + 127) / 255; };
      const double l =
          vision::Luminance(vision::FromHex(over(0, cell >> 16 & 0xff) << 16 |
                                            over(1, cell >> 8 & 0xff) << 8 | over(2, cell & 0xff)));
      body.push_back(l);
      if (d >= band) {
        const double turn = (std::atan2(dy, dx) + std::numbers::pi) / (2 * std::numbers::pi);
        const int s = std::min(kSectors - 1, static_cast<int>(turn * kSectors));
        edgeSum[s] += l;
        ++edgeCount[s];
      }
    }
  }
  Standing out{0, 0};
  if (body.empty()) return out;
  std::nth_element(body.begin(), body.begin() + body.size() / 2, body.end());
  out.body = vision::Contrast(body[body.size() / 2], cellLuminance);
  out.edge = INFINITY;
  for (int s = 0; s < kSectors; ++s) {
    if (edgeCount[s] > 0)
      out.edge = std::min(out.edge, vision::Contrast(edgeSum[s] / edgeCount[s], cellLuminance));
  }
  return out;
}

}  // namespace drawn
