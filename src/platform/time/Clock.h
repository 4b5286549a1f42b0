#pragma once
#include <cstdint>

namespace rwd {

// Frame time, game time and the time scale. The engine advances it once per frame; fixed
// physics steps of kFixedStep seconds are drawn from an accumulator of scaled frame time.
class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;
  // The most real time one frame hands the game: a slow device (4 frames a second and up) keeps
  // game time with real time, its physics steps catching up, while a longer stall (a window
  // dragged, a debugger, the device asleep) costs at most this much game time and at most
  // kMaxStepsPerFrame steps, so a slow frame cannot make the next one slower still.
  static constexpr float kMaxFrameSeconds = 0.25f;
  // Most fixed steps run in one frame (room for kMaxFrameSeconds and a step left over from the
  // frame before); the rest of a longer hitch is dropped.
  static constexpr int kMaxStepsPerFrame = 14;

  // The seconds of game time a frame of `realSeconds` takes: negative ones are 0, long ones
  // kMaxFrameSeconds.
  static float frameSeconds(float realSeconds) {
    return realSeconds < 0.f ? 0.f : realSeconds > kMaxFrameSeconds ? kMaxFrameSeconds : realSeconds;
  }

  // Scaled seconds of this frame; inside a physics step, the fixed step (scaled to 0 when paused).
  float deltaTime() const { return inFixedStep_ ? kFixedStep : now_.deltaTime; }
  // Seconds of this frame, ignoring the time scale.
  float unscaledDeltaTime() const { return now_.unscaledDelta; }
  // Game time in seconds: the sum of scaled frame times; stands still at time scale 0.
  float time() const { return static_cast<float>(now_.gameTime); }
  double timePrecise() const { return now_.gameTime; }
  // Seconds since the start of the run, ignoring the time scale.
  float realtime() const { return static_cast<float>(now_.realTime); }
  float timeScale() const { return now_.timeScale; }
  // Sets the time scale; negative values are taken as 0.
  void setTimeScale(float scale) { now_.timeScale = scale > 0.f ? scale : 0.f; }
  // Number of frames begun so far; the first frame is frame 0.
  std::int64_t frameCount() const { return now_.frame; }
  bool inFixedStep() const { return inFixedStep_; }

  // Engine side: starts a frame of `unscaledSeconds`, returns how many fixed steps are due.
  int beginFrame(float unscaledSeconds);
  // Engine side: marks the physics-step phase (deltaTime() then reads the fixed step).
  void setInFixedStep(bool on) { inFixedStep_ = on; }
  // Puts the clock back to its state at process start.
  void reset() { *this = Clock{}; }

  // Everything the clock carries from one frame to the next: a replay starts its level from the
  // clock the attempt started with, so its fixed steps fall where the attempt's did.
  struct Snapshot {
    double gameTime = 0.0;
    double realTime = 0.0;
    double accumulator = 0.0;
    float timeScale = 1.f;
    float deltaTime = 0.f;
    float unscaledDelta = 0.f;
    std::int64_t frame = -1;
  };
  Snapshot snapshot() const { return now_; }
  void restore(const Snapshot& s) {
    now_ = s;
    inFixedStep_ = false;
  }

 private:
  Snapshot now_;
  bool inFixedStep_ = false;
};

}  // namespace rwd
