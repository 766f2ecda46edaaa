// Device services: time, chance, the stored preferences and the rest of the platform.
#pragma once

#include <cstddef>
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

// A key named in advance by the game's key table: its number there, and its name, a prefix
// followed by `count` decimal digits. One number always comes with one name, and numbers are
// dense from 0, so a store may remember where it keeps each one and find the key again
// without spelling or comparing its name.
struct Key {
  static constexpr size_t kLongest = 24;  // prefix and digits, in chars

  std::string_view prefix;
  uint32_t number = 0;
  uint16_t digits = 0;  // what follows the prefix, as one number: 407 for "GA407"
  uint8_t count = 0;    // how many digits, leading zeros included; 0 for a bare prefix

  // The name, spelled into `out`.
  std::string_view Spell(char (&out)[kLongest]) const {
    size_t n = prefix.copy(out, kLongest - count);
    for (uint32_t d = digits, i = count; i > 0; --i, d /= 10) out[n + i - 1] = char('0' + d % 10);
    return {out, n + count};
  }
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
  // False when the store could not be made durable; the live values stay. A store may
  // make them durable after it returns (its class says how, and what it reports then).
  virtual bool Flush() = 0;

  // The same, for a key of the game's table: exactly as by its spelled name.
  virtual int32_t GetInt(const Key& key, int32_t fallback) const {
    char name[Key::kLongest];
    return GetInt(key.Spell(name), fallback);
  }
  virtual void SetInt(const Key& key, int32_t value) {
    char name[Key::kLongest];
    SetInt(key.Spell(name), value);
  }
  virtual std::string GetString(const Key& key, std::string_view fallback) const {
    char name[Key::kLongest];
    return GetString(key.Spell(name), fallback);
  }
  virtual void SetString(const Key& key, std::string_view value) {
    char name[Key::kLongest];
    SetString(key.Spell(name), value);
  }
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
