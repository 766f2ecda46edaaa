// The desktop's own mixing of the five clips: each clip comes out sample for sample as it
// was made, voices add up and clamp, a replay starts over, a muted voice plays on unheard.
#include "platform/sdl/audio.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/sounds.h"

namespace {

// Clip i of `clips`; the others empty.
sdl::Voices::Clips Clips(std::vector<std::vector<int16_t>> clips) {
  sdl::Voices::Clips all;
  for (size_t i = 0; i < clips.size(); ++i) all[i] = std::move(clips[i]);
  return all;
}

std::vector<int16_t> Mixed(sdl::Voices& v, size_t frames) {
  std::vector<int16_t> out(frames, 1234);  // whatever the device held: every sample is written
  v.Mix(out.data(), out.size());
  return out;
}

TEST(Mixing, ASynthesizedClipComesOutAsItWasMade) {
  // Every clip the game makes, in buffers of the size the device asks and of an odd size.
  for (int i = 0; i < static_cast<int>(scene::kSounds.size()); ++i) {
    SCOPED_TRACE(i);
    const std::vector<int16_t> clip = art::SynthesizeSound(i).samples;
    ASSERT_FALSE(clip.empty());
    sdl::Voices::Clips clips;
    clips[static_cast<size_t>(i)] = clip;
    sdl::Voices v(clips);
    v.Play(i);
    std::vector<int16_t> heard;
    for (size_t frames = 1024; heard.size() < clip.size() + 2000; frames = 1024 + 777 - frames) {
      const std::vector<int16_t> part = Mixed(v, frames);
      heard.insert(heard.end(), part.begin(), part.end());
    }
    EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + static_cast<long>(clip.size())),
              clip);
    // Then silence: a clip plays once.
    EXPECT_EQ(std::vector<int16_t>(heard.begin() + static_cast<long>(clip.size()), heard.end()),
              std::vector<int16_t>(heard.size() - clip.size(), 0));
  }
}

TEST(Mixing, VoicesAddReplaysStartOverAndMutedVoicesPlayOnUnheard) {
  struct Step {
    const char* what;
    std::vector<int> play;                   // voices started before the mix
    std::vector<std::pair<int, bool>> mute;  // mutes set before it
    std::vector<int16_t> heard;              // the next four samples
  };
  const std::vector<Step> steps = {
      {"nothing plays: silence", {}, {}, {0, 0, 0, 0}},
      {"two voices add", {0, 1}, {}, {101, 202, 303, 404}},
      {"a replay starts over", {0}, {}, {105, 206, 307, 408}},
      {"a muted voice goes on unheard", {}, {{0, true}}, {9, 10, 11, 12}},
      {"unmuted, it is heard where it has got to", {}, {{0, false}}, {113, 214, 315, 416}},
      {"past the short one's end, the long one alone", {}, {}, {100, 200, 300, 400}},
      {"past their ends, silence", {}, {}, {0, 0, 0, 0}},
  };
  sdl::Voices v(
      Clips({{100, 200, 300, 400, 100, 200, 300, 400, 100, 200, 300, 400, 100, 200, 300, 400},
             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (int i : s.play) v.Play(i);
    for (auto [i, muted] : s.mute) v.Mute(i, muted);
    EXPECT_EQ(Mixed(v, 4), s.heard);
  }
}

TEST(Mixing, LoudVoicesClampInsteadOfWrapping) {
  sdl::Voices v(Clips({{30000, -30000, 20000}, {30000, -30000, -20000}}));
  v.Play(0);
  v.Play(1);
  EXPECT_EQ(Mixed(v, 3), (std::vector<int16_t>{32767, -32768, 0}));
}

}  // namespace
