/*
 * Keeps preferences as arrays tied together by entry number: Names maps a key to its entry, live_
 * holds the value and marked_ the round in which it was last listed in changed_. A setter finds or
 * adds the entry, writes the cell and lists the entry if the value differs; ForgetChanges then
 * opens a new round. The arrays may lag behind the names, so readers treat an entry without a cell
 * as absent.
 */
#include "platform/common/stored_values.h"

#include <algorithm>
#include <cassert>

namespace stored {

// ---- Cell ----

bool Cell::SetString(std::string_view v) {
  // The kind is tested too, because `text` can be left over from before the entry became an
  // integer or was cleared; the same text set again is then still a change.
  if (kind == kString && text == v) return false;
  kind = kString;
  text.assign(v);
  return true;
}

void Cell::Set(const Value& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) {
    SetInt(*i);
  } else {
    SetString(std::get<std::string>(v));
  }
}

// ---- Names ----

uint32_t Names::Find(std::string_view name) const {
  // sorted_ holds entry numbers, ordered by the names they stand for. The search stops at the
  // first name not below the one sought, hence the equality test after it.
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                             [&](uint32_t e, std::string_view n) { return names_[e] < n; });
  return it != sorted_.end() && names_[*it] == name ? *it : kNone;
}

uint32_t Names::Remember(const host::Key& key) const {
  char spelled[host::Key::kLongest];
  const uint32_t entry = Find(key.Spell(spelled));
  // A miss is not remembered, since the name may yet be added.
  if (entry != kNone) {
    if (key.number >= byNumber_.size()) byNumber_.resize(key.number + 1, kNone);
    byNumber_[key.number] = entry;
  }
  return entry;
}

uint32_t Names::Add(std::string_view name) {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                             [&](uint32_t e, std::string_view n) { return names_[e] < n; });
  if (it != sorted_.end() && names_[*it] == name) return *it;
  const auto entry = static_cast<uint32_t>(names_.size());
  names_.emplace_back(name);
  // Only the order shifts, not the numbers: adding "b" and then "a" gives them entries 0 and 1,
  // and sorted_ becomes {1, 0}.
  sorted_.insert(it, entry);
  return entry;
}

uint32_t Names::AddNew(const host::Key& key) {
  char spelled[host::Key::kLongest];
  const uint32_t entry = Add(key.Spell(spelled));
  if (key.number >= byNumber_.size()) byNumber_.resize(key.number + 1, kNone);
  byNumber_[key.number] = entry;
  return entry;
}

// ---- View ----

const Cell* View::Find(std::string_view key) const {
  const uint32_t e = names.Find(key);
  // kNone is the largest uint32_t, so the one size test rejects both an unknown name and an entry
  // with no cell yet.
  return e < cells.size() && cells[e].kind != Cell::kAbsent ? &cells[e] : nullptr;
}

int32_t GetInt(View v, std::string_view key, int32_t fallback) {
  const Cell* c = v.Find(key);
  return c != nullptr && c->kind == Cell::kInt ? c->number : fallback;
}

std::string GetString(View v, std::string_view key, std::string_view fallback) {
  const Cell* c = v.Find(key);
  return std::string(c != nullptr && c->kind == Cell::kString ? c->text : fallback);
}

std::string Describe(View v, std::string_view key) {
  const Cell* c = v.Find(key);
  if (c == nullptr) return "absent";
  if (c->kind == Cell::kInt) return "int:" + std::to_string(c->number);
  return "str:" + c->text;
}

std::vector<std::string> Keys(View v) {
  std::vector<std::string> keys;
  for (uint32_t e : v.names.sorted()) {
    if (e < v.cells.size() && v.cells[e].kind != Cell::kAbsent) keys.push_back(v.names.name(e));
  }
  return keys;
}

ValueMap ToMap(View v) {
  ValueMap m;
  for (uint32_t e : v.names.sorted()) {
    if (e >= v.cells.size()) continue;
    const Cell& c = v.cells[e];
    if (c.kind == Cell::kInt) m.emplace(v.names.name(e), c.number);
    if (c.kind == Cell::kString) m.emplace(v.names.name(e), c.text);
  }
  return m;
}

// ---- LivePreferences ----

namespace {

const Cell* At(const Cells& cells, uint32_t entry) {
  return entry < cells.size() ? &cells[entry] : nullptr;
}

int32_t IntOf(const Cell* c, int32_t fallback) {
  return c != nullptr && c->kind == Cell::kInt ? c->number : fallback;
}

std::string StringOf(const Cell* c, std::string_view fallback) {
  return std::string(c != nullptr && c->kind == Cell::kString ? c->text : fallback);
}

}  // namespace

int32_t LivePreferences::GetInt(std::string_view key, int32_t fallback) const {
  return IntOf(At(live_, names_.Find(key)), fallback);
}

std::string LivePreferences::GetString(std::string_view key, std::string_view fallback) const {
  return StringOf(At(live_, names_.Find(key)), fallback);
}

std::string LivePreferences::GetString(const host::Key& key, std::string_view fallback) const {
  return StringOf(At(live_, names_.Find(key)), fallback);
}

void LivePreferences::SetInt(std::string_view key, int32_t value) {
  const uint32_t e = names_.Add(key);
  // Rewriting an equal value lists nothing, so it gives a flush no work.
  if (Write(e).SetInt(value)) Changed(e);
}

void LivePreferences::SetString(std::string_view key, std::string_view value) {
  const uint32_t e = names_.Add(key);
  if (Write(e).SetString(value)) Changed(e);
}

void LivePreferences::SetString(const host::Key& key, std::string_view value) {
  const uint32_t e = names_.Add(key);
  if (Write(e).SetString(value)) Changed(e);
}

// A turn's save lands here: the loop makes no call, and checks no bound, for a key it has
// seen before.
void LivePreferences::SetInts(const host::Key& first, std::span<const int32_t> values) {
  // Known first stretches byNumber_ over the whole run, so `entries` stays valid while keys within
  // the run are added below.
  const uint32_t* entries = names_.Known(first.number, values.size());
  Reserve();
  Cell* cells = live_.data();
  uint32_t* marked = marked_.data();
  uint32_t* changed = changed_.data();
  size_t count = changedCount_;
  const uint32_t round = round_;
  const int32_t* value = values.data();
  for (const int32_t* end = value + values.size(); value != end; ++value, ++entries) {
    uint32_t e = *entries;
    if (e == Names::kNone) [[unlikely]] {
      e = names_.Add(first.After(static_cast<uint32_t>(value - values.data())));
      // Growing may move the three arrays, so each pointer is taken again; places already filled
      // in changed_ are kept.
      Reserve();
      cells = live_.data();
      marked = marked_.data();
      changed = changed_.data();
    }
    // Without a branch on the value: which keys a turn changes is as good as random to the
    // processor, and a missed guess costs more than these stores. A changed entry takes this
    // round's mark (all ones in `differs`), and a place in changed_ if it had none yet.
    Cell& c = cells[e];
    // 0u - 1 wraps to all ones and 0u - 0 stays 0, so the result serves as a mask.
    const uint32_t differs = 0u - ((c.kind != Cell::kInt) | (c.number != *value));
    const uint32_t mark = marked[e];
    c.kind = Cell::kInt;
    c.number = *value;
    // In round 5, an entry marked 3 whose value goes from 10 to 12 gets mark 5 and advances
    // `count` by one. With an equal value it keeps 3 and `count` stays; with mark 5 already,
    // `count` stays too.
    marked[e] = (round & differs) | (mark & ~differs);
    // Stored whether or not it counts; the next entry overwrites it unless `count` moves on. With
    // every entry already listed, this lands in the spare last place of changed_.
    changed[count] = e;
    count += differs & (mark != round);
  }
  changedCount_ = count;
}

void LivePreferences::GetInts(const host::Key& first, int32_t fallback,
                              std::span<int32_t> out) const {
  const uint32_t* entries = names_.Known(first.number, out.size());
  for (uint32_t i = 0; i < out.size(); ++i) {
    // A key not yet remembered is sought by name, and remembered if found; one never added gives
    // kNone, and so the fallback.
    const uint32_t e = entries[i] != Names::kNone ? entries[i] : names_.Find(first.After(i));
    out[i] = IntOf(At(live_, e), fallback);
  }
}

void LivePreferences::Put(std::string_view key, const Value& v) {
  const uint32_t e = names_.Add(key);
  Write(e).Set(v);
  // Listed even when the value is equal, unlike in the setters.
  Changed(e);
}

void LivePreferences::ClearValues() {
  for (Cell& c : live_) c.kind = Cell::kAbsent;
}

void LivePreferences::MarkAllChanged() {
  for (uint32_t e = 0; e < live_.size(); ++e) {
    if (live_[e].kind != Cell::kAbsent) Changed(e);
  }
}

void LivePreferences::ForgetChanges() {
  changedCount_ = 0;
  if (++round_ == 0) {  // after 2^32 rounds, a mark could pass for a current one
    std::fill(marked_.begin(), marked_.end(), 0);
    // Zero is skipped as a round because new marks start at 0, meaning not listed.
    round_ = 1;
  }
}

void LivePreferences::Grow(uint32_t entry) { live_.resize(entry + 1); }

void LivePreferences::GrowToNames() {
  // Each array is tested by itself, since Grow extends live_ alone.
  if (live_.size() < names_.size()) live_.resize(names_.size());
  if (marked_.size() < names_.size()) marked_.resize(names_.size(), 0);
  if (changed_.size() <= names_.size()) changed_.resize(names_.size() + 1);
}

void LivePreferences::Mark(uint32_t entry) {
  if (marked_.size() <= entry || changed_.size() <= names_.size()) GrowToNames();
  // Holds because Changed lets an entry through once a round, and changed_ has more places than
  // there are names.
  assert(changedCount_ < changed_.size());
  marked_[entry] = round_;
  changed_[changedCount_++] = entry;
}

}  // namespace stored
