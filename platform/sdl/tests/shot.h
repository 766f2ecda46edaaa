// A screenshot read back from its file, addressed in reference pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/common/screen.h"
#include "view/fixcam.h"

namespace sdltest {

struct Pixel {
  int r = 0, g = 0, b = 0;
  double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// The camera of a script's window of width x height pixels: the arrangement for its shape,
// fitted by FixCam with the script's blend (`widthorheight`, 0 unless the script says).
inline art::Viewport ScriptView(float width, float height, float widthOrHeight = 0) {
  struct Camera final : host::Camera {
    float size, aspect;
    float OrthographicSize() const override { return size; }
    void SetOrthographicSize(float s) override { size = s; }
    float Aspect() const override { return aspect; }
  };
  const scene::Arrangement& a = scene::ArrangementFor(width / height);
  Camera camera;
  camera.size = a.CameraSize();
  camera.aspect = width / height;
  FixCam fit;
  fit.DefaultResolution = {a.width, a.height};
  fit.WidthOrHeight = widthOrHeight;
  fit.Start(camera);
  return {width, height, camera.size, &a};
}

// A screenshot, addressed in pixels of the reference screen of the arrangement it shows.
class Shot {
 public:
  static std::optional<Shot> Load(const std::string& png, float widthOrHeight = 0) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return std::nullopt;
    Shot shot;
    shot.w_ = s->w;
    shot.h_ = s->h;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x)
        shot.px_.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
    }
    SDL_FreeSurface(s);
    shot.view_ =
        ScriptView(static_cast<float>(shot.w_), static_cast<float>(shot.h_), widthOrHeight);
    return shot;
  }

  int width() const { return w_; }
  int height() const { return h_; }
  const art::Viewport& view() const { return view_; }
  const scene::Arrangement& arrangement() const { return *view_.arrangement; }
  // Output pixels per reference pixel.
  double scale() const { return view_.FromReference(1.0f); }
  Pixel At(double rx, double ry) const {
    const art::RectF p =
        view_.FromReference(scene::Rect{static_cast<float>(rx), static_cast<float>(ry), 0, 0});
    return AtOutput(p.x, p.y);
  }
  Pixel AtOutput(double ox, double oy) const {
    const int x = static_cast<int>(std::floor(ox)), y = static_cast<int>(std::floor(oy));
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }
  // Pixels of the reference rectangle for which keep(pixel) holds.
  template <class F>
  int Count(double rx, double ry, double rw, double rh, F keep) const {
    int n = 0;
    const double step = 1 / scale();
    for (double y = ry + step / 2; y < ry + rh; y += step) {
      for (double x = rx + step / 2; x < rx + rw; x += step) n += keep(At(x, y)) ? 1 : 0;
    }
    return n;
  }
  template <class F>
  int Count(const scene::Rect& r, F keep) const {
    return Count(r.x, r.y, r.w, r.h, keep);
  }

 private:
  int w_ = 0, h_ = 0;
  art::Viewport view_;
  std::vector<Pixel> px_;
};

}  // namespace sdltest
