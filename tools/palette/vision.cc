/*
 * Measures how different packed RGB colours look and how well they contrast. A colour passes
 * through FromHex to linear light, Seen for the chosen sight and ToLab, and Ciede2000 compares two
 * results; ClosestPair runs that chain over a list. Luminance also takes linear light, and
 * Contrast takes two luminances. Decoding must come first, because the matrices and weights apply
 * to linear values.
 */
#include "tools/palette/vision.h"

#include <algorithm>
#include <cmath>

namespace vision {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 2009:
// the published matrices for protanopia, deuteranopia and tritanopia (severity 1.0), on
// linear RGB.
constexpr Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                             {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritan = {{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

double Decode(unsigned byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Degrees(double radians) { return radians * 180 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace

std::string_view Name(Sight s) {
  switch (s) {
    case Sight::kNormal:
      return "normal";
    case Sight::kProtan:
      return "protan";
    case Sight::kDeutan:
      return "deutan";
    case Sight::kTritan:
      return "tritan";
  }
  return "?";
}

Linear FromHex(unsigned rgb) {
  return {Decode(rgb >> 16 & 0xff), Decode(rgb >> 8 & 0xff), Decode(rgb & 0xff)};
}

Linear Seen(Linear c, Sight s) {
  const Matrix* m = s == Sight::kProtan   ? &kProtan
                    : s == Sight::kDeutan ? &kDeutan
                    : s == Sight::kTritan ? &kTritan
                                          : nullptr;
  if (m == nullptr) return c;
  auto row = [&](size_t i) {
    const auto& k = (*m)[i];
    // Each matrix row sums to about 1, so greys stay nearly unchanged, but saturated colours can
    // leave the range: pure blue gives red -0.204868 under kProtan, clamped to 0.
    return std::clamp(k[0] * c.r + k[1] * c.g + k[2] * c.b, 0.0, 1.0);
  };
  return {row(0), row(1), row(2)};
}

Lab ToLab(Linear c) {
  // sRGB to XYZ (IEC 61966-2-1), relative to the D65 white.
  const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
  auto f = [](double t) {
    // The straight line replaces the cube root near 0, where its slope grows without bound; black
    // gives 16 / 116, and so L = 0.
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations", 2005: their equations, step by
// step.
double Ciede2000(Lab x, Lab y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // g nears 0.5 for pairs close to grey and 0 for vivid ones, so a is stretched only where chroma
  // is low.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);

  const double dL = y.L - x.L, dC = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double lMean = (x.L + y.L) / 2, cpMean = (cp1 + cp2) / 2;
  // A grey has hue 0, so with a grey in the pair the sum is already the other colour's hue.
  double hMean = h1 + h2;
  if (cp1 * cp2 != 0) {
    // For hues 350 and 10 the plain mean, 180, lies opposite both; their sum of 360 takes the last
    // branch and gives 0.
    hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
            : h1 + h2 < 360          ? (h1 + h2 + 360) / 2
                                     : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) -
                   0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cpMean7 = std::pow(cpMean, 7);
  const double rC = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sC = 1 + 0.045 * cpMean;
  const double sH = 1 + 0.015 * cpMean * t;
  // Couples the chroma and hue differences, mainly around mean hue 275, where dTheta peaks at 30;
  // it fades at low chroma.
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double Luminance(Linear c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double Contrast(double luminance1, double luminance2) {
  // Argument order does not matter. The 0.05 keeps the divisor above zero for black: white against
  // black gives 1.05 / 0.05 = 21.
  const auto [dark, light] = std::minmax(luminance1, luminance2);
  return (light + 0.05) / (dark + 0.05);
}

Closest ClosestPair(std::span<const unsigned> colours, Sight s) {
  // With fewer than two colours this is returned as it stands: infinite distance, indices -1.
  Closest closest{INFINITY, -1, -1};
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t j = i + 1; j < colours.size(); ++j) {
      const double d =
          Ciede2000(ToLab(Seen(FromHex(colours[i]), s)), ToLab(Seen(FromHex(colours[j]), s)));
      // Strictly less, so the earliest pair wins a tie; a repeated colour gives distance 0.
      if (d < closest.distance) closest = {d, static_cast<int>(i), static_cast<int>(j)};
    }
  }
  return closest;
}

}  // namespace vision
