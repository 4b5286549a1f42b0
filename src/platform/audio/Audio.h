#pragma once
#include <memory>
#include <string>

namespace rwd {

// The sound service: a small mixer on an SDL audio device. Sound sources are components
// (see AudioSource.h). Without a device (servers, --headless) it stays silent.
class Audio {
 public:
  virtual ~Audio() = default;
  // Master volume, 0 or 1 in the game (mute); sources are scaled by it.
  virtual float masterVolume() const = 0;
  virtual void setMasterVolume(float v) = 0;
  // Engine side, once per frame: starts sources whose delay ran out (game time).
  virtual void update(float gameTime) = 0;
};

// Opens the audio device when `enabled`; falls back to silence with one log line.
std::unique_ptr<Audio> createAudio(bool enabled, const std::string& assetsDir);

}  // namespace rwd
