// Screen geometry shared by drawing and hit testing: the camera maps world units to output
// pixels, and reference pixels of the arrangement shown map through world units, so the
// board and the interface scale together with the window. Every place on the screen is read
// through here.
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

// An orthographic camera over an output of width x height pixels, looking at the middle of
// the arrangement's content; cameraSize is half the visible height in world units.
struct Viewport {
  float width = scene::kReferenceWidth;
  float height = scene::kReferenceHeight;
  float cameraSize = scene::kCameraSize;
  const scene::Arrangement* arrangement = &scene::kTall;

  float PixelsPerUnit() const { return height / (2 * cameraSize); }
  // The world point at the middle of the output.
  PointF Centre() const {
    const scene::Rect& c = arrangement->content;
    return {(c.x + c.w / 2 - arrangement->OriginX()) / scene::kPixelsPerUnit,
            (arrangement->OriginY() - (c.y + c.h / 2)) / scene::kPixelsPerUnit};
  }
  PointF FromWorld(float wx, float wy) const {
    const PointF c = Centre();
    return {width / 2 + (wx - c.x) * PixelsPerUnit(), height / 2 - (wy - c.y) * PixelsPerUnit()};
  }
  PointF ToWorld(PointF p) const {
    const PointF c = Centre();
    return {c.x + (p.x - width / 2) / PixelsPerUnit(), c.y + (height / 2 - p.y) / PixelsPerUnit()};
  }
  // A length or a rectangle of the arrangement's reference screen, in output pixels.
  float FromReference(float pixels) const {
    return pixels / scene::kPixelsPerUnit * PixelsPerUnit();
  }
  RectF FromReference(scene::Rect r) const {
    const PointF tl = FromWorld((r.x - arrangement->OriginX()) / scene::kPixelsPerUnit,
                                (arrangement->OriginY() - r.y) / scene::kPixelsPerUnit);
    return {tl.x, tl.y, FromReference(r.w), FromReference(r.h)};
  }
  // Where an object of the scene is drawn.
  RectF Of(const scene::PanelDesc& d) const { return FromReference(PlaceOf(d, *arrangement)); }
  RectF Of(const scene::LabelDesc& d) const { return FromReference(PlaceOf(d, *arrangement)); }
  RectF Of(const scene::ButtonDesc& d) const { return FromReference(PlaceOf(d, *arrangement)); }
  RectF Board() const { return FromReference(arrangement->board); }
  // The square a cell view covers, centred on its position.
  RectF CellSquare(host::Vec3 position) const {
    const float side = FromReference(scene::kCellPixels);
    const PointF c = FromWorld(position.x, position.y);
    return {c.x - side / 2, c.y - side / 2, side, side};
  }
};

}  // namespace art
