// The stored keys: every name the game reads or writes in the store, with its type, the
// default a read falls back on (for an absent key, or one stored with the other type), and
// who writes it. Names and values are part of the stored format: renaming one loses what a
// player has stored under it.
#pragma once

#include <cstdint>
#include <initializer_list>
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

struct IntKey {
  std::string_view name;
  int32_t fallback;
  int32_t Get(const host::Preferences& p) const { return p.GetInt(name, fallback); }
  void Set(host::Preferences& p, int32_t value) const { p.SetInt(name, value); }
};

struct StringKey {
  std::string_view name;
  std::string_view fallback;
  std::string Get(const host::Preferences& p) const { return p.GetString(name, fallback); }
  void Set(host::Preferences& p, std::string_view value) const { p.SetString(name, value); }
};

// One key per slot and digits: prefix + SlotKey digits.
struct SlotField {
  std::string_view prefix;
  int32_t fallback;
  int32_t Get(const host::Preferences& p, std::initializer_list<int32_t> digits) const {
    return p.GetInt(SlotKey(prefix, digits), fallback);
  }
  void Set(host::Preferences& p, std::initializer_list<int32_t> digits, int32_t value) const {
    p.SetInt(SlotKey(prefix, digits), value);
  }
};

// The values of the string keys.
inline constexpr std::string_view kEnglish = "Eng";  // kLanguage
inline constexpr std::string_view kRussian = "Rus";
inline constexpr std::string_view kOn = "on";  // kSound
inline constexpr std::string_view kOff = "off";
inline constexpr std::string_view kYes = "yes";  // kRated

// Settings and flags.                             type: what it holds; written by
inline constexpr IntKey kFirstRun{"First", 1};      // int: 0 once the language is picked; Start
inline constexpr StringKey kLanguage{"Lang", "0"};  // kEnglish or kRussian; ApplyLanguage
inline constexpr StringKey kSound{"Sound", kOn};    // kOn or kOff; SoundButClick
inline constexpr IntKey kAnimation{"Anim", 0};      // int: 0 animated, 1 instant; AnimationButClick
inline constexpr StringKey kRated{"Rate", "no"};    // kYes once rated or declined; RateOK, RateNo
inline constexpr IntKey kUndosLeft{"UCol", 10};     // int: undos left, 10 a full count; Undo
inline constexpr IntKey kAutoSave{"AutoSave", 0};   // int: 1: resume slot 4; Save4, GameOver 0

// Best scores, a pair per difficulty.              int: what it holds; written by GameOver
inline constexpr IntKey kBestScoreEasy{"HiScoreEasy", 0};      // the best score
inline constexpr IntKey kBestTimeEasy{"TimeE", 0};             // that game's play seconds
inline constexpr IntKey kBestScoreNormal{"HiScoreNormal", 0};  // and so on
inline constexpr IntKey kBestTimeNormal{"TimeN", 0};
inline constexpr IntKey kBestScoreHard{"HiScoreHard", 0};
inline constexpr IntKey kBestTimeHard{"TimeH", 0};

// Save slots, 94 keys each.        digits after the prefix: the int it holds; written by Save
inline constexpr SlotField kSlotCell{"GA", 0};               // slot, x, y: the cell code
inline constexpr SlotField kSlotComingX{"TriSharax", 0};     // slot, k: coming ball k's x
inline constexpr SlotField kSlotComingY{"TriSharay", 0};     // slot, k: its y
inline constexpr SlotField kSlotComingCode{"TriSharac", 0};  // slot, k: its code, 0 for none
inline constexpr SlotField kSlotScore{"Score", 0};           // slot: the score
inline constexpr SlotField kSlotTime{"Time", 0};             // slot: play seconds >= 1; 0: empty
inline constexpr SlotField kSlotBalls{"Ball", 0};       // slot: cells not free, for the summary
inline constexpr SlotField kSlotDifficulty{"Diff", 5};  // slot: difficulty code; easy if absent

}  // namespace keys
