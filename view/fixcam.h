// FixCam: fits the camera once at start, so that a scene laid out for the reference
// portrait screen fits screens of other shapes.
#pragma once

#include <array>

#include "host/scene.h"

class FixCam {
 public:
  std::array<float, 2> DefaultResolution{720, 1280};  // width, height
  // 0 keeps the reference width visible, 1 keeps the authored height; in between blends.
  float WidthOrHeight = 0;
  host::Camera* componentCamera = nullptr;
  float initialSize = 0;
  float targetAspect = 0;

  void Start(host::Camera& camera);
};
