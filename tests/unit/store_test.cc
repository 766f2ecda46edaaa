// The headless host's stored preferences: typed reads with defaults, durability, the keys
// of the game's table found by their numbers, and a slot's record written as runs of them.
#include <array>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/keys.h"
#include "platform/headless/headless_host.h"

namespace unit {
namespace {

TEST(MemoryStore, ReadsAKeyOnlyAsItsOwnType) {
  headless::MemoryStore store;
  store.SetInt("Count", 7);
  store.SetString("Name", "Rus");
  store.SetInt("Zero", 0);
  store.SetString("Empty", "");

  struct Case {
    std::string_view key;
    int32_t asInt;
    std::string asString;
  };
  const Case kCases[] = {
      {"Count", 7, "fallback"},  // an integer read as a string gives the default
      {"Name", -1, "Rus"},       // and a string read as an integer
      {"Zero", 0, "fallback"},    {"Empty", -1, ""},
      {"Absent", -1, "fallback"}, {"count", -1, "fallback"},  // names are case-sensitive
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.key));
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetString(c.key, "fallback"), c.asString);
  }
}

TEST(MemoryStore, AWriteChangesTheKeysType) {
  headless::MemoryStore store;
  store.SetInt("Lang", 3);
  store.SetString("Lang", "Eng");
  EXPECT_EQ(store.GetInt("Lang", -1), -1);
  EXPECT_EQ(store.GetString("Lang", ""), "Eng");
  store.SetInt("Lang", 4);
  EXPECT_EQ(store.GetInt("Lang", -1), 4);
  EXPECT_EQ(store.GetString("Lang", "none"), "none");
}

TEST(MemoryStore, FlushMakesWritesDurableAndRestartDropsTheRest) {
  headless::MemoryStore store;
  store.Preset("Old", 1);
  EXPECT_EQ(store.flushes(), 0);
  EXPECT_EQ(stored::Describe(store.durable(), "Old"), "int:1");

  store.SetInt("Kept", 10);
  store.SetString("Text", "yes");
  EXPECT_EQ(stored::Describe(store.durable(), "Kept"), "absent");
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.flushes(), 1);

  store.SetInt("Kept", 11);
  store.SetInt("Old", 2);
  store.SetInt("Lost", 5);
  store.Restart();
  EXPECT_EQ(store.GetInt("Kept", -1), 10);
  EXPECT_EQ(store.GetString("Text", ""), "yes");
  EXPECT_EQ(store.GetInt("Old", -1), 1);
  EXPECT_EQ(store.GetInt("Lost", -1), -1);
}

// A key of the game's table is the key its name spells, whichever way it is reached.
TEST(MemoryStore, AKeyOfTheTableIsTheKeyItsNameSpells) {
  struct Case {
    host::Key key;
    std::string_view name;
  };
  const Case kCases[] = {
      {keys::kFirstRun.key(), "First"},
      {keys::kAutoSave.key(), "AutoSave"},
      {keys::kSlotCell.key({4, 0, 7}), "GA407"},
      {keys::kSlotCell.key({1, 8, 8}), "GA188"},
      {keys::kSlotComingCode.key({1, 2}), "TriSharac12"},
      {keys::kSlotComingX.key({3, 0}), "TriSharax30"},
      {keys::kSlotDifficulty.key({2}), "Diff2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    char spelled[host::Key::kLongest];
    EXPECT_EQ(c.key.Spell(spelled), c.name);

    headless::MemoryStore store;
    host::Preferences& p = store;
    p.SetInt(c.key, 3);  // a new key, by number
    EXPECT_EQ(p.GetInt(c.name, -1), 3);
    p.SetInt(c.name, 4);  // rewritten by name
    EXPECT_EQ(p.GetInt(c.key, -1), 4);
    p.SetString(c.key, "x");  // and of the other type
    EXPECT_EQ(p.GetInt(c.key, -1), -1);
    EXPECT_EQ(p.GetString(c.name, ""), "x");
    EXPECT_EQ(stored::Keys(store.live()), std::vector<std::string>{std::string(c.name)});

    headless::MemoryStore earlier;  // a key a run found stored, read first by number
    earlier.Preset(c.name, 9);
    EXPECT_EQ(static_cast<host::Preferences&>(earlier).GetInt(c.key, -1), 9);
  }
}

// Every key of a slot has a number of its own, within its field's, and a slot's cells are one
// run of numbers in the order Save writes them.
TEST(SlotKeys, EachHasANumberOfItsOwnAndASlotsCellsFollowEachOther) {
  std::set<uint32_t> numbers;
  size_t keys = 0;
  auto take = [&](const keys::SlotField& f, host::Key k) {
    SCOPED_TRACE(std::string(f.prefix) + std::to_string(k.digits));
    EXPECT_GE(k.number, f.number);
    EXPECT_LT(k.number, f.end());
    EXPECT_LE(f.end(), keys::kNumbered);
    numbers.insert(k.number);
    ++keys;
  };
  for (int32_t s = 1; s <= 4; ++s) {
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        const host::Key k = keys::kSlotCell.key({s, x, y});
        take(keys::kSlotCell, k);
        const host::Key run = keys::kSlotCell.key({s, 0, 0}).After(x * 9 + y);
        EXPECT_EQ(run.number, k.number);
        EXPECT_EQ(run.digits, k.digits);
      }
    }
    for (const keys::SlotField* f :
         {&keys::kSlotComingX, &keys::kSlotComingY, &keys::kSlotComingCode}) {
      for (int32_t k = 0; k < 3; ++k) take(*f, f->key({s, k}));
    }
    for (const keys::SlotField* f :
         {&keys::kSlotScore, &keys::kSlotTime, &keys::kSlotBalls, &keys::kSlotDifficulty}) {
      take(*f, f->key({s}));
    }
  }
  EXPECT_EQ(numbers.size(), keys);
  EXPECT_EQ(keys, 4u * 94);
}

// The shared live store, with the entries its next flush would carry.
class Recording final : public stored::LivePreferences {
 public:
  bool Flush() override {
    ForgetChanges();
    return true;
  }
  std::vector<std::string> Changed() const {
    std::vector<std::string> out;
    for (uint32_t e : changed()) out.push_back(names_.name(e));
    return out;
  }
};

// A store that has only the one-key methods, so that a run goes through the default of
// host::Preferences.
class OneKeyAtATime final : public host::Preferences {
 public:
  explicit OneKeyAtATime(host::Preferences& to) : to_(to) {}
  int32_t GetInt(std::string_view key, int32_t fallback) const override {
    return to_.GetInt(key, fallback);
  }
  void SetInt(std::string_view key, int32_t value) override { to_.SetInt(key, value); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return to_.GetString(key, fallback);
  }
  void SetString(std::string_view key, std::string_view value) override {
    to_.SetString(key, value);
  }
  bool Flush() override { return to_.Flush(); }

 private:
  host::Preferences& to_;
};

// A slot's cells as one run: the same live values, and the same entries changed, in the same
// order, as the cells written one by one; through the live store's own run and the default.
TEST(SlotKeys, ARunWritesWhatItsKeysOneByOneWould) {
  Recording byKey, byRun, byDefaultRecord;
  OneKeyAtATime byDefault(byDefaultRecord);
  for (Recording* r : {&byKey, &byRun, &byDefaultRecord}) {
    r->SetInt("GA207", 5);          // stored earlier by name, not yet found by number
    r->SetString("GA300", "text");  // and a cell of the other type
    r->Flush();
  }

  std::array<int32_t, 81> cells;
  std::iota(cells.begin(), cells.end(), 100);
  struct Step {
    std::string_view what;
    int32_t from, to;  // the cells whose values change, in the order of the run
    size_t changed;    // the entries the next flush carries
  };
  const Step kSteps[] = {
      {"new keys", 0, 0, 81},        {"unchanged", 0, 0, 0},       {"partly changed", 40, 50, 10},
      {"wholly changed", 0, 81, 81}, {"unchanged again", 0, 0, 0},
  };
  for (int32_t s : {2, 3}) {  // slot 3's last cell is the key before slot 4's first
    for (const Step& step : kSteps) {
      SCOPED_TRACE(std::string(step.what) + " in slot " + std::to_string(s));
      for (int32_t i = step.from; i < step.to; ++i) cells[i] = 1 - cells[i];
      for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) keys::kSlotCell.Set(byKey, {s, x, y}, cells[x * 9 + y]);
      }
      keys::kSlotCell.Set(byRun, {s, 0, 0}, cells);
      keys::kSlotCell.Set(byDefault, {s, 0, 0}, cells);

      EXPECT_EQ(stored::ToMap(byRun.live()), stored::ToMap(byKey.live()));
      EXPECT_EQ(stored::ToMap(byDefaultRecord.live()), stored::ToMap(byKey.live()));
      EXPECT_EQ(byRun.Changed(), byKey.Changed());
      EXPECT_EQ(byDefaultRecord.Changed(), byKey.Changed());
      EXPECT_EQ(byKey.Changed().size(), step.changed);
      for (Recording* r : {&byKey, &byRun, &byDefaultRecord}) r->Flush();
    }
  }
  EXPECT_EQ(stored::Describe(byRun.live(), "GA300"), "int:100");
  EXPECT_EQ(stored::Describe(byRun.live(), "GA400"), "absent");
}

// A run read back: each key as GetInt reads it, with the fallback for an absent key, a key of
// the other type, and a key known so far only by name.
TEST(SlotKeys, ARunReadsWhatItsKeysOneByOneWould) {
  headless::MemoryStore store;
  store.Preset("TriSharac10", 4);  // as a file left it
  OneKeyAtATime byDefault(store);
  keys::kSlotComingCode.Set(store, {1, 1}, 6);
  store.SetString("TriSharac12", "6");
  for (host::Preferences* p :
       {static_cast<host::Preferences*>(&store), static_cast<host::Preferences*>(&byDefault)}) {
    std::array<int32_t, 4> run;  // TriSharac10..13: 13 is no key Save writes
    keys::kSlotComingCode.Get(*p, {1, 0}, run);
    EXPECT_EQ(run, (std::array<int32_t, 4>{4, 6, 0, 0}));
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(run[k], keys::kSlotComingCode.Get(*p, {1, k}));
  }
}

}  // namespace
}  // namespace unit
