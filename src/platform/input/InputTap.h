#pragma once
#include <glm/vec2.hpp>

#include "platform/input/Input.h"

namespace rwd {

// Sees every raw event a source hands to Input, as it arrives and whatever the source (the
// window, a script): the level attempts record their input through one.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void down(int id, glm::vec2 p) = 0;
  virtual void move(int id, glm::vec2 p) = 0;
  virtual void up(int id) = 0;
  virtual void cancel(int id) = 0;
  virtual void key(Key k, bool pressed) = 0;
  virtual void focusLost() = 0;
  virtual void scroll(float notches) = 0;
};

}  // namespace rwd
