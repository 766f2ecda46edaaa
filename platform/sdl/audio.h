// Sound output through SDL's audio device: the five synthesized clips, each source on a
// voice of its own, summed in the device's callback. Without an audio device everything
// stays silent; nothing fails.
//
// SDL's own device, rather than SDL_mixer: the game plays five clips it makes itself, and
// SDL_mixer's decoders and their libraries (FluidSynth, JACK, OpenMP, ...) took some 5 ms to
// load at every start, a fifth of the time to the first frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/common/scene_model.h"
#include "view/scene.h"

namespace sdl {

class Audio final : public model::SoundOutput {
 public:
  // Silent until opened.
  Audio() = default;
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the device and makes the clips: some milliseconds, which the game spends after
  // its first frame is out rather than before. A source played before is not heard.
  void Open();

  // The source's clip starts again from its beginning.
  void Play(int index) override;
  // A muted source falls silent at once, also in the middle of its clip, which plays on
  // unheard.
  void Mute(int index, bool muted);
  bool open() const { return device_ != 0; }

 private:
  struct Voice {
    std::vector<int16_t> clip;
    size_t at = SIZE_MAX;  // the next sample; past the end when not playing
    bool muted = false;
  };
  static void Mix(void* audio, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::array<Voice, scene::kSounds.size()> voices_;
};

}  // namespace sdl
