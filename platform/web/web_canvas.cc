#include "platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/common/sprites.h"
#include "platform/web/js.h"

namespace web {

namespace {

uint32_t Packed(art::Rgba c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
         static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

void WebCanvas::Begin(float devicePixelRatio) {
  if (devicePixelRatio != dpr_) Invalidate();
  dpr_ = devicePixelRatio;
  count_ = 0;
}

WebCanvas::Command& WebCanvas::Next() {
  if (count_ == current_.size()) current_.emplace_back();
  // A recycled command: what its kind does not set must not differ from the last frame.
  Command& k = current_[count_++];
  k.size = 0;
  k.key = 0;
  k.text.clear();
  return k;
}

void WebCanvas::FillRect(art::RectF r, art::Rgba c) {
  Command& k = Next();
  k.kind = Command::kRect;
  k.r = r;
  k.c = c;
}

void WebCanvas::FillRoundedRect(art::RectF r, float radius, art::Rgba c) {
  Command& k = Next();
  k.kind = Command::kRect;
  k.r = r;
  k.size = radius;
  k.c = c;
}

void WebCanvas::DrawPicture(int key, art::RectF r, art::Rgba tint) {
  if (key < 0 || key >= art::kPictureCount || tint.a == 0) return;
  Command& k = Next();
  k.kind = Command::kPicture;
  k.r = r;
  k.key = key;
  k.c = tint;
}

void WebCanvas::ShadeBeyond(art::Rgba c) {
  if (c == pageShade_) return;
  pageShade_ = c;
  nf_page_shade(Packed(c));
}

float WebCanvas::TextWidth(std::string_view line, float size) {
  return nf_canvas_text_width(line.data(), static_cast<int>(line.size()), size);
}

void WebCanvas::DrawText(std::string_view line, float cx, float cy, float size, art::Rgba c) {
  Command& k = Next();
  k.kind = Command::kText;
  k.r = {cx, cy, 0, 0};
  k.size = size;
  k.c = c;
  k.text.assign(line);
}

bool WebCanvas::End() {
  const bool same = !stale_ && count_ == shown_.size() &&
                    std::equal(shown_.begin(), shown_.end(), current_.begin());
  if (same) return false;
  nf_canvas_begin();
  for (size_t i = 0; i < count_; ++i) Draw(current_[i]);
  stale_ = false;
  current_.resize(count_);
  std::swap(shown_, current_);
  return true;
}

void WebCanvas::Draw(const Command& k) {
  switch (k.kind) {
    case Command::kRect:
      nf_canvas_fill_rect(k.r.x, k.r.y, k.r.w, k.r.h, k.size, Packed(k.c));
      break;
    case Command::kPicture: {
      // A picture is made again only when drawn larger than it was made: balls keep one
      // size, and the bursts' shrinking dots reuse their largest.
      const int want = std::max(1, static_cast<int>(std::ceil(std::max(k.r.w, k.r.h) * dpr_)));
      int& have = sizes_[static_cast<size_t>(k.key)];
      if (want > have) {
        // The main buttons' icons were made when the site was built: making them here took
        // more than half of the first frame.
        const bool built = k.key >= art::kIconNewGame && k.key <= art::kIconOptions &&
                           nf_sprite_from_icons(k.key, k.key - art::kIconNewGame, want) != 0;
        if (!built) {
          const art::Image img = art::Picture(k.key, want);
          nf_sprite_upload(k.key, img.rgba.data(), img.width, img.height);
        }
        have = want;
      }
      nf_canvas_draw_picture(k.key, k.r.x, k.r.y, k.r.w, k.r.h, Packed(k.c));
      break;
    }
    case Command::kText:
      nf_canvas_text(k.text.data(), static_cast<int>(k.text.size()), k.r.x, k.r.y, k.size,
                     Packed(k.c));
      break;
  }
}

}  // namespace web
