#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

namespace rwd {

// The Audio service: a Mixer fed to an SDL audio device from its callback thread, or, with no
// device, advanced in game time so that sounds still end when they would have.
class SoundSystem : public Audio {
 public:
  // Opens the default audio device when `openDevice`; on failure logs one line and runs silent.
  SoundSystem(bool openDevice, std::string assetsDir);
  ~SoundSystem() override;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  float masterVolume() const override;
  void setMasterVolume(float v) override;
  void update(double gameTime) override;
  int play(const std::string& clip, bool loop, float volume, double startAt = -1.0) override;
  void preload(const std::string& clip) override;
  void adjust(int handle, float volume, float pitch) override;
  void stop(int handle) override;
  bool isPlaying(int handle) const override;
  bool isScheduled(int handle) const override;
  bool hasDevice() const override { return device_ != 0; }
  // Pauses the device.
  void setHeld(bool held) override;

 private:
  struct Pending {
    int handle;
    std::shared_ptr<const SoundClip> clip;
    bool loop;
    float volume;
    double startAt;
    float pitch = 1.f;
  };
  static void callback(void* self, std::uint8_t* stream, int len);
  void lock() const;
  void unlock() const;
  void start(const Pending& p);

  SoundBank bank_;
  Mixer mixer_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when silent
  int channels_ = 2;
  std::vector<Pending> pending_;
  double now_ = 0.0;           // game time of the last update
  long long mixedFrames_ = 0;  // frames advanced so far without a device
  int nextHandle_ = 1;
};

}  // namespace rwd
