#pragma once
#include <vector>

#include "platform/render/GlProgram.h"

namespace rwd {

struct OverlayDrawList;
class GlTextures;

// Draws the overlay list over the 3D frame: every quad in list order, alpha-blended, with one
// draw call per run of consecutive quads that share a texture.
class OverlayBatcher {
 public:
  // An unbuilt batcher; init() makes it usable.
  OverlayBatcher() = default;
  ~OverlayBatcher();
  OverlayBatcher(const OverlayBatcher&) = delete;
  OverlayBatcher& operator=(const OverlayBatcher&) = delete;

  // Builds the program and buffers; false with `error` when the driver refuses them.
  bool init(std::string& error);
  // Draws the list onto the bound framebuffer of size w x h; returns the draw calls made.
  int draw(const OverlayDrawList& list, GlTextures& textures, int w, int h);
  // Frees the GL objects; the renderer calls it before its context goes away.
  void release();

 private:
  GlProgram program_;
  unsigned int vao_ = 0;
  unsigned int vbo_ = 0;
  unsigned int ibo_ = 0;
  std::size_t indexQuads_ = 0;  // quads the index buffer covers
  std::vector<float> vertices_;
};

}  // namespace rwd
