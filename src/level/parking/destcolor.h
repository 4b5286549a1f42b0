#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// The parking bay marker: shows "pbox" until the level is complete and "pbox1" from then on,
// self-lit in the night levels so the bay stays visible in the dark.
class destcolor : public rwd::Behaviour {
 public:
  // Picture shown until the level is complete.
  std::string before;
  // Picture shown once the level is complete.
  std::string after;
  // Shader given to the object's own material.
  std::string shader1;

  // The shader name the bay uses in a level: "Self-Illumin/Diffuse" at night (levels 3 and 9),
  // "Transparent/Diffuse" otherwise.
  static const char* shaderForLevel(int level);

  // When the scene starts: picks the pictures and the shader and puts them on the material.
  void onStart() override;
  // Every frame: the after picture while the level is complete, the before picture otherwise.
  void onFrame() override;
};

}  // namespace game
