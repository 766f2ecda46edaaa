// Kills a process in the middle of rewriting the store, many times over: the file must
// always hold one complete store, the last written or the one before it. The store writes
// on a thread of its own, and some kills must land inside its writes (its temporary file
// is there when the process dies).
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/common/stored_json.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/store_generation.h"
#include "platform/sdl/tests/temp_dir.h"

namespace {

TEST(StoreCrash, AKilledWriterLeavesACompleteStore) {
  sdltest::TempDir d;
  const std::string path = d / std::string(sdl::FileStore::kFileName);
  std::mt19937 random(12345);
  int32_t last = 0;
  int midWrite = 0;
  constexpr int kKills = 80;
  for (int run = 0; run < kKills; ++run) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl(STORE_WRITER, STORE_WRITER, d.path().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Once the writer has flushed at least once, kill it at a random moment of its loop.
    int32_t seen = last;
    for (int wait = 0; wait < 20000 && seen == last; ++wait) {
      std::this_thread::sleep_for(std::chrono::microseconds(250));
      const std::optional<stored::ValueMap> now = stored::ParseJson(sdltest::Slurp(path));
      if (now && now->count("Generation")) seen = std::get<int32_t>(now->at("Generation"));
    }
    if (seen > last) std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    midWrite += std::filesystem::exists(path + ".tmp-" + std::to_string(child)) ? 1 : 0;

    SCOPED_TRACE("kill " + std::to_string(run));
    ASSERT_GT(seen, last) << "the writer made no progress";
    const std::optional<stored::ValueMap> store = stored::ParseJson(sdltest::Slurp(path));
    ASSERT_TRUE(store.has_value()) << "the store does not parse";
    ASSERT_TRUE(store->count("Generation"));
    const int32_t g = std::get<int32_t>(store->at("Generation"));
    EXPECT_EQ(*store, sdltest::Generation(g)) << "generation " << g << " is not complete";
    EXPECT_GE(g, seen);
    last = g;
  }
  RecordProperty("kills_inside_a_write", midWrite);
  EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
  for (const auto& e : std::filesystem::directory_iterator(d.path())) {
    EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos);
  }
}

}  // namespace
