// The stored preferences on disk: what survives a run, what a damaged file becomes, and
// what a failed write leaves behind.
#include "platform/sdl/file_store.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sdl/tests/temp_dir.h"

namespace sdl {
namespace {

using sdltest::Slurp;
using sdltest::TempDir;
using sdltest::WriteFile;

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
    EXPECT_TRUE(s.live().empty());
    const std::string aside = StorePath(d) + ".damaged-1";
    EXPECT_EQ(s.movedAside(), aside);
    EXPECT_EQ(Slurp(aside), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(StorePath(d)));
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    // The game goes on with a fresh store beside the kept file.
    s.SetInt("Score", 3);
    EXPECT_TRUE(s.Flush());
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
  EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 9);
}

TEST(FileStore, AFailedWriteKeepsTheLastDurableFile) {
  TempDir d;
  FileStore s(d.path());
  s.SetInt("Score", 1);
  ASSERT_TRUE(s.Flush());
  const std::string before = Slurp(StorePath(d));
  // The temporary file's place is taken, so the write cannot begin.
  const std::string temp = StorePath(d) + ".tmp-" + std::to_string(getpid());
  std::filesystem::create_directory(temp);
  s.SetInt("Score", 2);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.Flush());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_EQ(Slurp(StorePath(d)), before);
  EXPECT_EQ(s.GetInt("Score", 0), 2);  // the live value stays
  EXPECT_EQ(std::get<int32_t>(s.durable().at("Score")), 1);
  std::filesystem::remove(temp);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 2);
}

TEST(FileStore, AWriteToAVanishedFolderFails) {
  TempDir d;
  const std::string dir = d / "data";
  FileStore s(dir);
  std::filesystem::remove_all(dir);
  s.SetInt("Score", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.Flush());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

TEST(FileStore, PresetIsDurableAndReloadDropsWhatWasNotFlushed) {
  TempDir d;
  FileStore s(d.path());
  s.SetInt("Live", 1);
  EXPECT_TRUE(s.Preset("Undo", 3));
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
