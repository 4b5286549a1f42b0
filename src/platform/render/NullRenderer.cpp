/*
 * Stands in for a drawing renderer in headless runs; a screenshot request is refused with an error
 * in the log.
 */
#include "platform/render/NullRenderer.h"

#include <utility>

#include "platform/log/Log.h"

namespace rwd {

NullRenderer::NullRenderer(std::string assetsDir) : textures_(std::move(assetsDir)) {}

bool NullRenderer::screenshot(const std::string& path) {
  Log::error("cannot write \"" + path + "\": a headless run draws no frames");
  return false;
}

}  // namespace rwd
