// ninefold-icon DIR SIZE...: writes DIR/SIZE/ninefold.png, the application icon at each size.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/common/sprites.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: ninefold-icon DIR SIZE...\n";
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::cerr << "ninefold-icon: bad size " << argv[i] << "\n";
      return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / argv[i];
    std::filesystem::create_directories(dir);
    art::Image icon = art::AppIcon(size);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height,
                                                        32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string path = (dir / "ninefold.png").string();
    if (s == nullptr || IMG_SavePNG(s, path.c_str()) != 0) {
      std::cerr << "ninefold-icon: cannot write " << path << ": " << SDL_GetError() << "\n";
      return 1;
    }
    SDL_FreeSurface(s);
  }
  return 0;
}
