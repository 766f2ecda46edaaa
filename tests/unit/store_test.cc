// The headless host's stored preferences: typed reads with defaults, durability, and the
// keys of the game's table found by their numbers.
#include <string>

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

}  // namespace
}  // namespace unit
