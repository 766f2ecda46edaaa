// One run of the application on the desktop: the shared run, with the pages it opens shown
// by the system, its log on standard error and its sounds through the mixer. Both the
// interactive loop and the scenario runner drive it.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"
#include "platform/common/run_base.h"
#include "platform/sdl/audio.h"

namespace sdl {

// Seconds from SDL's performance counter, since the clock was made.
class RealClock final : public host::Clock {
 public:
  RealClock();
  double Now() const override;
  float FrameTime() const override { return frameTime_; }
  // A new frame begins: the frame time becomes the time since the previous one.
  void Tick();

 private:
  uint64_t start_;
  double last_ = 0;
  float frameTime_ = 0;
};

// The first of the person's preferred languages, or empty when the system names none.
std::string PreferredLanguage();

struct RunSettings {
  std::string language;    // ISO 639-1
  bool openUrls = true;    // false: pages are only recorded
  float aspect = 0.5625f;  // of the screen, at start
  float widthOrHeight = 0;
};

class Run final : public base::Run {
 public:
  // `audio` may be null: the run is then silent.
  Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, Audio* audio,
      RunSettings settings);

  // The window changed shape: the camera fits it again, by its new shape.
  void Fit(float aspect) { Refit(aspect, base::FitWidthOrHeight(aspect)); }

  std::string SystemLanguage() const override { return language_; }

 private:
  void ShowPage(const std::string& url) override;
  void WriteLog(std::string_view line) override;

  std::string language_;
  bool openUrls_;
};

}  // namespace sdl
