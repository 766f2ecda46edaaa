// The game's window: SDL video, a renderer drawing at the output's full resolution (sharp
// on high-DPI screens), the canvas and the painter.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/common/painter.h"
#include "platform/common/run_base.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/frame_stats.h"

namespace sdl {

class Window {
 public:
  // Opens a resizable portrait window of width x height points, or one that fits the screen
  // when they are 0. Nothing, with the reason on standard error, when there is no display.
  static std::unique_ptr<Window> Open(int width, int height);
  // Gives the window the game's icon, drawn at run time: the game does it after its first
  // frame is out.
  void ShowIcon();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Resize(int width, int height);
  // The smallest window the arrangement is drawn in, in points: upright 320 x 480, lying
  // 480 x 320, near square what its shapes allow (see the definition), where no text is
  // smaller than 12 pixels and nothing overlaps. It is the window's minimum while the
  // arrangement is shown.
  static SDL_Point MinimumSize(const scene::Arrangement& arrangement);
  void SetMinimumSize(const scene::Arrangement& arrangement);
  // Output pixels, which on a high-DPI screen are more than the window's points.
  int outputWidth() const;
  int outputHeight() const;
  float Aspect() const {
    return static_cast<float>(outputWidth()) / static_cast<float>(outputHeight());
  }
  art::Viewport View(const base::Run& run) const;
  // A position in window points, as mouse events give it, in output pixels.
  art::PointF ToOutput(int x, int y) const;

  // Draws a frame of the run into the back buffer; `now` is the clock that timed the scene's
  // bursts.
  void Draw(const base::Run& run, double now);
  // Draws and presents a frame, unless its picture would be the one presented last: an
  // idle game neither draws nor presents. True when it presented.
  bool Show(const base::Run& run, double now);
  // What the window showed was lost (uncovered, shown again): the next Show presents.
  void Invalidate() { stale_ = true; }
  // Frames presented so far.
  int64_t presents() const { return presents_; }
  uint32_t id() const { return SDL_GetWindowID(window_); }
  // Clears the back buffer to the screen's colour.
  void DrawEmpty();
  // Writes the back buffer as a PNG; call between drawing and presenting.
  bool SavePng(const std::string& path);
  void Present();
  // Every present is counted there from now on; null stops it.
  void SetStats(FrameStats* stats) { stats_ = stats; }

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlCanvas> canvas_;
  art::Painter painter_;
  FrameStats* stats_ = nullptr;
  bool stale_ = true;   // the next Show presents whatever it draws
  bool drawn_ = false;  // the back buffer holds the canvas's last frame
  int64_t presents_ = 0;
};

}  // namespace sdl
