#include "platform/sdl/audio.h"

#include <iostream>

#include "platform/common/sounds.h"

namespace sdl {

void Audio::Open() {
  if (open_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(art::kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
    std::cerr << "ninefold: no sound: " << Mix_GetError() << std::endl;
    return;
  }
  open_ = true;
  Mix_AllocateChannels(static_cast<int>(chunks_.size()));
  for (size_t i = 0; i < chunks_.size(); ++i) {
    const std::vector<uint8_t> wav = art::WavFile(art::SynthesizeSound(static_cast<int>(i)));
    chunks_[i] = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunks_[i] == nullptr)
      std::cerr << "ninefold: sound " << i << ": " << Mix_GetError() << std::endl;
  }
}

Audio::~Audio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_) {
    if (c != nullptr) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Play(int index) {
  if (!open_ || index < 0 || index >= static_cast<int>(chunks_.size())) return;
  if (Mix_Chunk* c = chunks_[static_cast<size_t>(index)]) Mix_PlayChannel(index, c, 0);
}

void Audio::Mute(int index, bool muted) {
  if (!open_) return;
  Mix_Volume(index, muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace sdl
