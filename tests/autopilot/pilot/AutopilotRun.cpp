/*
 * Runs one level headless in this process with an Autopilot at the controls, and lists the levels
 * and aircraft that such runs can use. fly() fills the options, hooks the pilot into the app's
 * per-frame callback and blocks in run() until the pilot is done or the frame budget runs out.
 * Only then does it copy the pilot's outcome, time and route into the public fields.
 */
#include "autopilot/pilot/AutopilotRun.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "autopilot/pilot/Autopilot.h"
#include "app/App.h"
#include "app/Options.h"
#include "screens/aircraft/selectedBikeData.h"

using namespace game;

namespace fs = std::filesystem;

namespace {

std::string assetsOr(const std::string& dir) { return dir.empty() ? std::string(RWD_DEFAULT_ASSETS) : dir; }

// "LEVEL10" after "LEVEL9": by the number after the name's first five letters.
long levelNumber(const std::string& name) {
  try {
    return std::stol(name.substr(5));
  } catch (...) {
    // A name with no number after its fifth letter, or one too large for a long, sorts after the
    // ordinary levels; names that tie here are ordered alphabetically by the caller.
    return 1L << 30;
  }
}

}  // namespace

int AutopilotRun::starsFor(float seconds) { return seconds <= 40.f ? 3 : seconds <= 130.f ? 2 : 1; }

std::vector<std::string> AutopilotRun::levels(const std::string& assetsDir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code passed in, a scenes folder that cannot be opened gives an empty list
  // instead of an exception.
  for (const auto& f : fs::directory_iterator(fs::path(assetsOr(assetsDir)) / "scenes", ec)) {
    const std::string stem = f.path().stem().string();
    if (f.path().extension() == ".json" && stem.rfind("LEVEL", 0) == 0 && stem != "LEVELSELECTION") out.push_back(stem);
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return levelNumber(a) != levelNumber(b) ? levelNumber(a) < levelNumber(b) : a < b;
  });
  return out;
}

std::vector<std::string> AutopilotRun::aircraftKeys(const std::string& assetsDir) {
  std::vector<std::string> out;
  for (int type = 1; type <= 5; ++type) {
    for (int colour = 1; colour <= 3; ++colour) {
      const std::string key = "flight" + std::to_string(type) + std::to_string(colour);
      if (fs::exists(fs::path(assetsOr(assetsDir)) / "prefabs" / (key + ".json"))) out.push_back(key);
    }
  }
  if (out.empty()) out.push_back("flight51");
  return out;
}

bool AutopilotRun::fly() {
  std::random_device rd;
  // The random suffix keeps runs that share the temporary folder from using the same data.
  const fs::path data = !keepDataDir.empty() ? fs::path(keepDataDir)
                                             : fs::temp_directory_path() / ("rwd-autopilot-" + std::to_string(rd()) + std::to_string(rd()));
  Autopilot pilot;
  // Must come before the frame budget is worked out from it: 150 s gives (150 + 10) * 60 = 9600
  // frames.
  pilot.timeLimit = timeLimit;
  rwd::Options o;
  o.mode = rwd::RunMode::Headless;
  o.scene = level;
  o.logLevel = "error";
  o.dataDir = data.string();
  if (!assetsDir.empty()) o.assetsDir = assetsDir;
  // Past the time limit by a margin; the run ends as soon as the pilot is done.
  o.frames = static_cast<std::int64_t>((pilot.timeLimit + 10.f) * 60.f);
  rwd::App app;
  app.registerExtra = [&](rwd::ClassRegistry&) { selectedBikeData::selectedbike = aircraft; };
  app.afterFrame = [&](std::int64_t frame, rwd::Engine& e) {
    pilot.step(frame, e);
    if (eachFrame) eachFrame(frame, e);
    frames = static_cast<long>(frame) + 1;
    // The frame loop reads the frame count from these options every frame: ending it here
    // stops the run after this frame.
    if (pilot.done()) o.frames = frame + 1;
  };
  // The callbacks hold references to the pilot and the options, so both must outlive this call.
  const int status = app.run(o);
  std::error_code ec;
  if (keepDataDir.empty()) fs::remove_all(data, ec);
  parked = pilot.outcome() == Autopilot::Outcome::Parked;
  ratedTime = pilot.ratedTime();
  route = pilot.route();
  reversals = pilot.reversals();
  // seconds() reads ratedTime, so that is copied first: -38.5 becomes 38.5 s and earns 3 stars.
  stars = parked ? starsFor(seconds()) : 0;
  if (status != 0) {
    why = level + " did not run (exit status " + std::to_string(status) + ")";
  } else if (!parked) {
    why = pilot.done() ? pilot.why() : "the run ended before the autopilot was done";
  } else {
    why.clear();
  }
  return parked;
}
