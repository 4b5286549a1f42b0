#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rwd {

enum class RunMode { Window, Offscreen, Headless };

// The command line of the game binary.
struct Options {
  RunMode mode = RunMode::Window;
  // The largest side of a picture the game draws: a frame of 16384 x 16384 (1 GiB of pixels)
  // took seconds to draw in software, and GPUs commonly hold 8192.
  static constexpr int kMaxSide = 8192;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;
  std::string scene;         // start here instead of the start-up scene
  std::int64_t frames = -1;  // exit 0 after this many frames (-1: run until closed)
  std::string inputScript;
  std::string recordFile;
  std::string replay;     // --replay FILE: play a kept level attempt back
  std::string dataDir;    // saved progress; empty = the platform's per-user folder
  std::string assetsDir;  // scenes, prefabs, images; empty = the built assets
  std::string stateOut;
  std::string screenshot;
  // --screenshot-at N[,N...]: the frames whose pictures are also written, as FILE with "-N"
  // before its extension (a tween caught half-way and settled in one run).
  std::vector<std::int64_t> screenshotAt;
  std::string fontFile;
  std::string logLevel = "warning";  // "info" adds the game's debug lines and scene requests
  std::string configUrl;             // the configuration server, when configUrlGiven
  bool configUrlGiven = false;       // --config-url was given (an empty one switches the download off)
  int httpTimeoutMs = 0;             // the whole-request limit of web requests; 0 = 30 s
  int msaa = -1;                     // samples per pixel of the 3D frame (0: none; -1: the renderer's choice)
  // --frame-times S[,S...]: the frames take these durations in seconds, in turn, instead of the
  // real clock (a window) or 1/60 s (offscreen, headless): a slow device played back exactly.
  std::vector<float> frameTimes;
  int fps = 0;          // --fps: a window's frame rate when the display does not pace it (0: the display's, else 60)
  std::string quality;  // --quality low|medium|high|auto; "" = the stored setting
  bool help = false;
  bool version = false;     // --version: print the name, version and commit, then exit
  bool fullscreen = false;  // start full screen (F11 or Alt+Enter toggles it in a window)
  // --check-scene [FILE]: check level scenes instead of playing (FILE empty: every LEVEL scene).
  bool checkScenes = false;
  std::string checkScene;
  // --render-sound NAME OUT.wav: write a sound recipe of the game data as a WAV file.
  std::string renderSound;
  std::string renderSoundOut;
  // Advertising: the services ("local", "demo", "off"; tests also use "fake"), their
  // identifiers and the store page of the more-games button; none is built in.
  std::string ads = "local";
  std::string adUnitId;
  std::string adPlacementId;
  std::string adAppKey;
  std::string moreGamesUrl;

  // Parses argv; false with `error` set on an unknown or malformed option.
  bool parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
};

}  // namespace rwd
