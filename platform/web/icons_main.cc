// ninefold-icons DIR: writes the site's icons, drawn by the shared pictures: icon-192.png
// and icon-512.png for the web app manifest and favicon.png for the browser tab. Built by
// emscripten for node, with the host's file system.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <cstdio>
#include <string>

#include <stb/stb_image_write.h>

#include "platform/common/sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ninefold-icons DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    int size;
  } icons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}, {"favicon.png", 32}};
  for (const auto& icon : icons) {
    const art::Image img = art::AppIcon(icon.size);
    const std::string path = dir + "/" + icon.name;
    if (stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) ==
        0) {
      std::fprintf(stderr, "ninefold-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
