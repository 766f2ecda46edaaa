#include "platform/sdl/run.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <utility>

#include <SDL.h>

#include "view/scene.h"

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

float FitWidthOrHeight(float aspect) {
  return aspect < scene::kReferenceWidth / scene::kReferenceHeight ? 0.0f : 1.0f;
}

Run::Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, Audio* audio,
         RunSettings settings)
    : settings_(std::move(settings)), audio_(audio), scene_(clock, settings_.aspect) {
  scene_.SetSoundOutput(audio_);
  world_ = std::make_unique<World>(host::Services{clock, random, prefs, *this, scene_},
                                   settings_.widthOrHeight);
}

void Run::Frame() {
  scene_.DestroyExpired();
  world_->Frame();
}

void Run::Fit(float aspect) {
  scene_.SetAspect(aspect);
  scene_.SetOrthographicSize(scene::kCameraSize);
  world_->camera().WidthOrHeight = FitWidthOrHeight(aspect);
  world_->camera().Start(scene_);
}

void Run::PressBegan(int64_t id, const art::Viewport& view, art::PointF at) {
  const art::Hit hit = art::HitTest(scene_, view, at);
  if (hit.onCell) world_->Tap(hit.x, hit.y);
  std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
  pointers_.push_back({id, hit.button});
}

void Run::PressEnded(int64_t id, const art::Viewport& view, art::PointF at) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const Pointer& p) { return p.id == id; });
  if (it == pointers_.end()) return;
  const scene::ButtonDesc* began = it->button;
  pointers_.erase(it);
  art::Release(scene_, *world_, began, art::HitTest(scene_, view, at));
}

bool Run::EscapeReleased() { return std::exchange(escape_, false); }

void Run::OpenUrl(std::string_view url) {
  urls_.emplace_back(url);
  if (settings_.openUrls && SDL_OpenURL(urls_.back().c_str()) != 0) {
    std::cerr << "ninefold: cannot open " << url << ": " << SDL_GetError() << std::endl;
  }
}

void Run::Log(std::string_view line) {
  log_.emplace_back(line);
  std::cerr << "ninefold: " << line << std::endl;
}

}  // namespace sdl
