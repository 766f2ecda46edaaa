// Sound output: the five synthesized clips, mixed by the game itself into an SDL audio
// device, each source on a voice of its own. Without an audio device everything stays
// silent; nothing fails.
//
// SDL_mixer is not used: the clips are the game's own samples at the device's rate, and its
// decoders (FluidSynth, JACK, FLAC, Opus, MP3 and theirs, some twenty libraries) took
// 3.5 MiB of the process once the sound was on, a fifth of the whole game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/common/scene_model.h"
#include "view/scene.h"

namespace sdl {

// The mixing, apart from any device: 16-bit mono clips, each played on a voice of its own.
class Voices {
 public:
  using Clips = std::array<std::vector<int16_t>, scene::kSounds.size()>;
  explicit Voices(Clips clips) : clips_(std::move(clips)) {}

  // Plays clip `index` from its start, also when it is playing already.
  void Play(int index);
  // A muted voice plays on unheard, as a muted source of the scene does.
  void Mute(int index, bool muted);
  // The next `frames` samples: every playing voice added, clamped to 16 bits.
  void Mix(int16_t* out, size_t frames);

 private:
  struct Voice {
    size_t at = 0;  // the next sample of its clip
    bool playing = false;
    bool muted = false;
  };
  Clips clips_;
  std::array<Voice, scene::kSounds.size()> voices_{};
};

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
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;  // 0 until the device is open
  std::array<bool, scene::kSounds.size()> muted_{};
  std::optional<Voices> voices_;
};

}  // namespace sdl
