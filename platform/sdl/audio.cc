#include "platform/sdl/audio.h"

#include <iostream>
#include <string>

#include "platform/common/sounds.h"

namespace sdl {

struct Mixer {
  decltype(&Mix_Linked_Version) LinkedVersion;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_CloseAudio) CloseAudio;
};

namespace {

// The names the library's runtime package installs, by system.
constexpr const char* kMixerFiles[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib",
                                       "SDL2_mixer.dll"};

template <class F>
bool Find(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return f != nullptr;
}

// Opens the library once; null, with the reason on standard error, when it is missing or
// not of the version the game was built against. It stays loaded: the audio thread runs
// its code until the process ends.
const Mixer* LoadMixer() {
  static const Mixer* const loaded = []() -> const Mixer* {
    void* library = nullptr;
    std::string why;  // the first name's failure: the others belong to other systems
    for (const char* file : kMixerFiles) {
      if ((library = SDL_LoadObject(file)) != nullptr) break;
      if (why.empty()) why = SDL_GetError();
    }
    if (library == nullptr) {
      std::cerr << "ninefold: no sound: SDL_mixer: " << why << std::endl;
      return nullptr;
    }
    static Mixer m{};
    const bool found = Find(library, "Mix_Linked_Version", m.LinkedVersion) &&
                       Find(library, "Mix_OpenAudio", m.OpenAudio) &&
                       Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
                       Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
                       Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                       Find(library, "Mix_Volume", m.Volume) &&
                       Find(library, "Mix_HaltChannel", m.HaltChannel) &&
                       Find(library, "Mix_FreeChunk", m.FreeChunk) &&
                       Find(library, "Mix_CloseAudio", m.CloseAudio);
    if (!found) {
      std::cerr << "ninefold: no sound: SDL_mixer: " << SDL_GetError() << std::endl;
      return nullptr;
    }
    if (const SDL_version* v = m.LinkedVersion(); v->major != SDL_MIXER_MAJOR_VERSION) {
      std::cerr << "ninefold: no sound: SDL_mixer " << int{v->major} << "." << int{v->minor}
                << " is not version " << SDL_MIXER_MAJOR_VERSION << std::endl;
      return nullptr;
    }
    return &m;
  }();
  return loaded;
}

}  // namespace

void Audio::Open() {
  if (mix_ != nullptr) return;
  const Mixer* mix = LoadMixer();
  if (mix == nullptr) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      mix->OpenAudio(art::kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
    std::cerr << "ninefold: no sound: " << SDL_GetError() << std::endl;
    return;
  }
  mix_ = mix;
  mix_->AllocateChannels(static_cast<int>(chunks_.size()));
  for (size_t i = 0; i < chunks_.size(); ++i) {
    const std::vector<uint8_t> wav = art::WavFile(art::SynthesizeSound(static_cast<int>(i)));
    chunks_[i] = mix_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunks_[i] == nullptr)
      std::cerr << "ninefold: sound " << i << ": " << SDL_GetError() << std::endl;
  }
}

Audio::~Audio() {
  if (mix_ == nullptr) return;
  mix_->HaltChannel(-1);
  for (Mix_Chunk* c : chunks_) {
    if (c != nullptr) mix_->FreeChunk(c);
  }
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Play(int index) {
  if (mix_ == nullptr || index < 0 || index >= static_cast<int>(chunks_.size())) return;
  if (Mix_Chunk* c = chunks_[static_cast<size_t>(index)]) mix_->PlayChannelTimed(index, c, 0, -1);
}

void Audio::Mute(int index, bool muted) {
  if (mix_ == nullptr) return;
  mix_->Volume(index, muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace sdl
