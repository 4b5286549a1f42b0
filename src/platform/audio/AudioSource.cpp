/*
 * Drives one sound of the Audio service through a stored handle. Immediate and delayed plays both
 * pass through one private start, which stops the old handle before taking a new one. Without an
 * Audio service the calls do nothing audible and the queries return false.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/time/Clock.h"

namespace rwd {

void AudioSource::start(double at) {
  Audio* audio = engine().audio;
  if (!audio) return;
  audio->stop(handle_);
  handle_ = audio->play(clip, loop, volume, at);
  // play takes no pitch, so a changed one is sent right after; a handle of 0 from a failed play is
  // ignored by adjust.
  if (pitch_ != 1.f) audio->adjust(handle_, volume, pitch_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (Audio* audio = engine().audio) audio->adjust(handle_, volume, pitch_);
}

void AudioSource::setPitch(float p) {
  pitch_ = p;
  if (Audio* audio = engine().audio) audio->adjust(handle_, volume, pitch_);
}

void AudioSource::play() { start(-1.0); }

void AudioSource::playDelayed(float seconds) {
  // A negative or broken delay means "now" rather than a sound that never comes.
  if (!std::isfinite(seconds) || seconds <= 0.f) return play();
  // The service expects an absolute game time: at 12.0 s a delay of 0.5 gives 12.5.
  start(time().timePrecise() + seconds);
}

void AudioSource::stop() {
  if (Audio* audio = engine().audio) audio->stop(handle_);
  handle_ = 0;
}

bool AudioSource::isPlaying() const {
  Audio* audio = engine().audio;
  return audio && audio->isPlaying(handle_);
}

bool AudioSource::isScheduled() const {
  Audio* audio = engine().audio;
  return audio && audio->isScheduled(handle_);
}

void AudioSource::onCreate() {
  if (Audio* audio = engine().audio; audio && !clip.empty()) audio->preload(clip);
}

void AudioSource::onStart() {
  if (playOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

}  // namespace rwd
