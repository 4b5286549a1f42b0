#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace rwd {

// A sound source on a scene object. Scene values: "clip" (a sound recipe name from
// assets/sounds), "loop", "playOnAwake", "volume". Silent when there is no audio device.
class AudioSource : public Behaviour {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1.f;

  // Starts the clip from its beginning now.
  void play();
  // Starts the clip from its beginning after `seconds` of game time.
  void playDelayed(float seconds);
  void stop();
  bool isPlaying() const;

  void onStart() override;
  void onDestroy() override;

 private:
  int voice_ = -1;       // mixer voice while playing
  double startAt_ = -1;  // game time of a delayed start, or -1
};

}  // namespace rwd
