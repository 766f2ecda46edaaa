#include "platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>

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
  dpr_ = devicePixelRatio;
  nf_canvas_begin();
}

void WebCanvas::FillRect(art::RectF r, art::Rgba c) {
  nf_canvas_fill_rect(r.x, r.y, r.w, r.h, 0, Packed(c));
}

void WebCanvas::FillRoundedRect(art::RectF r, float radius, art::Rgba c) {
  nf_canvas_fill_rect(r.x, r.y, r.w, r.h, radius, Packed(c));
}

void WebCanvas::DrawPicture(int key, art::RectF r, art::Rgba tint) {
  if (key < 0 || key >= art::kPictureCount || tint.a == 0) return;
  // A picture is made again only when drawn larger than it was made: balls keep one size,
  // and the bursts' shrinking dots reuse their largest.
  const int want = std::max(1, static_cast<int>(std::ceil(std::max(r.w, r.h) * dpr_)));
  int& have = sizes_[static_cast<size_t>(key)];
  if (want > have) {
    const art::Image img = art::Picture(key, want);
    nf_sprite_upload(key, img.rgba.data(), img.width, img.height);
    have = want;
  }
  nf_canvas_draw_picture(key, r.x, r.y, r.w, r.h, Packed(tint));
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
  nf_canvas_text(line.data(), static_cast<int>(line.size()), cx, cy, size, Packed(c));
}

}  // namespace web
