// Device services: time, chance, the stored preferences and the rest of the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
//
// The keys of one prefix are numbered as their digits count in `base`, every digit after the
// first running 0..base-1 and the first 0..9: with base 9, "GA188" is followed by "GA200",
// so the 81 cells of a slot take 81 numbers in a row and a store can write them as one run.
struct Key {
  static constexpr size_t kLongest = 24;  // prefix and digits, in chars

  std::string_view prefix;
  uint32_t number = 0;
  uint16_t digits = 0;  // what follows the prefix, as one number: 407 for "GA407"
  uint8_t count = 0;    // how many digits, leading zeros included; 0 for a bare prefix
  uint8_t base = 10;    // of every digit but the first

  // The name, spelled into `out`.
  std::string_view Spell(char (&out)[kLongest]) const {
    size_t n = prefix.copy(out, kLongest - count);
    for (uint32_t d = digits, i = count; i > 0; --i, d /= 10) out[n + i - 1] = char('0' + d % 10);
    return {out, n + count};
  }

  // The key numbered `i` after this one, of the same prefix; its first digit must stay 0..9.
  constexpr Key After(uint32_t i) const {
    uint32_t value = 0, place = 1;  // the digits' value in base
    for (uint32_t d = digits, k = 0; k < count; ++k, d /= 10, place *= base) {
      value += d % 10 * place;
    }
    value += i;
    uint32_t spelled = 0, scale = 1;
    for (uint32_t k = 0; k < count; ++k, scale *= 10) {
      const uint32_t digit = k + 1 < count ? value % base : value;
      spelled += digit * scale;
      value /= base;
    }
    return {prefix, number + i, static_cast<uint16_t>(spelled), count, base};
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

  // A run of integer keys: `first` and the ones numbered after it (Key::After), one per
  // value, exactly as by SetInt and GetInt key by key, in order. A slot's record is written
  // so, in a few calls instead of a hundred.
  virtual void SetInts(const Key& first, std::span<const int32_t> values) {
    for (size_t i = 0; i < values.size(); ++i)
      SetInt(first.After(static_cast<uint32_t>(i)), values[i]);
  }
  virtual void GetInts(const Key& first, int32_t fallback, std::span<int32_t> out) const {
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = GetInt(first.After(static_cast<uint32_t>(i)), fallback);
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
