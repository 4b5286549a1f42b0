#pragma once
#include <string>

#include "platform/audio/SoundClip.h"

namespace rwd {

// Writes a clip as a WAV file: 16-bit PCM, one channel, at the clip's sample rate.
class WavFile {
 public:
  // False with `error` set when the file cannot be written.
  static bool write(const std::string& path, const SoundClip& clip, std::string& error);
  // The clip's highest absolute sample (1 is full scale).
  static float peak(const SoundClip& clip);
};

}  // namespace rwd
