/*
 * Plays a script's run: settings made beforehand take effect when Start builds the run, and each
 * Frame moves the manual clock, steps the run, then draws and presents it.
 */
#include "platform/sdl/script_session.h"

#include <cmath>

#include <SDL.h>

namespace sdl {

// store_ reads options_, since the parameter is already moved from, so options_ must stay declared
// first.
ScriptSession::ScriptSession(Window& window, Audio* audio, Options options)
    : window_(window), audio_(audio), options_(std::move(options)), store_(options_.storeDir) {}

std::string ScriptSession::Stored(std::string_view key, bool durable) const {
  return stored::Describe(durable ? store_.durable() : store_.live(), key);
}

std::vector<std::string> ScriptSession::StoredKeys(bool durable) const {
  return stored::Keys(durable ? store_.durable() : store_.live());
}

void ScriptSession::Start() {
  // Height 800 at aspect 0.5625 gives 450; a tiny aspect still gives one pixel.
  const int width =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(options_.height) * aspect_)));
  window_.Resize(width, options_.height);
  // The camera reports the scripted aspect exactly, whatever the window rounded it to.
  run_ = std::make_unique<Run>(clock_, random_, store_, audio_,
                               RunSettings{language_, options_.openUrls, aspect_, widthOrHeight_});
  run_->Start();
}

void ScriptSession::Restart() {
  // The old run goes before the store and clock it was built on are reset.
  run_.reset();
  store_.Reload();
  clock_ = script::ManualClock{};
  Start();
}

void ScriptSession::Frame(float dt) {
  clock_.now += dt;
  clock_.frameTime = dt;
  run_->Frame();
  // The window stays responsive; a script ignores what a person does meanwhile.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Draw();
  window_.Present();
  // A dt of 0.4 waits 400 ms, on top of the drawing time.
  if (options_.realtime && dt > 0) SDL_Delay(static_cast<uint32_t>(std::lround(dt * 1000)));
}

void ScriptSession::Draw() {
  if (run_ == nullptr) {
    window_.DrawEmpty();
  } else {
    window_.Draw(*run_, clock_.now);
  }
}

}  // namespace sdl
