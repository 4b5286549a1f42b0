/*
 * Picks the camera that renders and converts between world space and screen pixels. The matrices
 * are worked out on each call from the object's transform and the public fields, so nothing is
 * cached and a change counts from the next call. Both pixel conversions use these same matrices,
 * and the projection takes its angle from verticalFov, so they follow the minAspect widening too.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneManager.h"

namespace rwd {
namespace {

Camera* firstCamera(Scene& scene, bool tagged) {
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (tagged && o->tag() != "MainCamera") continue;
    for (const auto& c : o->components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      if (cam && cam->enabled()) return cam;
    }
  }
  return nullptr;
}

}  // namespace

Camera* Camera::main(SceneManager& scenes) {
  Scene* order[2] = {scenes.hasActive() ? &scenes.active() : nullptr, &scenes.persistent()};
  // The tag outranks the scene: a tagged camera in the persistent scene wins over an untagged one
  // in the active scene.
  for (bool tagged : {true, false}) {
    for (Scene* s : order) {
      if (!s) continue;
      if (Camera* c = firstCamera(*s, tagged)) return c;
    }
  }
  return nullptr;
}

// The app's SceneManager is the one implementation of the game-facing interface.
Camera* Camera::main(Scenes& scenes) { return main(static_cast<SceneManager&>(scenes)); }

void Camera::lookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 eye = object().position();
  glm::vec3 dir = target - eye;
  // A target at the eye gives no direction to normalize, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Looking straight along `up` leaves the roll undefined; any other up then serves.
  glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0.f, 0.f, 1.f) : up;
  object().setRotation(glm::quatLookAtRH(dir, u));
}

glm::mat4 Camera::viewMatrix() const {
  glm::mat4 world = glm::translate(glm::mat4(1.f), object().position()) * glm::mat4_cast(object().rotation());
  return glm::inverse(world);
}

float Camera::verticalFov(float aspect) const {
  float fov = std::clamp(fieldOfView, 1.f, 179.f);
  if (minAspect > 0.f && aspect > 0.f && aspect < minAspect) {
    // Keeps the horizontal extent of minAspect: 60 degrees with minAspect 1.6 on aspect 0.8
    // doubles the half-angle's tangent, 0.577 to 1.155, giving about 98 degrees.
    const float half = std::atan(std::tan(glm::radians(fov) * 0.5f) * minAspect / aspect);
    fov = std::clamp(glm::degrees(half * 2.f), 1.f, 179.f);
  }
  return fov;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  const float fov = verticalFov(aspect);
  float n = std::max(nearClipPlane, 1e-4f);
  // Far must stay beyond near, or the projection would divide by zero.
  float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), n, f);
}

Ray Camera::screenPointToRay(const glm::vec2& pixel, const glm::ivec2& screenSize) const {
  glm::vec2 size = glm::max(glm::vec2(screenSize), glm::vec2(1.f));
  glm::vec2 ndc = pixel / size * 2.f - 1.f;
  glm::mat4 inv = glm::inverse(projectionMatrix(size.x / size.y) * viewMatrix());
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.f, 1.f);
  // Unprojected points need the divide by w before their difference is a world direction.
  glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
  return Ray{a, glm::normalize(b - a)};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, const glm::ivec2& screenSize) const {
  glm::vec2 size = glm::max(glm::vec2(screenSize), glm::vec2(1.f));
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
  glm::vec4 clip = projectionMatrix(size.x / size.y) * view;
  // w is zero for a point level with the camera; behind it w is negative and x, y come out
  // mirrored, so check z first.
  float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return glm::vec3((ndc * 0.5f + 0.5f) * size, -view.z);
}

}  // namespace rwd
