// The headless host's stored preferences: typed reads with defaults, and durability.
#include <string>

#include <gtest/gtest.h>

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
  EXPECT_EQ(store.durable().count("Old"), 1u);

  store.SetInt("Kept", 10);
  store.SetString("Text", "yes");
  EXPECT_EQ(store.durable().count("Kept"), 0u);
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

}  // namespace
}  // namespace unit
