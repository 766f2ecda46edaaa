#include "platform/common/sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "view/scene.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// The selected ball's ring within its square frame, as fractions of its side.
constexpr float kRingInner = 0.418f, kRingOuter = 0.482f;

struct Colour {
  float r, g, b;
};

Colour FromHex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
          static_cast<float>(rgb & 0xff) / 255};
}

Image Blank(int size) {
  Image img;
  img.width = img.height = std::max(size, 1);
  img.rgba.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
  return img;
}

// Lays colour c with coverage a over the pixel (straight alpha "over").
void Blend(Image& img, int px, int py, Colour c, float a) {
  if (a <= 0) return;
  uint8_t* p = &img.rgba[(static_cast<size_t>(py) * static_cast<size_t>(img.width) +
                          static_cast<size_t>(px)) *
                         4];
  const float da = static_cast<float>(p[3]) / 255;
  const float oa = a + da * (1 - a);
  auto mix = [&](uint8_t dst, float src) {
    return Channel((src * a + static_cast<float>(dst) / 255 * da * (1 - a)) / oa);
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = Channel(oa);
}

// Runs f(px, py, x, y) over every pixel, x and y its centre in 0..1 of the side.
template <class F>
void EachPixel(Image& img, F f) {
  const float n = static_cast<float>(img.width);
  for (int py = 0; py < img.height; ++py) {
    for (int px = 0; px < img.width; ++px) {
      f(px, py, (static_cast<float>(px) + 0.5f) / n, (static_cast<float>(py) + 0.5f) / n);
    }
  }
}

// The symbol of each ball colour 1..8, so that no colour depends on being seen as a colour.
// Easy plays colours 1..4 and Normal 1..6: the plainest shapes come first.
enum class Symbol { kTriangle, kSquare, kRing, kCross, kDiamond, kBar, kStar, kSaltire };
constexpr std::array<Symbol, 8> kSymbols = {
    Symbol::kTriangle,  // 1 red
    Symbol::kSquare,    // 2 green
    Symbol::kRing,      // 3 yellow
    Symbol::kCross,     // 4 blue
    Symbol::kDiamond,   // 5 cyan
    Symbol::kBar,       // 6 gray
    Symbol::kStar,      // 7 brown
    Symbol::kSaltire,   // 8 gold
};

// Whether (u, v), in units of the symbol's radius from its centre, lies inside the symbol;
// `stroke` is the half width of its lines in the same units. Every symbol fits the unit
// circle.
bool InSymbol(Symbol s, float u, float v, float stroke) {
  const float au = std::abs(u), av = std::abs(v);
  switch (s) {
    case Symbol::kTriangle:  // pointing up, equilateral, its centroid at the centre
      return v <= 0.5f && v >= -1 + 1.7320508f * au;
    case Symbol::kSquare:
      return au <= 0.62f && av <= 0.62f;
    case Symbol::kRing: {
      const float d = std::hypot(u, v);
      return d <= 0.92f && d >= 0.92f - 2.2f * stroke;
    }
    case Symbol::kCross:
      return (au <= stroke && av <= 0.92f) || (av <= stroke && au <= 0.92f);
    case Symbol::kDiamond:
      return au / 0.58f + av <= 1;
    case Symbol::kBar:
      return au <= 0.92f && av <= stroke * 1.5f;
    case Symbol::kStar: {
      // Five points, a little stouter than the regular star so that it reads when small:
      // within one point's half, the rim runs straight from its tip to the notch beside it.
      constexpr float kNotch = 0.44f, kHalf = kPi / 5;
      const float d = std::hypot(u, v);
      if (d > 1) return false;
      if (d <= kNotch) return true;
      const float a = std::abs(std::remainder(std::atan2(u, -v), 2 * kHalf));  // from a tip
      const float ex = kNotch * std::sin(kHalf), ey = kNotch * std::cos(kHalf) - 1;
      return d * (std::sin(a) * ey - std::cos(a) * ex) >= -ex;
    }
    case Symbol::kSaltire: {
      const float p = std::abs(u + v) * 0.70710678f, q = std::abs(u - v) * 0.70710678f;
      return (p <= stroke * 1.25f && q <= 1) || (q <= stroke * 1.25f && p <= 1);
    }
  }
  return false;
}

// A colour's symbol on its ball: where, how large, in what ink.
struct Mark {
  Symbol symbol;
  float cx, cy;  // centre, in pixels
  float radius;  // in pixels
  float stroke;  // half line width, in units of the radius
  bool darkInk;
};

// The mark of `symbol` on a ball of radius r (pixels) centred at (cx, cy) pixels: about
// half the ball across, never under seven pixels where the ball leaves room, so that it
// reads on the smallest coming balls; its lines at least a pixel and a half wide.
Mark MarkFor(Symbol symbol, float cx, float cy, float r, Colour base) {
  const float radius = std::max(0.46f * r, std::min(3.5f, 0.66f * r));
  const float stroke = std::max(0.24f, 0.75f / radius);
  // Light balls carry dark ink, dark ones light ink.
  const float luma =
      0.2126f * base.r * base.r + 0.7152f * base.g * base.g + 0.0722f * base.b * base.b;
  return {symbol, cx, cy, radius, stroke, luma > 0.18f};
}

// The share of pixel (px, py) that the mark covers, 4 x 4 samples.
float MarkCover(const Mark& m, int px, int py) {
  const float x0 = static_cast<float>(px) - m.cx, y0 = static_cast<float>(py) - m.cy;
  if (std::abs(x0 + 0.5f) > m.radius + 1 || std::abs(y0 + 0.5f) > m.radius + 1) return 0;
  int hits = 0;
  for (int s = 0; s < 16; ++s) {
    const float x = x0 + (static_cast<float>(s % 4) + 0.5f) / 4;
    const float y = y0 + (static_cast<float>(s / 4) + 0.5f) / 4;
    hits += InSymbol(m.symbol, x / m.radius, y / m.radius, m.stroke) ? 1 : 0;
  }
  return static_cast<float>(hits) / 16;
}

// How a ball is lit: its colour times ambient + diffuse x (the light on it) + bounce x (the
// light bounced up at its lower rim), times 1 + lift.
struct Shading {
  float ambient, diffuse, bounce, lift;
};
// A sphere lit from the upper left, deep in its shadowed side.
constexpr Shading kRound{0.32f, 0.78f, 0.30f, 0};
// Small balls sit alone on the dark board, so a deep side would merge with the cell and
// leave a crescent: lit more evenly, their whole outline stands out, and the light from the
// upper left still rounds them.
constexpr Shading kFlat{1.0f, 0.20f, 0, 0};

// A lit sphere of radius r at (cx, cy) (fractions of the side) with a soft shadow under it.
// A mark, when given, is printed on the sphere under its gloss, so it takes the sphere's
// shading and the highlight still runs over it.
void DrawBall(Image& img, float cx, float cy, float r, Colour base, Shading lit,
              const Symbol* symbol = nullptr) {
  const float n = static_cast<float>(img.width);
  const float pixel = 1 / n;
  std::optional<Mark> mark;
  if (symbol != nullptr) mark = MarkFor(*symbol, cx * n, cy * n, r * n, base);
  // Light from the upper left, towards the viewer; the highlight's half vector.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  const float hl = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
  const float hx = lx / hl, hy = ly / hl, hz = (lz + 1) / hl;
  EachPixel(img, [&](int px, int py, float x, float y) {
    x -= cx, y -= cy;
    const float sd = std::hypot(x, y - r * 0.10f);
    Blend(img, px, py, {0, 0, 0}, std::clamp((r * 1.10f - sd) / (r * 0.30f), 0.0f, 1.0f) * 0.28f);
    const float d = std::hypot(x, y);
    const float cover = std::clamp((r - d) / pixel + 0.5f, 0.0f, 1.0f);
    if (cover <= 0) return;
    const float nx = x / r, ny = y / r;
    const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    const float shine = std::pow(std::max(0.0f, nx * hx + ny * hy + nz * hz), 50.0f);
    // Bounced light at the lower rim keeps dark colours round.
    const float rim = std::max(0.0f, ny) * (1 - nz) * lit.bounce;
    const float shade = (lit.ambient + lit.diffuse * diffuse + rim) * (1 + lit.lift);
    Colour body{base.r * shade, base.g * shade, base.b * shade};
    if (mark) {
      // Ink: the ball's own colour, deep and shaded with it, or a shaded near-white.
      const float ink = 0.92f * MarkCover(*mark, px, py);
      const Colour c = mark->darkInk ? Colour{body.r * 0.2f, body.g * 0.2f, body.b * 0.2f}
                                     : Colour{0.95f * shade, 0.95f * shade, 0.95f * shade};
      body = {body.r + (c.r - body.r) * ink, body.g + (c.g - body.g) * ink,
              body.b + (c.b - body.b) * ink};
    }
    const float white = shine * 0.80f;
    Blend(img, px, py, {body.r + white, body.g + white, body.b + white}, cover);
  });
}

// A bright ring with a soft glow between radii r0 and r1 around the centre.
void DrawRing(Image& img, float r0, float r1, Colour c) {
  const float n = static_cast<float>(img.width);
  const float mid = (r0 + r1) / 2, half = (r1 - r0) / 2;
  EachPixel(img, [&](int px, int py, float x, float y) {
    const float off = std::abs(std::hypot(x - 0.5f, y - 0.5f) - mid);
    const float ring = std::clamp((half - off) * n + 0.5f, 0.0f, 1.0f);
    const float glow = std::exp(-(off * off) / (half * half * 4)) * 0.6f;
    Blend(img, px, py, c, std::max(ring * 0.95f, glow));
  });
}

// Fills the shape inside(x, y) (0..1 from the top-left) in white, 4 x 4 samples a pixel.
// A template, so that the shape's test is compiled into the loop: it runs 16 times a pixel.
template <class Inside>
void FillShape(Image& img, Inside inside) {
  const float n = static_cast<float>(img.width);
  EachPixel(img, [&](int px, int py, float, float) {
    int hits = 0;
    for (int s = 0; s < 16; ++s) {
      const float x = (static_cast<float>(px) + (static_cast<float>(s % 4) + 0.5f) / 4) / n;
      const float y = (static_cast<float>(py) + (static_cast<float>(s / 4) + 0.5f) / 4) / n;
      hits += inside(x, y) ? 1 : 0;
    }
    Blend(img, px, py, {1, 1, 1}, static_cast<float>(hits) / 16);
  });
}

bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return std::hypot(x - cx, y - cy) <= r;
}

bool InTriangle(float x, float y, const std::array<std::array<float, 2>, 3>& t) {
  auto side = [&](int i) {
    const auto& a = t[static_cast<size_t>(i)];
    const auto& b = t[static_cast<size_t>((i + 1) % 3)];
    return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
  };
  const float s0 = side(0), s1 = side(1), s2 = side(2);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

bool NewGameShape(float x, float y) {
  const float dx = std::abs(x - 0.5f), dy = std::abs(y - 0.5f);
  return InRoundedRect(dx, dy, -0.1f, -0.1f, 0.085f, 0.32f, 0.04f) ||
         InRoundedRect(dx, dy, -0.1f, -0.1f, 0.32f, 0.085f, 0.04f);
}

// A counter-clockwise arrow: an arc open at the top with its head pointing left.
bool UndoShape(float x, float y) {
  constexpr float cx = 0.5f, cy = 0.54f, r = 0.24f, half = 0.055f;
  constexpr float gapFrom = -kPi, gapTo = -kPi / 2;
  const float d = std::hypot(x - cx, y - cy);
  if (std::abs(d - r) <= half) {
    const float a = std::atan2(y - cy, x - cx);
    if (!(a > gapFrom && a < gapTo)) return true;
  }
  // The head sits at the arc's end at gapTo and points along the arc, against the clock.
  const float ex = cx + r * std::cos(gapTo), ey = cy + r * std::sin(gapTo);
  const float tx = std::sin(gapTo), ty = -std::cos(gapTo);  // direction of travel
  const float nx = std::cos(gapTo), ny = std::sin(gapTo);   // outwards
  const float len = 0.16f, wide = 0.13f;
  return InTriangle(x, y,
                    {{{ex + tx * len, ey + ty * len},
                      {ex + nx * wide - tx * 0.02f, ey + ny * wide - ty * 0.02f},
                      {ex - nx * wide - tx * 0.02f, ey - ny * wide - ty * 0.02f}}});
}

// A floppy disk: a body with a cut corner, a shutter and a label cut out.
bool LoadSaveShape(float x, float y) {
  if (!InRoundedRect(x, y, 0.2f, 0.2f, 0.8f, 0.8f, 0.05f)) return false;
  if (x + (0.8f - y) > 0.8f + 0.6f - 0.12f && y < 0.32f) return false;  // the cut corner
  if (x > 0.33f && x < 0.6f && y > 0.2f && y < 0.38f)
    return x > 0.5f && x < 0.56f && y > 0.24f && y < 0.34f;
  if (x > 0.29f && x < 0.71f && y > 0.5f && y < 0.74f) return false;
  return true;
}

// A trophy: cup, handles, stem and base. The cheap box tests before each distance are
// implied by it (with room to spare), so they change no sample, they only skip work.
bool HiScoreShape(float x, float y) {
  if (y >= 0.22f && y <= 0.34f && x >= 0.29f && x <= 0.71f) return true;  // the cup's rim
  if (y > 0.34f && y < 0.56f && std::abs(x - 0.5f) < 0.22f &&
      std::hypot(x - 0.5f, y - 0.34f) <= 0.21f) {
    return true;  // its bowl
  }
  if ((x < 0.29f || x > 0.71f) && std::abs(y - 0.37f) < 0.14f &&
      std::abs(std::min(std::hypot(x - 0.29f, y - 0.37f), std::hypot(x - 0.71f, y - 0.37f)) -
               0.1f) <= 0.03f) {
    return true;  // the handles
  }
  if (x >= 0.46f && x <= 0.54f && y >= 0.5f && y <= 0.68f) return true;  // the stem
  return InRoundedRect(x, y, 0.32f, 0.66f, 0.68f, 0.78f, 0.03f);         // the base
}

// A gear of eight teeth with a hole.
bool OptionsShape(float x, float y) {
  constexpr float kRoot = 0.255f, kTip = 0.34f;
  const float d = std::hypot(x - 0.5f, y - 0.5f);
  if (d < 0.11f || d > kTip) return false;
  if (d <= kRoot) return true;  // inside every tooth's foot, whatever the angle
  const float a = std::atan2(y - 0.5f, x - 0.5f);
  const float phase = std::fmod(a / (2 * kPi) * 8 + 8.25f, 1.0f);
  const float tooth = std::abs(phase - 0.5f) < 0.22f ? kTip : kRoot;
  return d <= tooth;
}

// A white disc, solid in the middle and soft towards the rim.
void DrawDot(Image& img) {
  EachPixel(img, [&](int px, int py, float x, float y) {
    const float d = std::hypot(x - 0.5f, y - 0.5f) / 0.5f;
    Blend(img, px, py, {1, 1, 1}, std::clamp((1 - d) * 2.5f, 0.0f, 1.0f));
  });
}

// A diagonal cross: the close symbol, the same in every language.
bool CloseShape(float x, float y) {
  constexpr float kHalf = 0.7071068f;
  const float u = std::abs((x - 0.5f + y - 0.5f) * kHalf), v = std::abs((x - y) * kHalf);
  return InRoundedRect(u, v, -0.1f, -0.1f, 0.3f, 0.06f, 0.05f) ||
         InRoundedRect(u, v, -0.1f, -0.1f, 0.06f, 0.3f, 0.05f);
}

}  // namespace

Image Picture(int key, int size) {
  Image img = Blank(size);
  if (key >= 0 && key < scene::kSpriteCount) {
    const Colour c = FromHex(scene::kBallColours[static_cast<size_t>(key % 8)]);
    const Symbol& symbol = kSymbols[static_cast<size_t>(key % 8)];
    if (key >= scene::kSelectedSprite) {
      DrawRing(img, kRingInner, kRingOuter, {1.0f, 0.97f, 0.85f});
      DrawBall(img, 0.5f, 0.5f, kBallRadius, c,
               {kRound.ambient, kRound.diffuse, kRound.bounce, 0.15f}, &symbol);
    } else if (key >= scene::kSmallSprite) {
      DrawBall(img, 0.5f, 0.5f, kComingRadius, c, kFlat, &symbol);
    } else {
      DrawBall(img, 0.5f, 0.5f, kBallRadius, c, kRound, &symbol);
    }
    return img;
  }
  switch (key) {
    case kIconNewGame:
      FillShape(img, [](float x, float y) { return NewGameShape(x, y); });
      break;
    case kIconUndo:
      FillShape(img, [](float x, float y) { return UndoShape(x, y); });
      break;
    case kIconLoadSave:
      FillShape(img, [](float x, float y) { return LoadSaveShape(x, y); });
      break;
    case kIconHiScore:
      FillShape(img, [](float x, float y) { return HiScoreShape(x, y); });
      break;
    case kIconOptions:
      FillShape(img, [](float x, float y) { return OptionsShape(x, y); });
      break;
    case kDot:
      DrawDot(img);
      break;
    case kIconClose:
      FillShape(img, [](float x, float y) { return CloseShape(x, y); });
      break;
    default:
      break;
  }
  return img;
}

int IconFor(std::string_view buttonName) {
  constexpr std::array<std::pair<std::string_view, int>, 6> kIcons = {{
      {"NewGameBut", kIconNewGame},
      {"UndoBut", kIconUndo},
      {"SaveGameBut", kIconLoadSave},
      {"HiScoreBut", kIconHiScore},
      {"OptionBut", kIconOptions},
      {"OptionCloseBut", kIconClose},
  }};
  for (const auto& [name, icon] : kIcons) {
    if (name == buttonName) return icon;
  }
  return -1;
}

Image AppIcon(int size) {
  Image img = Blank(size);
  const Colour tile = FromHex(0x2e3a47);
  const float n = static_cast<float>(img.width);
  EachPixel(img, [&](int px, int py, float x, float y) {
    // Coverage of the rounded tile, with one pixel of ramp.
    const float cx = std::clamp(x, 0.2f, 0.8f), cy = std::clamp(y, 0.2f, 0.8f);
    const float d = std::hypot(x - cx, y - cy);
    Blend(img, px, py, tile, std::clamp((0.17f - d) * n + 0.5f, 0.0f, 1.0f));
  });
  // Nine balls, three by three.
  constexpr std::array<int, 9> kColours = {0, 1, 2, 3, 7, 4, 6, 5, 0};
  for (int i = 0; i < 9; ++i) {
    const float cx = 0.25f + 0.25f * static_cast<float>(i % 3);
    const float cy = 0.25f + 0.25f * static_cast<float>(i / 3);
    DrawBall(img, cx, cy, 0.105f,
             FromHex(scene::kBallColours[static_cast<size_t>(kColours[static_cast<size_t>(i)])]),
             {kRound.ambient, kRound.diffuse, kRound.bounce, 0.05f});
  }
  return img;
}

}  // namespace art
