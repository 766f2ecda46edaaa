// Colour science for checking the ball palette: how far apart two colours look (CIEDE2000),
// how they look to a colour-blind player (Machado, Oliveira and Fernandes 2009) and how
// they stand out from a background (the WCAG contrast ratio). Standard library only.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vision {

// Linear-light sRGB, each channel 0..1.
struct Linear {
  double r = 0, g = 0, b = 0;
};

// CIELAB under D65.
struct Lab {
  double L = 0, a = 0, b = 0;
};

enum class Sight { kNormal, kProtan, kDeutan, kTritan };
inline constexpr std::array<Sight, 4> kSights = {Sight::kNormal, Sight::kProtan, Sight::kDeutan,
                                                 Sight::kTritan};
std::string_view Name(Sight s);

// An sRGB colour 0xRRGGBB in linear light.
Linear FromHex(unsigned rgb);
// The colour as a player of that sight sees it (severity 1.0), clamped to the gamut.
Linear Seen(Linear c, Sight s);
Lab ToLab(Linear c);
// The CIEDE2000 colour difference (kL = kC = kH = 1).
double Ciede2000(Lab x, Lab y);
// Relative luminance, and the contrast ratio of two of them (1..21).
double Luminance(Linear c);
double Contrast(double luminance1, double luminance2);

// The two colours of a list that a player of sight s sees closest, as indices.
struct Closest {
  double distance = 0;
  int first = -1, second = -1;
};
Closest ClosestPair(std::span<const unsigned> colours, Sight s);

}  // namespace vision
