#pragma once
#include <string>
#include <vector>

namespace rwd {

// A sound rendered to mono PCM, shared by every voice that plays it.
struct SoundClip {
  // Sample rate of every clip and of the mixer's output.
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<float> samples;  // mono, -1..1, at kSampleRate
};

}  // namespace rwd
