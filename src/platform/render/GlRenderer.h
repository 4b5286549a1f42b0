#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlTextures.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/OverlayBatcher.h"
#include "platform/render/Renderer.h"

struct SDL_Window;

namespace rwd {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class Scene;

// The GLES 3.0 renderer of window and offscreen runs. Each frame: collect the shown mesh
// renderers and lights, cull them against the view, draw the sun's shadow map, the opaque
// objects sorted by shader, texture and mesh (one instanced draw per run), the sky behind
// them, the transparent objects back to front, then the overlay.
class GlRenderer : public Renderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Opens the window or offscreen surface and its context and builds the programs; false
  // with `error` set when any of it fails. createRenderer calls it once.
  bool open(const RenderOptions& options, std::string& error);

  void render(SceneManager& scenes, const OverlayDrawList& overlay) override;
  void present() override;
  bool screenshot(const std::string& path) override;
  Textures& textures() override { return *textures_; }
  void drawableSize(int& w, int& h) override;
  RenderStats stats() const override { return stats_; }

 private:
  // What one object contributes to a frame.
  struct Item {
    const GpuMeshes::Mesh* mesh;
    unsigned int texture;
    int shader;       // index into lit_ (without the shadow variant)
    float depth;      // distance along the view, for the transparent order
    bool shadows;
    bool big;         // ground-sized: drawn after the rest so early depth tests skip hidden ground
    glm::mat4 model;
    glm::vec4 color;
  };
  // A run of instances drawn with one call.
  struct Batch {
    const GpuMeshes::Mesh* mesh;
    unsigned int texture;
    int shader;
    int first;
    int count;
  };
  struct LightSetup;

  bool ensureTarget(int w, int h);
  void collect(Scene& scene, std::vector<Light*>& lights, Environment*& env);
  void drawScene(SceneManager& scenes, Camera& camera, int w, int h);
  void drawBatches(const std::vector<Batch>& batches, bool depthOnly);
  void setInstanceAttributes(int first);
  void setLitUniforms(GlProgram& p, const LightSetup& ls);
  int countErrors();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInit_ = false;
  bool offscreen_ = false;
  std::unique_ptr<GlTextures> textures_;
  GpuMeshes meshes_;
  OverlayBatcher overlay_;
  GlProgram lit_[6];  // Diffuse, Self-Illumin, Transparent; +3 with shadows
  GlProgram depth_;
  GlProgram sky_;
  unsigned int emptyVao_ = 0;
  unsigned int instanceVbo_ = 0;
  unsigned int fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  unsigned int shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 2048;
  bool hasFrame_ = false;
  long frameCount_ = 0;
  int errorsLogged_ = 0;
  RenderStats stats_;

  std::vector<MeshRenderer*> renderers_;
  std::vector<Item> items_;
  std::vector<Item> transparent_;
  std::vector<Batch> batches_, shadowBatches_, transparentBatches_;
  std::vector<float> instances_;
};

}  // namespace rwd
