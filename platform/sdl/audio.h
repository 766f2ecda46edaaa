// Sound output through SDL_mixer: the five synthesized clips, each source on a channel of
// its own. Without an audio device, or without the library, everything stays silent;
// nothing fails.
//
// The library is opened when the sound is, after the first frame, rather than linked: the
// decoders Debian builds it with (FluidSynth, JACK, FLAC, Opus, MP3 and theirs) are some
// twenty libraries that would otherwise load before `main`, a third of the start-up.
#pragma once

#include <array>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/common/scene_model.h"
#include "view/scene.h"

namespace sdl {

struct Mixer;  // SDL_mixer's functions, found in the library at run time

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

  void Play(int index) override;
  // A muted source falls silent at once, also in the middle of its clip.
  void Mute(int index, bool muted) override;

 private:
  const Mixer* mix_ = nullptr;  // set once the device is open
  std::array<Mix_Chunk*, scene::kSounds.size()> chunks_{};
};

}  // namespace sdl
