#include "platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
  Discard();
}

void WebCanvas::DrawPicture(int key, art::RectF r, art::Rgba tint) {
  if (key < 0 || key >= art::kPictureCount || tint.a == 0) return;
  RecordingCanvas::DrawPicture(key, r, tint);
}

void WebCanvas::ShadeBeyond(art::Rgba c) {
  if (c == pageShade_) return;
  pageShade_ = c;
  nf_page_shade(Packed(c));
}

float WebCanvas::TextWidth(std::string_view line, float size) {
  return nf_canvas_text_width(line.data(), static_cast<int>(line.size()), size);
}

bool WebCanvas::End() {
  if (!stale_ && Unchanged()) return false;
  // A frame that changes a few calls (the clock's text, a ball on its way) is drawn only
  // where they were and are: every call crossing into the page costs, and most of a frame
  // lies under none of them.
  const std::optional<PixelRect> damage = stale_ ? std::nullopt : Damage(dpr_);
  nf_canvas_begin();
  if (damage) {
    nf_canvas_clip(damage->x0, damage->y0, damage->x1 - damage->x0, damage->y1 - damage->y0);
    for (const Command& k : recorded()) {
      if (Meets(k, *damage, dpr_)) Draw(k);
    }
    nf_canvas_unclip();
  } else {
    for (const Command& k : recorded()) Draw(k);
  }
  stale_ = false;
  Shown();
  return true;
}

void WebCanvas::Draw(const Command& k) {
  switch (k.kind) {
    case Command::kRect:
    case Command::kRoundedRect:  // a plain rectangle has the radius 0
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
