#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/replay/PoseTrack.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Clock.h"

namespace rwd {

struct Engine;
struct GameHooks;
class InputTap;
class SceneManager;
class SceneObject;

// The level attempts of a run. From the frame a level scene starts to the frame another scene
// (or the same one again) replaces it, or the game closes, it records the attempt's input and
// frame lengths (ReplayRecorder) and, from the end of the intro, the aircraft's pose every
// frame; the ended attempt goes to the replays folder (ReplayLibrary), its poses with it when
// it is the new best run. While a level is played with the ghost setting on, a see-through copy
// of the aircraft (drawn only: no collider, no body, no behaviour) follows the best run's poses
// from the end of the intro on. Nothing of this reaches the level's own state.
class LevelAttempts {
 public:
  // The see-through ghost's opacity and tint.
  static constexpr float kGhostAlpha = 0.4f;
  // Name of the ghost's object in the level scene.
  static constexpr const char* kGhostName = "ghost";

  // What `--replay` plays: the set-up of the recorded attempt, checked against this build and
  // its game data.
  struct Playback {
    std::string path;
    std::string scene;
    std::string selectedbike;  // the game's aircraft pick as the attempt started
    Clock::Snapshot clock;
    std::vector<std::pair<std::string, std::string>> intSettings, textSettings;  // store key, value
    ReplayFile file;
    // The recorded length of frame `n` and whether an advertisement held it.
    float frameDelta(std::int64_t n, bool& held);
    std::size_t nextDelta = 0, nextHold = 0;
    float delta = 1.f / 60.f;
  };
  // Reads the replay at `path` and checks it belongs to this build and to the level and
  // aircraft files in `assetsDir`; false with `error` naming the file and what does not match.
  static bool openReplay(const std::string& path, const std::string& assetsDir, const GameHooks& game, Playback& out,
                         std::string& error);
  // Puts back what the attempt started from: the aircraft picked, the clock and the settings
  // (in the run's store, which for a replay holds nothing else).
  static void startPlayback(const Playback& playback, Engine& engine, const GameHooks& game);

  // `dataDir` holds the replays folder; with `enabled` false (playing a replay) nothing is
  // recorded and no ghost is shown.
  LevelAttempts(Engine& engine, const GameHooks& game, SceneManager& scenes, std::string assetsDir, const std::string& dataDir,
                bool enabled);
  ~LevelAttempts();
  LevelAttempts(const LevelAttempts&) = delete;
  LevelAttempts& operator=(const LevelAttempts&) = delete;

  // The tap the input hands its raw events to.
  InputTap& tap() { return recorder_; }
  // A scene became active: the running attempt ends and, for a level scene, one begins.
  void sceneActivated(const std::string& name);
  // A frame begins; its input events arrive after this.
  void beginFrame();
  // The frame's length, as the frame loop gave it to the clock, and whether an ad held it.
  void frameDelta(float seconds, bool held);
  // The frame's behaviours have run: the result, the aircraft's pose and the ghost's.
  void afterFrame();
  // The game closes: the running attempt ends.
  void end();

  // The replays folder (tests and the bench look into it).
  const ReplayLibrary& library() const { return library_; }

 private:
  void endAttempt();
  SceneObject* aircraft();
  void makeGhost(SceneObject& car);

  Engine& engine_;
  const GameHooks& game_;
  SceneManager& scenes_;
  std::string assets_;
  ReplayLibrary library_;
  bool enabled_;
  ReplayRecorder recorder_;
  bool running_ = false;
  std::string level_, aircraft_;
  std::int64_t frames_ = 0;
  bool won_ = false;
  float ratedTime_ = 0.f;
  bool introEnded_ = false;
  double introEndTime_ = 0.0;
  PoseTrack poses_;
  PoseTrack ghostTrack_;
  bool ghostWanted_ = false;
  ObjectRef car_;
  ObjectRef ghost_;
};

}  // namespace rwd
