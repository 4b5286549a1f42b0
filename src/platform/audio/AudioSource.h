#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace rwd {

// A sound source on a scene object. Scene values: "clip" (a sound recipe name from
// assets/sounds), "loop", "playOnAwake", "volume". A source plays one sound at a time: each
// play replaces the previous one. Silent when there is no audio device or the clip is broken.
class AudioSource : public Behaviour {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1.f;

  // Starts the clip from its beginning now, replacing a sound or delayed start of this source.
  void play();
  // Starts the clip from its beginning after `seconds` of game time (replacing as play does).
  void playDelayed(float seconds);
  // Changes the volume and the pitch (playback rate, 1 as rendered) of the source, the sound
  // playing now included; later plays keep them.
  void setVolume(float v);
  void setPitch(float p);
  float pitch() const { return pitch_; }
  // Stops the sound or cancels its delayed start; does nothing when it is already stopped.
  void stop();
  // True while the sound plays (a looping one until stopped); false while it waits to start.
  bool isPlaying() const;
  // True while a delayed start is waiting.
  bool isScheduled() const;

  // Creation (scene load): renders the clip ahead of its first play.
  void onCreate() override;
  // Scene start: plays the clip when playOnAwake is set.
  void onStart() override;
  // Object destroyed or scene discarded: the sound ends with its source.
  void onDestroy() override;

 private:
  void start(double at);
  int handle_ = 0;  // the Audio service's handle of the current sound, 0 when none
  float pitch_ = 1.f;
};

}  // namespace rwd
