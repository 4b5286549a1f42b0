#include "platform/app/App.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "events/EventsClasses.h"
#include "platform/app/GameClasses.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/overlay/Fonts.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/Overlay.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/TextTextures.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Textures.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SharedState.h"
#include "platform/scene/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "platform/tween/Tweens.h"
#include "remote/LoadXML.h"

namespace rwd {

struct App::Impl : CoreServices {
  OverlayDrawList drawList;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Textures> headlessTextures;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<TextTextures> text;
  std::unique_ptr<Overlay> overlay;
  std::unique_ptr<Gui> gui;
  std::unique_ptr<Tweens> tweens;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<Device> device;
  std::unique_ptr<AdNetworks> ads;
  std::unique_ptr<Http> http;
  std::unique_ptr<SceneManager> scenes;
  ScriptInput script;
  bool haveScript = false;
  InputRecorder recorder;
  std::unique_ptr<SdlInputSource> sdlInput;
  bool sdlStarted = false;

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
    renderer.reset();
    audio.reset();
    if (sdlStarted) SDL_Quit();
  }
};

App::App() : impl_(std::make_unique<Impl>()) {}
App::~App() = default;

namespace {

std::string defaultDataDir() {
  char* p = SDL_GetPrefPath("RunwayDock", "RunwayDock3D");
  std::string out = p ? p : "";
  SDL_free(p);
  if (out.empty()) out = "./savedata";
  return out;
}

bool writeState(const std::string& path, const ClassRegistry& registry, SceneManager& scenes, std::int64_t frames) {
  nlohmann::json j = sharedStateJson(registry);
  j["scene"] = scenes.activeName();
  j["frames"] = frames;
  j["requests"] = scenes.requests();
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  out << j.dump(2) << '\n';
  return static_cast<bool>(out);
}

// Settings: the build's defaults, then the data folder's settings.txt, then the command line.
void loadSettings(Settings& settings, const std::string& dataDir, const Options& opt) {
  settings.set("config-url", RWD_CONFIG_URL);
  std::string err;
  if (!settings.loadFile(dataDir + "/settings.txt", err)) Log::error("settings: " + err + " (line skipped)");
  if (!opt.configUrl.empty()) settings.set("config-url", opt.configUrl);
}

}  // namespace

int App::run(const Options& opt) {
  Impl& s = *impl_;
  LogLevel level;
  if (!Log::parseLevel(opt.logLevel, level)) {
    Log::error("unknown log level \"" + opt.logLevel + "\" (debug, info, warning, error, off)");
    return 2;
  }
  Log::setLevel(level);
  const bool headless = opt.mode == RunMode::Headless;
  const std::string assets = opt.assetsDir.empty() ? std::string(RWD_DEFAULT_ASSETS) : opt.assetsDir;
  if (!std::filesystem::is_directory(assets + "/scenes")) {
    Log::error("no game data in \"" + assets + "\" (expected a scenes folder there; see --assets)");
    return 1;
  }
  s.screen.width = opt.width;
  s.screen.height = opt.height;

  // Services of the chosen mode; each falls back to a quiet stand-in rather than failing.
  if (!headless) {
    if (opt.mode == RunMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error(std::string("cannot start video: ") + SDL_GetError());
      return 1;
    }
    s.sdlStarted = true;
    RenderOptions ro;
    ro.offscreen = opt.mode == RunMode::Offscreen;
    ro.width = opt.width;
    ro.height = opt.height;
    ro.assetsDir = assets;
    std::string err;
    s.renderer = createRenderer(ro, err);
    if (!s.renderer) {
      Log::error("cannot open the game's window: " + err);
      return 1;
    }
    s.renderer->drawableSize(s.screen.width, s.screen.height);
    s.renderer->setFrameSize(s.screen.width, s.screen.height);
  } else {
    s.headlessTextures = createHeadlessTextures(assets);
  }
  Textures& textures = s.renderer ? s.renderer->textures() : *s.headlessTextures;
  if (!headless) {
    s.fonts = std::make_unique<Fonts>(opt.fontFile);
    s.text = std::make_unique<TextTextures>(textures, *s.fonts);
  }
  s.overlay = std::make_unique<Overlay>(s.screen, s.text.get());
  s.gui = std::make_unique<Gui>(s.input, s.screen, s.drawList, s.text.get());
  s.tweens = std::make_unique<Tweens>();
  s.audio = createAudio(opt.mode == RunMode::Window, assets);  // offscreen runs are for pictures
  s.physics = createPhysicsWorld();
  const std::string dataDir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
  s.store = openStore(dataDir);
  s.device = createDevice(!headless);
  // Advertising services: the one place the mode is chosen.
  AdsMode adsMode = AdsMode::Local;
  if (opt.ads == "fake") {
    adsMode = AdsMode::Fake;
  } else if (!parseAdsMode(opt.ads, adsMode)) {
    Log::error("unknown advertising mode \"" + opt.ads + "\" (local, demo or off)");
    return 2;
  }
  AdSettings adSettings{opt.adUnitId, opt.adPlacementId, opt.adAppKey, opt.moreGamesUrl};
  if (std::string adError; !adSettings.validate(adError)) {
    Log::error(adError);
    return 2;
  }
  s.ads = std::make_unique<AdNetworks>(adsMode, std::move(adSettings), &textures, s.audio.get(),
                                       []() -> const ImageData& { return LoadXML::promoImage; });
  // Every mode uses the real web client: a run without a network simply sees failed requests.
  loadSettings(s.settings, dataDir, opt);
  HttpLimits limits;
  if (opt.httpTimeoutMs > 0) limits.totalMs = opt.httpTimeoutMs;
  s.http = createHttp(limits);

  Engine& e = s.engine;
  e.gui = s.gui.get();
  e.overlay = s.overlay.get();
  e.tweens = s.tweens.get();
  e.audio = s.audio.get();
  e.physics = s.physics.get();
  e.textures = &textures;
  e.store = s.store.get();
  e.device = s.device.get();
  e.ads = s.ads.get();
  e.http = s.http.get();

  registerGameClasses(s.registry);
  // A run starts from the initial shared values, also when an earlier run of this process
  // changed them; extra classes of a test may then set values of their own.
  resetSharedState(s.registry);
  if (registerExtra) registerExtra(s.registry);

  s.scenes = std::make_unique<SceneManager>(e, assets);
  e.scenes = s.scenes.get();
  PhysicsWorld* physics = s.physics.get();
  s.scenes->onSceneDiscarded = [physics] { physics->reset(); };

  if (!opt.inputScript.empty()) {
    std::string err;
    if (!s.script.load(opt.inputScript, err)) {
      Log::error(err);
      return 2;
    }
    s.haveScript = true;
    SceneManager* sm = s.scenes.get();
    s.script.setLocator([sm](const std::string& name) -> std::optional<glm::vec2> {
      SceneObject* o = sm->findIncludingHidden(name);
      ScreenWidget* w = o ? o->getComponent<ScreenWidget>() : nullptr;
      if (!w) return std::nullopt;
      const glm::vec4 r = w->screenRect();
      return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    });
  }
  if (!opt.recordFile.empty() && !s.recorder.open(opt.recordFile)) {
    Log::error("cannot write the input recording \"" + opt.recordFile + "\"");
    return 2;
  }
  if (!headless) s.sdlInput = std::make_unique<SdlInputSource>(s.input, s.screen, s.recorder.isOpen() ? &s.recorder : nullptr);
  if (s.sdlInput && s.renderer) {
    s.sdlInput->setMapping([&s](glm::vec2 p, glm::vec2 extent) { return s.renderer->frameFromWindow(p, extent); });
  }

  const std::string first = opt.scene.empty() ? kStartupScene : opt.scene;
  std::string err;
  if (!s.scenes->loadNow(first, err)) {
    Log::error("cannot start in scene \"" + first + "\": " + err);
    return 1;
  }

  // Window mode follows the real clock; the other modes use fixed frames so runs repeat.
  const bool realTime = opt.mode == RunMode::Window;
  auto last = std::chrono::steady_clock::now();
  std::int64_t frame = 0;
  for (; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (s.renderer && !s.scenes->isReady()) {
      // Screens lay themselves out when their scene starts: a new scene takes the window's
      // size as it is now, and until the next one the frame keeps that size (scaled to fit a
      // window resized in between).
      const Screen before = s.screen;
      s.renderer->drawableSize(s.screen.width, s.screen.height);
      if (!s.scenes->applyPending()) s.screen = before;
      s.renderer->setFrameSize(s.screen.width, s.screen.height);
    } else {
      s.scenes->applyPending();
    }

    float dt = 1.f / 60.f;
    if (realTime) {
      const auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (dt > 0.1f) dt = 0.1f;  // a hitch (window dragged, debugger) is not a leap in the game
    }
    s.recorder.setFrame(frame);
    if (s.sdlInput && !s.sdlInput->pump()) break;
    if (s.haveScript) s.script.apply(frame, s.input);
    s.input.beginFrame(dt);
    // An advertisement over the game takes this frame's input and holds game time.
    if (s.ads->update(dt, s.input)) {
      s.input.reset();
      dt = 0.f;
    }

    const int steps = s.clock.beginFrame(dt);
    s.tweens->beginFrame();
    for (int i = 0; i < steps; ++i) {
      s.clock.setInFixedStep(true);
      s.scenes->runPhysicsStep();
      s.physics->fixedStep(Clock::kFixedStep);
      s.physics->deliverEvents(*s.scenes);
      s.clock.setInFixedStep(false);
    }
    // Finished downloads hand their results to behaviours before the frame steps. Headless
    // frames do not follow the clock, so there a download finishes in the frame it began.
    if (headless) s.http->finishAll(); else s.http->poll();
    s.scenes->runFrame();
    s.routines.tick(s.clock.timePrecise());
    s.tweens->update(s.clock.deltaTime());
    s.audio->update(s.clock.time());

    s.drawList.clear();
    s.overlay->collect(*s.scenes, s.drawList);
    s.gui->beginPass();
    s.scenes->runGui();
    s.ads->drawGui(*s.gui, s.screen);
    s.gui->endPass();
    if (s.text) s.text->endFrame();
    if (s.renderer) {
      s.renderer->render(*s.scenes, s.drawList);
      if (!opt.screenshot.empty() && opt.frames >= 0 && frame + 1 == opt.frames) s.renderer->screenshot(opt.screenshot);
      s.renderer->present();
    }
    s.scenes->endFrame();
    if (afterFrame) afterFrame(frame, e);
  }

  int status = 0;
  if (!opt.screenshot.empty()) {
    if (!s.renderer) {
      Log::error("--screenshot needs a window or --offscreen");
      status = 1;
    } else if (opt.frames < 0 && !s.renderer->screenshot(opt.screenshot)) {
      status = 1;
    }
  }
  if (!opt.stateOut.empty() && !writeState(opt.stateOut, s.registry, *s.scenes, frame)) {
    Log::error("cannot write \"" + opt.stateOut + "\"");
    status = 1;
  }
  clearEventRegistry();
  return status;
}

}  // namespace rwd
