#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/sprites.h"

// SDL_ttf would bring FreeType, HarfBuzz, GLib, graphite2, PNG, PCRE2 and Brotli: 2.75 MiB of
// libraries and 1.3 MiB of heap, a third of the program's memory, for lines of Latin and
// Cyrillic text in one font, which need no shaping.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace sdl {

namespace {

// Frames a texture may stay unused before it is released: a panel shown again soon after
// it was closed should not pay for its texts twice.
constexpr uint64_t kKeepFrames = 600;

// Textures in the window's own pixel order, so the software renderer blits them without
// converting every pixel of every frame.
SDL_Texture* ToTexture(SDL_Renderer* renderer, const art::Image& img) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     img.width, img.height);
  if (t == nullptr) return nullptr;
  std::vector<uint8_t> argb(img.rgba.size());
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
  SDL_UpdateTexture(t, nullptr, argb.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// A white disc of radius r with a soft one-pixel edge, in a 2r x 2r image.
art::Image Disc(int r) {
  art::Image img;
  img.width = img.height = 2 * r;
  img.rgba.assign(static_cast<size_t>(4 * r * r) * 4, 255);
  for (int y = 0; y < 2 * r; ++y) {
    for (int x = 0; x < 2 * r; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(r),
                                 static_cast<float>(y) + 0.5f - static_cast<float>(r));
      const float a = std::clamp(static_cast<float>(r) - d + 0.5f, 0.0f, 1.0f);
      img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(2 * r) + static_cast<size_t>(x)) * 4 +
               3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  return img;
}

// The file's bytes, read-only, or null with errno set.
void* MapFile(const std::string& path, size_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* data = nullptr;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    size = static_cast<size_t>(st.st_size);
    data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) data = nullptr;
  } else if (st.st_size == 0) {
    errno = EINVAL;
  }
  const int error = errno;
  close(fd);
  errno = error;
  return data;
}

// The next code point of UTF-8 text at `at`, which it moves past; a malformed sequence is
// one U+FFFD for its first byte.
int NextCodePoint(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) -> unsigned { return static_cast<unsigned char>(s[i]); };
  const unsigned lead = byte(at++);
  if (lead < 0x80) return static_cast<int>(lead);
  const size_t more = lead >= 0xc2 && lead < 0xe0   ? 1
                      : lead >= 0xe0 && lead < 0xf0 ? 2
                      : lead >= 0xf0 && lead < 0xf5 ? 3
                                                    : 0;
  if (more == 0 || at + more > s.size()) return 0xfffd;
  unsigned cp = lead & (0x3fu >> more);
  for (size_t i = 0; i < more; ++i) {
    const unsigned next = byte(at + i);
    if ((next & 0xc0) != 0x80) return 0xfffd;
    cp = cp << 6 | (next & 0x3f);
  }
  at += more;
  return static_cast<int>(cp);
}

// One line at `scale` (pixels per font unit): calls f(glyph, pen) for each glyph, the pen
// in pixels from the line's origin, kerned as the font says; returns the pen at its end.
template <class F>
float EachGlyph(const stbtt_fontinfo& font, std::string_view line, float scale, F f) {
  float pen = 0;
  int previous = -1;
  for (size_t at = 0; at < line.size();) {
    const int glyph = stbtt_FindGlyphIndex(&font, NextCodePoint(line, at));
    if (previous >= 0) {
      pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&font, previous, glyph));
    }
    f(glyph, pen);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
    pen += scale * static_cast<float>(advance);
    previous = glyph;
  }
  return pen;
}

// Where a line's pixels lie: from `left` (0 or less, for ink before the origin) over
// `width` whole pixels, and the baseline `ascent` pixels under the top of `height`.
struct LineBox {
  int left = 0, width = 0, ascent = 0, height = 0;
};

// Each glyph stands at the whole pixel nearest its pen, as SDL_ttf placed them: its picture
// is then the same wherever it stands, and is made once.
int Origin(float pen) { return static_cast<int>(std::lround(pen)); }

LineBox Measure(const stbtt_fontinfo& font, std::string_view line, float scale) {
  int ink0 = 0, ink1 = 0;
  const float pen = EachGlyph(font, line, scale, [&](int glyph, float x) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0) return;  // a space
    ink0 = std::min(ink0, Origin(x) + x0);
    ink1 = std::max(ink1, Origin(x) + x1);
  });
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  LineBox box;
  box.left = ink0;
  box.width = std::max(static_cast<int>(std::ceil(pen)), ink1) - box.left;
  box.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
  box.height = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * scale));
  return box;
}

// An opaque rectangle over the whole of a w x h output.
bool Covers(const art::RecordingCanvas::Command& k, int w, int h) {
  return k.kind == art::RecordingCanvas::Command::kRect && k.c.a == 255 && k.r.x <= 0 &&
         k.r.y <= 0 && k.r.x + k.r.w >= static_cast<float>(w) &&
         k.r.y + k.r.h >= static_cast<float>(h);
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer) {
  fontData_ = MapFile(fontPath, fontSize_);
  if (fontData_ == nullptr) {
    std::cerr << "ninefold: no font, texts are not drawn: " << fontPath << ": "
              << std::strerror(errno) << std::endl;
  } else {
    const auto* bytes = static_cast<const unsigned char*>(fontData_);
    font_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || stbtt_InitFont(font_.get(), bytes, offset) == 0) {
      font_.reset();
      std::cerr << "ninefold: no font, texts are not drawn: " << fontPath << ": not a TrueType font"
                << std::endl;
    }
  }
  // A GPU draws a frame for next to nothing; only the software renderer gains from a copy.
  SDL_RendererInfo info{};
  keepFrames_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlCanvas::~SdlCanvas() {
  if (kept_ != nullptr) SDL_DestroyTexture(kept_);
  for (auto* cache : {&pictures_, &corners_}) {
    for (auto& [k, c] : *cache) SDL_DestroyTexture(c.texture);
  }
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
  for (auto& [k, t] : solids_) SDL_DestroyTexture(t);
  font_.reset();
  if (fontData_ != nullptr) munmap(fontData_, fontSize_);
}

void SdlCanvas::Draw(Cached& t, const SDL_Rect* src, SDL_FRect dst, art::Rgba c) {
  t.usedAt = frame_;
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_RenderCopyF(renderer_, t.texture, src, &dst);
}

void SdlCanvas::DrawPicture(int key, art::RectF r, art::Rgba tint) {
  RecordingCanvas::DrawPicture(key, r, tint);
  StartPicture(key, PictureSide(key, r, tint));
}

bool SdlCanvas::KeptReady() {
  if (!keepFrames_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (kept_ != nullptr && w == keptW_ && h == keptH_) return true;
  if (kept_ != nullptr) SDL_DestroyTexture(kept_);
  const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
  kept_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  keptW_ = w;
  keptH_ = h;
  keptCount_ = 0;
  if (kept_ == nullptr) {
    keepFrames_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlCanvas::StartPicture(int key, int side) {
  const std::tuple<int, int> at{key, side};
  if (side == 0 || pictures_.count(at) > 0 || making_.count(at) > 0) return;
  // Making a picture touches nothing shared; only the textures are made on this thread.
  making_.emplace(at, std::async(std::launch::async, art::Picture, key, side));
}

void SdlCanvas::CollectPictures() {
  for (auto& [at, making] : making_) {
    const art::Image img = making.get();
    pictures_[at] = {ToTexture(renderer_, img), img.width, img.height, frame_};
  }
  making_.clear();
}

void SdlCanvas::Execute(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const Command& c = recorded()[i];
    switch (c.kind) {
      case Command::kRect:
        DrawRect(c.r, c.c);
        break;
      case Command::kRoundedRect:
        DrawRoundedRect(c.r, c.size, c.c);
        break;
      case Command::kPicture:
        DrawPictureNow(c.key, c.r, c.c);
        break;
      case Command::kText:
        DrawTextNow(c.text, c.r.x, c.r.y, c.size, c.c);
        break;
    }
  }
}

void SdlCanvas::DrawRect(art::RectF r, art::Rgba c) {
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlCanvas::DrawBand(art::RectF r, art::Rgba c) {
  if (c.a != 255) {
    DrawRect(r, c);
    return;
  }
  SDL_Texture*& solid = solids_[{c.r, c.g, c.b}];
  if (solid == nullptr) {
    art::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {c.r, c.g, c.b, 255};
    solid = ToTexture(renderer_, pixel);
    if (solid == nullptr) {
      DrawRect(r, c);
      return;
    }
    SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(solid, SDL_ScaleModeNearest);
  }
  const SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderCopyF(renderer_, solid, nullptr, &f);
}

SdlCanvas::Cached* SdlCanvas::Corner(int radius) {
  auto [it, fresh] = corners_.try_emplace({radius, 0});
  if (fresh) {
    const art::Image img = Disc(radius);
    it->second = {ToTexture(renderer_, img), img.width, img.height, frame_};
  }
  return it->second.texture ? &it->second : nullptr;
}

void SdlCanvas::DrawRoundedRect(art::RectF r, float radius, art::Rgba c) {
  // Whole pixels, so that the corners and the three bands tile without seams or overlaps.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)),
            y1 = static_cast<int>(std::lround(r.y + r.h));
  const int rad = std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
  Cached* disc = rad >= 2 ? Corner(rad) : nullptr;
  if (disc == nullptr) {
    DrawRect({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
              static_cast<float>(y1 - y0)},
             c);
    return;
  }
  auto f = [](int v) { return static_cast<float>(v); };
  const SDL_Rect quadrant[4] = {
      {0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
  const SDL_FRect at[4] = {{f(x0), f(y0), f(rad), f(rad)},
                           {f(x1 - rad), f(y0), f(rad), f(rad)},
                           {f(x0), f(y1 - rad), f(rad), f(rad)},
                           {f(x1 - rad), f(y1 - rad), f(rad), f(rad)}};
  for (int i = 0; i < 4; ++i) Draw(*disc, &quadrant[i], at[i], c);
  DrawBand({f(x0 + rad), f(y0), f(x1 - x0 - 2 * rad), f(y1 - y0)}, c);
  DrawBand({f(x0), f(y0 + rad), f(rad), f(y1 - y0 - 2 * rad)}, c);
  DrawBand({f(x1 - rad), f(y0 + rad), f(rad), f(y1 - y0 - 2 * rad)}, c);
}

SdlCanvas::Cached* SdlCanvas::Picture(int key, int pixels) {
  auto it = pictures_.find({key, pixels});
  return it != pictures_.end() && it->second.texture ? &it->second : nullptr;
}

int SdlCanvas::PictureSide(int key, art::RectF r, art::Rgba tint) {
  if (key < 0 || key >= art::kPictureCount || tint.a == 0) return 0;
  // Dots change size every frame of a burst: one picture, scaled. Other pictures are made
  // at the size drawn and copied pixel for pixel, which is both the sharpest and, for a
  // software renderer, by far the fastest way.
  if (key == art::kDot) return 64;
  return std::max(2, static_cast<int>(std::lround(std::max(r.w, r.h))));
}

void SdlCanvas::DrawPictureNow(int key, art::RectF r, art::Rgba tint) {
  const int side = PictureSide(key, r, tint);
  if (side == 0) return;
  if (key == art::kDot) {
    if (Cached* t = Picture(key, side)) Draw(*t, nullptr, {r.x, r.y, r.w, r.h}, tint);
    return;
  }
  const float x = std::round(r.x + r.w / 2 - static_cast<float>(side) / 2);
  const float y = std::round(r.y + r.h / 2 - static_cast<float>(side) / 2);
  const float s = static_cast<float>(side);
  if (Cached* t = Picture(key, side)) Draw(*t, nullptr, {x, y, s, s}, tint);
}

const SdlCanvas::Glyph& SdlCanvas::GlyphPicture(int pixels, float scale, int glyph) {
  auto it = glyphs_.find({pixels, glyph});
  if (it != glyphs_.end()) return it->second;
  // The texts of a few sizes use a few hundred; a window resized through many sizes starts
  // over now and then rather than keeping every size it passed.
  if (glyphs_.size() >= kGlyphsKept) glyphs_.clear();
  Glyph g;
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(font_.get(), glyph, scale, scale, &g.x0, &g.y0, &x1, &y1);
  g.w = std::max(0, x1 - g.x0);
  g.h = std::max(0, y1 - g.y0);
  g.cover.resize(static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
  if (!g.cover.empty()) {
    stbtt_MakeGlyphBitmap(font_.get(), g.cover.data(), g.w, g.h, g.w, scale, scale, glyph);
  }
  return glyphs_.emplace(std::pair{pixels, glyph}, std::move(g)).first->second;
}

float SdlCanvas::TextWidth(std::string_view line, float size) {
  if (!font_ || line.empty()) return 0;
  const float pixels = static_cast<float>(std::max(1L, std::lround(size)));
  return static_cast<float>(
      Measure(*font_, line, stbtt_ScaleForMappingEmToPixels(font_.get(), pixels)).width);
}

void SdlCanvas::DrawTextNow(const std::string& line, float cx, float cy, float size, art::Rgba c) {
  if (!font_ || line.empty()) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(size)));
  std::string key = std::to_string(pixels) + ':';
  key += line;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    // The em is `pixels` high, as a font opened at that point size at 72 dots an inch.
    const float scale = stbtt_ScaleForMappingEmToPixels(font_.get(), static_cast<float>(pixels));
    const LineBox box = Measure(*font_, line, scale);
    if (box.width <= 0 || box.height <= 0) return;
    // Coverage, each glyph added where glyphs touch; then white with it as alpha.
    std::vector<uint8_t> cover(static_cast<size_t>(box.width) * static_cast<size_t>(box.height));
    EachGlyph(*font_, line, scale, [&](int glyph, float x) {
      const Glyph& g = GlyphPicture(pixels, scale, glyph);
      const int left = Origin(x) + g.x0 - box.left, top = box.ascent + g.y0;
      for (int gy = std::max(0, -top); gy < g.h && top + gy < box.height; ++gy) {
        for (int gx = std::max(0, -left); gx < g.w && left + gx < box.width; ++gx) {
          uint8_t& d = cover[static_cast<size_t>(top + gy) * static_cast<size_t>(box.width) +
                             static_cast<size_t>(left + gx)];
          d = static_cast<uint8_t>(
              std::min(255, d + g.cover[static_cast<size_t>(gy) * static_cast<size_t>(g.w) +
                                        static_cast<size_t>(gx)]));
        }
      }
    });
    std::vector<uint32_t> argb(cover.size());
    for (size_t i = 0; i < cover.size(); ++i) argb[i] = uint32_t{cover[i]} << 24 | 0xffffffu;
    Cached t{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               box.width, box.height),
             box.width, box.height, frame_};
    if (t.texture == nullptr) return;
    SDL_UpdateTexture(t.texture, nullptr, argb.data(), box.width * 4);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    it = texts_.emplace(std::move(key), t).first;
  }
  Cached& t = it->second;
  // Whole pixels keep glyphs crisp.
  const float x = std::round(cx - static_cast<float>(t.w) / 2);
  const float y = std::round(cy - static_cast<float>(t.h) / 2);
  Draw(t, nullptr, {x, y, static_cast<float>(t.w), static_cast<float>(t.h)}, c);
}

template <class Map>
void SdlCanvas::Release(Map& cache) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.usedAt + kKeepFrames < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlCanvas::EndFrame() {
  const size_t count = recorded().size();
  const size_t repeated = Repeated();  // the start this frame shares with the last one
  skipped_ = 0;
  // A kept start stands for the whole picture under it only when it begins by covering
  // the whole output with an opaque colour, as every frame of the painter does. A first
  // frame repeats nothing: it draws without making the picture, which would only delay it.
  if (repeated > 0 && KeptReady() && Covers(recorded()[0], keptW_, keptH_)) {
    // The kept picture holds the last frame's first keptCount_ commands: when all of them
    // repeated, it grows by what else repeated; else it is drawn again up to there.
    const size_t from = keptCount_ > 0 && keptCount_ <= repeated ? keptCount_ : 0;
    skipped_ = from;
    CollectPictures();
    if (from < repeated) {
      SDL_SetRenderTarget(renderer_, kept_);
      Execute(from, repeated);
      SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    keptCount_ = repeated;
    Execute(repeated, count);
  } else {
    keptCount_ = 0;
    CollectPictures();
    Execute(0, count);
  }
  Shown();
  ++frame_;
  if (frame_ % 60 != 0) return;
  Release(pictures_);
  Release(corners_);
  Release(texts_);
}

}  // namespace sdl
