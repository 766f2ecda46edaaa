// The ball colours hold apart for every player: distances to normal sight and under the
// three simulated colour blindnesses, contrast against the board, and symbols that tell
// the pictures apart without their colours at every size the hosts draw them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/sprites.h"
#include "tools/palette/drawn.h"
#include "tools/palette/vision.h"
#include "view/scene.h"

namespace {

using vision::Sight;

TEST(Vision, Ciede2000MatchesPublishedPairs) {
  // From Sharma, Wu and Dalal's supplementary test data.
  struct Case {
    vision::Lab x, y;
    double distance;
  };
  const Case cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},  // hues across the negative a axis
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{90.8027, -2.0831, 1.441}, {91.1528, -1.6435, 0.0447}, 1.4441},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x.L << "," << c.x.a << "," << c.x.b);
    EXPECT_NEAR(vision::Ciede2000(c.x, c.y), c.distance, 1e-4);
    EXPECT_NEAR(vision::Ciede2000(c.y, c.x), c.distance, 1e-4);
  }
}

TEST(Vision, SimulationsMergeTheirConfusionsAndKeepGrays) {
  // Pairs that each blindness is known to confuse, far apart to normal sight.
  struct Case {
    Sight sight;
    unsigned a, b;
  };
  const Case cases[] = {
      {Sight::kProtan, 0xd83a34, 0x8a5a2b},  // a red and a brown
      {Sight::kDeutan, 0xd83a34, 0x3fae49},  // a red and a green
      {Sight::kTritan, 0x3a6fd8, 0x3fae49},  // a blue and a green
  };
  auto distance = [](unsigned a, unsigned b, Sight s) {
    return vision::Ciede2000(vision::ToLab(vision::Seen(vision::FromHex(a), s)),
                             vision::ToLab(vision::Seen(vision::FromHex(b), s)));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(vision::Name(c.sight)));
    EXPECT_LT(distance(c.a, c.b, c.sight), 0.35 * distance(c.a, c.b, Sight::kNormal));
  }
  // A gray is seen as the same gray by everyone: no typing slip in a matrix.
  for (Sight s : vision::kSights) {
    for (unsigned gray : {0x000000u, 0x777777u, 0xffffffu}) {
      EXPECT_LT(distance(gray, gray, Sight::kNormal) +
                    vision::Ciede2000(vision::ToLab(vision::FromHex(gray)),
                                      vision::ToLab(vision::Seen(vision::FromHex(gray), s))),
                0.1)
          << vision::Name(s) << " " << std::hex << gray;
    }
  }
}

TEST(Palette, EveryTwoColoursStayApartToEverySight) {
  for (Sight s : vision::kSights) {
    const vision::Closest c = vision::ClosestPair(scene::kBallColours, s);
    EXPECT_GE(c.distance, 10) << vision::Name(s) << ": colours " << c.first + 1 << " and "
                              << c.second + 1;
  }
}

TEST(Palette, EveryColourStandsOutFromItsCell) {
  const unsigned cell = drawn::CellColour();
  const double under = vision::Luminance(vision::FromHex(cell));
  // The painter's cell, not an empty default: the board is dark.
  EXPECT_LT(under, 0.2);
  EXPECT_GT(under, 0);
  for (size_t i = 0; i < scene::kBallColours.size(); ++i) {
    SCOPED_TRACE("colour " + std::to_string(i + 1));
    const double colour = vision::Luminance(vision::FromHex(scene::kBallColours[i]));
    EXPECT_GE(vision::Contrast(colour, under), 3);
  }
}

TEST(Palette, EveryComingBallStandsOutFromItsCellAsDrawn) {
  // The small picture, shaded and marked, as the host lays it on the cell: its outline all
  // round and its body, at every size it is drawn.
  const unsigned cell = drawn::CellColour();
  for (int side : drawn::kSides) {
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("colour " + std::to_string(k + 1) + " at " + std::to_string(side) + " px");
      const drawn::Standing s =
          drawn::BallStanding(scene::kSmallSprite + k, side, art::kComingRadius, cell);
      EXPECT_GE(s.edge, 3);
      EXPECT_GE(s.body, 3);
    }
  }
}

// Each pixel of a ball's picture as a share of its colour's luminance: the same for every
// colour but where a symbol lies, so comparing colours shows the symbols alone. Pixels
// outside the ball's inner disc are -1.
std::vector<double> Relative(int key, int side, float radius) {
  const art::Image img = art::Picture(key, side);
  const double base = vision::Luminance(vision::FromHex(scene::kBallColours[key % 8]));
  std::vector<double> out(static_cast<size_t>(side) * side, -1);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double dx = (x + 0.5) / side - 0.5, dy = (y + 0.5) / side - 0.5;
      if (std::hypot(dx, dy) > radius - 1.0 / side) continue;
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * side + x) * 4];
      const unsigned rgb =
          static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
      out[static_cast<size_t>(y) * side + x] = vision::Luminance(vision::FromHex(rgb)) / base;
    }
  }
  return out;
}

TEST(Symbols, TellEveryPictureApartWithoutItsColourAtEverySize) {
  struct Kind {
    const char* name;
    int first;
    float radius;
  };
  const Kind kinds[] = {{"ball", scene::kBallSprite, art::kBallRadius},
                        {"coming ball", scene::kSmallSprite, art::kComingRadius},
                        {"selected ball", scene::kSelectedSprite, art::kBallRadius}};
  for (const Kind& kind : kinds) {
    for (int side : drawn::kSides) {
      SCOPED_TRACE(std::string(kind.name) + " of " + std::to_string(side) + " px");
      std::array<std::vector<double>, 8> relative;
      for (int k = 0; k < 8; ++k) relative[k] = Relative(kind.first + k, side, kind.radius);
      // The bare ball: at every pixel some symbol leaves it uncovered.
      std::vector<double> bare(relative[0].size(), -1);
      for (const auto& r : relative) {
        for (size_t i = 0; i < r.size(); ++i) bare[i] = std::max(bare[i], r[i]);
      }
      // How much darker than the bare ball each pixel is, 0..1: the symbol's ink.
      std::array<std::vector<double>, 8> ink;
      std::array<double, 8> area{};
      const double ball = 3.14159 * std::pow(kind.radius * static_cast<float>(side), 2);
      for (int k = 0; k < 8; ++k) {
        ink[k].resize(bare.size());
        for (size_t i = 0; i < bare.size(); ++i) {
          ink[k][i] = bare[i] > 0 ? std::clamp(1 - relative[k][i] / bare[i], 0.0, 1.0) : 0;
          area[k] += ink[k][i];
        }
        // Large enough to see, small enough to leave the colour showing.
        EXPECT_GE(area[k], std::max(6.0, ball / 14)) << "colour " << k + 1;
        EXPECT_LE(area[k], 0.4 * ball) << "colour " << k + 1;
      }
      for (int a = 0; a < 8; ++a) {
        for (int b = a + 1; b < 8; ++b) {
          double differ = 0;
          for (size_t i = 0; i < bare.size(); ++i) differ += std::abs(ink[a][i] - ink[b][i]);
          // Where the two differ: a quarter of the smaller symbol's ink at least, never under
          // four pixels.
          EXPECT_GE(differ, std::max(4.0, std::min(area[a], area[b]) / 4))
              << "colours " << a + 1 << " and " << b + 1;
        }
      }
    }
  }
}

}  // namespace
