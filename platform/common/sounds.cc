#include "platform/common/sounds.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace art {

namespace {

constexpr double kTau = 6.283185307179586;

// A tone: frequency glides from f0 to f1, with a quick attack and an exponential decay.
struct Tone {
  double start;  // seconds into the clip
  double length;
  double f0, f1;
  double gain;
  double decay;     // per second
  double overtone;  // share of the second harmonic
};

void AddTone(std::vector<double>& mix, const Tone& t) {
  const size_t first = static_cast<size_t>(t.start * kSampleRate);
  const size_t count = static_cast<size_t>(t.length * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double s = static_cast<double>(i) / kSampleRate;
    const double f = t.f0 + (t.f1 - t.f0) * (s / t.length);
    phase += kTau * f / kSampleRate;
    // 4 ms of attack and 8 ms of release keep the edges free of clicks.
    const double attack = std::min(1.0, s / 0.004);
    const double release = std::min(1.0, (t.length - s) / 0.008);
    const double env = attack * release * std::exp(-t.decay * s);
    mix[first + i] +=
        t.gain * env * (std::sin(phase) * (1 - t.overtone) + std::sin(2 * phase) * t.overtone);
  }
}

Clip Render(double seconds, std::initializer_list<Tone> tones) {
  std::vector<double> mix(static_cast<size_t>(seconds * kSampleRate), 0.0);
  for (const Tone& t : tones) AddTone(mix, t);
  Clip clip;
  clip.samples.reserve(mix.size());
  for (double v : mix) {
    clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000)));
  }
  return clip;
}

}  // namespace

Clip SynthesizeSound(int index) {
  switch (index) {
    case 0:  // SelAudio: a light tick
      return Render(0.09, {{0, 0.09, 880, 990, 0.45, 35, 0.2}});
    case 1:  // DestroyAudio: a rising chime
      return Render(0.5, {{0.00, 0.30, 784, 784, 0.30, 9, 0.25},
                          {0.07, 0.30, 988, 988, 0.30, 9, 0.25},
                          {0.14, 0.36, 1319, 1319, 0.32, 8, 0.2}});
    case 2:  // GameOverAudio: three falling notes
      return Render(1.0, {{0.00, 0.32, 523, 523, 0.35, 4, 0.3},
                          {0.28, 0.32, 415, 415, 0.35, 4, 0.3},
                          {0.56, 0.44, 330, 300, 0.40, 3, 0.3}});
    case 3:  // ButtonAudio: a soft click
      return Render(0.05, {{0, 0.05, 600, 400, 0.35, 60, 0.1}});
    case 4:  // PathAudio: a short upward swoosh
      return Render(0.16, {{0, 0.16, 330, 660, 0.30, 12, 0.15}});
    default:
      return {};
  }
}

std::vector<uint8_t> WavFile(const Clip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  // Sized once and written in place: growing it piece by piece trips g++ 12's
  // -Wstringop-overflow at -O3.
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  auto text = [&](std::string_view s) {
    for (char c : s) out[at++] = static_cast<uint8_t>(c);
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);  // bytes a second
  u16(2);         // bytes a frame
  u16(16);        // bits a sample
  text("data");
  u32(dataBytes);
  for (int16_t s : clip.samples) u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace art
