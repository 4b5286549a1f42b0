#pragma once
#include <memory>
#include <string>

namespace rwd {

// The sound service: a small mixer on an SDL audio device. Sound sources are components
// (see AudioSource.h). Without a device (servers, --headless) it stays silent, and voices
// then run out in game time so that the game sees the same playing states.
class Audio {
 public:
  virtual ~Audio() = default;
  // Master volume, 0 or 1 in the game (mute); sources are scaled by it.
  virtual float masterVolume() const = 0;
  virtual void setMasterVolume(float v) = 0;
  // Engine side, once per frame: starts sounds whose delay ran out (game time).
  virtual void update(double gameTime) = 0;
  // Plays the clip assets/sounds/<clip>.json at game time `startAt` (now when it is not later
  // than the last update); returns a handle > 0, or 0 when the clip is missing or broken.
  virtual int play(const std::string& clip, bool loop, float volume, double startAt = -1.0) = 0;
  // Renders a clip now (at scene load) so that its first play does not stall a frame.
  virtual void preload(const std::string& clip) = 0;
  // Changes the volume and the pitch (playback rate, 1 as rendered) of a sound that plays or
  // waits to start; unknown or finished handles are ignored.
  virtual void adjust(int handle, float volume, float pitch) {}
  // Stops a sound or cancels its delayed start; unknown or finished handles are ignored.
  virtual void stop(int handle) = 0;
  // True from the start of the sound until it ends or is stopped (false while it waits).
  virtual bool isPlaying(int handle) const = 0;
  // True while a sound waits for its delayed start.
  virtual bool isScheduled(int handle) const = 0;
  // True when sound really reaches a device.
  virtual bool hasDevice() const = 0;
  // Holds every sound where it is (an advertisement over the game) or lets it go on; the
  // master volume is left as the game set it. A service without a device only notes it: its
  // voices run in game time, which stands still meanwhile.
  virtual void setHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

// Opens the audio device when `enabled`; falls back to silence with one log line.
std::unique_ptr<Audio> createAudio(bool enabled, const std::string& assetsDir);

}  // namespace rwd
