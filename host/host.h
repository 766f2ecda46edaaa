// What a host gives the core: its services, and the scene's objects found by name. A host
// creates one platform object for every entry of the scene description before the core
// starts, so every lookup of a described name succeeds.
#pragma once

#include <string_view>

#include "host/scene.h"
#include "host/system.h"

namespace host {

class SceneLookup {
 public:
  virtual ~SceneLookup() = default;
  // Each returns nullptr for a name the scene does not hold.
  virtual SceneObject* FindObject(std::string_view name) = 0;
  virtual SpriteRenderer* FindRenderer(std::string_view name) = 0;
  virtual Label* FindLabel(std::string_view name) = 0;
  virtual Button* FindButton(std::string_view name) = 0;
  virtual Panel* FindPanel(std::string_view name) = 0;
  virtual SoundSource* FindSound(std::string_view name) = 0;
  virtual EffectTemplate FindTemplate(std::string_view name) = 0;
  virtual Camera& MainCamera() = 0;
  virtual Particles& ParticleSystem() = 0;
};

struct Services {
  Clock& clock;
  Random& random;
  Preferences& prefs;
  Device& device;
  SceneLookup& scene;
};

}  // namespace host
