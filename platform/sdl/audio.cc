#include "platform/sdl/audio.h"

#include <algorithm>
#include <iostream>

#include "platform/common/sounds.h"

namespace sdl {

void Audio::Open() {
  if (device_ != 0) return;
  for (size_t i = 0; i < voices_.size(); ++i) {
    voices_[i].clip = art::SynthesizeSound(static_cast<int>(i)).samples;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "ninefold: no sound: " << SDL_GetError() << std::endl;
    return;
  }
  // The clips' own format; SDL converts it for the device.
  SDL_AudioSpec want{};
  want.freq = art::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &Audio::Mix;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::cerr << "ninefold: no sound: " << SDL_GetError() << std::endl;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

Audio::~Audio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Mix(void* audio, Uint8* stream, int bytes) {
  auto& voices = static_cast<Audio*>(audio)->voices_;
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
  for (size_t i = 0; i < count; ++i) {
    int sum = 0;
    for (Voice& v : voices) {
      if (v.at >= v.clip.size()) continue;
      if (!v.muted) sum += v.clip[v.at];
      ++v.at;
    }
    out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
  }
}

void Audio::Play(int index) {
  if (device_ == 0 || index < 0 || index >= static_cast<int>(voices_.size())) return;
  SDL_LockAudioDevice(device_);
  voices_[static_cast<size_t>(index)].at = 0;
  SDL_UnlockAudioDevice(device_);
}

void Audio::Mute(int index, bool muted) {
  if (device_ == 0 || index < 0 || index >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<size_t>(index)];
  if (v.muted == muted) return;  // only this thread writes it
  SDL_LockAudioDevice(device_);
  v.muted = muted;
  SDL_UnlockAudioDevice(device_);
}

}  // namespace sdl
