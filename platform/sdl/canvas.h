// The painter's canvas over an SDL renderer: pictures become textures generated at the
// size they are drawn, tinted with colour and alpha mods; text is drawn from the font file
// by stb_truetype, antialiased and unhinted.
//
// A frame's drawing calls are recorded and drawn when the frame ends. Most of a frame is the
// frame before it: the board, its cells, the labels and most balls stay put while one ball
// travels or a burst flies. On the software renderer, where every pixel is drawn by the
// CPU, the canvas therefore keeps the picture of the longest start of the frame that
// repeated the previous frame's calls, and copies it instead of drawing that start again.
// A frame that departs from the kept start inside it draws it again from its calls; the
// result is the same pixels either way. Pictures a frame needs that are not made yet are
// made side by side on the machine's cores while the frame is recorded.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/common/painter.h"
#include "platform/common/recorded_frame.h"
#include "platform/common/sprites.h"

struct stbtt_fontinfo;

namespace sdl {

class SdlCanvas final : public art::RecordingCanvas {
 public:
  // `fontPath` is a TrueType font; without it text is measured as empty and not drawn.
  SdlCanvas(SDL_Renderer* renderer, std::string fontPath);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void DrawPicture(int key, art::RectF r, art::Rgba tint) override;
  float TextWidth(std::string_view line, float size) override;

  // Draws the frame, which is then complete in the back buffer; textures unused for a
  // while are released.
  void EndFrame();
  // Commands of the last frame that were not drawn but copied with the kept picture.
  size_t skippedCommands() const { return skipped_; }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t usedAt = 0;
  };
  // The kept picture at the output's size, made when missing; false when there can be none.
  bool KeptReady();
  // Starts making a picture that the frame draws and that is not made yet, on a thread of
  // its own: the pictures are made while the rest of the frame is recorded and its texts
  // are measured.
  void StartPicture(int key, int side);
  // Textures of the pictures started.
  void CollectPictures();
  void Execute(size_t from, size_t to);

  void DrawRect(art::RectF r, art::Rgba c);
  // A band of a rounded rectangle, whole pixels. An opaque one is a one-pixel texture of its
  // colour stretched over it: the same pixels as a fill, but SDL's fill writes around the
  // cache (streaming stores), which made the small bands of the 81 cells the costliest part
  // of drawing a frame.
  void DrawBand(art::RectF r, art::Rgba c);
  void DrawRoundedRect(art::RectF r, float radius, art::Rgba c);
  void DrawPictureNow(int key, art::RectF r, art::Rgba tint);
  // The side at which a picture drawn over r is made; 0 when nothing is drawn.
  static int PictureSide(int key, art::RectF r, art::Rgba tint);
  void DrawTextNow(const std::string& line, float cx, float cy, float size, art::Rgba c);
  // A glyph's coverage at `pixels` to the em (`scale` pixels per font unit), from its
  // origin at (x0, y0): made once, kept with a few hundred others.
  struct Glyph {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> cover;
  };
  static constexpr size_t kGlyphsKept = 512;
  const Glyph& GlyphPicture(int pixels, float scale, int glyph);
  // A picture the frame started, made before any drawing; null when it could not be.
  Cached* Picture(int key, int pixels);
  Cached* Corner(int radius);
  void Draw(Cached& t, const SDL_Rect* src, SDL_FRect dst, art::Rgba c);
  template <class Map>
  void Release(Map& cache);

  SDL_Renderer* renderer_;
  // The font file, mapped once: a mapping, unlike reading the file whole (about 1 ms of the
  // start-up), brings in only the pages that the glyphs drawn use.
  void* fontData_ = nullptr;
  size_t fontSize_ = 0;
  std::unique_ptr<stbtt_fontinfo> font_;  // over the mapping; null without a font
  uint64_t frame_ = 0;
  std::map<std::tuple<int, int>, Cached> pictures_;                       // key, side
  std::map<std::tuple<int, int>, std::future<art::Image>> making_;        // key, side
  std::map<std::tuple<int, int>, Cached> corners_;                        // radius, 0
  std::map<std::tuple<uint8_t, uint8_t, uint8_t>, SDL_Texture*> solids_;  // by colour
  std::map<std::pair<int, int>, Glyph> glyphs_;                           // pixels, glyph
  std::map<std::string, Cached> texts_;                                   // by pixels and text

  bool keepFrames_ = false;      // the software renderer, with target textures
  SDL_Texture* kept_ = nullptr;  // the picture of the kept start, output-sized
  int keptW_ = 0, keptH_ = 0;
  size_t keptCount_ = 0;  // commands it holds: the first of the last frame
  size_t skipped_ = 0;
};

}  // namespace sdl
