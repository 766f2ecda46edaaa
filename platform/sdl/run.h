// One run of the application on the desktop: the shared run, with the pages it opens shown
// by the system, its log on standard error and its sounds through the mixer. Both the
// interactive loop and the scenario runner drive it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/host.h"
#include "platform/common/run_base.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/window.h"

namespace sdl {

// Seconds from SDL's performance counter since the clock was made, less those paused.
class RealClock final : public base::PlayClock {
 public:
  RealClock();

 private:
  double HostSeconds() const override;

  uint64_t start_;
};

// The first of the person's preferred languages, or empty when the system names none.
std::string PreferredLanguage();

struct RunSettings {
  std::string language;    // ISO 639-1
  bool openUrls = true;    // false: pages are only recorded
  float aspect = 0.5625f;  // of the screen, at start
  // The camera fit's blend; none fits each shape the window takes.
  std::optional<float> widthOrHeight = std::nullopt;
};

class Run final : public base::Run {
 public:
  // `audio` may be null: the run is then silent.
  Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, Audio* audio,
      RunSettings settings);

  std::string SystemLanguage() const override { return language_; }

 private:
  void ShowPage(const std::string& url) override;
  void WriteLog(std::string_view line) override;

  std::string language_;
  bool openUrls_;
};

// The game's key for a key the keyboard reports; none for a key the game does not use.
std::optional<base::Key> KeyOf(const SDL_Keysym& key);

// The game as a person plays it: one run in the window, on a clock that stops while the
// window is minimized or hidden.
class Interactive {
 public:
  // `audio` may be null: the run is then silent.
  Interactive(Window& window, base::PlayClock& clock, host::Random& random,
              host::Preferences& prefs, Audio* audio, RunSettings settings);

  // Takes the events that came. While the window is in sight the clock ticks, the frame
  // step runs and the frame is presented unless its picture is the one on the screen; out
  // of sight nothing runs and the clock stands still. True when a frame was presented.
  bool Step();
  // Waits out what is left, at the frame-rate cap, of a step that began at `stepStart` (SDL's
  // performance counter); out of sight, until an event comes.
  void Wait(uint64_t stepStart);

  bool inSight() const { return !hidden_ && !minimized_; }
  Run& run() { return run_; }
  // Frame steps run so far.
  int64_t steps() const { return steps_; }

 private:
  void Handle(const SDL_Event& e);

  Window& window_;
  base::PlayClock& clock_;
  Run run_;
  bool hidden_ = false, minimized_ = false;
  int64_t steps_ = 0;
};

}  // namespace sdl
