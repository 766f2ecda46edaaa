// Scene services: the objects a host draws and plays. The core holds pointers to them and
// never owns them; every call is handled at once, on the main thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// Multiplies a sprite; {1,1,1,1} draws it unchanged, {0,0,0,0} hides it.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

// One of the 24 ball pictures; the scene lists them (sp1..sp8, sps1..sps8, sp1s..sp8s).
using SpriteId = int32_t;

// A named object of the scene with a position in world units.
class SceneObject {
 public:
  virtual ~SceneObject() = default;
  virtual Vec3 Position() const = 0;
  virtual void SetPosition(Vec3 p) = 0;
  // Told each message the object's component handles; a host may record it. `arg` is
  // meaningful only when `has_arg`.
  virtual void Delivered(std::string_view message, bool has_arg, int32_t arg) = 0;
};

// The sprite renderer of one cell view.
class SpriteRenderer {
 public:
  virtual ~SpriteRenderer() = default;
  virtual SpriteId Sprite() const = 0;
  virtual void SetSprite(SpriteId s) = 0;
  virtual Color Tint() const = 0;
  virtual void SetTint(Color c) = 0;
  virtual std::string_view Layer() const = 0;
  virtual void SetLayer(std::string_view layer) = 0;
};

class Label {
 public:
  virtual ~Label() = default;
  virtual std::string_view Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

// A switched-off button ignores presses; the host enforces that.
class Button {
 public:
  virtual ~Button() = default;
  virtual bool Interactable() const = 0;
  virtual void SetInteractable(bool on) = 0;
};

class Panel {
 public:
  virtual ~Panel() = default;
  virtual bool Shown() const = 0;
  virtual void SetShown(bool shown) = 0;
};

// A muted source stays silent when played.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual void Play() = 0;
  virtual bool Muted() const = 0;
  virtual void SetMuted(bool muted) = 0;
};

// An orthographic camera: size is half the visible height in world units; aspect is the
// screen's width / height.
class Camera {
 public:
  virtual ~Camera() = default;
  virtual float OrthographicSize() const = 0;
  virtual void SetOrthographicSize(float size) = 0;
  virtual float Aspect() const = 0;
};

// Handle of a particle-effect template of the scene, or of a spawned copy.
using EffectTemplate = int32_t;
using EffectCopy = int32_t;

struct Rotation {
  float x = 0, y = 0, z = 0, w = 1;  // quaternion; the default is the identity
};

class Particles {
 public:
  virtual ~Particles() = default;
  // Copies the template at `at`; the copy plays by itself.
  virtual EffectCopy Instantiate(EffectTemplate t, Vec3 at, Rotation r) = 0;
  // Seconds each particle of the copy lives.
  virtual float StartLifetime(EffectCopy copy) const = 0;
  // Destroys the copy `seconds` from now, between frames.
  virtual void DestroyAfter(EffectCopy copy, float seconds) = 0;
};

}  // namespace host
