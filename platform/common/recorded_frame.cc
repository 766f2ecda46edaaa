#include "platform/common/recorded_frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace art {

RecordingCanvas::Command& RecordingCanvas::Next() {
  if (count_ == current_.size()) current_.emplace_back();
  // A recycled command: what its kind does not set must not differ from the last frame.
  Command& k = current_[count_++];
  k.size = 0;
  k.key = 0;
  k.text.clear();
  k.width = -1;
  return k;
}

void RecordingCanvas::FillRect(RectF r, Rgba c) {
  Command& k = Next();
  k.kind = Command::kRect;
  k.r = r;
  k.c = c;
}

void RecordingCanvas::FillRoundedRect(RectF r, float radius, Rgba c) {
  Command& k = Next();
  k.kind = Command::kRoundedRect;
  k.r = r;
  k.size = radius;
  k.c = c;
}

void RecordingCanvas::DrawPicture(int key, RectF r, Rgba tint) {
  Command& k = Next();
  k.kind = Command::kPicture;
  k.r = r;
  k.key = key;
  k.c = tint;
}

void RecordingCanvas::DrawText(std::string_view line, float cx, float cy, float size, Rgba c) {
  Command& k = Next();
  k.kind = Command::kText;
  k.r = {cx, cy, 0, 0};
  k.size = size;
  k.c = c;
  k.text.assign(line);
}

bool RecordingCanvas::Unchanged() const {
  return count_ == shownCount_ &&
         std::equal(current_.begin(), current_.begin() + static_cast<ptrdiff_t>(count_),
                    shown_.begin());
}

size_t RecordingCanvas::Repeated() const {
  const size_t n = std::min(count_, shownCount_);
  size_t repeated = 0;
  while (repeated < n && current_[repeated] == shown_[repeated]) ++repeated;
  return repeated;
}

void RecordingCanvas::MeasureText(Command& k, const Command* same) {
  if (k.kind != Command::kText || k.width >= 0) return;
  const bool known = same != nullptr && same->kind == Command::kText && same->width >= 0 &&
                     same->size == k.size && same->text == k.text;
  k.width = known ? same->width : TextWidth(k.text, k.size);
}

RectF RecordingCanvas::Bounds(const Command& k) {
  if (k.kind != Command::kText) return k.r;
  // Glyphs reach past their advance (italics, accents) and their edges are antialiased;
  // the line is centred on its middle, and no glyph of a font reaches a size away from it.
  if (k.width < 0) {  // not measured: it may be anywhere along its line
    constexpr float kFar = std::numeric_limits<float>::max() / 4;
    return {-kFar, k.r.y - k.size, 2 * kFar, 2 * k.size};
  }
  const float pad = 0.25f * k.size + 1;
  return {k.r.x - k.width / 2 - pad, k.r.y - k.size, k.width + 2 * pad, 2 * k.size};
}

bool RecordingCanvas::Meets(const Command& k, PixelRect damage, float dpr) {
  const RectF b = Bounds(k);
  if (b.w <= 0 || b.h <= 0) return false;
  return b.x * dpr < static_cast<float>(damage.x1) &&
         (b.x + b.w) * dpr > static_cast<float>(damage.x0) &&
         b.y * dpr < static_cast<float>(damage.y1) &&
         (b.y + b.h) * dpr > static_cast<float>(damage.y0);
}

std::optional<RecordingCanvas::PixelRect> RecordingCanvas::Damage(float dpr) {
  if (count_ == 0 || count_ != shownCount_) return std::nullopt;
  size_t differing = 0;
  for (size_t i = 0; i < count_; ++i) differing += current_[i] == shown_[i] ? 0 : 1;
  // Beyond a few, the calls that meet their region are most of the frame anyway.
  if (differing * 4 > count_) return std::nullopt;
  // A text repeated in place keeps the width measured for it before.
  for (size_t i = 0; i < count_; ++i) MeasureText(current_[i], &shown_[i]);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (size_t i = 0; i < count_; ++i) {
    if (current_[i] == shown_[i]) continue;
    MeasureText(shown_[i], nullptr);
    for (const Command* k : {&shown_[i], &current_[i]}) {
      const RectF b = Bounds(*k);
      if (b.w <= 0 || b.h <= 0) continue;  // draws nothing
      x0 = any ? std::min(x0, b.x) : b.x;
      y0 = any ? std::min(y0, b.y) : b.y;
      x1 = any ? std::max(x1, b.x + b.w) : b.x + b.w;
      y1 = any ? std::max(y1, b.y + b.h) : b.y + b.h;
      any = true;
    }
  }
  if (!any) return PixelRect{};
  auto down = [dpr](float v) { return static_cast<int>(std::floor(v * dpr)); };
  auto up = [dpr](float v) { return static_cast<int>(std::ceil(v * dpr)); };
  PixelRect damage{down(x0), down(y0), up(x1), up(y1)};
  // A browser draws the corners of a rounded rectangle it clips otherwise than those of a
  // whole one (its curves are cut to the clip): one whose corner the part meets lies wholly
  // in it. Its straight sides are the same however cut.
  auto meets = [](const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < count_; ++i) {
      const Command& k = current_[i];
      if (k.kind != Command::kRoundedRect || !Meets(k, damage, dpr)) continue;
      const PixelRect whole{down(k.r.x), down(k.r.y), up(k.r.x + k.r.w), up(k.r.y + k.r.h)};
      const PixelRect both{std::min(damage.x0, whole.x0), std::min(damage.y0, whole.y0),
                           std::max(damage.x1, whole.x1), std::max(damage.y1, whole.y1)};
      if (both == damage) continue;  // wholly in it already
      const float side = std::min({k.size, k.r.w / 2, k.r.h / 2}) + 1;
      bool corner = false;
      for (const float cx : {k.r.x, k.r.x + k.r.w - side}) {
        for (const float cy : {k.r.y, k.r.y + k.r.h - side}) {
          corner = corner || meets({down(cx), down(cy), up(cx + side), up(cy + side)}, damage);
        }
      }
      if (!corner) continue;
      damage = both;
      grew = true;
    }
  }
  return damage;
}

void RecordingCanvas::Shown() {
  std::swap(shown_, current_);
  shownCount_ = count_;
  count_ = 0;
}

}  // namespace art
