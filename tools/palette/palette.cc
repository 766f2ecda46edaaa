// Prints how well the ball colours hold apart: for each difficulty the smallest CIEDE2000
// distance between two of its colours, to normal sight and simulated protanopia,
// deuteranopia and tritanopia, and how each coming ball, as drawn, stands out from its cell.
//   ninefold-palette [RRGGBB x 8]   (another palette instead of the game's, to compare)
#include <algorithm>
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

// Prints two tables, distances between colours and then contrast against a cell. A wrong number of
// arguments gives the usage text and exit code 2.
int main(int argc, char** argv) {
  std::vector<unsigned> colours(scene::kBallColours.begin(), scene::kBallColours.end());
  // Balls are drawn by sprite key, in the game's own colours, so the columns measured from drawn
  // balls are left out when other colours are given.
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
  // The names are string views, which need not end in a null, so their length is passed as the
  // precision.
  for (vision::Sight s : vision::kSights)
    std::printf("  %-12.*s", static_cast<int>(vision::Name(s).size()), vision::Name(s).data());
  std::printf("\n");
  for (const Difficulty& d : kDifficulties) {
    // A difficulty uses the first maxBall - 1 colours: 9 gives 1..8 and 5 gives 1..4. The smaller
    // sets are therefore prefixes of the larger.
    const size_t n = static_cast<size_t>(d.maxBall - 1);
    std::printf("%-9.*s 1..%zu ", static_cast<int>(d.name.english.size()), d.name.english.data(),
                n);
    for (vision::Sight s : vision::kSights) {
      // The pair comes back as indexes from 0 and is printed from 1.
      const vision::Closest c = vision::ClosestPair({colours.data(), n}, s);
      std::printf("  %5.1f (%d-%d)", c.distance, c.first + 1, c.second + 1);
    }
    std::printf("\n");
  }

  const unsigned cell = drawn::CellColour();
  const double cellLuminance = vision::Luminance(vision::FromHex(cell));
  std::printf("\ncontrast against a cell (%06x), WCAG ratio: the colour", cell);
  if (ours) {
    std::printf(
        "; the coming ball as drawn, its outline (weakest eighth) and body (median pixel),\n"
        "at 49 px a cell and the lowest at any side the hosts draw (%d..%d px)\n%17s  %-11s  %s",
        drawn::kSides.front(), drawn::kSides.back(), "", "49 px", "lowest");
  }
  std::printf("\n");
  for (size_t i = 0; i < colours.size(); ++i) {
    // This ratio is for the flat colour, without the symbol, gloss or soft rim of a drawn ball.
    std::printf("  %zu %06x  %4.2f", i + 1, colours[i],
                vision::Contrast(vision::Luminance(vision::FromHex(colours[i])), cellLuminance));
    if (ours) {
      const int key = scene::kSmallSprite + static_cast<int>(i);
      const drawn::Standing at49 = drawn::BallStanding(key, 49, art::kComingRadius, cell);
      drawn::Standing lowest = at49;
      for (int side : drawn::kSides) {
        const drawn::Standing s = drawn::BallStanding(key, side, art::kComingRadius, cell);
        // Edge and body are minimised apart, so they may come from different sizes: 1.8 and 3.0 at
        // one side with 2.0 and 2.5 at another give 1.8 and 2.5.
        lowest = {std::min(lowest.edge, s.edge), std::min(lowest.body, s.body)};
      }
      std::printf("  %4.2f %4.2f  %4.2f %4.2f", at49.edge, at49.body, lowest.edge, lowest.body);
    }
    std::printf("\n");
  }
  return 0;
}
