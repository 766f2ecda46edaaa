#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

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

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  fontOk_ = Font(16) != nullptr;
  if (!fontOk_)
    std::cerr << "ninefold: no font, texts are not drawn: " << TTF_GetError() << std::endl;
}

SdlCanvas::~SdlCanvas() {
  for (auto* cache : {&pictures_, &corners_}) {
    for (auto& [k, c] : *cache) SDL_DestroyTexture(c.texture);
  }
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* SdlCanvas::Font(int pixels) {
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
  if (font == nullptr) return nullptr;
  return fonts_[pixels] = font;
}

void SdlCanvas::Draw(Cached& t, const SDL_Rect* src, SDL_FRect dst, art::Rgba c) {
  t.usedAt = frame_;
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_RenderCopyF(renderer_, t.texture, src, &dst);
}

void SdlCanvas::FillRect(art::RectF r, art::Rgba c) {
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

SdlCanvas::Cached* SdlCanvas::Corner(int radius) {
  auto [it, fresh] = corners_.try_emplace({radius, 0});
  if (fresh) {
    const art::Image img = Disc(radius);
    it->second = {ToTexture(renderer_, img), img.width, img.height, frame_};
  }
  return it->second.texture ? &it->second : nullptr;
}

void SdlCanvas::FillRoundedRect(art::RectF r, float radius, art::Rgba c) {
  // Whole pixels, so that the corners and the three bands tile without seams or overlaps.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)),
            y1 = static_cast<int>(std::lround(r.y + r.h));
  const int rad = std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
  Cached* disc = rad >= 2 ? Corner(rad) : nullptr;
  if (disc == nullptr) {
    FillRect({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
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
  FillRect({f(x0 + rad), f(y0), f(x1 - x0 - 2 * rad), f(y1 - y0)}, c);
  FillRect({f(x0), f(y0 + rad), f(rad), f(y1 - y0 - 2 * rad)}, c);
  FillRect({f(x1 - rad), f(y0 + rad), f(rad), f(y1 - y0 - 2 * rad)}, c);
}

SdlCanvas::Cached* SdlCanvas::Picture(int key, int pixels) {
  auto [it, fresh] = pictures_.try_emplace({key, pixels});
  if (fresh) {
    const art::Image img = art::Picture(key, pixels);
    it->second = {ToTexture(renderer_, img), img.width, img.height, frame_};
  }
  return it->second.texture ? &it->second : nullptr;
}

void SdlCanvas::DrawPicture(int key, art::RectF r, art::Rgba tint) {
  if (key < 0 || key >= art::kPictureCount || tint.a == 0) return;
  if (key == art::kDot) {
    // Dots change size every frame of a burst: one picture, scaled.
    if (Cached* t = Picture(key, 64)) Draw(*t, nullptr, {r.x, r.y, r.w, r.h}, tint);
    return;
  }
  // Other pictures are made at the size drawn and copied pixel for pixel, which is both the
  // sharpest and, for a software renderer, by far the fastest way.
  const int side = std::max(2, static_cast<int>(std::lround(std::max(r.w, r.h))));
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

void SdlCanvas::DrawText(std::string_view line, float cx, float cy, float size, art::Rgba c) {
  if (!fontOk_ || line.empty()) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(size)));
  std::string key = std::to_string(pixels) + ':';
  key += line;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(pixels);
    if (font == nullptr) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::string(line).c_str(), {255, 255, 255, 255});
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

void SdlCanvas::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  Release(pictures_);
  Release(corners_);
  Release(texts_);
}

}  // namespace sdl
