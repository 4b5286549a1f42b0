#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/log/Log.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/FrameFit.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GroundSplit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShadowFit.h"
#include "platform/scene/SceneManager.h"

namespace rwd {
namespace {
// The GPU's own name. A browser names every GPU "WebKit WebGL" to pages, and gives the real
// one (a phone's, or its software rasterizer) through an extension when it lets it be known.
std::string gpuName() {
#if defined(__EMSCRIPTEN__)
  char* unmasked = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
    var ext = GLctx && GLctx.getExtension('WEBGL_debug_renderer_info');
    var name = ext ? String(GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL) || "") : "";
    return name ? allocateUTF8(name) : 0;
  })));
  if (unmasked) {
    std::string name(unmasked);
    free(unmasked);
    return name;
  }
#endif
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}


// Per instance: model matrix (16 floats), normal matrix (9), colour (4).
constexpr int kInstanceFloats = 29;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
constexpr int kMaxSpots = 4;
constexpr int kTransparent = static_cast<int>(ShaderKind::TransparentDiffuse);
constexpr int kGlow = static_cast<int>(ShaderKind::Glow);
// Ground pieces wider than this (bounding radius, metres) and of at most so many triangles are
// cut where the sun's shadows end (GroundSplit).
constexpr float kSplitRadius = 12.f;
constexpr std::size_t kSplitTriangles = 64;

// A mesh's bounding sphere in the world: its centre, and its radius grown by the largest scale.
glm::vec4 worldSphere(const glm::mat4& model, const GpuMeshes::Mesh& mesh) {
  const float scale =
      std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  return glm::vec4(glm::vec3(model * glm::vec4(mesh.centre, 1.f)), mesh.radius * scale);
}

// How far a mesh's bounding box reaches from its centre along the world's axes.
glm::vec3 worldHalfSize(const glm::mat4& m, const GpuMeshes::Mesh& mesh) {
  const glm::vec3 h = mesh.halfSize;
  return glm::abs(glm::vec3(m[0])) * h.x + glm::abs(glm::vec3(m[1])) * h.y + glm::abs(glm::vec3(m[2])) * h.z;
}

// Reads the six clip planes straight out of a view-projection matrix. A point is inside when x, y
// and z all lie between -w and w in clip space, so each plane is the fourth row plus or minus
// another row. glm stores columns first, hence m[column][row].
void frustumPlanes(const glm::mat4& m, glm::vec4 out[6]) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  out[0] = r3 + r0;
  out[1] = r3 - r0;
  out[2] = r3 + r1;
  out[3] = r3 - r1;
  out[4] = r3 + r2;
  out[5] = r3 - r2;
  // With normals of length one a plane yields a true distance, which sphereVisible() compares with
  // a radius. The floor avoids a division by zero for a degenerate matrix.
  for (int i = 0; i < 6; ++i) out[i] /= std::max(glm::length(glm::vec3(out[i])), 1e-12f);
}

bool sphereVisible(const glm::vec4 planes[6], const glm::vec3& c, float r) {
  for (int i = 0; i < 6; ++i) {
    if (glm::dot(glm::vec3(planes[i]), c) + planes[i].w < -r) return false;
  }
  return true;
}

void writeInstance(float* out, const glm::mat4& model, const glm::vec4& color) {
  std::memcpy(out, glm::value_ptr(model), 16 * sizeof(float));
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the model matrix itself would tilt them.
  const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
  std::memcpy(out + 16, glm::value_ptr(n), 9 * sizeof(float));
  std::memcpy(out + 25, glm::value_ptr(color), 4 * sizeof(float));
}

}  // namespace

struct GlRenderer::LightSetup {
  glm::mat4 viewProj{1.f};
  glm::vec3 camPos{0.f};
  glm::vec3 sunDir{0.f, 1.f, 0.f};
  glm::vec3 sunColor{0.f};
  glm::vec3 ambientSky{0.f}, ambientGround{0.f};
  glm::vec3 fogColor{0.f};
  glm::vec4 fogParams{0.f};
  int fog = 0;  // FogMode, compiled into the lit programs
  int spotCount = 0;
  glm::vec4 spotPos[kMaxSpots]{}, spotDir[kMaxSpots]{}, spotColor[kMaxSpots]{};
  bool shadows = false;
  glm::mat4 shadowMatrix{1.f};
  glm::vec3 shadowParams{0.f};
};

// GL deletes act on the current context, so ours is made current first and deleted last. Handles
// are tested before use, which lets this also clean up after an open() that failed halfway. The
// programs' own destructors run after this body; release() has zeroed their ids, so they make no
// GL call once the context is gone.
GlRenderer::~GlRenderer() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (textures_) textures_->releaseAll();
    meshes_.releaseAll();
    overlay_.release();
    for (GlProgram& p : lit_) p.release();
    depth_.release();
    sky_.release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveRb_) glDeleteRenderbuffers(1, &resolveRb_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
    if (frameRb_) glDeleteRenderbuffers(1, &frameRb_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  // The watch holds a pointer to this object, so it has to be removed before the object goes.
  if (!offscreen_ && window_) SDL_DelEventWatch(&GlRenderer::watchEvents, this);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlRenderer::open(const RenderOptions& options, std::string& error) {
  offscreen_ = options.offscreen;
  finishInWindow_ = options.finishInWindow;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* current = SDL_GetCurrentVideoDriver();
    if (offscreen_ && (!current || std::strcmp(current, "offscreen") != 0)) {
      error = std::string("SDL video already runs the \"") + (current ? current : "?") +
              "\" driver; offscreen rendering needs \"offscreen\"";
      return false;
    }
  } else if (offscreen_) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Multisampling happens in our own buffer (window and offscreen alike): it is resolved there
  // and copied to the window, which therefore stays single-sampled, since GLES 3 cannot copy
  // into a multisampled window. A frame of the window's size without multisampling is drawn
  // straight into the window's buffer, one full-size copy less a frame, so the window asks for
  // a depth buffer; where none can be had, frames go through our own buffer as before.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen_) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  for (const int depth : {24, 0}) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                               std::max(options.height, 1), flags);
    if (!window_) {
      error = std::string("window could not be opened: ") + SDL_GetError();
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_ || !context_) return false;
  error.clear();
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  int windowDepth = 0;
  windowDepth_ = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &windowDepth) == 0 && windowDepth >= 16;
  // The result counts: a driver without a swap interval presents at once, and the app then
  // holds the rate itself.
  if (!offscreen_ && options.vsync) {
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) Log::info(std::string("renderer: no vertical sync (") + SDL_GetError() + "); frames are paced by sleeping");
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  if (!offscreen_) SDL_AddEventWatch(&GlRenderer::watchEvents, this);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    error = std::string("the context is not OpenGL ES 3: ") + (version ? version : "(none)");
    return false;
  }
  Log::info(std::string("renderer: ") + version + " on " + gpuName() +
            (offscreen_ ? " (offscreen)" : ""));
  IMG_Init(IMG_INIT_PNG);

  std::string assets = options.assetsDir;
#ifdef RWD_DEFAULT_ASSETS
  if (assets.empty()) assets = RWD_DEFAULT_ASSETS;
#endif
  textures_ = std::make_unique<GlTextures>(assets);

  // Only the overlay's program is built here: the first screen is 2D. The 3D programs are
  // built when a frame first needs each (a level at low quality never builds the shadowed ones).
  std::string why;
  if (!overlay_.init(why)) {
    error = "shader: " + why;
    return false;
  }
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);

  shadowSize_ = options.quality.shadowMapSize;
  renderScale_ = std::clamp(options.quality.renderScale, 0.1f, 1.f);
  drawDistance_ = std::clamp(options.quality.drawDistance, 0.05f, 1.f);
  // The shadow map is made by the first frame with sun shadows.

  samples_ = samplesOffered(options.msaaSamples == RenderOptions::kMsaaAuto ? autoSamples() : options.msaaSamples);
  int w = 0, h = 0;
  drawableSize(w, h);
  if (!ensureTarget(w, h)) {
    error = "the frame buffer could not be made";
    return false;
  }
  countErrors();
  return true;
}

// Tells whether sun shadows can be drawn, making the map on first need and again after a size
// change. shadowMade_ is the size last tried, and shadowRefused_ stops a failed creation from
// being repeated every frame. A size of 0 or less means no shadows.
bool GlRenderer::shadowMapReady() {
  if (shadowSize_ <= 0) return false;
  if (shadowMade_ != shadowSize_ && !shadowRefused_) {
    shadowMade_ = shadowSize_;
    if (!makeShadowMap()) {
      // Shadows are a nicety; without a depth target the scene is drawn unshadowed.
      shadowRefused_ = true;
      Log::warning("renderer: no shadow map on this GPU; drawing without sun shadows");
    }
  }
  return shadowFbo_ != 0;
}

GlProgram* GlRenderer::program(GlProgram& p, int lit) {
  if (p.id()) return &p;
  if (programFailed_) return nullptr;
  static const char* const variants[kKinds] = {"", "#define SELF_ILLUM\n", "#define TRANSPARENT\n", "#define GLOW\n"};
  std::string why;
  bool ok = false;
  if (lit >= 0) {
    const int k = kKinds;
    const std::string defines = std::string(variants[lit % k]) + ((lit / k) % 2 ? "#define TEXTURED\n" : "") +
                                ((lit / (2 * k)) % 2 ? "#define SHADOWS\n" : "") +
                                ((lit / (4 * k)) % 2 ? "#define SPOTS\n" : "") + "#define FOG " + std::to_string(lit / (8 * k)) + "\n";
    ok = p.build(GlShaders::litVertex, GlShaders::litFragment, defines, why);
    if (ok) {
      p.use();
      glUniform1i(p.uniform("uTex"), 0);
      glUniform1i(p.uniform("uShadowMap"), 1);
    } else {
      why = "lit shader (" + defines + "): " + why;
    }
  } else if (&p == &depth_) {
    ok = p.build(GlShaders::depthVertex, GlShaders::depthFragment, "", why);
  } else {
    ok = p.build(GlShaders::skyVertex, GlShaders::skyFragment, "", why);
  }
  if (!ok) {
    // The game's own shaders do not fail on a GLES 3 driver; if one does, the 3D pass is left
    // out (the overlay still draws) and it is said once.
    programFailed_ = true;
    Log::error("renderer: " + why + "; the 3D scene is not drawn");
    return nullptr;
  }
  return &p;
}

// Makes a framebuffer with nothing but a depth texture of shadowSize_ squared. On a later call the
// same GL names are kept and only the storage is replaced. On failure both names are deleted and
// zeroed, which is how shadowMapReady() sees that there is no map.
bool GlRenderer::makeShadowMap() {
  if (!shadowTex_) glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // In comparison mode a lookup returns the outcome of a depth test instead of a depth. GLES 3
  // allows linear filtering of a depth texture only in this mode.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are turned off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) {
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
    glDeleteTextures(1, &shadowTex_);
    shadowTex_ = 0;
  }
  // This runs in the middle of a frame that render() has already pointed at fbo_, so that binding
  // is put back.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return ok;
}

// Takes over new quality settings between frames, with the same limits as open(). Nothing is
// allocated here, so several changes in a row cost one rebuild.
void GlRenderer::setQuality(const Quality& q) {
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  const float scale = std::clamp(q.renderScale, 0.1f, 1.f);
  // Drawable sizes are at least 1, so a remembered size of 0 never matches and ensureTarget()
  // cannot take its early return.
  if (scale != renderScale_) {
    renderScale_ = scale;
    targetW_ = targetH_ = 0;  // the next frame remakes its buffers
  }
  drawDistance_ = std::clamp(q.drawDistance, 0.05f, 1.f);
  if (q.shadowMapSize != shadowSize_) {
    shadowSize_ = q.shadowMapSize;
    shadowMade_ = 0;  // remade at the new size by the next frame with shadows
  }
  setMultisampling(q.msaaSamples);
}

// SDL calls a watch as an event is being queued, before the program polls it, and ignores the
// value returned. Events of other windows are told apart by id. This only raises a flag, which
// takeExposed() reads and lowers.
int GlRenderer::watchEvents(void* self, SDL_Event* ev) {
  auto* r = static_cast<GlRenderer*>(self);
  if (ev->type != SDL_WINDOWEVENT || !r->window_ || ev->window.windowID != SDL_GetWindowID(r->window_)) return 0;
  switch (ev->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      r->exposed_ = true;
      break;
    default:
      break;
  }
  return 0;
}

// Reading lowers the flag, so several exposures since the last call count as one.
bool GlRenderer::takeExposed() {
  const bool was = exposed_;
  exposed_ = false;
  return was;
}

// Offscreen rendering counts as visible, since there is no window state that could make its frames
// pointless.
bool GlRenderer::visible() {
  if (!window_ || offscreen_) return true;
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// 0 stands for an unknown rate: no window, offscreen, or a failed query. SDL itself also reports 0
// for a rate it does not know, so callers must not divide by the result untested.
int GlRenderer::displayRate() const {
  SDL_DisplayMode mode;
  if (!window_ || offscreen_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// These are pixels, not window points: on a dense display a window of 800x600 points may have
// 1600x1200 pixels. The floor of 1 keeps later ratios and buffer sizes valid when there is no
// area.
void GlRenderer::drawableSize(int& w, int& h) {
  w = h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  w = std::max(w, 1);
  h = std::max(h, 1);
}

// Once set, this size replaces the window's in render(), and present() scales the result to the
// window. Because values are raised to 1, no call can switch back to following the window.
void GlRenderer::setFrameSize(int w, int h) {
  frameW_ = std::max(w, 1);
  frameH_ = std::max(h, 1);
}

// Applies the same fit as present(), so a pointer position lands on what is shown under it. The
// point and its extent may be in window points while the drawable is in pixels; toFrame() converts
// between the two.
glm::vec2 GlRenderer::frameFromWindow(glm::vec2 point, glm::vec2 extent) {
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  const int fw = frameW_ > 0 ? frameW_ : dw, fh = frameH_ > 0 ? frameH_ : dh;
  return FrameFit::fit(fw, fh, dw, dh).toFrame(point, extent);
}

// Makes the buffers match the frame size, render scale and sample count, and returns early when
// the frame size is unchanged. At a scale of 0.5, a 1280x720 frame gets a 640x360 scene buffer and
// a second buffer of the full size.
bool GlRenderer::ensureTarget(int w, int h) {
  if (fbo_ && w == targetW_ && h == targetH_) return true;
  // Below full scale the scene has its own smaller buffer, scaled up into the frame's.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale_)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale_)));
  scaled_ = sw != w || sh != h;
  // At full scale the scene buffer serves as the frame itself, so the second one is made only when
  // scaling.
  bool ok = !scaled_ || makeFrameTarget(w, h);
  ok = ok && makeTarget(sw, sh);
  if (samples_ > 0) {
    // The driver may make a complete buffer with fewer samples than asked, or none.
    GLint got = 0;
    if (ok) {
      glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
      glGetIntegerv(GL_SAMPLES, &got);
    }
    // On a refusal everything is made again with samples_ at 0, so the cost is rough edges and not
    // the whole picture.
    if (!ok || got < 2) {
      if (!msaaRefusedLogged_) {
        msaaRefusedLogged_ = true;
        Log::warning("renderer: " + std::to_string(samples_) + "x multisampling refused; drawing without it");
      }
      samples_ = 0;
      ok = (!scaled_ || makeFrameTarget(w, h)) && makeTarget(sw, sh);
    } else if (got != samplesLogged_) {
      samplesLogged_ = got;
      Log::info("renderer: " + std::to_string(got) + "x multisampling");
    }
  }
  if (!ok) Log::error("renderer: frame buffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
  // Zero sizes after a failure make the next frame try again.
  targetW_ = ok ? w : 0;
  targetH_ = ok ? h : 0;
  sceneW_ = ok ? sw : 0;
  sceneH_ = ok ? sh : 0;
  // New storage has undefined contents, so present() and screenshot() have nothing to use until
  // render() has run to its end.
  hasFrame_ = false;
  return ok;
}

// Colour only: the depth test is needed for the scene, which has its own buffer.
bool GlRenderer::makeFrameTarget(int w, int h) {
  if (!frameFbo_) glGenFramebuffers(1, &frameFbo_);
  if (!frameRb_) glGenRenderbuffers(1, &frameRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, frameRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameRb_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Makes the buffer the scene is drawn into. Colour and depth must have the same sample count or
// the framebuffer is incomplete; a count of 0 gives ordinary storage. With multisampling a
// single-sample copy of equal size is added, because resolving in GLES 3 cannot change the size.
bool GlRenderer::makeTarget(int w, int h) {
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  if (!colorRb_) glGenRenderbuffers(1, &colorRb_);
  if (!depthRb_) glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = true;
  if (samples_ > 0) {
    // A sample count the format does not take shows as a GL error here; ensureTarget falls
    // back to one sample, so it is not a fault of the frame.
    int n = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR && n < 32; e = glGetError(), ++n) ok = false;
  }
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (samples_ > 0) {
    if (!resolveFbo_) glGenFramebuffers(1, &resolveFbo_);
    if (!resolveRb_) glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  return ok;
}

int GlRenderer::autoSamples() const {
  const std::string renderer = gpuName();
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (renderer.find(software) != std::string::npos) {
      if (!softwareLogged_) Log::info("renderer: software rasterizer, drawing without multisampling (--msaa 4 turns it on)");
      softwareLogged_ = true;
      return 0;
    }
  }
  return 4;
}

// Limits a request to what the driver supports: 8 wanted with a maximum of 4 gives 4. A single
// sample is the same as no multisampling, so requests below 2 become 0.
int GlRenderer::samplesOffered(int wanted) const {
  if (wanted < 2) return 0;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  return maxSamples >= 2 ? std::min(wanted, static_cast<int>(maxSamples)) : 0;
}

void GlRenderer::setMultisampling(int samples) {
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (samples == RenderOptions::kMsaaAuto) samples = autoSamples();
  const int wanted = samplesOffered(samples);
  // samples_ is the count in use. After a refusal it is 0, so asking for the same count again
  // makes a new attempt.
  if (wanted == samples_) return;
  samples_ = wanted;
  // A new count is a new attempt, so a refusal of it may be logged again.
  msaaRefusedLogged_ = false;
  targetW_ = targetH_ = 0;  // the next frame remakes its buffers
}

// Takes up to 32 errors off the GL queue and returns how many there were. The limit ends the loop
// even if a lost context keeps reporting errors. Five at most are logged in the renderer's life,
// but those beyond are still counted.
int GlRenderer::countErrors() {
  int n = 0;
  for (GLenum e = glGetError(); e != GL_NO_ERROR && n < 32; e = glGetError()) {
    ++n;
    if (errorsLogged_ < 5) {
      ++errorsLogged_;
      char buf[64];
      std::snprintf(buf, sizeof buf, "renderer: GL error 0x%04x", e);
      Log::error(buf);
    }
  }
  return n;
}

// Sorts the enabled components of active objects into renderers_, lights and env. It appends, so
// callers clear renderers_ first and can call it for two scenes in turn. The first environment
// found is kept, which gives the scene collected first precedence.
void GlRenderer::collect(Scene& scene, std::vector<Light*>& lights, Environment*& env) {
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      Behaviour* b = c.get();
      if (!b->enabled()) continue;
      // One dynamic_cast per class of component, not three per component and frame.
      auto [kind, added] = kinds_.try_emplace(std::type_index(typeid(*b)), 3);
      // The key is the exact class, so a class derived from Light gets its own entry and is still
      // found to be a light. The codes are 0 for a mesh renderer, 1 for a light, 2 for an
      // environment and 3 for the rest.
      if (added)
        kind->second = dynamic_cast<MeshRenderer*>(b) ? 0 : dynamic_cast<Light*>(b) ? 1 : dynamic_cast<Environment*>(b) ? 2 : 3;
      if (kind->second == 0)
        renderers_.push_back(static_cast<MeshRenderer*>(b));
      else if (kind->second == 1)
        lights.push_back(static_cast<Light*>(b));
      else if (kind->second == 2 && !env)
        env = static_cast<Environment*>(b);
    }
  }
}

namespace {

// FNV-1a over raw bytes.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the object's own bytes, which suits plain values such as numbers, vectors, matrices and
  // pointers. A string has to be added by its characters instead, or the address of its storage
  // would be hashed.
  template <typename T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

}  // namespace

std::uint64_t GlRenderer::sceneDigest(SceneManager& scenes) {
  Camera* camera = Camera::main(scenes);
  if (!camera) return 0;
  Digest d;
  d.add(camera->viewMatrix());
  d.add(camera->fieldOfView);
  d.add(camera->minAspect);
  d.add(camera->backgroundColor);
  std::vector<Light*> lights;
  Environment* env = nullptr;
  renderers_.clear();
  if (scenes.hasActive()) collect(scenes.active(), lights, env);
  collect(scenes.persistent(), lights, env);
  for (MeshRenderer* r : renderers_) {
    d.add(r->mesh().get());
    d.add(r->drawMatrix());
    d.add(r->material().color);
    d.add(r->material().texture.data(), r->material().texture.size());
  }
  renderers_.clear();
  for (Light* l : lights) {
    d.add(l->object().position());
    d.add(l->object().forward());
    d.add(l->color);
    d.add(l->intensity);
  }
  d.add(env);
  return d.h;
}

void GlRenderer::render(SceneManager& scenes, const OverlayDrawList& overlay) {
  // Cheap when already current; keeps a second renderer (tests, tools) from drawing into ours.
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  renderStart_ = std::chrono::steady_clock::now();
  ++frameCount_;
  stats_ = RenderStats{};
  int w = 0, h = 0;
  drawableSize(w, h);
  if (frameW_ > 0) {
    w = frameW_;
    h = frameH_;
  }
  if (!ensureTarget(w, h)) return;
  textures_->uploadPiece();
  Camera* camera = Camera::main(scenes);
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  // A frame of the window's size is finished in the window's own buffer, which present() then
  // only swaps: a scaled-down scene is scaled up into it, a full-size one without multisampling
  // is drawn in it straight away when the window has a depth buffer.
  inWindow_ = finishInWindow_ && dw == w && dh == h && (scaled_ || (samples_ == 0 && windowDepth_));
  sceneFbo_ = inWindow_ && !scaled_ ? 0u : fbo_;
  if (camera) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneW_, sceneH_);
    drawScene(scenes, *camera, sceneW_, sceneH_, static_cast<float>(w) / static_cast<float>(h));
  }
  if (scaled_) {
    // The scene (resolved when multisampled) is scaled up into the frame; the overlay is drawn
    // over it at the frame's own size.
    const unsigned int frame = inWindow_ ? 0u : frameFbo_;
    if (camera) {
      resolveFrame(sceneW_, sceneH_);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 0 ? resolveFbo_ : fbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
      glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glViewport(0, 0, w, h);
    if (!camera) {
      glClearColor(0.f, 0.f, 0.f, 1.f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    overlayPass(overlay, w, h);
  } else {
    if (!camera) {
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
      glViewport(0, 0, w, h);
      glClearColor(0.f, 0.f, 0.f, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    overlayPass(overlay, w, h);
    resolveFrame(w, h);
  }
  // Meshes of discarded scenes are freed in bulk rather than checked every frame.
  if (frameCount_ % 120 == 0) meshes_.sweep();
#if defined(__EMSCRIPTEN__)
  // A browser answers glGetError only once its GPU side has run every command before it, which
  // would make each frame wait for its own drawing: there errors are looked for now and then.
  stats_.glErrors = frameCount_ % 120 == 0 ? countErrors() : 0;
#else
  stats_.glErrors = countErrors();
#endif
  hasFrame_ = true;
}

bool GlRenderer::uploading() const { return textures_ && textures_->uploading(); }

void GlRenderer::overlayPass(const OverlayDrawList& overlay, int w, int h) {
  stats_.overlayQuads = static_cast<int>(overlay.quads.size());
  stats_.drawCalls += overlay_.draw(overlay, *textures_, w, h);
}

// A multisampled frame is resolved into its single-sample copy, which present() and
// screenshot() read.
void GlRenderer::resolveFrame(int w, int h) {
  // Without multisampling fbo_ is already single-sampled and is read directly.
  if (samples_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// GLES 3.0 has no draw call that starts at a given instance, so the attributes are pointed at the
// batch's first one instead: first = 2 starts at byte 232. The pointers are stored in the bound
// vertex array, so the mesh's must be bound before. Matrices take one location per column: 4 to 7
// for the model, 8 to 10 for the normals, with the colour at 11.
void GlRenderer::setInstanceAttributes(int first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto base = static_cast<std::size_t>(first) * kInstanceStride;
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(base + i * 16));
  for (GLuint i = 0; i < 3; ++i)
    glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(base + 64 + i * 12));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(base + 100));
}

void GlRenderer::drawBatches(std::span<const Batch> batches, bool depthOnly) {
  unsigned int boundTexture = 0;
  int pushed = 0;
  for (const Batch& b : batches) {
    if (!depthOnly && b.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      boundTexture = b.texture;
    }
    if (!depthOnly && b.below != pushed) {
      if (b.below == 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
      } else {
        if (pushed == 0) glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(static_cast<float>(b.below), 2.f * static_cast<float>(b.below));
      }
      pushed = b.below;
    }
    glBindVertexArray(b.mesh->vao);
    setInstanceAttributes(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, b.mesh->indexType, nullptr, b.count);
    ++stats_.drawCalls;
    if (!depthOnly) stats_.triangles += b.mesh->indexCount / 3 * b.count;
  }
  if (pushed != 0) glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

// Sets what stays the same for a run of one shader; the program must already be in use. The spot
// values written here cover all lights of the frame, and setLightUniforms() then narrows them, so
// it has to come second.
void GlRenderer::setLitUniforms(GlProgram& p, const LightSetup& ls) {
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(ls.viewProj));
  glUniform3fv(p.uniform("uCamPos"), 1, glm::value_ptr(ls.camPos));
  glUniform3fv(p.uniform("uSunDir"), 1, glm::value_ptr(ls.sunDir));
  glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(ls.sunColor));
  glUniform3fv(p.uniform("uAmbientSky"), 1, glm::value_ptr(ls.ambientSky));
  glUniform3fv(p.uniform("uAmbientGround"), 1, glm::value_ptr(ls.ambientGround));
  glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(ls.fogColor));
  glUniform4fv(p.uniform("uFogParams"), 1, glm::value_ptr(ls.fogParams));
  glUniform1i(p.uniform("uSpotCount"), ls.spotCount);
  glUniform4fv(p.uniform("uSpotPos"), kMaxSpots, glm::value_ptr(ls.spotPos[0]));
  glUniform4fv(p.uniform("uSpotDir"), kMaxSpots, glm::value_ptr(ls.spotDir[0]));
  glUniform4fv(p.uniform("uSpotColor"), kMaxSpots, glm::value_ptr(ls.spotColor[0]));
  if (ls.shadows) {
    glUniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(ls.shadowMatrix));
    glUniform3fv(p.uniform("uShadowParams"), 1, glm::value_ptr(ls.shadowParams));
  }
}

// The view a frame's scene is drawn through.
struct GlRenderer::FrameView {
  glm::mat4 view{1.f};
  float aspect = 1.f;
  glm::vec3 forward{0.f, 0.f, -1.f};
  // Left, right, bottom, top, near and far, in the order of frustumPlanes(), with normals pointing
  // inwards.
  glm::vec4 planes[6]{};
};

void GlRenderer::setUpLights(const std::vector<Light*>& lights, const Environment& env, LightSetup& ls, Light*& sun) {
  sun = nullptr;
  std::vector<std::pair<float, Light*>> spots;
  for (Light* l : lights) {
    if (l->type == LightType::Directional) {
      if (!sun) sun = l;
    } else {
      spots.emplace_back(glm::length(l->object().position() - ls.camPos) - l->range, l);
    }
  }
  if (sun) {
    ls.sunDir = -sun->object().forward();
    ls.sunColor = sun->color * std::max(sun->intensity, 0.f);
  }
  std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [d, l] : spots) {
    if (ls.spotCount == kMaxSpots) break;
    const int i = ls.spotCount++;
    ls.spotPos[i] = glm::vec4(l->object().position(), std::max(l->range, 0.01f));
    const float half = glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f);
    const bool spot = l->type == LightType::Spot;
    ls.spotDir[i] = glm::vec4(l->object().forward(), spot ? std::cos(half) : -2.f);
    ls.spotColor[i] = glm::vec4(l->color * std::max(l->intensity, 0.f), spot ? std::cos(half * 0.7f) : -1.5f);
  }
  ls.ambientSky = env.ambientColor;
  ls.ambientGround = env.ambientColor * 0.55f;
  ls.fogColor = env.fogColor;
  ls.fogParams = glm::vec4(static_cast<float>(env.fog), env.fogStart, env.fogEnd, env.fogDensity);
  ls.fog = std::clamp(static_cast<int>(env.fog), 0, 3);
}

glm::mat4 GlRenderer::projection(const Camera& camera, float aspect) const {
  if (drawDistance_ >= 1.f) return camera.projectionMatrix(aspect);
  const float fov = camera.verticalFov(aspect);
  const float n = std::max(camera.nearClipPlane, 1e-4f);
  const float f = std::max(camera.farClipPlane * drawDistance_, n * 1.001f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), n, f);
}

void GlRenderer::fitShadow(const Camera& camera, const FrameView& v, const Environment& env, const Light& sun, LightSetup& ls,
                           ShadowFit& box) {
  ShadowFit::View sv;
  sv.view = v.view;
  sv.position = ls.camPos;
  sv.forward = v.forward;
  sv.fieldOfView = camera.verticalFov(v.aspect);
  sv.nearClip = camera.nearClipPlane;
  sv.farClip = camera.farClipPlane;
  sv.aspect = v.aspect;
  sv.shadowDistance = env.shadowDistance;
  box = ShadowFit::fit(sv, sun.object().forward(), shadowSize_);
  ls.shadowMatrix = box.shadowMatrix;
  // The fade over distance, (dist - start) / (end - start), as dist * y + z.
  const float fadeScale = 1.f / std::max(box.fadeEnd - box.fadeStart, 0.001f);
  ls.shadowParams = glm::vec3(1.f / static_cast<float>(shadowSize_), fadeScale, -box.fadeStart * fadeScale);
}

void GlRenderer::gather(const FrameView& v, const LightSetup& ls, const ShadowFit& box) {
  items_.clear();
  layerTops_.clear();
  transparent_.clear();
  casters_.clear();
  splits_.clear();
  GroundSplit::Rect rect;
  for (MeshRenderer* r : renderers_) {
    const GpuMeshes::Mesh* mesh = meshes_.get(r->mesh());
    if (!mesh) continue;
    const glm::mat4 model = r->drawMatrix();
    const glm::vec4 sphere = worldSphere(model, *mesh);
    const glm::vec3 centre(sphere);
    const float radius = sphere.w;
    const Material& m = r->material();
    const int shader = static_cast<int>(m.shader);
    // Transparent objects and glows are drawn after the opaque ones, far to near.
    const bool blended = shader == kTransparent || shader == kGlow;
    if (ls.shadows && r->castShadows && !blended && box.reaches(centre, radius))
      casters_.push_back(Item{mesh, 0, 0, 0.f, true, false, 0.f, false, model, m.color, 0u});
    if (!sphereVisible(v.planes, centre, radius)) {
      ++stats_.objectsCulled;
      continue;
    }
    ++stats_.objectsDrawn;
    const bool big = radius > 40.f;
    // How high the bounding box reaches, and how far up and down it spans: a thin piece near the
    // ground (a strip, the runway, a marking) is one of the ground's layers.
    const float span = worldHalfSize(model, *mesh).y;
    const float top = centre.y + span;
    const bool layer = span <= 0.05f && top >= -0.1f && top <= 0.3f;
    // The point and spot lights whose range reaches the bounding box (tested in the mesh's own
    // frame, so a turned piece of ground counts only where it lies): the others are left out of
    // its shading, which at night spares most of the field the per-light work.
    unsigned lights = 0;
    if (ls.spotCount > 0 && shader != kGlow) {
      const glm::mat4 local = glm::affineInverse(model);
      const float least =
          std::min({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
      for (int i = 0; i < ls.spotCount; ++i) {
        const float reach = ls.spotPos[i].w / std::max(least, 1e-6f);
        const glm::vec3 p = glm::vec3(local * glm::vec4(glm::vec3(ls.spotPos[i]), 1.f));
        const glm::vec3 gap = glm::max(glm::abs(p - mesh->centre) - mesh->halfSize, glm::vec3(0.f));
        if (glm::dot(gap, gap) < reach * reach) lights |= 1u << i;
      }
    }
    Item it{mesh,
            textures_->glTexture(m.texture, true),
            shader,
            glm::dot(centre - ls.camPos, v.forward),
            r->castShadows,
            big,
            top,
            layer,
            model,
            m.color,
            lights};
    it.shaded = ls.shadows && shader != kGlow && box.receives(centre, radius);
    // Linear fog starts at a distance: what lies wholly nearer is drawn by a program without it,
    // which would have kept its colour as it is.
    const float fogStart = ls.fogParams.y, fogEnd = ls.fogParams.z;
    it.fogged = !(ls.fog == static_cast<int>(FogMode::Linear) && fogEnd > fogStart &&
                  glm::distance(centre, ls.camPos) + radius <= fogStart);
    if (layer && !blended) layerTops_.push_back(top);
    if (it.shaded && layer && !blended && radius > kSplitRadius &&
        r->mesh()->triangleCount() <= kSplitTriangles)
      splits_.emplace_back(items_.size(), r->mesh().get());
    (blended ? transparent_ : items_).push_back(it);
  }
  if (!splits_.empty() && box.groundRect(-0.1f, 0.3f, rect.lo, rect.hi)) splitGround(box, rect);
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.big != b.big) return b.big;
    if (a.big && a.top != b.top) return a.top > b.top;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.lights != b.lights) return a.lights < b.lights;
    if (a.shaded != b.shaded) return b.shaded;
    return a.mesh < b.mesh;
  });
  // The layers of the ground lie millimetres apart, less than the depth buffer tells apart a
  // hundred metres off: each is pushed back behind the ones above it, so the runway, taxiway,
  // apron and their paint never flicker through each other far off, whatever the GPU. The top
  // one stays where it is, under whatever stands on the ground.
  std::sort(layerTops_.begin(), layerTops_.end(), std::greater<>());
  layerTops_.erase(std::unique(layerTops_.begin(), layerTops_.end(), [](float a, float b) { return a - b <= 1e-4f; }),
                   layerTops_.end());
  for (Item& it : items_) {
    if (!it.layer) continue;
    it.below = static_cast<int>(std::lower_bound(layerTops_.begin(), layerTops_.end(), it.top + 1e-4f, std::greater<>()) -
                                layerTops_.begin());
  }
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  std::sort(casters_.begin(), casters_.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
  stats_.shadowCasters = static_cast<int>(casters_.size());
}

void GlRenderer::splitGround(const ShadowFit& box, GroundSplit::Rect rect) {
  // Where the casters' shadows reach the ground: each caster's bounding sphere seen along the
  // sun's rays, within the map's own rectangle.
  const glm::vec3 sun = box.sunTravel();
  const float rise = std::max(-sun.y, 0.1f);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const Item& c : casters_) {
    const glm::vec4 sphere = worldSphere(c.model, *c.mesh);
    const glm::vec3 centre(sphere);
    const float r = sphere.w;
    const glm::vec3 g = centre + sun * (std::max(centre.y, 0.f) / rise);
    const float reach = r / rise;
    lo = glm::min(lo, glm::min(glm::vec2(g.x, g.z) - reach, glm::vec2(centre.x, centre.z) - r));
    hi = glm::max(hi, glm::max(glm::vec2(g.x, g.z) + reach, glm::vec2(centre.x, centre.z) + r));
  }
  rect.lo = glm::max(rect.lo, lo);
  rect.hi = glm::min(rect.hi, hi);
  const bool none = !(rect.lo.x < rect.hi.x && rect.lo.y < rect.hi.y);
  std::size_t slot = 0;
  for (const auto& [index, data] : splits_) {
    Item& it = items_[index];
    const glm::vec3 centre = glm::vec3(it.model * glm::vec4(it.mesh->centre, 1.f));
    const glm::vec3 span = worldHalfSize(it.model, *it.mesh);
    const float spanX = span.x, spanZ = span.z;
    if (none || centre.x + spanX <= rect.lo.x || centre.x - spanX >= rect.hi.x || centre.z + spanZ <= rect.lo.y ||
        centre.z - spanZ >= rect.hi.y) {
      it.shaded = false;  // no shadow reaches it
      continue;
    }
    if (centre.x - spanX >= rect.lo.x && centre.x + spanX <= rect.hi.x && centre.z - spanZ >= rect.lo.y &&
        centre.z + spanZ <= rect.hi.y)
      continue;  // shadows may fall anywhere on it
    GroundSplit::split(*data, it.model, rect, splitInside_, splitOutside_);
    const GpuMeshes::Mesh* inside = meshes_.stream(slot++, splitInside_);
    const GpuMeshes::Mesh* outside = meshes_.stream(slot++, splitOutside_);
    if (!inside && !outside) continue;
    Item rest = it;
    it.model = rest.model = glm::mat4(1.f);
    rest.shaded = false;
    if (inside) {
      it.mesh = inside;
      if (outside) {
        rest.mesh = outside;
        items_.push_back(rest);  // `it` may move now
        stats_.groundPieces += 2;
      } else {
        ++stats_.groundPieces;
      }
    } else {
      it.mesh = outside;
      it.shaded = false;
      ++stats_.groundPieces;
    }
  }
}

// One instance buffer for the frame; each batch points its instance attributes into it.
void GlRenderer::uploadInstances() {
  instances_.resize((items_.size() + transparent_.size() + casters_.size()) * kInstanceFloats);
  int next = 0;
  auto fill = [&](const std::vector<Item>& src, std::vector<Batch>& out, bool byMeshOnly) {
    out.clear();
    for (const Item& it : src) {
      writeInstance(instances_.data() + static_cast<std::size_t>(next) * kInstanceFloats, it.model, it.color);
      if (!out.empty() && out.back().mesh == it.mesh &&
          (byMeshOnly || (out.back().texture == it.texture && out.back().shader == it.shader &&
                          out.back().lights == it.lights && out.back().below == it.below &&
                          out.back().shaded == it.shaded))) {
        // Instances near and far share a call: the run is drawn with the fog if any needs it.
        ++out.back().count;
        out.back().fogged = out.back().fogged || it.fogged;
      } else {
        out.push_back(
            Batch{it.mesh, it.texture, it.shader, next, 1, it.lights, byMeshOnly ? 0 : it.below, it.shaded, it.fogged});
      }
      ++next;
    }
  };
  fill(items_, batches_, false);
  fill(transparent_, transparentBatches_, false);
  fill(casters_, shadowBatches_, true);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::shadowPass(const ShadowFit& box, int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDepthFunc(GL_LESS);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  if (!program(depth_)) return;
  depth_.use();
  glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(box.lightViewProj));
  drawBatches(shadowBatches_, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, w, h);
}

void GlRenderer::drawLit(const std::vector<Batch>& batches, const LightSetup& ls) {
  int current = -1;
  unsigned lights = 0;
  std::size_t start = 0;
  // Most materials are plain colours: their batches bind the white texture, and a program
  // without the texture skips a filtered fetch per pixel that would multiply by one.
  const unsigned int white = textures_->white();
  // Runs of one program share its uniforms; within a run only the lights change.
  for (std::size_t i = 0; i <= batches.size(); ++i) {
    const Batch* b = i < batches.size() ? &batches[i] : nullptr;
    const int next = b ? litIndex(b->shader, b->texture != white, b->shaded, b->lights != 0, b->fogged ? ls.fog : 0) : -1;
    if (b && next == current && b->lights == lights) continue;
    if (i > start && current >= 0) {
      drawBatches(std::span<const Batch>(batches).subspan(start, i - start), false);
    }
    if (!b) break;
    GlProgram* p = program(lit_[next], next);
    if (!p) return;
    if (next != current) {
      p->use();
      if (litLoaded_[next] != sceneDraws_) {
        setLitUniforms(*p, ls);
        litLoaded_[next] = sceneDraws_;
      }
    }
    current = next;
    lights = b->lights;
    start = i;
    if (lights != 0) setLightUniforms(*p, ls, lights);
  }
}

// Packs the lights named by the mask into the first slots: a mask of 5 puts lights 0 and 2 in
// slots 0 and 1 with a count of 2. The shader then loops over the lights that reach the batch and
// no others.
void GlRenderer::setLightUniforms(GlProgram& p, const LightSetup& ls, unsigned lights) {
  glm::vec4 pos[kMaxSpots]{}, dir[kMaxSpots]{}, color[kMaxSpots]{};
  int n = 0;
  for (int i = 0; i < ls.spotCount; ++i) {
    if (!(lights & (1u << i))) continue;
    pos[n] = ls.spotPos[i];
    dir[n] = ls.spotDir[i];
    color[n] = ls.spotColor[i];
    ++n;
  }
  glUniform1i(p.uniform("uSpotCount"), n);
  glUniform4fv(p.uniform("uSpotPos"), kMaxSpots, glm::value_ptr(pos[0]));
  glUniform4fv(p.uniform("uSpotDir"), kMaxSpots, glm::value_ptr(dir[0]));
  glUniform4fv(p.uniform("uSpotColor"), kMaxSpots, glm::value_ptr(color[0]));
}

void GlRenderer::opaquePass(const Camera& camera, const LightSetup& ls) {
  const glm::vec4 bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDepthFunc(GL_LESS);
  glActiveTexture(GL_TEXTURE1);
  // The shadow map goes to unit 1, where program() pointed uShadowMap. Unit 0 is selected again
  // afterwards, because drawBatches() binds its textures to the active unit.
  glBindTexture(GL_TEXTURE_2D, ls.shadows ? shadowTex_ : 0);
  glActiveTexture(GL_TEXTURE0);
  drawLit(batches_, ls);
}

// Drawn after the opaque objects at the far plane, so only uncovered pixels are shaded.
void GlRenderer::skyPass(const Environment& env, const LightSetup& ls) {
  if (!program(sky_)) return;
  sky_.use();
  const glm::mat4 inv = glm::inverse(ls.viewProj);
  glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(sky_.uniform("uCamPos"), 1, glm::value_ptr(ls.camPos));
  glUniform3fv(sky_.uniform("uSkyColor"), 1, glm::value_ptr(env.skyColor));
  glUniform3fv(sky_.uniform("uHorizonColor"), 1, glm::value_ptr(env.horizonColor));
  glUniform3fv(sky_.uniform("uGroundColor"), 1, glm::value_ptr(env.groundColor));
  glUniform3fv(sky_.uniform("uSunDir"), 1, glm::value_ptr(ls.sunDir));
  glUniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(ls.sunColor));
  // The fourth component switches the fog tint: 0 without fog, 1 with any fog mode.
  const glm::vec4 fog(env.fogColor, env.fog == FogMode::None ? 0.f : 1.f);
  glUniform4fv(sky_.uniform("uFogColor"), 1, glm::value_ptr(fog));
  // Uncovered pixels hold the cleared depth of 1, exactly where the sky lies, so GL_LESS would
  // reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // One triangle is drawn without vertex buffers, so an array with no attributes is bound in place
  // of the last mesh's.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Back to front, blended (premultiplied), testing but not writing depth.
void GlRenderer::transparentPass(const LightSetup& ls) {
  if (transparentBatches_.empty()) return;
  glEnable(GL_BLEND);
  // The source colour is added as it is, so it must already be multiplied by its alpha: grey 0.5
  // at alpha 0.5 arrives as 0.25 and over white gives 0.25 + 0.5 = 0.75.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawLit(transparentBatches_, ls);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::drawScene(SceneManager& scenes, Camera& camera, int w, int h, float aspect) {
  std::vector<Light*> lights;
  Environment* envPtr = nullptr;
  renderers_.clear();
  if (scenes.hasActive()) collect(scenes.active(), lights, envPtr);
  collect(scenes.persistent(), lights, envPtr);
  static const Environment defaults;
  const Environment& env = envPtr ? *envPtr : defaults;

  FrameView v;
  v.aspect = aspect;
  v.view = camera.viewMatrix();
  LightSetup ls;
  ++sceneDraws_;  // every lit program loads this draw's lighting again
  ls.viewProj = projection(camera, v.aspect) * v.view;
  ls.camPos = camera.object().position();
  v.forward = camera.object().forward();
  frustumPlanes(ls.viewProj, v.planes);

  Light* sun = nullptr;
  setUpLights(lights, env, ls, sun);
  if (drawDistance_ < 1.f) {
    // A shorter draw distance: linear fog is pulled in to end before the nearer far plane;
    // exponential fog is thickened to reach the same depth of the scene.
    ls.fogParams.y *= drawDistance_;
    ls.fogParams.z *= drawDistance_;
    ls.fogParams.w /= drawDistance_;
  }
  ls.shadows = sun && sun->shadows && env.shadowDistance > 0.f && shadowMapReady();
  ShadowFit box;
  if (ls.shadows) fitShadow(camera, v, env, *sun, ls, box);
  gather(v, ls, box);
  uploadInstances();

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  if (ls.shadows) shadowPass(box, w, h);
  opaquePass(camera, ls);
  if (camera.drawSky) skyPass(env, ls);
  transparentPass(ls);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

// Copies the finished frame to the window, unless render() already finished it there, and swaps.
// Without a finished frame it only swaps.
void GlRenderer::present() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (hasFrame_ && !inWindow_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finishedFrame());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int w = 0, h = 0;
    drawableSize(w, h);
    const FrameFit fit = FrameFit::fit(targetW_, targetH_, w, h);
    if (fit.w != w || fit.h != h) {
      // The window no longer has the frame's shape: black bars around the scaled frame.
      glViewport(0, 0, w, h);
      glClearColor(0.f, 0.f, 0.f, 1.f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // An equal size is copied pixel for pixel; any other is smoothed while scaling.
    const bool same = fit.w == targetW_ && fit.h == targetH_;
    glBlitFramebuffer(0, 0, targetW_, targetH_, fit.x, fit.y, fit.x + fit.w, fit.y + fit.h, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  SDL_GL_SwapWindow(window_);
  // Counted from the start of render() to after the swap, so it includes a wait for vertical sync
  // and whatever the caller did between the two calls.
  stats_.renderMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - renderStart_).count();
  lastPresented_ = stats_;
}

// One renderer per process in practice; benchmarks of the whole game read its figures here.
RenderStats GlRenderer::lastPresented_;

// Writes the last finished frame as a PNG at the frame's own size, not the window's. Every failure
// is logged and returns false.
bool GlRenderer::screenshot(const std::string& path) {
  if (!hasFrame_) {
    Log::error("screenshot: no frame has been rendered yet");
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  const int w = targetW_, h = targetH_;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
  glBindFramebuffer(GL_FRAMEBUFFER, finishedFrame());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // This format names the order of the bytes, so it matches what glReadPixels delivers on any
  // processor.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  // GL rows run bottom to top; PNG rows top to bottom. Alpha left by blending is not wanted.
  for (int y = 0; y < h; ++y) {
    // For y = 0 this picks GL row h - 1, the top of the picture. Rows are copied one at a time
    // because the surface's pitch may be longer than w * 4 bytes.
    const std::uint8_t* src = px.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4u;
    auto* dst = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::memcpy(dst, src, static_cast<std::size_t>(w) * 4u);
    for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 255;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::error("screenshot: could not write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace rwd
