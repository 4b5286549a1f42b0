#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSource.h"
#include "platform/input/Screen.h"

namespace rwd {

// Turns SDL events into raw input: the left mouse button is finger 0 (the primary pointer),
// touch fingers get ids 1 and up, and the arrow keys, A, D, Escape and Space are keys. When the
// window loses focus or the app goes to the background, whatever is held is let go.
class SdlInputSource : public InputSource {
 public:
  SdlInputSource(Input& input, Screen& screen, InputRecorder* recorder);
  // Drains pending SDL events; returns false when the window was closed.
  bool pump() override;
  // Maps a window point, in a unit in which the whole window is `extent` (origin top-left), to
  // screen pixels (origin bottom-left); without one a window is taken to be the screen's size.
  using Mapping = std::function<glm::vec2(glm::vec2 point, glm::vec2 extent)>;
  void setMapping(Mapping mapping) { mapping_ = std::move(mapping); }

 private:
  int fingerId(std::int64_t sdlFinger, bool create);
  // Lifts every finger, the mouse button and every key, for when the window loses them.
  void letGoOfEverything();
  // A mouse position of the event's window (in its points) in screen pixels.
  glm::vec2 mousePoint(unsigned windowId, int x, int y) const;
  glm::vec2 toScreen(glm::vec2 point, glm::vec2 extent) const;
  Input& input_;
  Screen& screen_;
  InputRecorder* recorder_;
  std::map<std::int64_t, int> fingers_;
  bool mouseDown_ = false;
  Mapping mapping_;
};

}  // namespace rwd
