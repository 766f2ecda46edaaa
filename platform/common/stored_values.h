// The stored preferences as every host keeps them in memory: one integer or one string per
// key. Reading a key that is absent, or that holds the other type, gives the fallback.
//
// A store keeps its keys as entries, numbered in the order they first appear and never
// removed, so that an entry's number, once found, stays good for the store's life: a key of
// the game's table (host::Key) is found by its number after the first time, and what a
// flush must carry is the list of entries written since the last one, not the whole store.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/system.h"

namespace stored {

// A value as a file or a script gives it, and a whole store so.
using Value = std::variant<int32_t, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// One entry's value, or none. Rewriting a text keeps its buffer, so that rewriting a key
// allocates nothing.
struct Cell {
  enum Kind : uint8_t { kAbsent, kInt, kString };
  Kind kind = kAbsent;
  int32_t number = 0;
  std::string text;

  bool operator==(const Cell& o) const {
    return kind == o.kind && (kind != kInt || number == o.number) &&
           (kind != kString || text == o.text);
  }
  // True when it changed.
  bool SetInt(int32_t v) {
    if (kind == kInt && number == v) return false;
    kind = kInt;
    number = v;
    return true;
  }
  bool SetString(std::string_view v);
  void Set(const Value& v);
  // As assignment, without touching the text of an integer.
  void CopyFrom(const Cell& o) {
    kind = o.kind;
    number = o.number;
    if (o.kind == kString) text = o.text;
  }
};
using Cells = std::vector<Cell>;

// The names of a store's entries. Entry numbers are dense from 0 in the order the names
// were added.
class Names {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t Find(std::string_view name) const;
  // The entry of the key numbered key.number, remembered after the first time.
  uint32_t Find(const host::Key& key) const {
    const uint32_t known = Known(key.number);
    return known != kNone ? known : Remember(key);
  }
  // The entry remembered for a key's number, or kNone.
  uint32_t Known(uint32_t number) const {
    return number < byNumber_.size() ? byNumber_[number] : kNone;
  }
  // Adds the name when it is new; the entry either way.
  uint32_t Add(std::string_view name);
  uint32_t Add(const host::Key& key) {
    const uint32_t found = Find(key);
    return found != kNone ? found : AddNew(key);
  }
  // The entries remembered for the n numbers from `number` on, kNone where not yet; good
  // while no number at or past their end is remembered.
  const uint32_t* Known(uint32_t number, size_t n) const {
    if (number + n > byNumber_.size()) byNumber_.resize(number + n, kNone);
    return byNumber_.data() + number;
  }

  size_t size() const { return names_.size(); }
  const std::string& name(uint32_t entry) const { return names_[entry]; }
  // The entries in the order of their names.
  const std::vector<uint32_t>& sorted() const { return sorted_; }

 private:
  uint32_t Remember(const host::Key& key) const;
  uint32_t AddNew(const host::Key& key);

  std::vector<std::string> names_;
  std::vector<uint32_t> sorted_;
  mutable std::vector<uint32_t> byNumber_;  // host::Key number -> entry, or kNone
};

// Values over names: the live values of a store, or what it made durable.
struct View {
  const Names& names;
  const Cells& cells;
  const Cell* Find(std::string_view key) const;
};

int32_t GetInt(View v, std::string_view key, int32_t fallback);
std::string GetString(View v, std::string_view key, std::string_view fallback);
// "int:V", "str:TEXT" or "absent", as scripts read a stored key.
std::string Describe(View v, std::string_view key);
// The keys that hold a value, in order.
std::vector<std::string> Keys(View v);
ValueMap ToMap(View v);

// The live values every host's store reads and writes in memory, and the entries written
// since the host last forgot them; each host adds the Flush that makes them durable its
// own way.
class LivePreferences : public host::Preferences {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const final;
  void SetInt(std::string_view key, int32_t value) final;
  std::string GetString(std::string_view key, std::string_view fallback) const final;
  void SetString(std::string_view key, std::string_view value) final;
  int32_t GetInt(const host::Key& key, int32_t fallback) const final {
    const uint32_t e = names_.Find(key);
    return e < live_.size() && live_[e].kind == Cell::kInt ? live_[e].number : fallback;
  }
  // A rewrite of a slot's key lands here, some hundred times a turn.
  void SetInt(const host::Key& key, int32_t value) final {
    const uint32_t e = names_.Add(key);
    if (Write(e).SetInt(value)) Changed(e);
  }
  std::string GetString(const host::Key& key, std::string_view fallback) const final;
  void SetString(const host::Key& key, std::string_view value) final;
  // A slot's record: the entries of a run, once remembered, compared and written in turn.
  void SetInts(const host::Key& first, std::span<const int32_t> values) final;
  void GetInts(const host::Key& first, int32_t fallback, std::span<int32_t> out) const final;

  View live() const { return {names_, live_}; }

 protected:
  // Entries whose value a write changed since the last ForgetChanges, each once.
  std::span<const uint32_t> changed() const { return {changed_.data(), changedCount_}; }
  void ForgetChanges();
  // Sets an entry as a read from storage does; the entry counts as changed.
  void Put(std::string_view key, const Value& v);
  // Every value goes; the entries stay, so numbers found stay good.
  void ClearValues();
  // Every entry holding a value counts as changed.
  void MarkAllChanged();

  Names names_;
  Cells live_;

 private:
  Cell& Write(uint32_t entry) {
    if (entry >= live_.size()) Grow(entry);
    return live_[entry];
  }
  void Changed(uint32_t entry) {
    if (entry < marked_.size() && marked_[entry] == round_) return;
    Mark(entry);
  }
  void Grow(uint32_t entry);
  void Mark(uint32_t entry);
  // Room for every named entry's value, mark and place in changed_.
  void Reserve() {
    if (live_.size() < names_.size() || changed_.size() <= names_.size()) GrowToNames();
  }
  void GrowToNames();

  // The first changedCount_ hold the entries changed this round, each once; there is a place
  // for each entry and one more, so a write adds to them without checking for room.
  std::vector<uint32_t> changed_;
  size_t changedCount_ = 0;
  // Per entry: the round it was last put in changed_; a round ends at ForgetChanges, which
  // so forgets without visiting each entry.
  std::vector<uint32_t> marked_;
  uint32_t round_ = 1;
};

}  // namespace stored
