#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace rwd {
struct Engine;
}

// One level flown by the autopilot, start to parking (or to the failure), headless in-process.
struct AutopilotRun {
  std::string level = "LEVEL1";
  std::string aircraft = "flight51";  // the pick, as the aircraft selection stores it
  std::string assetsDir;              // empty: the built assets
  float timeLimit = 150.f;            // seconds of game time before the autopilot gives up
  // When set, the run's data folder (its replays among it) is kept here instead of a temporary
  // one that is removed.
  std::string keepDataDir;
  // Called after every frame, after the autopilot (tests change the world under it).
  std::function<void(std::int64_t frame, rwd::Engine&)> eachFrame;

  bool parked = false;
  float ratedTime = 0.f;         // JControlledCar.timeseconds at parking (the rating judges its absolute value)
  int stars = 0;                 // 3 up to 40 s, 2 up to 130 s, else 1; 0 when not parked
  std::string why;               // why it did not park, with where the aircraft ended
  long frames = 0;               // frames run
  std::vector<glm::vec2> route;  // the last route planned, on the ground (x, z)
  int reversals = 0;             // how often it backed away from a stop with the gear lever

  // Runs the level; true when it parked.
  bool fly();
  // The seconds the rating judges.
  float seconds() const { return ratedTime < 0.f ? -ratedTime : ratedTime; }
  // The stars a parked time earns.
  static int starsFor(float seconds);

  // Every scene of the assets folder whose name starts with "LEVEL", in level order.
  static std::vector<std::string> levels(const std::string& assetsDir = {});
  // The aircraft keys flight11 ... flight53 whose prefabs exist; flight51 when none does.
  static std::vector<std::string> aircraftKeys(const std::string& assetsDir = {});
};
