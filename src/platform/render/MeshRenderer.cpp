/*
 * Turns a mesh description into a shared mesh and composes the matrices that place it in the
 * world.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshCache.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

bool MeshRenderer::setMeshDescription(const nlohmann::json& description, std::string& error) {
  auto m = MeshCache::shared().get(description, error);
  // A bad description leaves the mesh held before in place.
  if (!m) return false;
  mesh_ = std::move(m);
  return true;
}

glm::mat4 MeshRenderer::meshMatrix() const {
  // The rightmost factor acts first, so the scale works along the mesh's own axes.
  return glm::translate(glm::mat4(1.f), meshOffset) * glm::mat4_cast(meshRotation) * glm::scale(glm::mat4(1.f), meshScale);
}

glm::mat4 MeshRenderer::drawMatrix() const { return object().worldMatrix() * meshMatrix(); }

}  // namespace rwd
