// The program's device services seen from outside: the mixer's real output, silence
// without a sound card, and the web page handed to the desktop.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sdl/tests/program.h"

namespace {

using sdltest::RunNinefold;
using sdltest::TempDir;

// A selection's sound, played in real time into the disk driver's file.
std::string SelectionScript(const std::string& sound) {
  return "store str Sound " + sound + R"(
start
press NewGameCancel
board
1 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
tap 0 0
expect sound.SelAudio.plays 1
frame 0.4
)";
}

// The loudest sample of 16-bit audio.
int Peak(const std::string& raw) {
  int peak = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const int16_t s =
        static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | static_cast<uint8_t>(raw[i + 1]) << 8);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

TEST(Sound, PlaysAndMutedSourcesStaySilent) {
  struct Case {
    const char* sound;
    bool heard;
  };
  for (const Case& c : {Case{"on", true}, Case{"off", false}}) {
    SCOPED_TRACE(c.sound);
    TempDir dir;
    const std::string raw = dir / "out.raw";
    const sdltest::Outcome o = RunNinefold(dir, SelectionScript(c.sound), "", "--realtime",
                                           "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw);
    ASSERT_EQ(o.status, 0) << o.output;
    const std::string samples = sdltest::Slurp(raw);
    ASSERT_GT(samples.size(), 1000u) << "the mixer wrote nothing";
    if (c.heard) {
      EXPECT_GT(Peak(samples), 3000);
    } else {
      EXPECT_EQ(Peak(samples), 0);
    }
  }
}

TEST(Sound, NoAudioDeviceMeansSilenceNotFailure) {
  TempDir dir;
  const sdltest::Outcome o =
      RunNinefold(dir, SelectionScript("on"), "", "", "SDL_AUDIODRIVER=no-such-device");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("no sound"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("1 passed, 0 failed"), std::string::npos) << o.output;
}

// A stand-in for the desktop's opener in dir/bin, which writes down in dir/opened what it was
// asked to open. Returns the PATH setting that puts it first.
std::string StandInOpener(const TempDir& dir) {
  const std::string bin = dir / "bin";
  std::filesystem::create_directory(bin);
  sdltest::WriteFile(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" > " + (dir / "opened") + "\n");
  chmod((bin + "/xdg-open").c_str(), 0755);
  return "PATH=" + bin + ":" + std::getenv("PATH");
}

TEST(WebPage, TheRatePromptOpensTheStorePage) {
  TempDir dir;
  const std::string path = StandInOpener(dir);
  const std::string opened = dir / "opened";
  const std::string script =
      "start\npress NewGameEasy\ncall RatePanelShow\npress RateOK\n"
      "expect url https://ninefold.example/store\nexpect durable.Rate str:yes\n";
  const sdltest::Outcome o = RunNinefold(dir, script, "", "--open-urls", path);
  ASSERT_EQ(o.status, 0) << o.output;
  // The opener runs on its own; give it a moment.
  for (int i = 0; i < 100 && !std::filesystem::exists(opened); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(sdltest::Slurp(opened), "https://ninefold.example/store\n");
}

TEST(WebPage, AScriptOnlyRecordsPagesUnlessAsked) {
  TempDir dir;
  const std::string path = StandInOpener(dir);
  const std::string opened = dir / "opened";
  const sdltest::Outcome o =
      RunNinefold(dir, "start\ncall RatePanelShow\npress RateOK\nexpect urls 1\n", "", "", path);
  ASSERT_EQ(o.status, 0) << o.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(opened));
}

}  // namespace

namespace {

// The game played for real: it starts, keeps its store in the user's data folder and ends
// cleanly when the desktop asks it to close.
TEST(Play, StartsStoresAndQuitsWhenAsked) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    setenv("SDL_PREFERRED_LOCALES", "ru_RU", 1);
    execl(NINEFOLD, NINEFOLD, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first start stores the language it chose and flushes.
  const std::string store = dir / "ninefold/preferences.json";
  for (int i = 0; i < 250 && sdltest::Slurp(store).find("Lang") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few frames
  kill(child, SIGTERM);  // what a desktop's close request becomes
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string stored = sdltest::Slurp(store);
  EXPECT_NE(stored.find("\"First\": 0"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"Lang\": \"Rus\""), std::string::npos) << stored;
}

}  // namespace
