#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rwd {

class SceneManager;
class Scenes;

// A ray in world space; direction has unit length.
struct Ray {
  glm::vec3 origin{0.f};                // where the ray starts
  glm::vec3 direction{0.f, 0.f, -1.f};  // unit direction
};

// The view the 3D scene is drawn from (scene class "Camera"): its object's position and
// rotation, looking along the object's -Z. Scene values: "fieldOfView" (vertical, degrees),
// "minAspect" (a screen narrower than this width/height ratio sees as far across as one of this
// ratio would, the view widening up and down instead; 0: the vertical view is kept on every shape),
// "nearClipPlane", "farClipPlane", "backgroundColor" [r,g,b(,a)] (clears the frame when there is
// no sky), "drawSky" (true: the Environment's sky fills the background). The renderer draws
// through main().
class Camera : public Behaviour {
 public:
  // The camera that renders: the first active and enabled Camera on an object tagged
  // "MainCamera", else the first active and enabled one; running scene before survivors.
  static Camera* main(SceneManager& scenes);
  // The same for game code, which sees the scenes through their game-facing interface.
  static Camera* main(Scenes& scenes);

  float getFieldOfView() const { return fieldOfView; }
  // Sets the vertical field of view in degrees (clamped to 1..179 when drawn).
  void setFieldOfView(float degrees) { fieldOfView = degrees; }
  // Turns the camera's object to look at a world point, keeping `up` upward.
  void lookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0.f, 1.f, 0.f));

  // The vertical field of view drawn on a viewport of that width/height ratio, in degrees: the
  // field of view, widened below minAspect.
  float verticalFov(float aspect) const;
  // World-to-view matrix from the object's transform (scale ignored).
  glm::mat4 viewMatrix() const;
  // Perspective projection for a viewport of that width/height ratio.
  glm::mat4 projectionMatrix(float aspect) const;
  // The ray from the camera through a screen pixel (origin bottom-left) of a screen of the
  // given size: origin on the near plane, for the physics ray cast.
  Ray screenPointToRay(const glm::vec2& pixel, const glm::ivec2& screenSize) const;
  // Screen pixel (bottom-left origin) of a world point in x, y, and its distance in front of
  // the camera in z (negative behind it).
  glm::vec3 worldToScreenPoint(const glm::vec3& world, const glm::ivec2& screenSize) const;

  float fieldOfView = 60.f;                             // vertical, degrees
  float minAspect = 0.f;                                // see "minAspect" above
  float nearClipPlane = 0.3f;                           // metres
  float farClipPlane = 1000.f;                          // metres
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // clears the frame behind everything
  bool drawSky = true;                                  // the Environment's sky over the background colour
};

}  // namespace rwd
