#pragma once
#include <cstdint>
#include <map>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Screen.h"

namespace rwd {

// Turns SDL events into raw input: the left mouse button is finger 0 (the primary pointer),
// touch fingers get ids 1 and up, and the arrow keys, A, D, Escape and Space are keys. When the
// window loses focus or the app goes to the background, whatever is held is let go.
class SdlInputSource {
 public:
  SdlInputSource(Input& input, Screen& screen, InputRecorder* recorder);
  // Drains pending SDL events; returns false when the window was closed.
  bool pump();

 private:
  int fingerId(std::int64_t sdlFinger, bool create);
  // Lifts every finger, the mouse button and every key, for when the window loses them.
  void letGoOfEverything();
  Input& input_;
  Screen& screen_;
  InputRecorder* recorder_;
  std::map<std::int64_t, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace rwd
