#pragma once
#include <chrono>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlTextures.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/GroundSplit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/OverlayBatcher.h"
#include "platform/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace rwd {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class Scene;
class ShadowFit;

// The GLES 3.0 renderer of window and offscreen runs. A frame, in order:
//   set-up      collect the shown mesh renderers and lights (collect), pick the sun and the
//               nearest spot and point lights, ambient and fog (setUpLights), fit the box the
//               sun's shadow map covers (fitShadow), cull against the view and sort (gather),
//               write one instance buffer for the frame, cut into batches (uploadInstances);
//   shadow      the casters' depth from the sun into the shadow map (shadowPass);
//   opaque      the opaque objects sorted by shader, texture and mesh, one instanced draw per
//               run, ground layers last and top first (opaquePass);
//   sky         one triangle at the far plane behind them (skyPass);
//   transparent the transparent objects back to front, blended (transparentPass);
//   overlay     the 2D quads of the screen in list order (overlayPass);
// then a multisampled frame is resolved (resolveFrame) for present() and screenshot().
class GlRenderer : public Renderer {
 public:
  // An unopened renderer; open() makes it usable.
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Opens the window or offscreen surface and its context and builds the programs; false
  // with `error` set when any of it fails. createRenderer calls it once.
  bool open(const RenderOptions& options, std::string& error);

  // Draws one frame into the offscreen buffer (see Renderer::render).
  void render(SceneManager& scenes, const OverlayDrawList& overlay) override;
  // Copies the frame to the window and swaps.
  void present() override;
  // Reads the offscreen buffer back and writes it as PNG.
  bool screenshot(const std::string& path) override;
  // The GL texture table.
  Textures& textures() override { return *textures_; }
  // The window's drawable size in pixels (at least 1 x 1).
  void drawableSize(int& w, int& h) override;
  void setFrameSize(int w, int h) override;
  glm::vec2 frameFromWindow(glm::vec2 point, glm::vec2 extent) override;
  // Figures of the last frame.
  RenderStats stats() const override { return stats_; }
  void setMultisampling(int samples) override;
  void setQuality(const Quality& quality) override;
  std::uint64_t sceneDigest(SceneManager& scenes) override;
  bool vsync() const override { return vsync_; }
  int displayRate() const override;
  bool visible() override;
  bool takeExposed() override;
  bool uploading() const override;
  int multisampling() const override { return samples_; }
  // Figures of the frame any GlRenderer of the process presented last.
  static RenderStats lastPresented() { return lastPresented_; }

 private:
  // What one object contributes to a frame.
  struct Item {
    const GpuMeshes::Mesh* mesh;
    unsigned int texture;
    int shader;   // index into lit_ (without the shadow variant)
    float depth;  // distance along the view, for the transparent order
    bool shadows;
    bool big;   // ground-sized: drawn after the rest so early depth tests skip hidden ground
    float top;   // world height of the bounding box's top; of big ones the highest goes first
    bool layer;  // a thin piece near the ground: one of the ground's layers
    glm::mat4 model;
    glm::vec4 color;
    unsigned lights;  // bit i: the frame's light i reaches the bounding box
    int below = 0;    // ground layers: how many lie above this one (it is pushed back by that many)
    bool shaded = false;  // the sun's shadow map can fall on it (ShadowFit::receives)
    bool fogged = true;   // the fog can reach some of it (not all of it nearer than linear fog's start)
  };
  // A run of instances drawn with one call.
  struct Batch {
    const GpuMeshes::Mesh* mesh;
    unsigned int texture;
    int shader;
    int first;
    int count;
    unsigned lights;  // the lights its instances are shaded with (Item::lights)
    int below = 0;    // Item::below of its instances
    bool shaded = false;  // Item::shaded of its instances
    bool fogged = true;   // any of its instances is Item::fogged
  };
  struct LightSetup;  // the frame's lights, fog and matrices as the shaders take them
  struct FrameView;   // the camera's view, aspect, forward and frustum planes

  // (Re)makes the offscreen frame buffer for a drawable size when it has another size; a
  // multisampled one the GPU refuses (or makes with fewer than 2 samples) falls back to one
  // sample per pixel, logged once. False when even that is refused.
  bool ensureTarget(int w, int h);
  // Makes the frame buffer (and the resolve copy when multisampling) with samples_ samples.
  bool makeTarget(int w, int h);
  // The samples per pixel a request for `wanted` gets on this GPU (0: none).
  int samplesOffered(int wanted) const;
  // Samples for the automatic setting: 4, or none on a software rasterizer.
  int autoSamples() const;
  // Gathers the shown mesh renderers, lights and the first environment of a scene.
  void collect(Scene& scene, std::vector<Light*>& lights, Environment*& env);
  // The scene's passes through `camera` (set-up, shadow, opaque, sky, transparent).
  // The scene's passes into a w x h buffer seen at `aspect` (the frame's, when scaled).
  void drawScene(SceneManager& scenes, Camera& camera, int w, int h, float aspect);
  // The camera's projection, its far plane brought in to the quality's draw distance.
  glm::mat4 projection(const Camera& camera, float aspect) const;
  // (Re)makes the sun's shadow map at shadowSize_; false (and no map) when the GPU refuses it.
  bool makeShadowMap();
  // True when there is a shadow map of shadowSize_, making it the first time it is needed.
  bool shadowMapReady();
  // `p` built (lit: its litIndex; -1 for depth_ or sky_), building it on first use; null
  // (logged once) when the driver refuses it.
  GlProgram* program(GlProgram& p, int lit = -1);
  // The full-size frame buffer a scaled scene is drawn up into, under the overlay.
  bool makeFrameTarget(int w, int h);
  // The sun (first directional light), the kMaxSpots lights nearest the camera, ambient and fog.
  void setUpLights(const std::vector<Light*>& lights, const Environment& env, LightSetup& ls, Light*& sun);
  // What the shadow map covers this frame (ShadowFit) and the uniforms the lit shaders read it with.
  void fitShadow(const Camera& camera, const FrameView& v, const Environment& env, const Light& sun, LightSetup& ls,
                 ShadowFit& box);
  // Culls the collected renderers into the opaque, transparent and shadow-caster lists, sorted.
  void gather(const FrameView& v, const LightSetup& ls, const ShadowFit& box);
  // Cuts the ground pieces listed in splits_ where the casters' shadows end within `rect` (the
  // map's, ShadowFit::groundRect): the part they fall on keeps the shadow map, the rest goes without.
  void splitGround(const ShadowFit& box, GroundSplit::Rect rect);
  void uploadInstances();
  void shadowPass(const ShadowFit& box, int w, int h);
  void opaquePass(const Camera& camera, const LightSetup& ls);
  void skyPass(const Environment& env, const LightSetup& ls);
  void transparentPass(const LightSetup& ls);
  void overlayPass(const OverlayDrawList& overlay, int w, int h);
  void resolveFrame(int w, int h);
  // Draws lit batches, switching program (and loading its uniforms) once per run of a shader.
  void drawLit(const std::vector<Batch>& batches, const LightSetup& ls);
  // Issues one instanced draw per batch (depthOnly: no textures, no triangle count).
  void drawBatches(std::span<const Batch> batches, bool depthOnly);
  // Points the bound vertex array's instance attributes at instance `first` of the frame.
  void setInstanceAttributes(int first);
  // Loads the frame's lighting into a lit program.
  void setLitUniforms(GlProgram& p, const LightSetup& ls);
  // Uploads only the frame's lights whose bits are set in `lights` to the bound program.
  void setLightUniforms(GlProgram& p, const LightSetup& ls, unsigned lights);
  // Drains and counts GL errors, logging the first few of the run.
  int countErrors();
  // The finished frame's buffer: the resolved copy when multisampling, else the frame itself.
  unsigned int finishedFrame() const {
    if (inWindow_) return 0u;
    return scaled_ ? frameFbo_ : samples_ > 0 ? resolveFbo_ : fbo_;
  }

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInit_ = false;
  bool offscreen_ = false;
  bool vsync_ = false;
  bool exposed_ = false;  // set by the window's events (watchEvents)
  // SDL event watch: marks exposed_ when this renderer's window is shown, uncovered or resized.
  static int watchEvents(void* self, SDL_Event* ev);
  std::unique_ptr<GlTextures> textures_;
  GpuMeshes meshes_;
  OverlayBatcher overlay_;
  // The lit programs, one per material kind, with or without a texture, with or without the
  // sun's shadow map, with or without lamps, for each fog mode (litIndex); each is built the
  // first time it is drawn with.
  static constexpr int kKinds = static_cast<int>(ShaderKind::Glow) + 1;  // the ShaderKinds
  static constexpr int kLitPrograms = kKinds * 2 * 2 * 2 * 4;
  static int litIndex(int kind, bool textured, bool shadows, bool spots, int fog) {
    return (((fog * 2 + (spots ? 1 : 0)) * 2 + (shadows ? 1 : 0)) * 2 + (textured ? 1 : 0)) * kKinds + kind;
  }
  GlProgram lit_[kLitPrograms];
  long litLoaded_[kLitPrograms]{};  // the scene draw each program's frame uniforms were last loaded in
  long sceneDraws_ = 0;
  GlProgram depth_;
  GlProgram sky_;
  unsigned int emptyVao_ = 0;
  unsigned int instanceVbo_ = 0;
  unsigned int fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  unsigned int resolveFbo_ = 0, resolveRb_ = 0;  // single-sample copy of a multisampled frame
  int samples_ = 0;                              // samples per pixel of fbo_ (0: single-sampled)
  int samplesLogged_ = 0;                        // the count last logged, so each change is logged once
  bool msaaRefusedLogged_ = false;
  mutable bool softwareLogged_ = false;      // autoSamples says it once, not at every quality change
  int targetW_ = 0, targetH_ = 0;            // the frame's buffer (what present() and screenshot() read)
  int sceneW_ = 0, sceneH_ = 0;              // the 3D scene's buffer: the frame's size times renderScale_
  bool scaled_ = false;                      // the scene is drawn smaller than the frame, into fbo_
  unsigned int frameFbo_ = 0, frameRb_ = 0;  // the full-size frame when scaled_
  bool finishInWindow_ = true;               // RenderOptions::finishInWindow
  bool inWindow_ = false;                    // this frame was finished in the window's buffer
  bool windowDepth_ = false;                 // the window's buffer has a depth buffer
  unsigned int sceneFbo_ = 0;                // where this frame's scene is drawn: fbo_, or 0 in the window
  float renderScale_ = 1.f;
  float drawDistance_ = 1.f;
  int frameW_ = 0, frameH_ = 0;  // 0: the drawable's size
  unsigned int shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 1536;  // the quality's; 0: no sun shadows
  int shadowMade_ = 0;     // the size the shadow map was last made at (0: not yet)
  bool shadowRefused_ = false;
  bool programFailed_ = false;
  bool hasFrame_ = false;
  long frameCount_ = 0;
  int errorsLogged_ = 0;
  RenderStats stats_;
  static RenderStats lastPresented_;
  std::chrono::steady_clock::time_point renderStart_;

  std::vector<MeshRenderer*> renderers_;
  std::unordered_map<std::type_index, int> kinds_;  // collect(): 0 mesh renderer, 1 light, 2 environment, 3 other
  std::vector<Item> items_;
  std::vector<float> layerTops_;  // the frame's ground layers' heights, highest first
  std::vector<Item> transparent_;
  std::vector<Item> casters_;
  std::vector<Batch> batches_, shadowBatches_, transparentBatches_;
  std::vector<float> instances_;
  std::vector<Vertex> splitInside_, splitOutside_;  // the cut pieces of a piece of ground
  std::vector<std::pair<std::size_t, const MeshData*>> splits_;  // gather(): ground in items_ to cut
};

}  // namespace rwd
