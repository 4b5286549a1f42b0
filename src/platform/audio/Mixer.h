#pragma once
#include <array>
#include <memory>

#include "platform/audio/SoundClip.h"

namespace rwd {

// Sums the playing voices into an output buffer. Not thread-safe by itself: the owner holds
// the audio device's lock around every call while a device pulls from it.
class Mixer {
 public:
  static constexpr int kMaxVoices = 32;

  // Starts `clip` from its beginning as voice `id` (> 0); false when every voice is busy.
  bool add(int id, std::shared_ptr<const SoundClip> clip, bool loop, float volume);
  // Changes the volume and the pitch (playback rate: 2 is an octave up, 0.5 an octave down;
  // clamped to kMinPitch..kMaxPitch, NaN is 1) of voice `id` as it plays.
  void adjust(int id, float volume, float pitch);
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4.f;
  // Silences voice `id`; nothing happens when it is not playing.
  void stop(int id);
  // True while voice `id` has samples left (always, for a looping voice, until stopped).
  bool playing(int id) const;
  // Frees the slots of voices that ran out; called on the main thread, never from the device.
  void reap();
  // Scales the whole mix; 0 silences it. Values outside 0..1 (and NaN) are clamped.
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }
  // Writes `frames` frames of `channels` interleaved samples (the same mono mix on each).
  void mix(float* out, int frames, int channels);
  // Moves every voice on by `frames` without producing output (used when there is no device).
  void advance(long frames);
  int activeVoices() const;

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const SoundClip> clip;
    double pos = 0.0;  // in samples of the clip; between two samples when the pitch is not 1
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool done = false;
  };
  std::array<Voice, kMaxVoices> voices_{};
  float master_ = 1.f;
};

}  // namespace rwd
