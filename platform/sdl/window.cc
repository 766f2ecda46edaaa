#include "platform/sdl/window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

// The PNG writer is compiled in: SDL_image would write PNGs too, but its libraries (TIFF,
// WebP, JPEG and theirs) take some 2 ms to load at every start, for screenshots alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/common/sprites.h"
#include "view/scene.h"

namespace sdl {

namespace {

// The build's setting NINEFOLD_FONT (fontconfig's DejaVu Sans when it was configured).
constexpr const char* kFont = NINEFOLD_FONT;

// A portrait window of the reference shape that leaves room for the desktop's panels.
void FitScreen(int& width, int& height) {
  SDL_Rect usable{0, 0, 720, 1280};
  SDL_GetDisplayUsableBounds(0, &usable);
  height = std::min(static_cast<int>(static_cast<float>(usable.h) * 0.92f), 1280);
  width = height * 9 / 16;
  if (width > usable.w) {
    width = usable.w;
    height = width * 16 / 9;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "ninefold: no display: " << SDL_GetError() << std::endl;
    return nullptr;
  }
  if (width <= 0 || height <= 0) FitScreen(width, height);
  SDL_Window* window =
      SDL_CreateWindow("Ninefold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    std::cerr << "ninefold: cannot open a window: " << SDL_GetError() << std::endl;
    return nullptr;
  }
  // When the software renderer draws, its frames go to the window as they are. Left to
  // itself SDL would present them through a second, OpenGL renderer, which without a GPU
  // is Mesa's llvmpipe: sixteen threads, 85 MB and several milliseconds a frame.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Any renderer the system prefers, else software. Vsync is not asked for: the frame cap
  // is ours, and software with vsync would pick OpenGL after all.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::cerr << "ninefold: cannot draw: " << SDL_GetError() << std::endl;
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), canvas_(std::make_unique<SdlCanvas>(renderer, kFont)) {}

Window::~Window() {
  canvas_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::ShowIcon() {
  art::Image icon = art::AppIcon(64);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                      icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return;
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

SDL_Point Window::MinimumSize(const scene::Arrangement& arrangement) {
  const scene::ScreenSize least = scene::SmallestScreen(arrangement);
  return {least.width, least.height};
}

void Window::SetMinimumSize(const scene::Arrangement& arrangement) {
  const SDL_Point min = MinimumSize(arrangement);
  SDL_SetWindowMinimumSize(window_, min.x, min.y);
}

int Window::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(w, 1);
}

int Window::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(h, 1);
}

art::Viewport Window::View(const base::Run& run) const {
  return run.ViewOf(static_cast<float>(outputWidth()), static_cast<float>(outputHeight()));
}

art::PointF Window::ToOutput(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return {static_cast<float>(x) * static_cast<float>(outputWidth()) /
              static_cast<float>(std::max(ww, 1)),
          static_cast<float>(y) * static_cast<float>(outputHeight()) /
              static_cast<float>(std::max(wh, 1))};
}

void Window::Draw(const base::Run& run, double now) {
  painter_.Paint(run.scene(), View(run), now, *canvas_, run.keyRings());
  canvas_->EndFrame();
  drawn_ = true;
}

bool Window::Show(const base::Run& run, double now) {
  const art::Viewport view = View(run);
  const art::KeyRings rings = run.keyRings();
  if (!stale_ && painter_.Repeats(run.scene(), view, rings)) return false;
  painter_.Paint(run.scene(), view, now, *canvas_, rings);
  if (!stale_ && canvas_->Unchanged()) {
    canvas_->Discard();
    return false;
  }
  canvas_->EndFrame();
  drawn_ = true;
  Present();
  return true;
}

void Window::DrawEmpty() {
  drawn_ = false;
  SDL_SetRenderDrawColor(renderer_, 0x22, 0x2b, 0x35, 255);
  SDL_RenderClear(renderer_);
}

bool Window::SavePng(const std::string& path) {
  const int w = outputWidth(), h = outputHeight();
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
    std::cerr << "ninefold: cannot read the screen: " << SDL_GetError() << std::endl;
    return false;
  }
  if (stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) == 0) {
    std::cerr << "ninefold: cannot write the screenshot " << path << std::endl;
    return false;
  }
  return true;
}

void Window::Present() {
  SDL_RenderPresent(renderer_);
  // What a frame of the painter left in the back buffer is now what the canvas compares with.
  stale_ = !drawn_;
  ++presents_;
  if (stats_ != nullptr) stats_->Presented(outputWidth(), outputHeight());
}

}  // namespace sdl
