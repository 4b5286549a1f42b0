/*
 * Keeps a fixed set of voices and sums them into the device buffer. A slot is free while its clip
 * is null; a voice that ends or is stopped is only marked done and holds its slot until reap
 * clears it. Without a device, advance moves the same positions, so voices end as they would when
 * mixed.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rwd {

bool Mixer::add(int id, std::shared_ptr<const SoundClip> clip, bool loop, float volume) {
  if (!clip || id <= 0) return false;
  for (auto& v : voices_) {
    if (v.clip) continue;
    v.id = id;
    v.clip = std::move(clip);
    v.pos = 0.0;
    v.pitch = 1.f;
    v.volume = std::max(0.f, volume);
    v.loop = loop;
    // An empty clip is done at once, so the fmod calls in mix and advance never divide by a length
    // of 0.
    v.done = v.clip->samples.empty();
    return true;
  }
  return false;
}

void Mixer::adjust(int id, float volume, float pitch) {
  for (auto& v : voices_) {
    if (!v.clip || v.id != id) continue;
    // Written as a comparison so that a NaN volume becomes 0.
    v.volume = volume > 0.f ? volume : 0.f;
    v.pitch = std::isnan(pitch) ? 1.f : std::clamp(pitch, kMinPitch, kMaxPitch);
  }
}

void Mixer::stop(int id) {
  for (auto& v : voices_) {
    // The clip stays referenced until reap() so that no clip is ever freed on the device thread.
    if (v.clip && v.id == id) v.done = true;
  }
}

bool Mixer::playing(int id) const {
  for (auto& v : voices_) {
    if (v.clip && v.id == id && !v.done) return true;
  }
  return false;
}

void Mixer::reap() {
  for (auto& v : voices_) {
    if (v.clip && v.done) v = Voice{};
  }
}

void Mixer::setMasterVolume(float v) { master_ = v > 0.f ? std::min(v, 1.f) : 0.f; }

void Mixer::mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.f);
  for (auto& v : voices_) {
    if (!v.clip || v.done) continue;
    const auto& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    const float gain = v.volume * master_;
    for (int f = 0; f < frames; ++f) {
      if (v.pos >= n) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        // Keeps the overshoot, so a loop stays in time: position 10.5 in a clip of 10 samples goes
        // on at 0.5.
        v.pos = std::fmod(v.pos, n);
      }
      // Linear interpolation between the two samples around the position (exact at pitch 1).
      const auto i = static_cast<std::size_t>(v.pos);
      const float frac = static_cast<float>(v.pos - static_cast<double>(i));
      // A loop blends its last sample into its first, a single play into silence. Between samples
      // 0.4 and 0.8, position 2.25 gives 0.4 + 0.4 * 0.25 = 0.5.
      const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.f);
      const float x = (frac > 0.f ? s[i] + (next - s[i]) * frac : s[i]) * gain;
      v.pos += v.pitch;
      for (int c = 0; c < channels; ++c) out[f * channels + c] += x;
    }
    // Catches a voice that used its last sample exactly at the end of the buffer, so playing turns
    // false now and not one buffer later.
    if (!v.loop && v.pos >= n) v.done = true;
  }
  // Clamped after all voices are summed, since together they can pass 1.
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * channels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::advance(long frames) {
  if (frames <= 0) return;
  for (auto& v : voices_) {
    if (!v.clip || v.done) continue;
    const double n = static_cast<double>(v.clip->samples.size());
    v.pos += static_cast<double>(frames) * v.pitch;
    if (v.loop) {
      v.pos = std::fmod(v.pos, n);
    } else if (v.pos >= n) {
      v.done = true;
    }
  }
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && !v.done; }));
}

}  // namespace rwd
