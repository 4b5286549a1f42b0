#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/render/Quality.h"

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
  std::string assetsDir;  // built assets (textures under <assetsDir>/ui); empty: RWD_DEFAULT_ASSETS
  bool vsync = true;      // window only; offscreen frames never wait
  // A scaled-down scene that fills the window is finished in the window's own buffer, one
  // full-size copy less a frame; off when a screenshot may be asked for after the frame was
  // presented (the window's buffer is gone by then).
  bool finishInWindow = true;
  // Multisampled edges: samples per pixel (0 or 1: off), capped by what the GPU offers; kMsaaAuto
  // takes 4 on a graphics processor and none on a software rasterizer, where 4 samples double the
  // frame's cost.
  static constexpr int kMsaaAuto = -1;
  int msaaSamples = 0;
  // Shadow map, scene scale and draw distance of the first frames (High: the full picture; its
  // samples are not read here, msaaSamples above is); setQuality changes them later.
  Quality quality;
};

// What the last frame cost, for benchmarks and tests.
struct RenderStats {
  int drawCalls = 0;      // every glDraw* of the frame, shadow pass and overlay included
  int objectsDrawn = 0;   // mesh renderers that passed the frustum test
  int objectsCulled = 0;  // mesh renderers outside the view
  int shadowCasters = 0;  // objects drawn into the sun's shadow map
  int groundPieces = 0;   // pieces of ground cut where the sun's shadows end (drawn instead of the whole)
  int triangles = 0;      // triangles of the camera pass
  int overlayQuads = 0;
  int glErrors = 0;       // GL errors raised while drawing the frame (0 in a healthy frame)
  double renderMs = 0.0;  // wall time of render() plus present(), filled in by present()
};

// Draws a frame: the running scene's 3D objects through its camera, then the overlay list.
// Frames are drawn into an offscreen buffer of the drawable's size, so screenshot() works in a
// window and offscreen alike; present() copies it to the window.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the running scene (and the survivors) through Camera::main, then the overlay quads
  // in list order; the app calls it once per frame. Without a camera only the overlay shows.
  virtual void render(SceneManager& scenes, const OverlayDrawList& overlay) = 0;
  // Presents the frame (copies it to the window and swaps buffers).
  virtual void present() = 0;
  // Writes the last rendered frame as PNG; false (with a log line) when it cannot.
  virtual bool screenshot(const std::string& path) = 0;
  // The GL-backed texture table; stays valid as long as the renderer.
  virtual Textures& textures() = 0;
  // Current drawable size (the window may be resized).
  virtual void drawableSize(int& w, int& h) = 0;
  // Sets the size of the frames render() draws (the size the running scene laid itself out
  // for); present() fits them into the window as it is, with bars where the shapes differ.
  virtual void setFrameSize(int w, int h) = 0;
  // A window point, in a unit in which the whole window is `extent` (origin top-left), in
  // frame pixels with the origin bottom-left, as the game reads touches.
  virtual glm::vec2 frameFromWindow(glm::vec2 point, glm::vec2 extent) = 0;
  // Figures of the last render() call.
  virtual RenderStats stats() const = 0;
  // Asks for `samples` per pixel from the next frame on (0 or 1: off), as a settings screen
  // would; capped by what the GPU offers, and off when it refuses multisampled frames.
  virtual void setMultisampling(int samples) { (void)samples; }
  // Takes a quality level's settings from the next frame on (its samples as setMultisampling).
  virtual void setQuality(const Quality& quality) { (void)quality; }
  // A digest of what the 3D pass would draw now (the camera, every shown mesh with its place,
  // colour and texture, the lights): equal digests draw the same scene. 0 without a camera.
  virtual std::uint64_t sceneDigest(SceneManager& scenes) {
    (void)scenes;
    return 0;
  }
  // True when present() waits for the display (the driver took the swap interval).
  virtual bool vsync() const { return false; }
  // The display's refresh rate in frames a second; 0 when unknown (or no display).
  virtual int displayRate() const { return 0; }
  // False while the window is hidden or minimised: nothing drawn there would be seen.
  virtual bool visible() { return true; }
  // True once after the window was shown, uncovered, restored or resized (its picture is due again).
  virtual bool takeExposed() { return false; }
  // Samples per pixel the frames are drawn with (0: not multisampled).
  virtual int multisampling() const { return 0; }
  // True while a large image put in the texture table still goes up in pieces, a piece a
  // frame: frames keep coming until it is done.
  virtual bool uploading() const { return false; }
};

// Opens the window (or offscreen surface) and its GLES 3.0 context; null with `error` set when
// that fails. It initialises SDL's video subsystem itself (SDL_InitSubSystem, reference
// counted, quit again when the renderer is destroyed), first setting SDL_HINT_VIDEODRIVER to
// "offscreen" when options.offscreen is set, so the caller must not have initialised video
// with another driver. The offscreen driver gives an EGL pbuffer context with no display; with
// Mesa (llvmpipe included) it needs no environment variables. Never call it in headless runs.
std::unique_ptr<Renderer> createRenderer(const RenderOptions& options, std::string& error);

// Figures of the frame most recently presented by any renderer of the process; whole-game
// benchmarks read it, as the app owns its renderer.
RenderStats lastPresentedStats();

// Textures for runs without GL: sizes from the PNG headers on disk, images kept in memory.
std::unique_ptr<Textures> createHeadlessTextures(const std::string& assetsDir);

}  // namespace rwd
