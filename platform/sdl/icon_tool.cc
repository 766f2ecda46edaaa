// ninefold-icon DIR SIZE...: writes DIR/SIZE/ninefold.png, the application icon at each size.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/common/sprites.h"

// Takes the sizes in order and stops at the first bad one or failed write; icons written before
// that stay.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: ninefold-icon DIR SIZE...\n";
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    // Text that does not start with a number gives 0, which the range check refuses.
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::cerr << "ninefold-icon: bad size " << argv[i] << "\n";
      return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / argv[i];
    std::filesystem::create_directories(dir);
    const art::Image icon = art::AppIcon(size);
    const std::string path = (dir / "ninefold.png").string();
    // The last argument is the length of a row in bytes, four to a pixel: 192 for a 48-pixel icon.
    if (stbi_write_png(path.c_str(), icon.width, icon.height, 4, icon.rgba.data(),
                       icon.width * 4) == 0) {
      std::cerr << "ninefold-icon: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
