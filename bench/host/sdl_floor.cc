// sdl-floor: the least an SDL program does to show frames, as the desktop game does it, so
// that the game's own figures have something to stand beside. It opens a window the way
// the game does (same flags, the renderer the system prefers, else software), clears and
// presents empty frames uncapped, and reports with the game's --stats lines. With --idle it
// presents one frame and then only takes its events, 60 times a second, until it is asked
// to close: the least an idle game can cost.
//
//   sdl-floor [--size W H] [--frames N | --idle]     (default 450 x 800 points, 1 frame)
#include <cstdlib>
#include <iostream>
#include <string_view>

#include <SDL.h>

#include "platform/sdl/frame_stats.h"

int main(int argc, char** argv) {
  sdl::FrameStats stats(std::cout);
  int width = 450, height = 800;
  long frames = 1;
  bool idle = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--size" && i + 2 < argc) {
      width = std::atoi(argv[++i]);
      height = std::atoi(argv[++i]);
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else if (a == "--idle") {
      idle = true;
      frames = 1;
    } else {
      std::cerr << "usage: sdl-floor [--size W H] [--frames N | --idle]\n";
      return 2;
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "sdl-floor: no display: " << SDL_GetError() << std::endl;
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("sdl-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (window != nullptr && renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    std::cerr << "sdl-floor: cannot draw: " << SDL_GetError() << std::endl;
    return 1;
  }
  for (long f = 0; f < frames; ++f) {
    SDL_PumpEvents();
    SDL_SetRenderDrawColor(renderer, 0x22, 0x2b, 0x35, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    stats.Presented(w, h);
  }
  for (bool quit = !idle; !quit;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
    SDL_Delay(16);
  }
  stats.Report();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
