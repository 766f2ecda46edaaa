#include "platform/sdl/run.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <utility>

#include <SDL.h>

namespace sdl {

RealClock::RealClock() : start_(SDL_GetPerformanceCounter()) {}

double RealClock::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void RealClock::Tick() {
  const double now = Now();
  frameTime_ = static_cast<float>(now - last_);
  last_ = now;
}

std::string PreferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return "";
  std::string language = locales[0].language != nullptr ? locales[0].language : "";
  SDL_free(locales);
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

Run::Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, Audio* audio,
         RunSettings settings)
    : base::Run(clock, random, prefs, audio, settings.aspect, settings.widthOrHeight),
      language_(std::move(settings.language)),
      openUrls_(settings.openUrls) {}

void Run::ShowPage(const std::string& url) {
  if (openUrls_ && SDL_OpenURL(url.c_str()) != 0) {
    std::cerr << "ninefold: cannot open " << url << ": " << SDL_GetError() << std::endl;
  }
}

void Run::WriteLog(std::string_view line) { std::cerr << "ninefold: " << line << std::endl; }

}  // namespace sdl
