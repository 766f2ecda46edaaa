// ninefold: the desktop game in an SDL2 window.
//
//   ninefold [--store DIR]                     play
//   ninefold --script FILE [--screenshot PNG]  run a scenario script in the window
//            [--store DIR] [--open-urls] [--realtime]
//   --stats (either way)                       print start-up and frame timings
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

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

// A script's window: the reference shape, small enough for any desktop.
constexpr int kScriptHeight = 800;

struct Options {
  std::string script;
  std::string screenshot;
  std::string store;
  bool openUrls = false;
  bool realtime = false;
  bool stats = false;
};

void Usage() {
  std::cerr << "usage: ninefold [--store DIR] [--stats]\n"
               "       ninefold --script FILE [--screenshot FILE.png] [--store DIR] [--open-urls]\n"
               "                [--realtime] [--stats]\n";
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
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
    std::string dir = pref;
    SDL_free(pref);
    return dir;
  }
  return ".";
}

int Play(const Options& o, sdl::FrameStats* stats) {
  std::unique_ptr<sdl::Window> window = sdl::Window::Open(0, 0);
  if (window == nullptr) return 1;
  window->SetStats(stats);
  sdl::Audio audio;  // opened after the first frame
  sdl::FileStore store(o.store.empty() ? DataFolder() : o.store);
  sdl::RealClock clock;
  base::SeededRandom random{std::random_device{}()};
  const float aspect = window->Aspect();
  sdl::Run run(clock, random, store, &audio,
               {sdl::PreferredLanguage(), true, aspect, base::FitWidthOrHeight(aspect)});
  run.Start();
  for (bool first = true; !run.quit(); first = false) {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const art::Viewport view = window->View(run.scene().OrthographicSize());
      switch (e.type) {
        case SDL_QUIT:
          run.Quit();
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) run.Fit(window->Aspect());
          break;
        // Touch presses come as finger events; the mouse events SDL makes of them are dropped.
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            run.PointerDown(-1, view, window->ToOutput(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            run.PointerUp(-1, view, window->ToOutput(e.button.x, e.button.y));
          }
          break;
        case SDL_FINGERDOWN:
          run.PointerDown(e.tfinger.fingerId, view,
                          {e.tfinger.x * view.width, e.tfinger.y * view.height});
          break;
        case SDL_FINGERUP:
          run.PointerUp(e.tfinger.fingerId, view,
                        {e.tfinger.x * view.width, e.tfinger.y * view.height});
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            run.ReleaseEscape();
          }
          break;
        default:
          break;
      }
    }
    clock.Tick();
    run.Frame();
    window->Draw(run.scene(), clock.Now());
    window->Present();
    // What the first frame does not need waits until it is on the screen.
    if (first) {
      window->ShowIcon();
      audio.Open();
    }
    const int fps = run.frameCap().value_or(60);
    if (fps > 0) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      const double left = 1.0 / fps - spent;
      if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000));
    }
  }
  if (stats != nullptr) stats->Report();
  return 0;
}

int RunScript(const Options& o, sdl::FrameStats* stats) {
  const script::ScriptFile file = script::ReadScriptFile(o.script);
  if (!file.error.empty()) {
    std::cout << file.error << std::endl;
    return 2;
  }
  std::unique_ptr<sdl::Window> window = sdl::Window::Open(450, kScriptHeight);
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
    sdl::ScriptSession session(*window, &audio, {storeDir, o.openUrls, o.realtime, kScriptHeight});
    std::istringstream text(file.text);
    script::RunScript(o.script, text, std::cout, totals, session);
    if (!o.screenshot.empty()) {
      session.Draw();
      shot = window->SavePng(o.screenshot);
      window->Present();
    }
  }
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(storeDir, ec);
  }
  if (stats != nullptr) stats->Report();
  std::cout << totals.passed << " passed, " << totals.failed << " failed" << std::endl;
  const int status = script::ExitStatus(totals);
  return status != 0 ? status : (shot ? 0 : 3);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    Usage();
    return 2;
  }
  std::optional<sdl::FrameStats> stats;
  if (o.stats) stats.emplace(std::cout);
  sdl::FrameStats* s = stats ? &*stats : nullptr;
  const int status = o.script.empty() ? Play(o, s) : RunScript(o, s);
  SDL_Quit();
  return status;
}
