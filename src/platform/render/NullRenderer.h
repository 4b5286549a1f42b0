#pragma once
#include <memory>
#include <string>

#include "platform/render/HeadlessTextures.h"
#include "platform/render/Renderer.h"

namespace rwd {

// The renderer of runs without GL (headless): draws nothing and presents nothing; its texture
// table knows sizes from the PNG headers on disk. The frame keeps the size it was given.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(std::string assetsDir);
  void render(SceneManager& scenes, const OverlayDrawList& overlay) override {}
  void present() override {}
  // There is no frame to write: false, with a log line.
  bool screenshot(const std::string& path) override;
  Textures& textures() override { return textures_; }
  // Leaves the size as it is: there is no window to follow.
  void drawableSize(int& w, int& h) override {}
  void setFrameSize(int w, int h) override {}
  glm::vec2 frameFromWindow(glm::vec2 point, glm::vec2 extent) override { return point; }
  RenderStats stats() const override { return {}; }

 private:
  HeadlessTextures textures_;
};

}  // namespace rwd
