#include "platform/audio/SoundSystem.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/log/Log.h"

namespace rwd {

namespace {
// Game time is a sum of float frame times; a start due "at 12 s" must not slip a frame because
// the sum reads 11.9999998.
constexpr double kStartTolerance = 1e-6;

// While it lives, the process's standard error goes nowhere. The sound libraries below SDL
// (ALSA's above all) print their own lines there when a machine has no sound device ("ALSA lib
// pcm.c:...: Unknown PCM default"); the player is told once, by the game's own warning.
class QuietStderr {
 public:
  QuietStderr() {
#if defined(__unix__)
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__)
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

SoundSystem::SoundSystem(bool openDevice, std::string assetsDir) : bank_(std::move(assetsDir)) {
  if (!openDevice) {
    Log::info("audio: no device in this mode, sound is silent");
    return;
  }
  int started = 0;
  {
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (started != 0) {
    Log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays without sound");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = SoundClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SoundSystem::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Rate and sample format are fixed (SDL converts if the hardware differs) because the clips
  // are rendered at kSampleRate; only the channel count may follow the device.
  SDL_AudioDeviceID dev = 0;
  {
    QuietStderr quiet;
    dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  }
  if (dev == 0) {
    Log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = dev;
  channels_ = have.channels > 0 ? have.channels : 2;
  SDL_PauseAudioDevice(device_, 0);
}

SoundSystem::~SoundSystem() {
  if (device_) {
    // Closing the device ends the callbacks, which has to happen before mixer_ is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// Runs on the audio thread with the device lock already held by SDL, so it does not call lock.
// `len` is in bytes: 8192 bytes in stereo are 8192 / 8 = 1024 frames.
void SoundSystem::callback(void* self, std::uint8_t* stream, int len) {
  auto* s = static_cast<SoundSystem*>(self);
  const int frames = len / static_cast<int>(sizeof(float) * s->channels_);
  s->mixer_.mix(reinterpret_cast<float*>(stream), frames, s->channels_);
}

void SoundSystem::lock() const {
  if (device_) SDL_LockAudioDevice(device_);
}
void SoundSystem::unlock() const {
  if (device_) SDL_UnlockAudioDevice(device_);
}

float SoundSystem::masterVolume() const {
  lock();
  float v = mixer_.masterVolume();
  unlock();
  return v;
}

void SoundSystem::setMasterVolume(float v) {
  lock();
  mixer_.setMasterVolume(v);
  unlock();
}

void SoundSystem::setHeld(bool held) {
  if (held == this->held()) return;
  Audio::setHeld(held);
  // While paused, SDL outputs silence and does not call callback, so it asks the mixer for no
  // samples.
  if (device_) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void SoundSystem::start(const Pending& p) {
  // Adding and pitching share one lock, so the callback cannot mix the new voice at the wrong
  // pitch in between. The log line waits until the lock is released.
  lock();
  bool ok = mixer_.add(p.handle, p.clip, p.loop, p.volume);
  if (ok && p.pitch != 1.f) mixer_.adjust(p.handle, p.volume, p.pitch);
  unlock();
  if (!ok) Log::info("audio: all " + std::to_string(Mixer::kMaxVoices) + " voices busy, \"" + p.clip->name + "\" not played");
}

void SoundSystem::update(double gameTime) {
  if (!std::isfinite(gameTime)) return;
  if (!device_) {
    // Count frames from the absolute time so that rounding never accumulates.
    const long long target = std::llround(gameTime * SoundClip::kSampleRate);
    // Going from 1.0 s to 1.5 s advances 66150 - 44100 = 22050 frames. When time jumps back
    // nothing is advanced and the count just restarts from the new time. This comes before the due
    // starts, so a new voice does not lose time that passed before it began.
    if (gameTime >= now_) mixer_.advance(static_cast<long>(target - mixedFrames_));
    mixedFrames_ = target;
  }
  now_ = gameTime;
  // Due starts are taken out before any is started so the list is not changed while walked.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->startAt <= gameTime + kStartTolerance) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) start(p);
  lock();
  mixer_.reap();
  unlock();
}

// Returns 0 when the clip failed, so 0 is never a valid handle. A sound that finds all voices busy
// still gets a handle.
int SoundSystem::play(const std::string& clip, bool loop, float volume, double startAt) {
  auto c = bank_.get(clip);
  if (!c) return 0;
  if (nextHandle_ <= 0) nextHandle_ = 1;  // wrapped after two billion sounds
  const int handle = nextHandle_++;
  Pending p{handle, std::move(c), loop, std::isfinite(volume) ? volume : 0.f, startAt};
  // A start that is past, due now or not finite plays at once; the default of -1 relies on this.
  if (std::isfinite(startAt) && startAt > now_ + kStartTolerance) {
    pending_.push_back(std::move(p));
  } else {
    start(p);
  }
  return handle;
}

// Renders the clip now, so that a later play does not have to; a broken recipe is also logged
// here.
void SoundSystem::preload(const std::string& clip) { bank_.get(clip); }

void SoundSystem::adjust(int handle, float volume, float pitch) {
  if (handle <= 0) return;
  if (!std::isfinite(volume)) volume = 0.f;
  // A queued sound is not in the mixer yet, so its values are kept in the queue until start
  // applies them.
  for (auto& p : pending_) {
    if (p.handle != handle) continue;
    p.volume = volume;
    p.pitch = pitch;
  }
  lock();
  mixer_.adjust(handle, volume, pitch);
  unlock();
}

void SoundSystem::stop(int handle) {
  if (handle <= 0) return;
  // Dropping the queued entry keeps a stopped sound from starting later.
  std::erase_if(pending_, [handle](const Pending& p) { return p.handle == handle; });
  lock();
  mixer_.stop(handle);
  unlock();
}

// Asks only the mixer: a sound still waiting in the queue is reported by isScheduled instead.
bool SoundSystem::isPlaying(int handle) const {
  if (handle <= 0) return false;
  lock();
  bool on = mixer_.playing(handle);
  unlock();
  return on;
}

bool SoundSystem::isScheduled(int handle) const {
  for (auto& p : pending_) {
    if (p.handle == handle) return true;
  }
  return false;
}

std::unique_ptr<Audio> createAudio(bool enabled, const std::string& assetsDir) {
  return std::make_unique<SoundSystem>(enabled, assetsDir);
}

}  // namespace rwd
