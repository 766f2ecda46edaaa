// The game's pictures, generated as pixels at the size a host asks for, so they stay sharp
// at any window size: the 24 ball sprites of the cell views, the icons of the five main
// buttons, a soft dot for particle bursts and the application icon. Every ball wears its
// colour's symbol, so that colours that look alike to a player still read apart.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/scene.h"

namespace art {

// A colour channel of 0..1 (clamped) as a byte.
inline uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Picture keys: 0..23 are the scene's sprite ids (balls, coming balls, selected balls);
// then the main buttons' icons, the particle dot and the options panel's close. Icons and the
// dot are white, for drawing with a tint.
inline constexpr int kIconNewGame = 24;
inline constexpr int kIconUndo = 25;
inline constexpr int kIconLoadSave = 26;
inline constexpr int kIconHiScore = 27;
inline constexpr int kIconOptions = 28;
inline constexpr int kDot = 29;
inline constexpr int kIconClose = 30;
inline constexpr int kPictureCount = 31;

// Radii of the balls within their square frame, as fractions of its side; a selected ball
// is a ball in a ring.
inline constexpr float kBallRadius = 0.40f;
inline constexpr float kComingRadius = 0.24f;

// The picture of `key` at size x size pixels; every picture is square. Balls of all three
// kinds share one frame, so a cell draws each of them into the same square.
Image Picture(int key, int size);

// The icon key of a button that shows one (the main buttons, the options panel's close) by
// its object name, or -1.
int IconFor(std::string_view buttonName);

// The application's icon: the board's colours on a rounded tile.
Image AppIcon(int size);

}  // namespace art
