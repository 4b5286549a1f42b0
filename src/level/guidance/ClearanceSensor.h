#pragma once
#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace rwd {
class PhysicsWorld;
class RigidBody;
class SceneObject;
}  // namespace rwd

namespace game {

// The aircraft's clearance sensors: horizontal rays from its extremities (the wingtips, the nose
// and the tail, taken from its collider bounds) that report, for each side, how near the nearest
// obstacle (an object named "obstacle", or a part of one) stands. Other solids stop a ray but
// are not reported. They look straight out and, ahead, out at the corners (a vehicle coming in
// at the nose and a wing), at the sensors' height and again low down (a cart below the wing).
class ClearanceSensor {
 public:
  enum Side { Left, Right, Front, Rear };
  static constexpr int kSides = 4;
  enum class Level { Clear, Amber, Red };

  // Rays reach this far (m) past the extremity they start from.
  static constexpr float kRange = 5.f;
  // Nearer than this (m) the side turns red; anything within kRange is amber.
  static constexpr float kRedRange = 2.f;
  // Rays run this high (m) above the aircraft's origin (its wheels' ground), within its bounds,
  // and again this low.
  static constexpr float kHeight = 1.f;
  static constexpr float kLowHeight = 0.35f;
  // The most rays one measurement casts.
  static constexpr std::size_t kMaxRays = 24;

  // The distances of one measurement, by side; kRange or more means nothing was found.
  using Reading = std::array<float, kSides>;

  // The aircraft's extent in its own space: the union of its solid boxes, and the wing's
  // leading and trailing edges along the body (the z extent of the widest box).
  struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    float wingFront = 0.f;
    float wingBack = 0.f;
  };
  // The bounds of the solid box colliders on `aircraft` and its children (triggers and wheels
  // left out); false when it has none.
  static bool boundsOf(const rwd::SceneObject& aircraft, Bounds& out);

  // Lays the rays out for an aircraft of these bounds (forward is -z, right +x).
  void setBounds(const Bounds& b);
  // Casts every ray from the aircraft's pose, passing through its own body.
  Reading measure(rwd::PhysicsWorld& world, const rwd::SceneObject& aircraft, const rwd::RigidBody* self) const;

  // The colour a distance earns.
  static Level level(float distance);
  // The nearest of the four sides.
  static float nearest(const Reading& r);

  struct Ray {
    glm::vec3 origin;     // in the aircraft's space
    glm::vec3 direction;  // unit, in the aircraft's space
    Side side;
  };
  const std::vector<Ray>& rays() const { return rays_; }

 private:
  std::vector<Ray> rays_;
};

}  // namespace game
