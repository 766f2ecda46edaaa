/*
 * Mixes clips into the buffers SDL asks for. Voices holds a position for each clip and does the
 * summing; Audio owns the device and passes Play and Mute on to it. Once the device runs, Mix is
 * called on SDL's audio thread, so both take the device lock before touching the voices.
 */
#include "platform/sdl/audio.h"

#include <algorithm>
#include <iostream>

#include "platform/common/sounds.h"

namespace sdl {

void Voices::Play(int index) {
  if (index < 0 || index >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<size_t>(index)];
  v.at = 0;
  // An empty clip never counts as playing, so Mix can rely on a playing voice having samples left.
  v.playing = !clips_[static_cast<size_t>(index)].empty();
}

void Voices::Mute(int index, bool muted) {
  if (index >= 0 && index < static_cast<int>(voices_.size()))
    voices_[static_cast<size_t>(index)].muted = muted;
}

void Voices::Mix(int16_t* out, size_t frames) {
  // In blocks, summed wide on the stack: the audio thread allocates nothing.
  constexpr size_t kBlock = 256;
  for (size_t done = 0; done < frames; done += kBlock) {
    // 600 frames are mixed as 256, 256 and 88.
    const size_t count = std::min(kBlock, frames - done);
    std::array<int32_t, kBlock> sum{};
    for (size_t i = 0; i < voices_.size(); ++i) {
      Voice& v = voices_[i];
      if (!v.playing) continue;
      const std::vector<int16_t>& clip = clips_[i];
      // No underflow: playing turns false as soon as the position reaches the clip's end.
      const size_t n = std::min(count, clip.size() - v.at);
      if (!v.muted) {
        for (size_t f = 0; f < n; ++f) sum[f] += clip[v.at + f];
      }
      v.at += n;
      v.playing = v.at < clip.size();
    }
    for (size_t f = 0; f < count; ++f) {
      // Written even when no voice plays, which fills the buffer with silence. Two samples of
      // 30000 add to 60000 and come out as 32767.
      out[done + f] =
          static_cast<int16_t>(std::clamp(sum[f], int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    }
  }
}

void Audio::Open() {
  if (device_ != 0) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "ninefold: no sound: " << SDL_GetError() << std::endl;
    return;
  }
  Voices::Clips clips;
  for (size_t i = 0; i < clips.size(); ++i) {
    clips[i] = art::SynthesizeSound(static_cast<int>(i)).samples;
  }
  // The voices must exist before the device runs, because Fill dereferences them unchecked. Mutes
  // set before opening are carried over here.
  voices_.emplace(std::move(clips));
  for (size_t i = 0; i < muted_.size(); ++i) voices_->Mute(static_cast<int>(i), muted_[i]);
  // The clips' own format; SDL converts to the device's where it differs.
  SDL_AudioSpec want{};
  want.freq = art::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::cerr << "ninefold: no sound: " << SDL_GetError() << std::endl;
    voices_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens a device paused; callbacks begin with this call.
  SDL_PauseAudioDevice(device_, 0);
}

Audio::~Audio() {
  if (device_ == 0) return;
  // Closing ends the callbacks before the voices they read are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On SDL's audio thread; the main thread's changes hold the device's lock.
void Audio::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<Audio*>(self)->voices_->Mix(reinterpret_cast<int16_t*>(stream),
                                          static_cast<size_t>(bytes) / sizeof(int16_t));
}

void Audio::Play(int index) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  voices_->Play(index);
  SDL_UnlockAudioDevice(device_);
}

void Audio::Mute(int index, bool muted) {
  if (index < 0 || index >= static_cast<int>(muted_.size())) return;
  // Remembered even without a device, for Open to apply.
  muted_[static_cast<size_t>(index)] = muted;
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  voices_->Mute(index, muted);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace sdl
