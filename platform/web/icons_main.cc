// ninefold-icons DIR BUTTONS: writes the site's icons, drawn by the shared pictures, into
// DIR: icon-192.png and icon-512.png for the web app manifest, icon-maskable-512.png for
// launchers that cut icons to their own shape, favicon.png for the browser tab; and the main
// buttons' icons into the PNG file BUTTONS, which the site's assembly writes into the page,
// which draws from it rather than making them on its first frame.
// Built by emscripten for node, with the host's file system.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <cstdio>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/common/sprites.h"

namespace {

// A launcher may cut a maskable icon to any shape that holds the centred circle of 0.4 of
// its side (the safe zone), so it must be opaque to the edges. The app icon's nine balls
// reach 0.46 of its side from the centre: drawn at 0.8 of the side they reach 0.37, on
// the icon's own tile colour (read back from the tile above the top row of balls) out to
// the edges.
art::Image Maskable(int size) {
  const int inner = size * 4 / 5;
  const art::Image icon = art::AppIcon(inner);
  const auto at = [](auto& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                      static_cast<size_t>(x)) *
                     4];
  };
  const uint8_t* tile = at(icon, inner / 2, inner * 8 / 100);
  art::Image img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  const int offset = (size - inner) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = at(img, x, y);
      const int ix = x - offset, iy = y - offset;
      const bool inside = ix >= 0 && iy >= 0 && ix < inner && iy < inner;
      const uint8_t* s = inside ? at(icon, ix, iy) : tile;
      const float a = inside ? static_cast<float>(s[3]) / 255 : 1;
      for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<uint8_t>(static_cast<float>(s[c]) * a +
                                    static_cast<float>(tile[c]) * (1 - a) + 0.5f);
      }
      p[3] = 255;
    }
  }
  return img;
}

// The main buttons' icons side by side, kIconNewGame first, each side x side pixels: white,
// so written as grey and alpha. The page resamples them to the size it draws them at; a
// phone at 3 device pixels to the CSS pixel draws them at about 140.
constexpr int kButtonIconSide = 192;

bool WriteButtons(const std::string& path) {
  constexpr int n = art::kIconOptions - art::kIconNewGame + 1;
  constexpr int side = kButtonIconSide, width = side * n;
  std::vector<uint8_t> grey(static_cast<size_t>(width) * side * 2);
  for (int i = 0; i < n; ++i) {
    const art::Image icon = art::Picture(art::kIconNewGame + i, side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const uint8_t* s = &icon.rgba[(static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 4];
        uint8_t* d =
            &grey[(static_cast<size_t>(y) * width + static_cast<size_t>(i * side + x)) * 2];
        d[0] = s[0];
        d[1] = s[3];
      }
    }
  }
  // Unfiltered rows: the strip is flat white under an alpha mask, which the writer's own
  // choice of a filter per row packs worse (9.5 KB against 8.4, in the page as base64).
  stbi_write_png_compression_level = 9;
  stbi_write_force_png_filter = 0;
  return stbi_write_png(path.c_str(), width, side, 2, grey.data(), width * 2) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ninefold-icons DIR BUTTONS\n");
    return 2;
  }
  const std::string dir = argv[1], buttons = argv[2];
  const struct {
    const char* name;
    art::Image img;
  } icons[] = {{"icon-192.png", art::AppIcon(192)},
               {"icon-512.png", art::AppIcon(512)},
               {"icon-maskable-512.png", Maskable(512)},
               {"favicon.png", art::AppIcon(32)}};
  for (const auto& icon : icons) {
    const art::Image& img = icon.img;
    const std::string path = dir + "/" + icon.name;
    if (stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) ==
        0) {
      std::fprintf(stderr, "ninefold-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!WriteButtons(buttons)) {
    std::fprintf(stderr, "ninefold-icons: cannot write %s\n", buttons.c_str());
    return 1;
  }
  return 0;
}
