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

  LightType type = LightType::Directional;  // sun, cone or bulb
  glm::vec3 color{1.f};                     // linear RGB
  float intensity = 1.f;                    // multiplies the colour
  float range = 10.f;                       // metres at which spot and point light fades to nothing
  float spotAngle = 30.f;                   // full cone angle, degrees
  bool shadows = true;                      // the sun casts shadows
};

}  // namespace rwd
