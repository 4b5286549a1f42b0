#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/Behaviour.h"

namespace rwd {

enum class FogMode { None, Linear, Exponential, ExponentialSquared };

// The scene's surroundings (scene class "Environment", one per scene): ambient light, fog and
// the sky gradient drawn behind everything. Scene values: "ambientColor" [r,g,b], "fog"
// ("None", "Linear", "Exponential", "ExponentialSquared"), "fogColor", "fogStart", "fogEnd"
// (metres, linear fog), "fogDensity" (exponential fogs), "skyColor" (overhead),
// "horizonColor", "groundColor" (below the horizon), "shadowDistance" (metres from the camera
// that sun shadows reach; 0 turns them off).
class Environment : public Behaviour {
 public:
  // Reads a fog mode by name; false for an unknown name.
  static bool fogByName(const std::string& name, FogMode& out);

  glm::vec3 ambientColor{0.35f, 0.38f, 0.42f};  // light from the sky on surfaces facing up
  FogMode fog = FogMode::None;                  // how distance fades into fogColor
  glm::vec3 fogColor{0.7f, 0.75f, 0.8f};        // also tints the sky at the horizon
  float fogStart = 50.f;                        // linear fog begins, metres
  float fogEnd = 300.f;                         // linear fog is complete, metres
  float fogDensity = 0.01f;                     // per metre, exponential fogs
  glm::vec3 skyColor{0.30f, 0.50f, 0.85f};      // overhead
  glm::vec3 horizonColor{0.75f, 0.82f, 0.90f};  // at the horizon
  glm::vec3 groundColor{0.35f, 0.33f, 0.30f};   // below the horizon
  float shadowDistance = 80.f;                  // metres from the camera; 0 turns sun shadows off
};

}  // namespace rwd
