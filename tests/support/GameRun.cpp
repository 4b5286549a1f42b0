/*
 * Runs the game in this process, headless, and keeps what tests check afterwards. Each run passes
 * its scene, frame count and input script through the options, then collects the exit status,
 * captured log lines and parsed state file. The query methods read only those results, so they
 * describe the latest run.
 */
#include "support/GameRun.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "app/App.h"
#include "support/LogCapture.h"
#include "support/LogLines.h"

namespace fs = std::filesystem;

GameRun::GameRun() {
  options.mode = rwd::RunMode::Headless;
  options.logLevel = "error";
  std::random_device rd;
  dataDir = (fs::temp_directory_path() / ("rwd-run-" + std::to_string(rd()) + std::to_string(rd()))).string();
  options.dataDir = dataDir;
}

GameRun::~GameRun() {
  std::error_code ec;
  fs::remove_all(dataDir, ec);
}

int GameRun::run(const std::string& scene, std::int64_t frames, const std::string& script) {
  options.scene = scene;
  options.frames = frames;
  // Beside the data folder, not in it: this one goes after each run, while saved data lasts until
  // the destructor.
  const std::string base = dataDir + "-files";
  fs::create_directories(base);
  if (!script.empty()) {
    options.inputScript = base + "/input.txt";
    std::ofstream(options.inputScript) << script;
  }
  options.stateOut = base + "/state.json";
  {
    LogCapture capture;
    {
      // The inner scope destroys the app before the lines are taken, so anything logged during
      // teardown is kept.
      rwd::App app;
      app.afterFrame = afterFrame;
      app.registerExtra = registerExtra;
      status = app.run(options);
    }
    log = std::move(capture.lines);
  }
  state = nlohmann::json::object();
  std::ifstream in(options.stateOut);
  // Malformed JSON gives a discarded value instead of throwing; requested() then returns false.
  if (in) state = nlohmann::json::parse(in, nullptr, false);
  std::error_code ec;
  fs::remove_all(base, ec);
  return status;
}

bool GameRun::logged(const std::string& needle) const { return countLinesWith(log, needle) > 0; }

bool GameRun::loggedLine(const std::string& line) const { return countLinesEqual(log, line) > 0; }

bool GameRun::requested(const std::string& scene) const {
  if (!state.contains("requests")) return false;
  for (auto& r : state["requests"]) {
    if (r == scene) return true;
  }
  return false;
}
