// The stored preferences on disk: what survives a run, what a damaged file becomes, and
// what a failed write leaves behind.
#include "platform/sdl/file_store.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/stored_json.h"
#include "platform/sdl/tests/temp_dir.h"

namespace sdl {
namespace {

using sdltest::Slurp;
using sdltest::TempDir;
using sdltest::WriteFile;

// Live values only, for the JSON writer.
struct MemoryLike final : stored::LivePreferences {
  using LivePreferences::Put;
  bool Flush() override { return true; }
};

std::string StorePath(const TempDir& d) { return d / std::string(FileStore::kFileName); }

TEST(FileStore, KeepsWhatWasFlushedForTheNextRun) {
  TempDir d;
  {
    FileStore s(d.path());
    s.SetInt("Score", 1250);
    s.SetInt("Low", -7);
    s.SetString("Name", "Ёлка \"в\" кавычках\n");
    ASSERT_TRUE(s.Flush());
    s.SetInt("Unflushed", 1);
  }
  FileStore again(d.path());
  EXPECT_EQ(again.GetInt("Score", 0), 1250);
  EXPECT_EQ(again.GetInt("Low", 0), -7);
  EXPECT_EQ(again.GetString("Name", ""), "Ёлка \"в\" кавычках\n");
  EXPECT_EQ(again.GetInt("Unflushed", -1), -1);
  // A key read as the other type gives the default.
  EXPECT_EQ(again.GetString("Score", "none"), "none");
  EXPECT_EQ(again.GetInt("Name", 5), 5);
  EXPECT_TRUE(again.movedAside().empty());
}

TEST(FileStore, ReadsTheWholeRangeOf32BitIntegers) {
  TempDir d;
  WriteFile(StorePath(d), R"({"Min": -2147483648, "Max": 2147483647, "Empty": ""})");
  FileStore s(d.path());
  EXPECT_EQ(s.GetInt("Min", 0), -2147483647 - 1);
  EXPECT_EQ(s.GetInt("Max", 0), 2147483647);
  EXPECT_EQ(s.GetString("Empty", "x"), "");
}

TEST(FileStore, MovesADamagedFileAsideAndStartsFromDefaults) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"not JSON", "Score=10"},
      {"empty", ""},
      {"cut short", R"({"Score": 10, "Name": "Ann)"},
      {"an array", "[1, 2]"},
      {"a bare number", "42"},
      {"a fraction", R"({"Score": 1.5})"},
      {"a truth value", R"({"Sound": true})"},
      {"null", R"({"Sound": null})"},
      {"an object value", R"({"A": {"B": 1}})"},
      {"above 32 bits", R"({"Score": 2147483648})"},
      {"below 32 bits", R"({"Score": -2147483649})"},
      {"bad UTF-8", "{\"Name\": \"\xff\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    WriteFile(StorePath(d), c.bytes);
    testing::internal::CaptureStderr();
    FileStore s(d.path());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(stored::Keys(s.live()).empty());
    const std::string aside = StorePath(d) + ".damaged-1";
    EXPECT_EQ(s.movedAside(), aside);
    EXPECT_EQ(Slurp(aside), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(StorePath(d)));
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    // The game goes on with a fresh store beside the kept file.
    s.SetInt("Score", 3);
    EXPECT_TRUE(s.Flush());
    EXPECT_TRUE(s.Wait());
    EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 3);
    EXPECT_EQ(Slurp(aside), c.bytes);
  }
}

TEST(FileStore, KeepsEveryDamagedFile) {
  TempDir d;
  WriteFile(StorePath(d), "first");
  testing::internal::CaptureStderr();
  FileStore(d.path()).Flush();
  WriteFile(StorePath(d), "second");
  FileStore s(d.path());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Slurp(StorePath(d) + ".damaged-1"), "first");
  EXPECT_EQ(Slurp(StorePath(d) + ".damaged-2"), "second");
  EXPECT_EQ(s.movedAside(), StorePath(d) + ".damaged-2");
}

TEST(FileStore, MovesAnUnreadableStoreAside) {
  TempDir d;
  std::filesystem::create_directory(StorePath(d));  // reading it fails
  testing::internal::CaptureStderr();
  FileStore s(d.path());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::is_directory(StorePath(d) + ".damaged-1"));
  s.SetInt("Score", 9);
  EXPECT_TRUE(s.Flush());
  EXPECT_TRUE(s.Wait());
  EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 9);
}

// A write fails on the writer's thread: it says so on standard error at once, the next
// flush reports it (once), and that flush writes again.
TEST(FileStore, AFailedWriteKeepsTheLastDurableFileAndIsReportedOnce) {
  TempDir d;
  FileStore s(d.path());
  s.SetInt("Score", 1);
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Wait());
  const std::string before = Slurp(StorePath(d));
  // The temporary file's place is taken, so the write cannot begin.
  const std::string temp = StorePath(d) + ".tmp-" + std::to_string(getpid());
  std::filesystem::create_directory(temp);
  s.SetInt("Score", 2);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(s.Flush());  // handed over; the writer has not failed yet
  EXPECT_FALSE(s.Wait());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_EQ(Slurp(StorePath(d)), before);
  EXPECT_EQ(s.GetInt("Score", 0), 2);  // the live value stays
  EXPECT_EQ(stored::Describe(s.durable(), "Score"), "int:1");

  std::filesystem::remove(temp);
  EXPECT_FALSE(s.Flush());  // the failure, reported; nothing changed, yet it writes again
  EXPECT_TRUE(s.Wait());
  EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 2);
  EXPECT_TRUE(s.Flush());
}

TEST(FileStore, AWriteToAVanishedFolderFails) {
  TempDir d;
  const std::string dir = d / "data";
  FileStore s(dir);
  std::filesystem::remove_all(dir);
  s.SetInt("Score", 1);
  testing::internal::CaptureStderr();
  s.Flush();
  EXPECT_FALSE(s.Wait());
  EXPECT_FALSE(s.Flush());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

// Flush only hands the values over: while the writer is held, the file and the writer's
// count stay as they were, whatever is flushed. Released, it writes the latest state once.
TEST(FileStore, FlushLeavesTheDiskToTheWriterAndTheLastStateWins) {
  TempDir d;
  FileStore s(d.path());
  s.SetInt("Score", 1);
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Wait());
  const std::string before = Slurp(StorePath(d));
  const int64_t writes = s.writes();

  s.HoldWriter(true);
  for (int32_t score : {2, 3, 4}) {
    s.SetInt("Score", score);
    s.SetString("Name", "n" + std::to_string(score));
    EXPECT_TRUE(s.Flush());
  }
  EXPECT_EQ(Slurp(StorePath(d)), before);
  EXPECT_EQ(s.writes(), writes);

  s.HoldWriter(false);
  EXPECT_TRUE(s.Wait());
  EXPECT_EQ(s.writes(), writes + 1);
  FileStore again(d.path());
  EXPECT_EQ(again.GetInt("Score", 0), 4);
  EXPECT_EQ(again.GetString("Name", ""), "n4");
  EXPECT_EQ(stored::Describe(s.durable(), "Score"), "int:4");
}

// What is written is what changed: a rewrite to the same value, or no write at all since
// the last flush, leaves the file alone.
TEST(FileStore, AFlushWithNothingChangedWritesNothing) {
  TempDir d;
  FileStore s(d.path());
  s.SetInt("Score", 1);
  s.SetString("Sound", "on");
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Wait());
  const int64_t writes = s.writes();
  EXPECT_TRUE(s.Flush());
  s.SetInt("Score", 1);
  s.SetString("Sound", "on");
  EXPECT_TRUE(s.Flush());
  EXPECT_TRUE(s.Wait());
  EXPECT_EQ(s.writes(), writes);
  s.SetInt("Score", 5);
  EXPECT_TRUE(s.Flush());
  EXPECT_TRUE(s.Wait());
  EXPECT_EQ(s.writes(), writes + 1);
}

// The file's text is what nlohmann-json writes, so files of earlier versions and of this
// one are alike byte for byte.
TEST(StoredJson, WritesAsTheLibraryDoes) {
  struct Case {
    const char* name;
    ValueMap values;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one int", {{"Score", 10}}},
      {"the 32-bit range", {{"Min", -2147483647 - 1}, {"Max", 2147483647}, {"Zero", 0}}},
      {"keys in order", {{"b", 1}, {"a", 2}, {"B", 3}, {"GA407", 4}, {"GA41", 5}}},
      {"escapes", {{"Text", "q\"b\\s/\b\f\n\r\t\x01\x1f\x7f"}}},
      {"a NUL", {{"Text", std::string("a\0b", 3)}}},
      {"UTF-8", {{"Ёлка", "дерево €𝄞"}}},
      {"bad UTF-8",
       {{"A", "\xff"},
        {"B", "a\xc3"},
        {"C", "\xe2\x82x"},
        {"D", "\xed\xa0\x80"},
        {"E", "\xf4\x90\x80\x80"},
        {"F", "\xc0\xaf"},
        {"G", "\xe0\x80\xaf!"}}},
      {"a bad key", {{"\xfe", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, v] : c.values) {
      if (const int32_t* i = std::get_if<int32_t>(&v)) {
        j[key] = *i;
      } else {
        j[key] = std::get<std::string>(v);
      }
    }
    const std::string expected =
        j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    EXPECT_EQ(stored::ToJson(c.values), expected);

    // And from a store's entries, into a buffer that already held something.
    MemoryLike store;
    for (const auto& [key, v] : c.values) store.Put(key, v);
    std::string out = "left over";
    stored::WriteJson(store.live(), out);
    EXPECT_EQ(out, expected);
  }
}

TEST(FileStore, PresetIsDurableAndReloadDropsWhatWasNotFlushed) {
  TempDir d;
  FileStore s(d.path());
  s.SetInt("Live", 1);
  EXPECT_TRUE(s.Preset("Undo", 3));
  EXPECT_EQ(stored::Describe(s.durable(), "Undo"), "int:3");
  EXPECT_EQ(stored::Describe(s.durable(), "Live"), "absent");
  EXPECT_EQ(s.flushes(), 0);
  EXPECT_EQ(FileStore(d.path()).GetInt("Undo", 0), 3);
  EXPECT_EQ(FileStore(d.path()).GetInt("Live", 0), 0);
  s.Reload();
  EXPECT_EQ(s.GetInt("Undo", 0), 3);
  EXPECT_EQ(s.GetInt("Live", 0), 0);
}

TEST(FileStore, RemovesTemporariesOfDeadWritersOnly) {
  TempDir d;
  const std::string dead = StorePath(d) + ".tmp-2147483647";  // above any process id
  const std::string live = StorePath(d) + ".tmp-" + std::to_string(getppid());
  WriteFile(dead, "{");
  WriteFile(live, "{");
  FileStore s(d.path());
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(live));
}

}  // namespace
}  // namespace sdl
