// ninefold: the desktop game in an SDL2 window.
//
//   ninefold [--store DIR]                     play
//   ninefold --script FILE [--screenshot PNG]  run a scenario script in the window
//            [--store DIR] [--open-urls] [--realtime] [--height POINTS]
//   --stats (either way)                       print start-up and frame timings
//   ninefold --help | --version
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "platform/common/seeded_random.h"
#include "platform/script/script_file.h"
#include "platform/script/script_runner.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/run.h"
#include "platform/sdl/script_session.h"
#include "platform/sdl/window.h"
#include "view/scene.h"

namespace {

// A script's window: small enough for any desktop; its width follows the script's aspect.
constexpr int kScriptHeight = 800;

// The command line as Parse fills it in. An empty string means the option was not given: no script
// means play, and no store means the default folder, or a temporary one for a script.
struct Options {
  std::string script;
  std::string screenshot;
  std::string store;
  int height = kScriptHeight;
  bool openUrls = false;
  bool realtime = false;
  bool stats = false;
};

void Usage(std::ostream& out) {
  out << "usage: ninefold [--store DIR] [--stats]\n"
         "       ninefold --script FILE [--screenshot FILE.png] [--store DIR] [--open-urls]\n"
         "                [--realtime] [--height POINTS] [--stats]\n"
         "       ninefold --help | --version\n";
}

// --help and --version answer alone, wherever they stand among the arguments.
std::optional<int> Inform(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--version") {
      std::cout << "ninefold " NINEFOLD_VERSION "\n";
      return 0;
    }
    if (a == "--help" || a == "-h") {
      Usage(std::cout);
      std::cout
          << "\n"
             "Plays Ninefold, or runs a scenario script in the game's window.\n"
             "\n"
             "  --store DIR            keep settings and saved games in DIR\n"
             "                         (default $XDG_DATA_HOME/ninefold, ~/.local/share/ninefold)\n"
             "  --script FILE          run a scenario script instead of playing\n"
             "  --screenshot FILE.png  with --script: write the window at the script's end\n"
             "  --open-urls            with --script: open the pages the game opens\n"
             "  --realtime             with --script: every frame lasts its scripted time\n"
             "  --height POINTS        with --script: the window's height (default 800)\n"
             "  --stats                print start-up and frame timings and peak memory\n"
             "  -h, --help             print this help\n"
             "  --version              print the version\n";
      return 0;
    }
  }
  return std::nullopt;
}

// Fills o from the arguments; a repeated option overwrites its earlier value. False on an unknown
// option, a missing or bad value, or a screenshot without a script; o may then be partly filled,
// and main only prints the usage.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Takes the next argument and moves i onto it, so the loop's own step passes over it: for
    // "--height 600" at i = 1, i becomes 2 here and 3 at the next round.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--store") {
      if (!value(o.store)) return false;
    } else if (a == "--height") {
      std::string h;
      if (!value(h)) return false;
      // Text that is not a number gives 0 and is refused together with zero and negative heights.
      o.height = std::atoi(h.c_str());
      if (o.height <= 0) return false;
    } else if (a == "--open-urls") {
      o.openUrls = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else {
      return false;
    }
  }
  return o.screenshot.empty() || !o.script.empty();
}

// The user's data folder: $XDG_DATA_HOME/ninefold, else SDL's folder for the game.
std::string DataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/ninefold";
  }
  if (char* pref = SDL_GetPrefPath("", "ninefold")) {
    // SDL allocated the path, so it is copied before SDL_free and the copy is returned.
    std::string dir = pref;
    SDL_free(pref);
    return dir;
  }
  return ".";
}

// Plays until the run quits; stats may be null. The locals are destroyed in reverse order, so the
// game goes before the store, clock, audio and window it was given, and the store's destructor
// then waits for the last save to be written.
int Play(const Options& o, sdl::FrameStats* stats) {
  std::unique_ptr<sdl::Window> window = sdl::Window::Open(0, 0);
  if (window == nullptr) return 1;
  window->SetStats(stats);
  sdl::Audio audio;  // opened after the first frame
  sdl::FileStore store(o.store.empty() ? DataFolder() : o.store);
  sdl::RealClock clock;
  base::SeededRandom random{std::random_device{}()};
  sdl::Interactive game(*window, clock, random, store, &audio,
                        {sdl::PreferredLanguage(), true, window->Aspect()});
  bool first = true;
  while (!game.run().quit()) {
    const uint64_t stepStart = SDL_GetPerformanceCounter();
    // What the first frame does not need waits until it is on the screen.
    if (game.Step() && std::exchange(first, false)) {
      window->ShowIcon();
      audio.Open();
    }
    // While the window is out of sight, Step returns before running a frame, so such rounds are
    // not counted.
    if (stats != nullptr && game.inSight()) stats->Stepped();
    game.Wait(stepStart);
  }
  if (stats != nullptr) stats->Report();
  return 0;
}

// Returns 2 for a script that cannot be read, 1 when the window or the temporary store cannot be
// made, and otherwise a status drawn from the script's totals and the screenshot. The script is
// read before the window opens, so a bad file shows no window.
int RunScript(const Options& o, sdl::FrameStats* stats) {
  const script::ScriptFile file = script::ReadScriptFile(o.script);
  if (!file.error.empty()) {
    std::cout << file.error << std::endl;
    return 2;
  }
  std::unique_ptr<sdl::Window> window = sdl::Window::Open(450, o.height);
  if (window == nullptr) return 1;
  window->SetStats(stats);
  window->ShowIcon();
  sdl::Audio audio;
  audio.Open();
  // Without --store a script starts from an empty store of its own, removed afterwards.
  std::string storeDir = o.store;
  bool temporary = false;
  if (storeDir.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ninefold-script-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name only
    // after this call succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "ninefold: cannot make a temporary store" << std::endl;
      return 1;
    }
    storeDir = pattern;
    temporary = true;
  }
  script::ScriptTotals totals;
  bool shot = true;
  {
    // The enclosing block ends the session before the temporary folder it was given is removed.
    sdl::ScriptSession session(*window, &audio, {storeDir, o.openUrls, o.realtime, o.height});
    std::istringstream text(file.text);
    script::RunScript(o.script, text, std::cout, totals, session);
    if (!o.screenshot.empty()) {
      session.Draw();
      // Saved between Draw and Present, since a back buffer's contents are not guaranteed once it
      // has been presented.
      shot = window->SavePng(o.screenshot);
      window->Present();
    }
  }
  if (temporary) {
    std::error_code ec;
    // The error_code form does not throw when the removal fails, so a leftover folder does not
    // change the exit status.
    std::filesystem::remove_all(storeDir, ec);
  }
  if (stats != nullptr) stats->Report();
  std::cout << totals.passed << " passed, " << totals.failed << " failed" << std::endl;
  const int status = script::ExitStatus(totals);
  // The script's own status comes first. 3 is returned only when that status is 0 and the
  // screenshot failed, so a failed script with a failed screenshot still gives the script's
  // status.
  return status != 0 ? status : (shot ? 0 : 3);
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before Parse, so a request for help is answered even beside options that Parse would
  // refuse.
  if (const std::optional<int> status = Inform(argc, argv)) return *status;
  Options o;
  if (!Parse(argc, argv, o)) {
    Usage(std::cerr);
    return 2;
  }
  std::optional<sdl::FrameStats> stats;
  if (o.stats) stats.emplace(std::cout);
  // Null without --stats; otherwise it points into this function's optional, which outlives both
  // calls below.
  sdl::FrameStats* s = stats ? &*stats : nullptr;
  const int status = o.script.empty() ? Play(o, s) : RunScript(o, s);
  // The window and audio are locals of Play and RunScript, so they are already destroyed when SDL
  // shuts down.
  SDL_Quit();
  return status;
}
