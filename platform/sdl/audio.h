// Sound output through SDL_mixer: the five synthesized clips, each source on a channel of
// its own. Without an audio device everything stays silent; nothing fails.
#pragma once

#include <array>

#include <SDL.h>
#include <SDL_mixer.h>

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

  void Play(int index) override;
  // A muted source falls silent at once, also in the middle of its clip.
  void Mute(int index, bool muted);
  bool open() const { return open_; }

 private:
  bool open_ = false;
  std::array<Mix_Chunk*, scene::kSounds.size()> chunks_{};
};

}  // namespace sdl
