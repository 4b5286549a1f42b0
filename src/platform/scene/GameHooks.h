#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rwd {

struct Engine;
struct ImageData;
class Scene;
class SceneObject;

// What the engine asks the game, filled in by the game as it registers (src/game/Game.h). The
// frame loop, the level attempts and the level check reach the game through these alone and
// never read a game type. The game sets every entry.
struct GameHooks {
  // Reads the game's content from the game data folder, before any class registers or any scene
  // loads; false with `error` naming the file and the field.
  std::function<bool(const std::string& assetsDir, std::string& error)> loadContent;
  // The scene a run starts in, and the one a change to a scene that cannot be built ends in.
  std::string startScene;
  std::string fallbackScene;
  // The level played in scene `name` (letter case ignored), 0 when the scene is no level.
  std::function<int(const std::string& name)> levelNumber;
  // The level scenes, in play order.
  std::function<std::vector<std::string>()> levelScenes;
  // While a level plays: the aircraft stands parked in its bay (the level is won); the rated
  // time of the drive in seconds; the landing intro is over.
  std::function<bool()> levelWon;
  std::function<float()> ratedTime;
  std::function<bool()> introEnded;
  // The player's aircraft in a running level scene, or null.
  std::function<SceneObject*(Scene&)> playerAircraft;
  // The aircraft pick as the game holds it ("" until one is picked), and putting one back.
  std::function<std::string()> chosenAircraft;
  std::function<void(const std::string&)> setChosenAircraft;
  // The prefab a level flies for a pick (the default aircraft for "").
  std::function<std::string(const std::string& pick)> aircraftFlown;
  // True for a prefab that is one of the game's aircraft.
  std::function<bool(const std::string& prefab)> isAircraft;
  // What a loaded and stepped level scene lacks for the game to play it, one line a problem.
  std::function<std::vector<std::string>(Engine&, Scene&)> checkLevel;
  // The promotion picture the advertising services may show; empty until one was downloaded.
  std::function<const ImageData&()> promoImage;
  // The run ends: the game lets go of what it keeps across scenes.
  std::function<void()> endRun;
};

}  // namespace rwd
