#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/sprites.h"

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

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer) {
  fontData_ = MapFile(fontPath, fontSize_);
  fontOk_ = fontData_ != nullptr && Font(16) != nullptr;
  if (fontData_ == nullptr) {
    std::cerr << "ninefold: no font, texts are not drawn: " << fontPath << ": "
              << std::strerror(errno) << std::endl;
  } else if (!fontOk_) {
    std::cerr << "ninefold: no font, texts are not drawn: " << TTF_GetError() << std::endl;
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
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (fontData_ != nullptr) munmap(fontData_, fontSize_);
}

TTF_Font* SdlCanvas::Font(int pixels) {
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  if (fontData_ == nullptr) return nullptr;
  TTF_Font* font =
      TTF_OpenFontRW(SDL_RWFromConstMem(fontData_, static_cast<int>(fontSize_)), 1, pixels);
  if (font == nullptr) return nullptr;
  // Unhinted, the glyphs keep the shapes they were drawn with; at these sizes the text looks
  // the same. Hinting runs the font's own program at every size it opens, which for the
  // seven sizes of the first frame took about 1.7 ms of the start-up.
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  return fonts_[pixels] = font;
}

void SdlCanvas::Draw(Cached& t, const SDL_Rect* src, SDL_FRect dst, art::Rgba c) {
  t.usedAt = frame_;
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_RenderCopyF(renderer_, t.texture, src, &dst);
}

bool SdlCanvas::Command::Covers(int w, int h) const {
  return kind == kRect && c.a == 255 && r.x <= 0 && r.y <= 0 &&
         r.x + r.w >= static_cast<float>(w) && r.y + r.h >= static_cast<float>(h);
}

SdlCanvas::Command& SdlCanvas::Next() {
  if (count_ == current_.size()) current_.emplace_back();
  // A recycled command: what its kind does not set must not differ from the last frame.
  Command& k = current_[count_];
  k.size = 0;
  k.key = 0;
  k.text.clear();
  return k;
}

void SdlCanvas::FillRect(art::RectF r, art::Rgba c) {
  Command& k = Next();
  k.kind = Command::kRect;
  k.r = r;
  k.c = c;
  ++count_;
}

void SdlCanvas::FillRoundedRect(art::RectF r, float radius, art::Rgba c) {
  Command& k = Next();
  k.kind = Command::kRoundedRect;
  k.r = r;
  k.size = radius;
  k.c = c;
  ++count_;
}

void SdlCanvas::DrawPicture(int key, art::RectF r, art::Rgba tint) {
  Command& k = Next();
  k.kind = Command::kPicture;
  k.r = r;
  k.key = key;
  k.c = tint;
  ++count_;
  StartPicture(key, PictureSide(key, r, tint));
}

void SdlCanvas::DrawText(std::string_view line, float cx, float cy, float size, art::Rgba c) {
  Command& k = Next();
  k.kind = Command::kText;
  k.r = {cx, cy, 0, 0};
  k.size = size;
  k.c = c;
  k.text.assign(line);
  ++count_;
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
    const Command& c = current_[i];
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

float SdlCanvas::TextWidth(std::string_view line, float size) {
  TTF_Font* font = fontOk_ ? Font(std::max(1, static_cast<int>(std::lround(size)))) : nullptr;
  int w = 0, h = 0;
  if (font == nullptr || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

void SdlCanvas::DrawTextNow(const std::string& line, float cx, float cy, float size, art::Rgba c) {
  if (!fontOk_ || line.empty()) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(size)));
  std::string key = std::to_string(pixels) + ':';
  key += line;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(pixels);
    if (font == nullptr) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
    if (s == nullptr) return;
    Cached t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (t.texture == nullptr) return;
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

bool SdlCanvas::Unchanged() const {
  return count_ == previous_.size() &&
         std::equal(previous_.begin(), previous_.end(), current_.begin());
}

void SdlCanvas::EndFrame() {
  const size_t count = count_;
  size_t repeated = 0;  // the start this frame shares with the last one
  while (repeated < count && repeated < previous_.size() &&
         current_[repeated] == previous_[repeated]) {
    ++repeated;
  }
  skipped_ = 0;
  // A kept start stands for the whole picture under it only when it begins by covering
  // the whole output with an opaque colour, as every frame of the painter does. A first
  // frame repeats nothing: it draws without making the picture, which would only delay it.
  if (repeated > 0 && KeptReady() && current_[0].Covers(keptW_, keptH_)) {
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
  current_.resize(count);
  std::swap(previous_, current_);
  count_ = 0;
  ++frame_;
  if (frame_ % 60 != 0) return;
  Release(pictures_);
  Release(corners_);
  Release(texts_);
}

}  // namespace sdl
