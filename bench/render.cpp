// Offscreen frame cost of the renderer at 1280x720: the RenderTest scene (about 300 lit
// objects, sun shadows, a spot light, fog and sky) under 200 overlay widgets. Reports the
// median and 95th percentile frame time and the draw calls per frame. Set RWD_RENDER_SHOT to a
// path to also write the last frame as PNG, RWD_RENDER_MSAA to 2 or 4 to measure multisampling.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/render/Environment.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

using namespace rwd;

namespace {

struct Bench : CoreServices {
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<SceneManager> scenes;
  OverlayDrawList overlay;
  std::string error;

  Bench() {
    registerRenderClasses(registry);
    RenderOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    o.assetsDir = RWD_DEFAULT_ASSETS;
    if (const char* msaa = std::getenv("RWD_RENDER_MSAA")) o.msaaSamples = std::atoi(msaa);
    renderer = createRenderer(o, error);
    if (!renderer) return;
    scenes = std::make_unique<SceneManager>(engine, std::string(RWD_BENCH_DIR) + "/../assets");
    engine.scenes = scenes.get();
    if (!scenes->loadNow("RenderTest", error)) {
      renderer.reset();
      return;
    }
    // 200 widgets over the view, in runs of a few textures as screens have them.
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(std::string(RWD_DEFAULT_ASSETS) + "/ui", ec)) {
      if (e.path().extension() == ".png" && names.size() < 20) names.push_back(e.path().stem().string());
    }
    if (names.empty()) names.push_back("");
    for (int i = 0; i < 200; ++i) {
      OverlayQuad q;
      q.rect = {static_cast<float>((i % 20) * 62 + 10), static_cast<float>((i / 20) * 70 + 10), 56.f, 56.f};
      q.texture = names[static_cast<std::size_t>(i / 10) % names.size()];
      q.tint = {1, 1, 1, 0.9f};
      if (i % 25 == 0) q.angleDeg = 30.f, q.pivot = {q.rect.x + 28.f, q.rect.y + 28.f};
      overlay.quads.push_back(q);
    }
  }
};

Bench& bench() {
  static Bench b;
  return b;
}

void runFrames(benchmark::State& state, bool shadows, bool withOverlay = true, bool withScene = true) {
  Bench& b = bench();
  if (!b.renderer) {
    state.SkipWithError(("no offscreen GL context or scene: " + b.error).c_str());
    return;
  }
  for (auto* env : b.scenes->active().componentsOfType<Environment>()) env->shadowDistance = shadows ? 90.f : 0.f;
  const OverlayDrawList none;
  const OverlayDrawList& overlay = withOverlay ? b.overlay : none;
  for (auto& o : b.scenes->active().objects()) {
    if (o->name() == "Main Camera") o->setActive(withScene);
  }
  for (int i = 0; i < 10; ++i) {
    b.renderer->render(*b.scenes, overlay);
    b.renderer->present();
  }
  glFinish();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    b.renderer->render(*b.scenes, overlay);
    b.renderer->present();
    // The software rasteriser works behind the calls; a frame is done when the GPU is.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const RenderStats st = b.renderer->stats();
  state.counters["min_ms"] = ms.front();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["objects_drawn"] = st.objectsDrawn;
  state.counters["shadow_casters"] = st.shadowCasters;
  state.counters["triangles"] = st.triangles;
  state.counters["overlay_quads"] = st.overlayQuads;
  if (const char* shot = std::getenv("RWD_RENDER_SHOT"); shot && shadows) b.renderer->screenshot(shot);
}

void BM_Frame1280x720WithShadows(benchmark::State& state) { runFrames(state, true); }
void BM_Frame1280x720NoShadows(benchmark::State& state) { runFrames(state, false); }
// The two halves on their own, to see which one a change moves.
void BM_SceneOnly(benchmark::State& state) { runFrames(state, true, false, true); }
void BM_OverlayOnly(benchmark::State& state) { runFrames(state, true, true, false); }

}  // namespace

BENCHMARK(BM_Frame1280x720WithShadows)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1280x720NoShadows)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOnly)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayOnly)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
