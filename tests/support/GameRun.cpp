#include "support/GameRun.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/app/App.h"
#include "platform/log/Log.h"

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
  const std::string base = dataDir + "-files";
  fs::create_directories(base);
  if (!script.empty()) {
    options.inputScript = base + "/input.txt";
    std::ofstream(options.inputScript) << script;
  }
  options.stateOut = base + "/state.json";
  log.clear();
  rwd::Log::setSink([this](rwd::LogLevel, std::string_view l) { log.emplace_back(l); });
  {
    rwd::App app;
    app.afterFrame = afterFrame;
    app.registerExtra = registerExtra;
    status = app.run(options);
  }
  rwd::Log::setSink({});
  state = nlohmann::json::object();
  std::ifstream in(options.stateOut);
  if (in) state = nlohmann::json::parse(in, nullptr, false);
  std::error_code ec;
  fs::remove_all(base, ec);
  return status;
}

bool GameRun::logged(const std::string& needle) const {
  for (auto& l : log) {
    if (l.find(needle) != std::string::npos) return true;
  }
  return false;
}

bool GameRun::requested(const std::string& scene) const {
  if (!state.contains("requests")) return false;
  for (auto& r : state["requests"]) {
    if (r == scene) return true;
  }
  return false;
}
