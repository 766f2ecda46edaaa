// The painter's canvas over an SDL renderer: pictures become textures generated at the
// size they are drawn, tinted with colour and alpha mods; text comes from SDL_ttf.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/common/painter.h"

namespace sdl {

class SdlCanvas final : public art::Canvas {
 public:
  // `fontPath` is a TrueType font; without it text is measured as empty and not drawn.
  SdlCanvas(SDL_Renderer* renderer, std::string fontPath);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void FillRect(art::RectF r, art::Rgba c) override;
  void FillRoundedRect(art::RectF r, float radius, art::Rgba c) override;
  void DrawPicture(int key, art::RectF r, art::Rgba tint) override;
  float TextWidth(std::string_view line, float size) override;
  void DrawText(std::string_view line, float cx, float cy, float size, art::Rgba c) override;

  // Ends a frame: textures unused for a while are released.
  void EndFrame();
  bool hasFont() const { return fontOk_; }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t usedAt = 0;
  };
  TTF_Font* Font(int pixels);
  Cached* Picture(int key, int pixels);
  Cached* Corner(int radius);
  void Draw(Cached& t, const SDL_Rect* src, SDL_FRect dst, art::Rgba c);
  template <class Map>
  void Release(Map& cache);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool fontOk_ = false;
  uint64_t frame_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<int, int>, Cached> pictures_;  // key, side
  std::map<std::tuple<int, int>, Cached> corners_;   // radius, 0
  std::map<std::string, Cached> texts_;              // by pixels and text
};

}  // namespace sdl
