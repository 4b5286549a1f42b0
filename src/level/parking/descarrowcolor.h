#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// The destination arrow marker: shows "arrowtex" until the level is complete and "pbox1" from
// then on, always self-lit.
class descarrowcolor : public rwd::Behaviour {
 public:
  // Picture shown until the level is complete.
  std::string before;
  // Picture shown once the level is complete.
  std::string after;
  // Shader given to the object's own material.
  std::string shader1;

  // When the scene starts: picks the pictures and the shader and puts them on the material.
  void onStart() override;
  // Every frame: the after picture while the level is complete, the before picture otherwise.
  void onFrame() override;
};

}  // namespace game
