/*
 * Registers the last created effects object in a shared slot, and spawns particle copies already
 * scheduled for destruction.
 */
#include "view/effects.h"

#include "view/texts.h"

Effects::Effects(EffectsRegistry& registry, host::Services services)
    : registry_(registry), host_(services) {
  if (registry_.Instance != nullptr) host_.device.Log(texts::kTooManyEffects);
  registry_.Instance = this;
}

// A destroyed object is no longer live; leaving it registered would dangle.
Effects::~Effects() {
  // An older object destroyed after a newer one registered must leave the newer one's entry alone.
  if (registry_.Instance == this) registry_.Instance = nullptr;
}

host::EffectCopy Effects::Spawn(host::EffectTemplate t, host::Vec3 at) {
  host::Particles& particles = host_.scene.ParticleSystem();
  const host::EffectCopy copy = particles.Instantiate(t, at, host::Rotation{});
  particles.DestroyAfter(copy, particles.StartLifetime(copy));
  return copy;
}
