#pragma once
#include <memory>
#include <string>

namespace rwd {

class SceneManager;
struct OverlayDrawList;
class Textures;
struct Screen;

struct RenderOptions {
  bool offscreen = false;  // SDL's offscreen video driver with an EGL GLES 3 context
  int width = 1280;
  int height = 720;
  std::string title = "Runway Dock 3D";
  std::string assetsDir;
};

// Draws a frame: the running scene's 3D objects through its camera, then the overlay list.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(SceneManager& scenes, const OverlayDrawList& overlay) = 0;
  // Presents the frame (swaps buffers in a window).
  virtual void present() = 0;
  // Writes the last rendered frame as PNG; false when it cannot.
  virtual bool screenshot(const std::string& path) = 0;
  virtual Textures& textures() = 0;
  // Current drawable size (the window may be resized).
  virtual void drawableSize(int& w, int& h) = 0;
};

// Opens the window (or offscreen surface) and its GLES 3 context; null with `error` set when
// that fails. Requires SDL's video subsystem to be initialised by the caller.
std::unique_ptr<Renderer> createRenderer(const RenderOptions& options, std::string& error);

// Textures for runs without GL: sizes from the PNG headers on disk, images kept in memory.
std::unique_ptr<Textures> createHeadlessTextures(const std::string& assetsDir);

}  // namespace rwd
