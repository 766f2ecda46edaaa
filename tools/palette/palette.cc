// Prints how well the ball colours hold apart: for each difficulty the smallest CIEDE2000
// distance between two of its colours, to normal sight and simulated protanopia,
// deuteranopia and tritanopia, and how each coming ball stands out from its cell.
//   ninefold-palette [RRGGBB x 8]   (another palette instead of the game's, to compare)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/difficulty.h"
#include "platform/common/sprites.h"
#include "tools/palette/drawn.h"
#include "tools/palette/vision.h"
#include "view/scene.h"

int main(int argc, char** argv) {
  std::vector<unsigned> colours(scene::kBallColours.begin(), scene::kBallColours.end());
  const bool ours = argc == 1;
  if (!ours) {
    if (argc != 9) {
      std::fprintf(stderr, "usage: %s [RRGGBB x 8]\n", argv[0]);
      return 2;
    }
    for (int i = 1; i < argc; ++i)
      colours[static_cast<size_t>(i - 1)] = static_cast<unsigned>(std::stoul(argv[i], nullptr, 16));
  }
  std::printf("colours");
  for (unsigned c : colours) std::printf(" %06x", c);
  std::printf("\n\nsmallest CIEDE2000 distance between two colours (the pair)\n%-16s", "");
  for (vision::Sight s : vision::kSights)
    std::printf("  %-12.*s", static_cast<int>(vision::Name(s).size()), vision::Name(s).data());
  std::printf("\n");
  for (const Difficulty& d : kDifficulties) {
    const size_t n = static_cast<size_t>(d.maxBall - 1);
    std::printf("%-9.*s 1..%zu ", static_cast<int>(d.name.english.size()), d.name.english.data(),
                n);
    for (vision::Sight s : vision::kSights) {
      const vision::Closest c = vision::ClosestPair({colours.data(), n}, s);
      std::printf("  %5.1f (%d-%d)", c.distance, c.first + 1, c.second + 1);
    }
    std::printf("\n");
  }

  const unsigned cell = drawn::CellColour();
  const double cellLuminance = vision::Luminance(vision::FromHex(cell));
  std::printf("\ncontrast against a cell (%06x), WCAG ratio: the colour; %s\n", cell,
              ours ? "the coming ball as drawn 49 px a cell, its mean over the ball" : "");
  for (size_t i = 0; i < colours.size(); ++i) {
    std::printf("  %zu %06x  %4.2f", i + 1, colours[i],
                vision::Contrast(vision::Luminance(vision::FromHex(colours[i])), cellLuminance));
    if (ours) {
      const double mean = drawn::BallLuminance(scene::kSmallSprite + static_cast<int>(i), 49,
                                               art::kComingRadius, cell);
      std::printf("  %4.2f", vision::Contrast(mean, cellLuminance));
    }
    std::printf("\n");
  }
  return 0;
}
