// Effects: spawns a short-lived burst of one ball colour at a position.
#pragma once

#include "host/host.h"

class Effects;

// The scene's registered effects object; every user reaches the effects through it.
struct EffectsRegistry {
  Effects* Instance = nullptr;
};

class Effects {
 public:
  // Registers itself, as the object is created; the object created last wins.
  Effects(EffectsRegistry& registry, host::Services services);
  ~Effects();
  Effects(const Effects&) = delete;
  Effects& operator=(const Effects&) = delete;

  // Templates, in declaration order.
  host::EffectTemplate RedEffect = 0, GreenEffect = 0, BlueEffect = 0, YellowEffect = 0,
                       BrownEffect = 0, CyanEffect = 0, GrayEffect = 0, GoldEffect = 0;

  void RedE(host::Vec3 at) { Spawn(RedEffect, at); }
  void GreenE(host::Vec3 at) { Spawn(GreenEffect, at); }
  void BlueE(host::Vec3 at) { Spawn(BlueEffect, at); }
  void YellowE(host::Vec3 at) { Spawn(YellowEffect, at); }
  void BrownE(host::Vec3 at) { Spawn(BrownEffect, at); }
  void CyanE(host::Vec3 at) { Spawn(CyanEffect, at); }
  void GrayE(host::Vec3 at) { Spawn(GrayEffect, at); }
  void GoldE(host::Vec3 at) { Spawn(GoldEffect, at); }

  // Copies the template at `at`, to be destroyed after its start lifetime.
  host::EffectCopy Spawn(host::EffectTemplate t, host::Vec3 at);

 private:
  EffectsRegistry& registry_;
  host::Services host_;
};
