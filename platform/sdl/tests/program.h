// Runs the desktop program on a scenario script and reads back its screenshot.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include "platform/sdl/tests/temp_dir.h"

namespace sdltest {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs `ninefold --script` on `script` with a fresh store in `dir`, under SDL's dummy drivers
// and the software renderer unless `env` ("NAME=value ...") says otherwise, writing the
// screenshot to `png` when given.
inline Outcome RunNinefold(const TempDir& dir, const std::string& script, const std::string& png,
                           const std::string& flags = "", const std::string& env = "") {
  static int count = 0;
  const std::string name = dir / ("script" + std::to_string(++count));
  WriteFile(name + ".scn", script);
  std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
                    env + " " NINEFOLD " --script " + name + ".scn --store " + name + ".store " +
                    flags;
  if (!png.empty()) cmd += " --screenshot " + png;
  cmd += " > " + name + ".out 2>&1";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(name + ".out")};
}

struct Pixel {
  int r = 0, g = 0, b = 0;
  double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// A screenshot, addressed in pixels of the 720 x 1280 reference layout.
class Shot {
 public:
  static std::optional<Shot> Load(const std::string& png) {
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
    // The camera shows the whole reference layout, centred: it fits the width of a screen
    // narrower than 9:16 and the height of a wider one.
    const double aspect = static_cast<double>(shot.w_) / shot.h_;
    shot.scale_ = shot.h_ / (1280.0 * std::max(1.0, 0.5625 / aspect));
    return shot;
  }

  int width() const { return w_; }
  int height() const { return h_; }
  Pixel At(double rx, double ry) const {
    const int x = static_cast<int>(w_ / 2.0 + (rx - 360) * scale_);
    const int y = static_cast<int>(h_ / 2.0 + (ry - 640) * scale_);
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }
  // Pixels of the reference rectangle for which keep(pixel) holds.
  template <class F>
  int Count(double rx, double ry, double rw, double rh, F keep) const {
    int n = 0;
    const double step = 1 / scale_;
    for (double y = ry + step / 2; y < ry + rh; y += step) {
      for (double x = rx + step / 2; x < rx + rw; x += step) n += keep(At(x, y)) ? 1 : 0;
    }
    return n;
  }

 private:
  int w_ = 0, h_ = 0;
  double scale_ = 1;
  std::vector<Pixel> px_;
};

}  // namespace sdltest
