// Screen geometry shared by drawing and hit testing: the camera maps world units to output
// pixels, and reference pixels of the 720 x 1280 layout map through world units, so the
// board and the interface scale together with the window.
#pragma once

#include <cstdint>

#include "host/scene.h"
#include "view/scene.h"

namespace art {

struct PointF {
  float x = 0, y = 0;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(PointF p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool operator==(const RectF&) const = default;
};

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// An orthographic camera centred on the world's origin, over an output of width x height
// pixels; cameraSize is half the visible height in world units.
struct Viewport {
  float width = scene::kReferenceWidth;
  float height = scene::kReferenceHeight;
  float cameraSize = scene::kCameraSize;

  float PixelsPerUnit() const { return height / (2 * cameraSize); }
  PointF FromWorld(float wx, float wy) const {
    return {width / 2 + wx * PixelsPerUnit(), height / 2 - wy * PixelsPerUnit()};
  }
  PointF ToWorld(PointF p) const {
    return {(p.x - width / 2) / PixelsPerUnit(), (height / 2 - p.y) / PixelsPerUnit()};
  }
  // A length or a rectangle of the reference layout, in output pixels.
  float FromReference(float pixels) const {
    return pixels / scene::kPixelsPerUnit * PixelsPerUnit();
  }
  RectF FromReference(scene::Rect r) const {
    const PointF tl = FromWorld((r.x - scene::kReferenceWidth / 2) / scene::kPixelsPerUnit,
                                (scene::kReferenceHeight / 2 - r.y) / scene::kPixelsPerUnit);
    return {tl.x, tl.y, FromReference(r.w), FromReference(r.h)};
  }
  // The square a cell view covers, centred on its position.
  RectF CellSquare(host::Vec3 position) const {
    const float side = FromReference(scene::kCellPixels);
    const PointF c = FromWorld(position.x, position.y);
    return {c.x - side / 2, c.y - side / 2, side, side};
  }
};

}  // namespace art
