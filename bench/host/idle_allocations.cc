// ninefold-idle-allocations: the heap allocations of the desktop game's loop while nothing
// happens, on the new-game panel of a first start and on a still board of a new game. The
// loop is the program's own (sdl::Interactive, at its frame-rate cap, on the real clock), in
// a window on whatever display SDL finds; every allocation of the process is counted, SDL's
// and the libraries' it loads as well. Prints `name value unit` lines.
//
//   ninefold-idle-allocations [--seconds S]     (3 s of each unless given)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/common/seeded_random.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/heap_count.h"
#include "platform/sdl/run.h"

namespace {

struct Counts {
  long steps = 0, presented = 0;
  long idleAllocations = 0, presentedAllocations = 0;
};

// One run from an empty store, one second to settle, then `seconds` counted.
Counts Measure(sdl::Window& window, bool board, double seconds) {
  char pattern[] = "/tmp/ninefold-idle-XXXXXX";
  Counts c;
  if (mkdtemp(pattern) == nullptr) return c;
  {
    sdl::FileStore store(pattern);
    sdl::RealClock clock;
    base::SeededRandom random{7};
    sdl::Interactive game(window, clock, random, store, nullptr, {"en", false, window.Aspect(), 0});
    if (board) game.run().Press("NewGameEasy");
    const uint64_t hz = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    const auto elapsed = [&] {
      return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(hz);
    };
    while (elapsed() < 1) {
      const uint64_t at = SDL_GetPerformanceCounter();
      game.Step();
      game.Wait(at);
    }
    while (elapsed() < 1 + seconds) {
      const uint64_t at = SDL_GetPerformanceCounter();
      const int64_t before = *sdl::HeapAllocations();
      const bool presented = game.Step();
      const int64_t made = *sdl::HeapAllocations() - before;
      ++c.steps;
      (presented ? c.presentedAllocations : c.idleAllocations) += made;
      c.presented += presented ? 1 : 0;
      game.Wait(at);
    }
  }
  std::filesystem::remove_all(pattern);
  return c;
}

void Print(const char* what, const Counts& c) {
  const long idle = c.steps - c.presented;
  std::printf("# %s: %ld frame steps, %ld presented\n", what, c.steps, c.presented);
  std::printf("idle_allocations_per_frame_%s %.2f allocations\n", what,
              idle > 0 ? static_cast<double>(c.idleAllocations) / static_cast<double>(idle) : 0.0);
  if (c.presented > 0) {
    std::printf("allocations_per_presented_frame_%s %.1f allocations\n", what,
                static_cast<double>(c.presentedAllocations) / static_cast<double>(c.presented));
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string_view(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
  }
  if (!sdl::HeapAllocations()) {
    std::fprintf(stderr, "ninefold-idle-allocations: no allocation count in this build\n");
    return 1;
  }
  std::unique_ptr<sdl::Window> window = sdl::Window::Open(450, 800);
  if (window == nullptr) return 1;
  std::printf("# SDL_VIDEODRIVER %s, renderer as the game picks it; the aim: 0 per idle frame\n",
              SDL_GetCurrentVideoDriver());
  Print("new_game_panel", Measure(*window, false, seconds));
  Print("still_board", Measure(*window, true, seconds));
  window.reset();
  SDL_Quit();
  return 0;
}
