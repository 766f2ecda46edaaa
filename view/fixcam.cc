#include "view/fixcam.h"

#include <algorithm>

void FixCam::Start(host::Camera& camera) {
  componentCamera = &camera;
  initialSize = camera.OrthographicSize();
  targetAspect = DefaultResolution[0] / DefaultResolution[1];
  // The size that shows exactly the reference width at this aspect.
  const float w = initialSize * (targetAspect / camera.Aspect());
  const float t = std::clamp(WidthOrHeight, 0.0f, 1.0f);
  camera.SetOrthographicSize(w + (initialSize - w) * t);
}
