// Device services: time, chance, the stored preferences and the rest of the platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the application started, with a fraction.
  virtual double Now() const = 0;
  // Seconds since the previous frame, as seen by the current frame step.
  virtual float FrameTime() const = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  // A uniform integer in [min, max); requires min < max.
  virtual int32_t Range(int32_t min, int32_t max) = 0;
};

// The persistent key-value store. A key holds one integer or one string; reading it as the
// other type, or reading an absent key, gives the default. Writes become durable only
// through Flush.
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual int32_t GetInt(std::string_view key, int32_t fallback) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // False when the store could not be made durable; the live values stay.
  virtual bool Flush() = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  // True once per release of the Escape/Back key, in the frame that sees it.
  virtual bool EscapeReleased() = 0;
  virtual void Quit() = 0;
  virtual void OpenUrl(std::string_view url) = 0;
  // ISO 639-1 code of the device's language ("ru", "en", ...); empty when unknown.
  virtual std::string SystemLanguage() const = 0;
  virtual void SetFrameRateCap(int32_t fps) = 0;
  virtual void Log(std::string_view line) = 0;
};

}  // namespace host
