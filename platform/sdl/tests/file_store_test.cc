// The stored preferences on disk: what survives a run, what a damaged file becomes, and
// what a failed write leaves behind.
#include "platform/sdl/file_store.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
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
      {"a string", R"("Score")"},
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

// The store holds integers and strings; a value of any other kind reads as unset, as a key
// of the other type does, and every good key stays in play. The file as it was is copied
// aside, never lost, and the next save rewrites the store without the odd value.
TEST(FileStore, AValueOfAnotherKindReadsAsUnsetAndTheFileIsCopiedAside) {
  const char* const odd[] = {"1.5",  "true", "false",      "null",        R"({"B": 1})", "[1, 2]",
                             "1e12", "-0.0", "2147483648", "-2147483649", "4294967296"};
  for (const char* value : odd) {
    SCOPED_TRACE(value);
    TempDir d;
    const std::string bytes =
        std::string(R"({"Score4": 1250, "Bad": )") + value + R"(, "Name": "Ann"})";
    WriteFile(StorePath(d), bytes);
    testing::internal::CaptureStderr();
    FileStore s(d.path());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.GetInt("Score4", 0), 1250);
    EXPECT_EQ(s.GetString("Name", ""), "Ann");
    EXPECT_EQ(stored::Describe(s.live(), "Bad"), "absent");
    EXPECT_EQ(s.GetInt("Bad", -5), -5);
    const std::string aside = StorePath(d) + ".damaged-1";
    EXPECT_EQ(s.movedAside(), aside);
    EXPECT_EQ(Slurp(aside), bytes);
    EXPECT_EQ(Slurp(StorePath(d)), bytes);  // a copy: the file stays until the next save
    EXPECT_NE(err.find("unset"), std::string::npos) << err;

    s.SetInt("Score4", 1300);
    ASSERT_TRUE(s.Flush());
    ASSERT_TRUE(s.Wait());
    testing::internal::CaptureStderr();
    FileStore again(d.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(stored::ToMap(again.live()), (ValueMap{{"Name", "Ann"}, {"Score4", 1300}}));
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(Slurp(aside), bytes);
  }
}

// A copy never replaces an earlier one; when no copy can be made, the file is not written.
TEST(FileStore, ACopyAsideTakesTheNextFreeNameOrTheFileIsNotWritten) {
  TempDir d;
  const std::string bytes = R"({"Score4": 7, "Bad": null})";
  WriteFile(StorePath(d) + ".damaged-1", "earlier");
  WriteFile(StorePath(d), bytes);
  testing::internal::CaptureStderr();
  {
    FileStore s(d.path());
    EXPECT_EQ(s.movedAside(), StorePath(d) + ".damaged-2");
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Slurp(StorePath(d) + ".damaged-1"), "earlier");
  EXPECT_EQ(Slurp(StorePath(d) + ".damaged-2"), bytes);

  // No copy can be made (files are limited to fewer bytes than the store's): the file is
  // left as it is, and no save writes over it.
  const std::string dir = d / "data";
  std::filesystem::create_directory(dir);
  const std::string path = dir + "/" + std::string(FileStore::kFileName);
  WriteFile(path, bytes);
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit small = was;
  small.rlim_cur = 8;
  void (*const xfsz)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::optional<FileStore> s;
  s.emplace(dir);
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, xfsz);
  std::cerr.clear();  // in case standard error is a file, which the limit refused too
  EXPECT_EQ(s->GetInt("Score4", 0), 7);
  EXPECT_TRUE(s->movedAside().empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
  s->SetInt("Score4", 8);
  EXPECT_FALSE(s->Flush());
  EXPECT_EQ(Slurp(path), bytes);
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
  // Every temporary name is taken, so the write cannot begin.
  const std::string temp = StorePath(d) + ".tmp-" + std::to_string(getpid());
  for (int n = 0; n < FileStore::kTempNames; ++n) {
    std::filesystem::create_directory(n == 0 ? temp : temp + "-" + std::to_string(n));
  }
  s.SetInt("Score", 2);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(s.Flush());  // handed over; the writer has not failed yet
  EXPECT_FALSE(s.Wait());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_EQ(Slurp(StorePath(d)), before);
  EXPECT_EQ(s.GetInt("Score", 0), 2);  // the live value stays
  EXPECT_EQ(stored::Describe(s.durable(), "Score"), "int:1");

  std::filesystem::remove(temp + "-" + std::to_string(FileStore::kTempNames - 1));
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

// A disk that refuses every write (read-only, full) says why once, not at every save: each
// kind of failure once, and again only after a write has succeeded in between.
TEST(FileStore, EachKindOfFailureIsReportedOnceUntilAWriteSucceeds) {
  TempDir d;
  const std::string dir = d / "data";
  FileStore s(dir);
  const auto saves = [&](int n) {
    testing::internal::CaptureStderr();
    for (int i = 0; i < n; ++i) {
      s.SetInt("Score", s.GetInt("Score", 0) + 1);
      s.Flush();
      s.Wait();
    }
    return testing::internal::GetCapturedStderr();
  };
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  std::filesystem::remove_all(dir);
  std::string err = saves(4);  // ENOENT
  EXPECT_EQ(lines(err), 1) << err;
  WriteFile(dir, "a file where the folder was");
  err = saves(3);  // ENOTDIR, a kind not seen yet
  EXPECT_EQ(lines(err), 1) << err;
  EXPECT_NE(err.find(std::strerror(ENOTDIR)), std::string::npos) << err;
  EXPECT_EQ(lines(saves(2)), 0);
  std::filesystem::remove(dir);
  std::filesystem::create_directory(dir);
  EXPECT_EQ(saves(2), "");  // written: the next failure is news again
  std::filesystem::remove_all(dir);
  err = saves(3);
  EXPECT_EQ(lines(err), 1) << err;
  EXPECT_NE(err.find(std::strerror(ENOENT)), std::string::npos) << err;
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
    std::string name = "n";
    s.SetString("Name", name += std::to_string(score));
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

// Only a regular file of at most kMaxBytes is read. Anything else is a damaged store that
// is never read: its name is moved aside (the FIFO or device itself stays as it is), the
// game starts from its defaults and saves to a new regular file.
TEST(FileStore, ReadsOnlyARegularFileOfBoundedSize) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    mode_t kind;  // of what is moved aside, as lstat sees it
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, S_IFIFO},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, S_IFDIR},
      {"a link to /dev/zero",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, S_IFLNK},
      {"a link to /dev/urandom",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/urandom", p); }, S_IFLNK},
      {"a sparse file over the limit",
       [](const std::string& p) {
         WriteFile(p, "{}");
         std::filesystem::resize_file(p, FileStore::kMaxBytes + 1);
       },
       S_IFREG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    c.make(StorePath(d));
    testing::internal::CaptureStderr();
    // Run aside, so that a reader stuck on the FIFO fails the test instead of hanging it.
    std::future<std::unique_ptr<FileStore>> opened =
        std::async(std::launch::async, [&] { return std::make_unique<FileStore>(d.path()); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      close(open(StorePath(d).c_str(), O_WRONLY | O_NONBLOCK));  // lets it go
      ADD_FAILURE() << "reading the store blocked";
    }
    std::unique_ptr<FileStore> s = opened.get();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    EXPECT_TRUE(stored::Keys(s->live()).empty());
    const std::string aside = StorePath(d) + ".damaged-1";
    EXPECT_EQ(s->movedAside(), aside);
    struct stat st;
    ASSERT_EQ(lstat(aside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
    if (c.kind == S_IFREG) {
      EXPECT_EQ(st.st_size, FileStore::kMaxBytes + 1);
    }

    s->SetInt("Score", 3);
    EXPECT_TRUE(s->Flush());
    EXPECT_TRUE(s->Wait());
    ASSERT_EQ(lstat(StorePath(d).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 3);
  }
  struct stat zero;
  ASSERT_EQ(stat("/dev/zero", &zero), 0);
  EXPECT_TRUE(S_ISCHR(zero.st_mode));
}

TEST(FileStore, ReadsAFileOfExactlyTheLimit) {
  TempDir d;
  std::string bytes = R"({"Score": 12})";
  bytes.resize(static_cast<size_t>(FileStore::kMaxBytes), ' ');
  WriteFile(StorePath(d), bytes);
  FileStore s(d.path());
  EXPECT_EQ(s.GetInt("Score", 0), 12);
  EXPECT_TRUE(s.movedAside().empty());
}

// A link at the store's name (as dotfile managers make) stays a link: saves replace its
// target, atomically in the target's folder, and no temporary file is left in either.
TEST(FileStore, SavesThroughALinkToARegularFile) {
  for (const bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "relative link" : "absolute link");
    TempDir d;
    std::filesystem::create_directories(d / "dotfiles/ninefold");
    const std::string target = d / "dotfiles/ninefold/prefs.json";
    WriteFile(target, R"({"Score": 5})");
    const std::string dir = d / "data";
    std::filesystem::create_directory(dir);
    std::filesystem::create_symlink(relative ? "../dotfiles/ninefold/prefs.json" : target,
                                    dir + "/" + std::string(FileStore::kFileName));
    {
      FileStore s(dir);
      EXPECT_EQ(s.GetInt("Score", 0), 5);
      EXPECT_EQ(s.path(), std::filesystem::canonical(target).string());
      s.SetInt("Score", 6);
      ASSERT_TRUE(s.Flush());
      ASSERT_TRUE(s.Wait());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/" + std::string(FileStore::kFileName)));
    EXPECT_EQ(FileStore(dir).GetInt("Score", 0), 6);
    EXPECT_EQ(stored::ParseJson(Slurp(target)), (ValueMap{{"Score", 6}}));
    for (const std::string& folder : {dir, d / "dotfiles/ninefold"}) {
      for (const auto& e : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
      }
    }
  }
}

// A link planted at the temporary file's name is never followed: its target stays as it
// was, and the write goes to another name.
TEST(FileStore, NeverWritesThroughALinkAtTheTemporaryName) {
  TempDir d;
  const std::string victim = d / "victim";
  WriteFile(victim, "precious");
  const std::string temp = StorePath(d) + ".tmp-" + std::to_string(getpid());
  std::filesystem::create_symlink(victim, temp);
  std::filesystem::create_symlink(d / "nowhere", temp + "-1");  // dangling, also taken
  FileStore s(d.path());
  s.SetInt("Score", 4);
  ASSERT_TRUE(s.Flush());
  ASSERT_TRUE(s.Wait());
  EXPECT_EQ(Slurp(victim), "precious");
  EXPECT_FALSE(std::filesystem::exists(d / "nowhere"));
  EXPECT_FALSE(std::filesystem::is_symlink(StorePath(d)));
  EXPECT_EQ(FileStore(d.path()).GetInt("Score", 0), 4);
}

TEST(FileStore, RemovesTemporariesOfDeadWritersOnly) {
  TempDir d;
  const std::string dead = StorePath(d) + ".tmp-2147483647";  // above any process id
  const std::string deadAgain = dead + "-3";                  // a second name of the same writer
  const std::string live = StorePath(d) + ".tmp-" + std::to_string(getppid());
  const std::string liveAgain = live + "-1";
  const std::string other = StorePath(d) + ".tmp-2147483647-x";  // not a name the store makes
  for (const std::string& p : {dead, deadAgain, live, liveAgain, other}) WriteFile(p, "{");
  FileStore s(d.path());
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_FALSE(std::filesystem::exists(deadAgain));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(liveAgain));
  EXPECT_TRUE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace sdl
