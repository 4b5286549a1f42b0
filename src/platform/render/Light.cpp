/*
 * Maps a light type's scene name to its enum value, case-sensitively, leaving out unchanged when
 * none matches.
 */
#include "platform/render/Light.h"

namespace rwd {

bool Light::typeByName(const std::string& name, LightType& out) {
  if (name == "Directional")
    out = LightType::Directional;
  else if (name == "Spot")
    out = LightType::Spot;
  else if (name == "Point")
    out = LightType::Point;
  else
    return false;
  return true;
}

}  // namespace rwd
