#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace rwd {

enum class LightType { Directional, Spot, Point };

// A light shining along its object's -Z (scene class "Light"). Scene values: "type"
// ("Directional", "Spot" or "Point"), "color" [r,g,b], "intensity", "range" (metres, spot and
// point), "spotAngle" (full cone angle in degrees), "shadows" (the sun casts shadows; true).
// The first active directional light is the sun; up to four spot or point lights are used,
// nearest to the camera first. A hidden light object (a level's "Spotlight" by day) gives no light.
class Light : public Behaviour {
 public:
  // Reads a light type by name; false for an unknown name.
  static bool typeByName(const std::string& name, LightType& out);

  LightType type = LightType::Directional;
  glm::vec3 color{1.f};
  float intensity = 1.f;
  float range = 10.f;
  float spotAngle = 30.f;
  bool shadows = true;
};

}  // namespace rwd
