// The stored keys: every name the game reads or writes in the store, with its type, the
// default a read falls back on (for an absent key, or one stored with the other type), and
// who writes it. Names and values are part of the stored format: renaming one loses what a
// player has stored under it.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "host/system.h"

// The name of a slot key: a prefix, then the slot (1..4), then a cell's x and y or a coming
// ball's index, each one decimal digit ("GA407", "TriSharac12").
class SlotKey {
 public:
  SlotKey(std::string_view prefix, std::initializer_list<int32_t> digits);
  operator std::string_view() const { return {text_, static_cast<size_t>(size_)}; }

 private:
  char text_[24];
  int size_ = 0;
};

namespace keys {

// Every key below has a number of its own, dense from 0 in the order of this table, so that
// a store can find it without its name (host::Key). A key's numbers follow the previous
// key's: `after` is that key, and the numbers are no part of the stored format.
struct IntKey {
  std::string_view name;
  int32_t fallback;
  uint32_t number = 0;
  constexpr uint32_t end() const { return number + 1; }
  int32_t Get(const host::Preferences& p) const { return p.GetInt(key(), fallback); }
  void Set(host::Preferences& p, int32_t value) const { p.SetInt(key(), value); }
  constexpr host::Key key() const { return {name, number}; }
};

struct StringKey {
  std::string_view name;
  std::string_view fallback;
  uint32_t number = 0;
  constexpr uint32_t end() const { return number + 1; }
  std::string Get(const host::Preferences& p) const { return p.GetString(key(), fallback); }
  void Set(host::Preferences& p, std::string_view value) const { p.SetString(key(), value); }
  constexpr host::Key key() const { return {name, number}; }
};

// One key per slot and digits: prefix + SlotKey digits. Its numbers run from `number` over
// every value of its `count` digits, counted in `base` after the first (host::Key), so that
// keys written together follow each other.
struct SlotField {
  std::string_view prefix;
  int32_t fallback;
  uint32_t number = 0;
  uint8_t count = 1;
  uint8_t base = 10;
  constexpr uint32_t end() const {
    uint32_t n = 10;
    for (uint8_t i = 1; i < count; ++i) n *= base;
    return number + n;
  }
  int32_t Get(const host::Preferences& p, std::initializer_list<int32_t> digits) const {
    return p.GetInt(key(digits), fallback);
  }
  void Set(host::Preferences& p, std::initializer_list<int32_t> digits, int32_t value) const {
    p.SetInt(key(digits), value);
  }
  // The run of keys from `first` on, one per value, in the order of their numbers.
  void Get(const host::Preferences& p, std::initializer_list<int32_t> first,
           std::span<int32_t> out) const {
    assert(key(first).number + out.size() <= end());
    p.GetInts(key(first), fallback, out);
  }
  void Set(host::Preferences& p, std::initializer_list<int32_t> first,
           std::span<const int32_t> values) const {
    assert(key(first).number + values.size() <= end());
    p.SetInts(key(first), values);
  }
  // The key of slot and digits; there must be `count` of them, the first 0..9 and the rest
  // 0..base-1.
  host::Key key(std::initializer_list<int32_t> digits) const {
    assert(digits.size() == count && prefix.size() + count <= host::Key::kLongest);
    uint16_t spelled = 0;
    uint32_t value = 0;
    for (const int32_t& d : digits) {
      assert(d >= 0 && d <= (&d == digits.begin() ? 9 : base - 1));
      spelled = static_cast<uint16_t>(spelled * 10 + d);
      value = value * base + static_cast<uint32_t>(d);
    }
    return {prefix, number + value, spelled, count, base};
  }
};

// The values of the string keys.
inline constexpr std::string_view kEnglish = "Eng";  // kLanguage
inline constexpr std::string_view kRussian = "Rus";
inline constexpr std::string_view kOn = "on";  // kSound
inline constexpr std::string_view kOff = "off";
inline constexpr std::string_view kYes = "yes";  // kRated

// Settings and flags: the type, what it holds; who writes it.
// int: 0 once the language is picked; Start
inline constexpr IntKey kFirstRun{"First", 1, 0};
// kEnglish or kRussian; ApplyLanguage
inline constexpr StringKey kLanguage{"Lang", "0", kFirstRun.end()};
// kOn or kOff; SoundButClick
inline constexpr StringKey kSound{"Sound", kOn, kLanguage.end()};
// int: 0 animated, 1 instant; AnimationButClick
inline constexpr IntKey kAnimation{"Anim", 0, kSound.end()};
// kYes once rated or declined; RateOK, RateNo
inline constexpr StringKey kRated{"Rate", "no", kAnimation.end()};
// int: undos left, 10 a full count; Undo
inline constexpr IntKey kUndosLeft{"UCol", 10, kRated.end()};
// int: 1: resume slot 4; Save4, GameOver 0
inline constexpr IntKey kAutoSave{"AutoSave", 0, kUndosLeft.end()};

// Best scores, a pair per difficulty, ints; written by GameOver.
inline constexpr IntKey kBestScoreEasy{"HiScoreEasy", 0, kAutoSave.end()};  // the best score
inline constexpr IntKey kBestTimeEasy{"TimeE", 0, kBestScoreEasy.end()};    // its play seconds
inline constexpr IntKey kBestScoreNormal{"HiScoreNormal", 0, kBestTimeEasy.end()};  // and so on
inline constexpr IntKey kBestTimeNormal{"TimeN", 0, kBestScoreNormal.end()};
inline constexpr IntKey kBestScoreHard{"HiScoreHard", 0, kBestTimeNormal.end()};
inline constexpr IntKey kBestTimeHard{"TimeH", 0, kBestScoreHard.end()};

// Save slots, 94 keys each, ints; written by Save. The digits after the prefix, then what
// the key holds:
// slot, x, y: the cell code; x and y 0..8, so a slot's cells are one run, x-major
inline constexpr SlotField kSlotCell{"GA", 0, kBestTimeHard.end(), 3, 9};
// slot, k: coming ball k's x
inline constexpr SlotField kSlotComingX{"TriSharax", 0, kSlotCell.end(), 2};
// slot, k: its y
inline constexpr SlotField kSlotComingY{"TriSharay", 0, kSlotComingX.end(), 2};
// slot, k: its code, 0 for none
inline constexpr SlotField kSlotComingCode{"TriSharac", 0, kSlotComingY.end(), 2};
// slot: the score
inline constexpr SlotField kSlotScore{"Score", 0, kSlotComingCode.end()};
// slot: play seconds >= 1; 0: empty
inline constexpr SlotField kSlotTime{"Time", 0, kSlotScore.end()};
// A play time from a damaged store is kept within this either way, so that the clock can run
// on from it without overflowing: about 34 years, far beyond any real game.
inline constexpr int32_t kLongestPlay = 1 << 30;
// slot: cells not free, for the summary
inline constexpr SlotField kSlotBalls{"Ball", 0, kSlotTime.end()};
// slot: difficulty code; easy if absent
inline constexpr SlotField kSlotDifficulty{"Diff", 5, kSlotBalls.end()};

// How many numbers the keys above take.
inline constexpr uint32_t kNumbered = kSlotDifficulty.end();

}  // namespace keys
