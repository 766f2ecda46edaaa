// Kills a process in the middle of rewriting the store, many times over: the file must
// always hold one complete store, the last written or the one before it. The store writes
// on a thread of its own, and some kills must land inside its writes (its temporary file
// is there when the process dies). The game itself is killed so too, while it plays and
// saves, and the next start must resume the position the surviving file holds.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/keys.h"
#include "platform/common/stored_json.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/store_generation.h"
#include "platform/sdl/tests/temp_dir.h"
#include "tools/bot/runs.h"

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

// The desktop program on a script with its store in `store`, standard output to `out`.
pid_t StartGame(const std::string& script, const std::string& store, const std::string& out) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    execl(NINEFOLD, NINEFOLD, "--script", script.c_str(), "--store", store.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

int Finish(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The facts a `dump` printed: NAME VALUE, one a line.
std::map<std::string, std::string> Facts(const std::string& text) {
  std::map<std::string, std::string> facts;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    if (space != std::string::npos) facts[line.substr(0, space)] = line.substr(space + 1);
  }
  return facts;
}

int32_t Int(const stored::ValueMap& m, std::string_view key, int32_t fallback) {
  const auto it = m.find(key);
  const int32_t* i = it == m.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return i != nullptr ? *i : fallback;
}

// How far a resumed start must agree with the store it read: the board, the coming balls,
// the score and the difficulty of slot 4, or no game at all when there is none to resume.
std::string Disagreement(const stored::ValueMap& m, std::map<std::string, std::string> facts) {
  const auto slot = [&](const keys::SlotField& f, std::initializer_list<int32_t> digits) {
    return Int(m, SlotKey(f.prefix, digits), f.fallback);
  };
  if (Int(m, keys::kAutoSave.name, keys::kAutoSave.fallback) != 1 ||
      slot(keys::kSlotTime, {4}) == 0) {
    return facts["ng"] == "0" ? "" : "a game runs with none saved to resume";
  }
  std::ostringstream why;
  if (facts["ng"] != "1") why << " no game runs;";
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      const std::string fact = "GA[" + std::to_string(x) + "," + std::to_string(y) + "]";
      const int32_t saved = slot(keys::kSlotCell, {4, x, y});
      if (facts[fact] != std::to_string(saved)) {
        why << " " << fact << " is " << facts[fact] << ", saved " << saved << ";";
      }
    }
  }
  for (int32_t k = 0; k < 3; ++k) {
    const std::string fact = "TriShara[" + std::to_string(k) + "]";
    const std::string saved = std::to_string(slot(keys::kSlotComingX, {4, k})) + "," +
                              std::to_string(slot(keys::kSlotComingY, {4, k})) + "," +
                              std::to_string(slot(keys::kSlotComingCode, {4, k}));
    if (facts[fact] != saved) why << " " << fact << " is " << facts[fact] << ", saved " << saved;
  }
  if (facts["score"] != std::to_string(slot(keys::kSlotScore, {4}))) why << " the score differs;";
  if (facts["MaxBall"] != std::to_string(slot(keys::kSlotDifficulty, {4}))) {
    why << " the difficulty differs;";
  }
  return why.str();
}

// Kills the game while it plays a long scripted game and saves after every turn, at random
// moments, NINEFOLD_CRASH_KILLS times (40 unless set; README.md gives a long run's figures).
// After each kill the folder holds the store and at most the killed writer's temporary
// file, never a damaged one; the next start removes the temporary file (its writer is dead)
// and resumes exactly the position the surviving file holds.
TEST(StoreCrash, AKilledGameResumesTheLastSavedPosition) {
  const char* asked = std::getenv("NINEFOLD_CRASH_KILLS");
  const int kills = asked != nullptr ? std::atoi(asked) : 40;
  sdltest::TempDir d;
  const std::string store = d / "store";
  const std::string game = d / "game.scn";
  const std::string resume = d / "resume.scn";
  const std::string out = d / "out.txt";
  // Greedy games on the normal difficulty, the balls travelling frame by frame: a turn, and
  // a save, every few dozen frames.
  {
    bot::Harness h(4242);
    std::mt19937 chance(4242);
    h.Start();
    for (int g = 0; g < 2; ++g) {
      bot::GameOptions o;
      o.strategy = bot::Strategy::kGreedy;
      o.anim = true;
      bot::Player player(o.strategy, 100 + static_cast<uint32_t>(g));
      bot::PlayGame(h, player, o, chance);
    }
    ASSERT_FALSE(h.failed()) << h.failure();
    std::ofstream(game) << h.Script();
  }
  std::ofstream(resume) << "start\ndump\n";

  // Once uninterrupted: the script holds on this host, and how long it takes.
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(Finish(StartGame(game, store, out)), 0) << sdltest::Slurp(out);
  const auto whole = std::chrono::steady_clock::now() - begun;
  constexpr std::chrono::milliseconds kWindow(800);
  std::filesystem::remove_all(store);

  std::mt19937 random(777);
  const std::string path = store + "/" + std::string(sdl::FileStore::kFileName);
  int midWrite = 0, resumed = 0, ended = 0;
  for (int run = 0; run < kills; ++run) {
    SCOPED_TRACE("kill " + std::to_string(run));
    const pid_t child = StartGame(game, store, out);
    ASSERT_GT(child, 0);
    // Within the first part of the game only, so that a slow (sanitizer) build takes no
    // longer per kill.
    const auto window = std::min<std::chrono::steady_clock::duration>(whole, kWindow);
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(window) *
                       std::uniform_real_distribution<double>(0.02, 0.98)(random);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (!WIFSIGNALED(status)) {
      ++ended;  // a run slower to start than the timed one
      ASSERT_EQ(status, 0) << sdltest::Slurp(out);
      continue;
    }

    const std::string temp = path + ".tmp-" + std::to_string(child);
    if (!std::filesystem::exists(store)) continue;  // killed before it made its folder
    for (const auto& e : std::filesystem::directory_iterator(store)) {
      const std::string p = e.path().string();
      EXPECT_TRUE(p == path || p.rfind(temp, 0) == 0) << "left after the kill: " << p;
      midWrite += p.rfind(temp, 0) == 0 ? 1 : 0;
    }
    if (!std::filesystem::exists(path)) continue;  // killed before its first save
    int dropped = 0;
    const std::optional<stored::ValueMap> saved = stored::ParseJson(sdltest::Slurp(path), &dropped);
    ASSERT_TRUE(saved.has_value() && dropped == 0) << "the store does not parse";

    ASSERT_EQ(Finish(StartGame(resume, store, out)), 0) << sdltest::Slurp(out);
    const std::string why = Disagreement(*saved, Facts(sdltest::Slurp(out)));
    EXPECT_EQ(why, "");
    resumed += Int(*saved, keys::kAutoSave.name, 0) == 1 ? 1 : 0;
    for (const auto& e : std::filesystem::directory_iterator(store)) {
      EXPECT_EQ(e.path().string(), path) << "left after the next start";
    }
    std::filesystem::remove_all(store);  // the next game starts afresh
  }
  RecordProperty("kills_inside_a_write", midWrite);
  RecordProperty("kills_resumed", resumed);
  std::cout << kills << " kills over a game of "
            << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
            << " ms: " << midWrite << " inside a write, " << resumed << " resumed a saved game, "
            << ended << " ended first\n";
  EXPECT_LT(ended, kills / 4 + 1) << "most runs ended before their kill";
  EXPECT_GT(resumed, kills / 2) << "few kills found a game to resume";
}

}  // namespace
