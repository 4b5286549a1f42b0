/*
 * Keeps the concrete GL and headless classes out of callers' sight behind the abstract interfaces.
 */
#include "platform/render/Renderer.h"

#include "platform/render/GlRenderer.h"
#include "platform/render/HeadlessTextures.h"

namespace rwd {

std::unique_ptr<Renderer> createRenderer(const RenderOptions& options, std::string& error) {
  auto r = std::make_unique<GlRenderer>();
  // The unopened renderer is destroyed on this return; open() is handed the caller's error to fill
  // in.
  if (!r->open(options, error)) return nullptr;
  return r;
}

RenderStats lastPresentedStats() { return GlRenderer::lastPresented(); }

std::unique_ptr<Textures> createHeadlessTextures(const std::string& assetsDir) {
  return std::make_unique<HeadlessTextures>(assetsDir);
}

}  // namespace rwd
