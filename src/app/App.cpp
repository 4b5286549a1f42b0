#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "platform/ads/AdNetworks.h"
#include "app/AssetsDir.h"
#include "app/DesktopWindow.h"
#include "app/GameClasses.h"
#include "app/LevelAttempts.h"
#include "app/QualityChoice.h"
#include "game/Game.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavFile.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/NullInputSource.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/overlay/Fonts.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/NullText.h"
#include "platform/overlay/Overlay.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/TextTextures.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/store/DataFolderLock.h"
#include "platform/render/RedrawPolicy.h"
#include "platform/render/Renderer.h"
#include "platform/render/Textures.h"
#include "platform/replay/ReplayFile.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameHooks.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Settings.h"
#include "platform/scene/SharedState.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLimiter.h"
#include "platform/time/Routines.h"
#include "platform/tween/Tweens.h"

namespace rwd {

// Every service of a run, real or null, built once by setUp(); the frame loop runs over them.
struct App::Impl : CoreServices {
  // What the engine asks the game; filled in by the game before anything else runs.
  GameHooks hooks;
  std::string contentFrom;  // the game data folder whose content was read, once
  OverlayDrawList drawList;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<Text> text;
  std::unique_ptr<Overlay> overlay;
  std::unique_ptr<Gui> gui;
  std::unique_ptr<Tweens> tweens;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<DataFolderLock> folderLock;  // outlives the store, which closes first
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<Device> device;
  std::unique_ptr<AdNetworks> ads;
  std::unique_ptr<Http> http;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<InputSource> inputSource;
  std::unique_ptr<QualityChoice> quality;  // window and offscreen runs
  std::chrono::steady_clock::time_point frameStart;
  // A window draws a frame only when it may have changed, and sleeps between frames.
  bool paced = false;
  bool sceneJustStarted = false;
  std::uint64_t lastSceneDigest = 0;
  RedrawPolicy redraw;
  FrameLimiter limiter;
  std::unique_ptr<DesktopWindow> window;  // window runs: full screen, remembered size
  std::int64_t framesRun = 0;             // frames finished, for a state written at a sudden end
  ScriptInput script;
  bool haveScript = false;
  InputRecorder recorder;
  // The level attempts' replays and the ghost; with `playback`, the replay being played.
  std::unique_ptr<LevelAttempts> attempts;
  std::unique_ptr<LevelAttempts::Playback> playback;
  Input playbackLiveInput;  // the window's own input while a replay plays: it goes nowhere
  std::string dataDir;
  bool sdlStarted = false;
  bool headless = false;
  bool realTime = false;          // window mode follows the real clock
  std::vector<float> frameTimes;  // --frame-times: the frames' durations instead, in turn
  std::size_t frameTimeNext = 0;
  std::int64_t screenshotAt = -1;  // the frame whose picture --screenshot writes, or -1
  std::string screenshotPath;
  std::vector<std::int64_t> shotsAt;  // --screenshot-at: more frames written, named after the path
  bool shotAt(std::int64_t n) const { return std::find(shotsAt.begin(), shotsAt.end(), n) != shotsAt.end(); }
  std::chrono::steady_clock::time_point last;
  Options options;             // the run's, once begun
  std::int64_t nextFrame = 0;  // the frame step() runs next

  ~Impl() {
    // Behaviours reach the services while their scenes are discarded, so scenes go first.
    if (scenes) scenes->shutdown();
    scenes.reset();
    ads.reset();
    http.reset();
    gui.reset();
    overlay.reset();
    text.reset();
    fonts.reset();
    inputSource.reset();
    window.reset();
    renderer.reset();
    audio.reset();
    if (sdlStarted) SDL_Quit();
  }

  // `startScene` false: everything but the first scene (the level check loads its own).
  int setUp(const Options& opt, const std::function<void(ClassRegistry&)>& registerExtra, bool startScene = true);
  // --check-scene: loads each level scene headless, steps it and reports what it lacks.
  int checkScenes(const Options& opt, const std::function<void(ClassRegistry&)>& registerExtra);
  // What the engine asks the game, and the game's content from `assets`: before anything else.
  int startGame(const std::string& assets);
  int startServices(const Options& opt, const std::string& assets);
  int startInput(const Options& opt);
  // --replay: reads and checks the replay, and starts the run in its level for its frames.
  int openReplay(Options& opt);
  // One frame; false when the window was closed.
  bool frame(std::int64_t n);
  void changeScene();
  // A scene has just started: the picture quality is chosen again.
  void sceneStarted();
  float frameDelta();
  void stepPhysics(float dt);
  // The overlay list and the GUI pass (every frame: the GUI pass also takes the clicks).
  void buildOverlay();
  // Whether this frame of a window is drawn (always true offscreen and headless).
  bool shouldDraw(std::int64_t n);
  // Sleeps until the next frame of a window is due.
  void pace(bool drawn);
  int finish(const Options& opt, std::int64_t frames);
};

App::App() : impl_(std::make_unique<Impl>()) {}
App::~App() = default;

namespace {

std::string defaultDataDir() {
  char* p = SDL_GetPrefPath("RunwayDock", "RunwayDock3D");
  std::string out = p ? p : "";
  SDL_free(p);
  if (out.empty()) {
    // No per-user data folder (HOME unset, say): progress goes beside the game, and says so.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::absolute("savedata", ec);
    out = ec ? std::string("./savedata") : here.string();
    Log::warning(std::string("no per-user data folder (") + SDL_GetError() + "); saved progress goes to " + out +
                 " (see --data-dir)");
  }
  return out;
}

nlohmann::json stateOf(const ClassRegistry& registry, SceneManager& scenes, std::int64_t frames) {
  nlohmann::json j = sharedStateJson(registry);
  j["scene"] = scenes.activeName();
  j["frames"] = frames;
  j["requests"] = scenes.requests();
  return j;
}

// The screen rectangle of the widget on the object `name`, shown or hidden.
std::optional<glm::vec4> widgetRectOf(SceneManager& scenes, const std::string& name) {
  SceneObject* o = scenes.findIncludingHidden(name);
  ScreenWidget* w = o ? o->getComponent<ScreenWidget>() : nullptr;
  if (!w) return std::nullopt;
  return w->screenRect();
}

bool writeState(const std::string& path, const ClassRegistry& registry, SceneManager& scenes, std::int64_t frames) {
  const nlohmann::json j = stateOf(registry, scenes, frames);
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  out << j.dump(2) << '\n';
  return static_cast<bool>(out);
}

// Settings: the build's defaults, then the data folder's settings.txt, then the command line.
void loadSettings(Settings& settings, const std::string& dataDir, const Options& opt) {
  settings.set("config-url", RWD_CONFIG_URL);
  std::string err;
  if (!settings.loadFile(dataDir + "/settings.txt", err)) Log::error("settings: " + err);
  // Given on the command line, even empty: --config-url "" switches the download off.
  if (opt.configUrlGiven || !opt.configUrl.empty()) settings.set("config-url", opt.configUrl);
}

// The services game code may rely on that are not set; empty when all are.
std::string missingServices(const Engine& e) {
  const std::pair<const void*, const char*> services[] = {
      {e.clock, "clock"},       {e.input, "input"},       {e.screen, "screen"},   {e.scenes, "scenes"}, {e.routines, "routines"},
      {e.registry, "registry"}, {e.gui, "gui"},           {e.overlay, "overlay"}, {e.tweens, "tweens"}, {e.audio, "audio"},
      {e.physics, "physics"},   {e.textures, "textures"}, {e.store, "store"},     {e.device, "device"}, {e.http, "http"},
      {e.ads, "ads"},           {e.settings, "settings"}};
  std::string out;
  for (const auto& [p, name] : services) {
    if (!p) out += (out.empty() ? "" : ", ") + std::string(name);
  }
  return out;
}

}  // namespace

int renderSound(const Options& opt);

namespace {

// "shot.png" at frame 12 is "shot-12.png".
std::string numberedShot(const std::string& path, std::int64_t frame) {
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(frame) + p.extension().string())).string();
}

// The files a run writes at its end, checked before it starts so a long run is not lost to a
// typo: false with `error` set when one could never be written.
bool outputsWritable(const Options& opt, std::string& error) {
  if (!opt.screenshot.empty() && opt.frames == 0) {
    error = "--screenshot needs at least one frame (--frames 0 draws none)";
    return false;
  }
  if (!opt.screenshotAt.empty() && opt.screenshot.empty()) {
    error = "--screenshot-at needs --screenshot FILE (the pictures are named after it)";
    return false;
  }
  const std::pair<const std::string*, const char*> outputs[] = {{&opt.screenshot, "--screenshot"},
                                                                {&opt.stateOut, "--state-out"}};
  for (const auto& [file, option] : outputs) {
    if (file->empty()) continue;
    const std::filesystem::path folder = std::filesystem::path(*file).parent_path();
    std::error_code ec;
    // Not into a FIFO: opening one for writing waits for a reader forever.
    if (std::filesystem::is_fifo(*file, ec)) {
      error = std::string(option) + ": \"" + *file + "\" is a FIFO, not a file";
      return false;
    }
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      error = std::string(option) + ": no folder \"" + folder.string() + "\" to write \"" + *file + "\" in";
      return false;
    }
  }
  return true;
}

}  // namespace

int App::run(const Options& given) {
  if (const int status = begin(given); status != kRunning) return status;
  while (step()) {
  }
  return end();
}

int App::begin(const Options& given) {
  Impl& s = *impl_;
  if (given.checkScenes) return s.checkScenes(given, registerExtra);
  if (!given.renderSound.empty()) return renderSound(given);
  s.options = given;
  s.nextFrame = 0;
  if (const int status = s.openReplay(s.options); status != 0) return status;
  if (const int status = s.setUp(s.options, registerExtra); status != 0) return status;
  return kRunning;
}

bool App::step() {
  Impl& s = *impl_;
  if (s.options.frames >= 0 && s.nextFrame >= s.options.frames) return false;
  if (!s.frame(s.nextFrame)) return false;
  if (afterFrame) afterFrame(s.nextFrame, s.engine);
  ++s.nextFrame;
  return true;
}

int App::end() {
  Impl& s = *impl_;
  return s.finish(s.options, s.nextFrame);
}

std::string App::stateJson() const {
  const Impl& s = *impl_;
  if (!s.scenes) return "{}";
  nlohmann::json j = stateOf(s.registry, *s.scenes, s.nextFrame);
  j["frameSize"] = {s.screen.width, s.screen.height};  // the frame's pixels, as the scene laid itself out
  return j.dump();
}

bool App::widgetRect(const std::string& name, float rect[4]) const {
  const Impl& s = *impl_;
  const std::optional<glm::vec4> r = s.scenes ? widgetRectOf(*s.scenes, name) : std::nullopt;
  if (!r) return false;
  for (int i = 0; i < 4; ++i) rect[i] = (*r)[i];
  return true;
}

bool App::screenPoint(const float world[3], float point[2]) const {
  const Impl& s = *impl_;
  Camera* camera = s.scenes ? Camera::main(*s.scenes) : nullptr;
  if (!camera) return false;
  const glm::vec3 p = camera->worldToScreenPoint({world[0], world[1], world[2]}, {s.screen.width, s.screen.height});
  point[0] = p.x;
  point[1] = p.y;
  return true;
}

bool App::objectPosition(const std::string& name, float world[3]) const {
  const Impl& s = *impl_;
  SceneObject* o = s.scenes ? s.scenes->findIncludingHidden(name) : nullptr;
  if (!o) return false;
  const glm::vec3 p = o->position();
  for (int i = 0; i < 3; ++i) world[i] = p[i];
  return true;
}

int App::savedInt(const std::string& key) const { return impl_->store ? impl_->store->getInt(key) : 0; }

void App::setFrameSeconds(float seconds) {
  impl_->frameTimes = {seconds};
  impl_->frameTimeNext = 0;
}

// Set-up: the services of the chosen mode, the game's classes, the input and the first scene.
int App::Impl::setUp(const Options& opt, const std::function<void(ClassRegistry&)>& registerExtra, bool startScene) {
  LogLevel level;
  if (!Log::parseLevel(opt.logLevel, level)) {
    Log::error("unknown log level \"" + opt.logLevel + "\" (debug, info, warning, error, off)");
    return 2;
  }
  Log::setLevel(level);
  const std::string assets = opt.assetsDir.empty() ? defaultAssetsDir() : opt.assetsDir;
  if (!std::filesystem::is_directory(assets + "/scenes")) {
    Log::error("no game data in \"" + assets + "\" (expected a scenes folder there; see --assets)");
    return 1;
  }
  Log::info("game data: " + assets);
  screen.width = opt.width;
  screen.height = opt.height;
  if (const int status = startGame(assets); status != 0) return status;
  if (const int status = startServices(opt, assets); status != 0) return status;
  // After the services: opening the store makes the data folder, which a run may write into.
  if (std::string error; !outputsWritable(opt, error)) {
    Log::error(error);
    return 2;
  }

  registerGameClasses(registry, &hooks);
  // A name registered twice leaves only its second class loadable: a fault of the game's code.
  for (const std::string& name : registry.duplicates()) {
    Log::error("class \"" + name + "\" is registered twice");
    return 1;
  }
  // A run starts from the initial shared values, also when an earlier run of this process
  // changed them; extra classes of a test may then set values of their own.
  resetSharedState(registry);
  if (registerExtra) registerExtra(registry);
  if (playback) LevelAttempts::startPlayback(*playback, engine, hooks);

  scenes = std::make_unique<SceneManager>(engine, assets);
  engine.scenes = scenes.get();
  PhysicsWorld* world = physics.get();
  scenes->onSceneDiscarded = [world] { world->reset(); };
  if (startScene) {
    attempts = std::make_unique<LevelAttempts>(engine, hooks, *scenes, assets, dataDir, !playback);
    input.setTap(&attempts->tap());
    LevelAttempts* a = attempts.get();
    scenes->onSceneActivated = [a](const std::string& name) { a->sceneActivated(name); };
  }
  // A change to a broken scene (a result screen, say) returns to the menu rather than leaving
  // the player on a finished level.
  scenes->setFallbackScene(hooks.fallbackScene);
  if (const std::string missing = missingServices(engine); !missing.empty()) {
    Log::error("engine services not set up: " + missing);
    return 1;
  }
  if (const int status = startInput(opt); status != 0) return status;
  if (!startScene) return 0;

  const std::string first = opt.scene.empty() ? hooks.startScene : opt.scene;
  std::string err;
  if (!scenes->loadNow(first, err)) {
    Log::error("cannot start in scene \"" + first + "\": " + err);
    return 1;
  }
  sceneStarted();
  // Window mode follows the real clock; the other modes use fixed frames so runs repeat.
  realTime = opt.mode == RunMode::Window;
  paced = opt.mode == RunMode::Window;
  if (paced) {
    const int rate = opt.fps > 0 ? opt.fps : renderer->displayRate() > 0 ? renderer->displayRate() : 60;
    limiter.setRate(rate);
  }
  frameTimes = opt.frameTimes;
  last = std::chrono::steady_clock::now();
  return 0;
}

int App::Impl::startGame(const std::string& assets) {
  // A replay's check has read the content already; the run that plays it reads it once.
  if (contentFrom == assets) return 0;
  game::fillGameHooks(hooks);
  if (std::string err; !hooks.loadContent(assets, err)) {
    Log::error("the game data's content cannot be read: " + err);
    return 1;
  }
  contentFrom = assets;
  return 0;
}

// The one place that chooses each service: real backends for a window or offscreen run, null
// ones (that draw, sound and shake nothing) for headless runs. Each real one falls back to a
// quiet stand-in rather than failing, except the window itself.
int App::Impl::startServices(const Options& opt, const std::string& assets) {
  headless = opt.mode == RunMode::Headless;
  dataDir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
  // One copy of the game on a data folder: two would each read, change and write back the same
  // progress, settings and replays, and one's changes would undo the other's. A replay reads
  // nothing from the saved progress and leaves none, so it plays beside a running game.
  if (!playback) {
    std::string why;
    switch (DataFolderLock::acquire(dataDir, folderLock, why)) {
      case DataFolderLock::Result::Held:
        break;
      case DataFolderLock::Result::InUse:
        Log::error(why);
        if (opt.mode == RunMode::Window) {
          SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Runway Dock 3D", ("The game is already running.\n\n" + why).c_str(),
                                   nullptr);
        }
        return 1;
      case DataFolderLock::Result::Unavailable:
        Log::info("data folder: " + why + "; going on without a lock");
        break;
    }
  }
  // Before the window, which opens at the size stored there.
  store = playback ? std::make_unique<MemoryStore>() : openStore(dataDir);
  if (!headless) {
    if (opt.mode == RunMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (opt.mode == RunMode::Window) DesktopWindow::watchDisplay();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error(std::string("cannot start video: ") + SDL_GetError());
      return 1;
    }
    sdlStarted = true;
    if (opt.mode == RunMode::Window) {
      if (const std::string why = DesktopWindow::displayProblem(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"));
          !why.empty()) {
        Log::error(why);
        return 1;
      }
    }
    RenderOptions ro;
    ro.offscreen = opt.mode == RunMode::Offscreen;
    ro.width = opt.width;
    ro.height = opt.height;
    if (opt.mode == RunMode::Window) DesktopWindow::startSize(opt, *store, ro.width, ro.height);
    ro.assetsDir = assets;
    // A screenshot at the end of a run with no frame count is read after the last present.
    ro.finishInWindow = opt.screenshot.empty() || opt.frames >= 0;
    // Auto measures frames in a window; offscreen runs (pictures, tests) only when asked to.
    const bool measure = opt.mode == RunMode::Window || opt.quality == "auto";
    quality = std::make_unique<QualityChoice>(opt.quality, measure, opt.msaa);
    ro.quality = quality->settings(quality->initial(*store));
    ro.msaaSamples = ro.quality.msaaSamples;
    std::string err;
    renderer = createRenderer(ro, err);
    if (!renderer) {
      Log::error("cannot open the game's window: " + err);
      return 1;
    }
    if (opt.mode == RunMode::Window) {
      window = std::make_unique<DesktopWindow>(*store, opt.fullscreen);
      // The display gone: only what needs no display can be written (the window's own state,
      // the saved progress, which every write keeps already, and --state-out).
      window->onDisplayLost([this, &opt] {
        if (!opt.stateOut.empty() && scenes) writeState(opt.stateOut, registry, *scenes, framesRun);
      });
    }
    renderer->drawableSize(screen.width, screen.height);
    renderer->setFrameSize(screen.width, screen.height);
    fonts = std::make_unique<Fonts>(opt.fontFile);
    text = std::make_unique<TextTextures>(renderer->textures(), *fonts);
  } else {
    renderer = std::make_unique<NullRenderer>(assets);
    text = std::make_unique<NullText>();
  }
  overlay = std::make_unique<Overlay>(screen, text.get());
  gui = std::make_unique<Gui>(input, screen, drawList, text.get());
  tweens = std::make_unique<Tweens>();
  audio = createAudio(opt.mode == RunMode::Window, assets);  // offscreen runs are for pictures
  physics = createPhysicsWorld();
  device = createDevice(!headless);
  // Advertising services: the one place the mode is chosen.
  AdsMode adsMode = AdsMode::Local;
  if (opt.ads == "fake") {
    adsMode = AdsMode::Fake;
  } else if (!parseAdsMode(opt.ads, adsMode)) {
    Log::error("unknown advertising mode \"" + opt.ads + "\" (local, demo or off)");
    return 2;
  }
  // The build's identifiers, each replaced by the command line's when it gives one.
  const AdSettings built{RWD_AD_UNIT, RWD_AD_PLACEMENT, RWD_AD_APP_KEY, RWD_MORE_GAMES_URL};
  if (std::string adError; !built.validate(adError)) {
    Log::error("the build's advertising settings (RWD_AD_UNIT, RWD_AD_PLACEMENT, RWD_AD_APP_KEY, RWD_MORE_GAMES_URL): " + adError);
    return 2;
  }
  auto pick = [](const std::string& given, const std::string& fromBuild) { return given.empty() ? fromBuild : given; };
  AdSettings adSettings{pick(opt.adUnitId, built.adUnitId), pick(opt.adPlacementId, built.placementId),
                        pick(opt.adAppKey, built.appKey), pick(opt.moreGamesUrl, built.moreGamesUrl)};
  if (std::string adError; !adSettings.validate(adError)) {
    Log::error(adError);
    return 2;
  }
  ads = std::make_unique<AdNetworks>(adsMode, std::move(adSettings), &renderer->textures(), audio.get(),
                                     [this]() -> const ImageData& { return hooks.promoImage(); });
  // Every mode uses the real web client: a run without a network simply sees failed requests.
  loadSettings(settings, dataDir, opt);
  HttpLimits limits;
  if (opt.httpTimeoutMs > 0) limits.totalMs = opt.httpTimeoutMs;
  http = createHttp(limits);
  if (!opt.screenshot.empty() && !headless && opt.frames >= 0) screenshotAt = opt.frames - 1;
  screenshotPath = opt.screenshot;
  if (!headless) shotsAt = opt.screenshotAt;

  engine.gui = gui.get();
  engine.overlay = overlay.get();
  engine.tweens = tweens.get();
  engine.audio = audio.get();
  engine.physics = physics.get();
  engine.textures = &renderer->textures();
  engine.store = store.get();
  engine.device = device.get();
  engine.ads = ads.get();
  engine.http = http.get();
  return 0;
}

// The input script, the recording, and where live input comes from (the window's events).
int App::Impl::startInput(const Options& opt) {
  if (!opt.inputScript.empty() || playback) {
    std::string err;
    if (playback ? !script.parse(playback->file.text, playback->path, err) : !script.load(opt.inputScript, err)) {
      Log::error(err);
      return playback ? 1 : 2;
    }
    haveScript = true;
    SceneManager* sm = scenes.get();
    script.setLocator([sm](const std::string& name) -> std::optional<glm::vec2> {
      const std::optional<glm::vec4> r = widgetRectOf(*sm, name);
      if (!r) return std::nullopt;
      return glm::vec2(r->x + r->z * 0.5f, r->y + r->w * 0.5f);
    });
  }
  if (!opt.recordFile.empty() && !recorder.open(opt.recordFile)) {
    Log::error("cannot write the input recording \"" + opt.recordFile + "\"");
    return 2;
  }
  if (opt.mode == RunMode::Headless) {
    inputSource = std::make_unique<NullInputSource>();
  } else {
    auto sdl =
        std::make_unique<SdlInputSource>(playback ? playbackLiveInput : input, screen, recorder.isOpen() ? &recorder : nullptr);
    Renderer* r = renderer.get();
    sdl->setMapping([r](glm::vec2 p, glm::vec2 extent) { return r->frameFromWindow(p, extent); });
    inputSource = std::move(sdl);
  }
  return 0;
}

bool App::Impl::frame(std::int64_t n) {
  const auto started = std::chrono::steady_clock::now();
  if (quality && n > 0) quality->frame(std::chrono::duration<double>(started - frameStart).count(), *store, *renderer);
  frameStart = started;
  changeScene();
  if (attempts) attempts->beginFrame();
  bool heldInReplay = false;
  float dt = playback ? playback->frameDelta(n, heldInReplay) : frameDelta();
  recorder.setFrame(n);
  if (!inputSource->pump()) return false;
  if (window && !window->update()) return false;
  if (haveScript) script.apply(n, input);
  input.beginFrame(dt);
  // An advertisement over the game takes this frame's input and holds game time.
  const bool held = ads->update(dt, input) || heldInReplay;
  if (held) {
    input.reset();
    dt = 0.f;
  }
  if (attempts) attempts->frameDelta(dt, held);

  stepPhysics(dt);
  // Finished downloads hand their results to behaviours before the frame steps. Headless
  // frames do not follow the clock, so there a download finishes in the frame it began.
  if (headless) {
    http->finishAll();
  } else {
    http->poll();
  }
  scenes->runFrame();
  routines.tick(clock.timePrecise());
  tweens->update(clock.deltaTime());
  audio->update(clock.time());
  if (attempts) attempts->afterFrame();

  buildOverlay();
  const bool drawn = shouldDraw(n);
  if (drawn) {
    renderer->render(*scenes, drawList);
    if (n == screenshotAt) renderer->screenshot(screenshotPath);
    if (shotAt(n)) renderer->screenshot(numberedShot(screenshotPath, n));
    renderer->present();
  }
  scenes->endFrame();
  if (paced) pace(drawn);
  framesRun = n + 1;
  return true;
}

bool App::Impl::shouldDraw(std::int64_t n) {
  // Pictures of chosen moments: the frames between run but are not drawn.
  if (!shotsAt.empty() && !paced) return n == screenshotAt || shotAt(n);
  if (!paced) return true;
  const bool exposed = renderer->takeExposed();
  if (!renderer->visible()) return false;
  RedrawPolicy::Frame f;
  const bool timeRuns = clock.timeScale() > 0.f;
  const std::uint64_t digest = renderer->sceneDigest(*scenes);
  f.moving3D = digest != std::exchange(lastSceneDigest, digest);
  f.animating = (timeRuns && tweens->size() > 0) || renderer->uploading();
  f.input = input.pointerDown() || input.pointerHeld() || input.pointerUp() || input.touchCount() > 0;
  for (int k = 0; k < static_cast<int>(Key::Count) && !f.input; ++k)
    f.input = input.key(static_cast<Key>(k)) || input.keyUp(static_cast<Key>(k));
  f.sceneStarted = std::exchange(sceneJustStarted, false);
  f.windowChanged = exposed;
  f.screenshot = n == screenshotAt || shotAt(n);
  return redraw.shouldDraw(f, drawList,
                           std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void App::Impl::pace(bool drawn) {
#if defined(__EMSCRIPTEN__)
  // The browser calls each frame at the display's rate and not at all in a hidden tab.
  return;
#endif
  if (!renderer->visible()) {
    // Nothing is drawn while hidden; the game looks in ten times a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return;
  }
  // A presented frame with vertical sync has already waited for the display.
  if (drawn && renderer->vsync()) return;
  const auto wait = limiter.sleepFor(std::chrono::steady_clock::now());
  if (wait > std::chrono::steady_clock::duration::zero()) std::this_thread::sleep_for(wait);
}

// A scene change asked for during the last frame. Screens lay themselves out when their scene
// starts: a new scene takes the window's size as it is now, and until the next one the frame
// keeps that size (scaled to fit a window resized in between).
void App::Impl::changeScene() {
  if (scenes->isReady()) {
    scenes->applyPending();
    return;
  }
  const Screen before = screen;
  renderer->drawableSize(screen.width, screen.height);
  const bool started = scenes->applyPending();
  if (!started) screen = before;
  renderer->setFrameSize(screen.width, screen.height);
  if (started) sceneStarted();
}

void App::Impl::sceneStarted() {
  sceneJustStarted = true;
  if (!quality) return;
  quality->sceneStarted(*store, *renderer, hooks.levelNumber(scenes->activeName()) > 0);
}

float App::Impl::frameDelta() {
  if (!frameTimes.empty()) return Clock::frameSeconds(frameTimes[frameTimeNext++ % frameTimes.size()]);
  if (!realTime) return 1.f / 60.f;
  const auto now = std::chrono::steady_clock::now();
  const float dt = std::chrono::duration<float>(now - last).count();
  last = now;
  // A hitch (window dragged, debugger) is not a leap in the game. Whole tenths of a millisecond
  // keep each frame's length in a few characters of the level attempt's replay.
  return ReplayFile::fromTenths(std::lround(static_cast<double>(Clock::frameSeconds(dt)) * 10000.0));
}

void App::Impl::stepPhysics(float dt) {
  const int steps = clock.beginFrame(dt);
  // Game time has moved on: a tween started from here on waits for the next frame to move.
  tweens->beginFrame();
  for (int i = 0; i < steps; ++i) {
    clock.setInFixedStep(true);
    scenes->runPhysicsStep();
    physics->fixedStep(Clock::kFixedStep);
    physics->deliverEvents(*scenes);
    clock.setInFixedStep(false);
  }
}

// The overlay list, the GUI pass and the frame itself.
void App::Impl::buildOverlay() {
  drawList.clear();
  // Headless frames are never drawn: the widgets' list is not collected (the GUI pass still
  // runs, for the buttons it reads).
  if (!headless) overlay->collect(*scenes, drawList);
  gui->beginPass();
  scenes->runGui();
  ads->drawGui(*gui, screen);
  gui->endPass();
  text->endFrame();
}

// --render-sound: a recipe rendered as the game renders it at load, written as a WAV file.
int renderSound(const Options& opt) {
  const std::string assets = opt.assetsDir.empty() ? defaultAssetsDir() : opt.assetsDir;
  const std::string& name = opt.renderSound;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
    Log::error("--render-sound: \"" + name + "\" is not a sound name (a recipe in " + assets + "/sounds)");
    return 2;
  }
  std::string err;
  auto clip = SoundRecipe::load(assets + "/sounds/" + name + ".json", err);
  if (!clip) {
    Log::error("--render-sound: " + err);
    return 1;
  }
  if (!WavFile::write(opt.renderSoundOut, *clip, err)) {
    Log::error("--render-sound: " + err);
    return 1;
  }
  const float peak = WavFile::peak(*clip);
  std::printf("%s: %.2f s, peak %.2f dBFS\n", name.c_str(), static_cast<double>(clip->samples.size()) / SoundClip::kSampleRate,
              peak > 0.f ? 20.0 * std::log10(static_cast<double>(peak)) : -999.0);
  return 0;
}

int App::Impl::openReplay(Options& opt) {
  if (opt.replay.empty()) return 0;
  const std::string assets = opt.assetsDir.empty() ? std::string(RWD_DEFAULT_ASSETS) : opt.assetsDir;
  if (const int status = startGame(assets); status != 0) return status;
  playback = std::make_unique<LevelAttempts::Playback>();
  std::string err;
  if (!LevelAttempts::openReplay(opt.replay, assets, hooks, *playback, err)) {
    Log::error(err);
    playback.reset();
    return 1;
  }
  opt.scene = playback->scene;
  if (opt.frames < 0) opt.frames = playback->file.frames;
  return 0;
}

int App::Impl::checkScenes(const Options& given, const std::function<void(ClassRegistry&)>& registerExtra) {
  namespace fs = std::filesystem;
  Options opt = given;
  opt.mode = RunMode::Headless;
  opt.scene.clear();
  opt.inputScript.clear();
  opt.recordFile.clear();
  std::vector<std::pair<std::string, std::string>> targets;  // the file as reported, the scene name
  if (!opt.checkScene.empty()) {
    const fs::path file(opt.checkScene);
    const bool looksLikeFile = file.has_parent_path() || file.extension() == ".json";
    if (fs::is_regular_file(file) && looksLikeFile) {
      // A scene file's prefabs and images come from the game data folder around it.
      if (file.parent_path().filename() != "scenes") {
        Log::error("--check-scene: \"" + opt.checkScene + "\" is not in the scenes folder of a game data folder");
        return 2;
      }
      const fs::path data = file.parent_path().parent_path();
      opt.assetsDir = data.empty() ? "." : data.string();
      targets.emplace_back(opt.checkScene, file.stem().string());
    } else if (looksLikeFile) {
      Log::error("--check-scene: no scene file \"" + opt.checkScene + "\"");
      return 2;
    }
  }
  // A check reads no saved progress and leaves none.
  std::random_device rd;
  const fs::path data = fs::temp_directory_path() / ("rwd-check-" + std::to_string(rd()) + std::to_string(rd()));
  if (opt.dataDir.empty()) opt.dataDir = data.string();
  struct RemoveData {
    fs::path dir;
    ~RemoveData() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } removeData{data};
  if (const int status = setUp(opt, registerExtra, false); status != 0) return status;
  const std::string assets = opt.assetsDir.empty() ? defaultAssetsDir() : opt.assetsDir;
  if (targets.empty() && !opt.checkScene.empty()) {
    targets.emplace_back(assets + "/scenes/" + opt.checkScene + ".json", opt.checkScene);
  } else if (targets.empty()) {
    for (const std::string& name : hooks.levelScenes()) targets.emplace_back(assets + "/scenes/" + name + ".json", name);
    if (targets.empty()) {
      Log::error("--check-scene: the content of " + assets + " lists no level scenes");
      return 1;
    }
  }
  int failed = 0;
  for (const auto& [file, name] : targets) {
    std::string err;
    if (!scenes->loadNow(name, err)) {
      // The loader's message names the file already: it is printed once.
      const std::string own = file + ": ";
      if (err.rfind(own, 0) == 0) err.erase(0, own.size());
      std::printf("%s: %s\n", file.c_str(), err.c_str());
      ++failed;
      continue;
    }
    // A few frames: every behaviour has started and every collider stands in the physics world.
    for (std::int64_t n = 0; n < 3; ++n) frame(n);
    const std::vector<std::string> problems = hooks.checkLevel(engine, scenes->active());
    frame(3);
    for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    if (problems.empty()) std::printf("%s: ok\n", file.c_str());
    failed += !problems.empty();
  }
  std::fflush(stdout);
  hooks.endRun();
  return failed ? 1 : 0;
}

int App::Impl::finish(const Options& opt, std::int64_t frames) {
  int status = 0;
  if (attempts) attempts->end();
  if (!opt.screenshot.empty()) {
    if (opt.mode == RunMode::Headless) {
      Log::error("--screenshot needs a window or --offscreen");
      status = 1;
    } else if (opt.frames < 0 && !renderer->screenshot(opt.screenshot)) {
      status = 1;
    }
  }
  if (!opt.stateOut.empty() && !writeState(opt.stateOut, registry, *scenes, frames)) {
    Log::error("cannot write \"" + opt.stateOut + "\"");
    status = 1;
  }
  hooks.endRun();
  return status;
}

}  // namespace rwd
