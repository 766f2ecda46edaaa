// The game's five sounds, synthesized: short clips of 16-bit mono PCM, in the order of the
// scene's list of sound sources (SelAudio, DestroyAudio, GameOverAudio, ButtonAudio,
// PathAudio).
#pragma once

#include <cstdint>
#include <vector>

namespace art {

inline constexpr int kSampleRate = 44100;

struct Clip {
  int sampleRate = kSampleRate;
  std::vector<int16_t> samples;  // mono
};

// The clip of the scene's sound `index` (0..4); empty for any other index.
Clip SynthesizeSound(int index);

// The clip as the bytes of a RIFF WAVE file (PCM, 16-bit, mono).
std::vector<uint8_t> WavFile(const Clip& clip);

}  // namespace art
