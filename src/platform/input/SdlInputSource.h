#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSource.h"
#include "platform/input/Screen.h"

namespace rwd {

// Turns SDL events into raw input: the left mouse button is finger 0 (the primary pointer),
// touch fingers get ids 1 and up, and the arrow keys, A, D, Escape and Space are keys. Game
// controllers (SDL's game controller API, plugged in or out at any time) hold the same keys as
// the keyboard: the right trigger Up (accelerate), the left trigger Down (brake), either shoulder
// R (gear), Y C (camera), Start P (pause), B and Back Escape, A Enter, the d-pad the arrows; the
// left stick is Input::stick. A key held by the keyboard and a controller at once is let go when
// both have let go. When the window loses focus or the app goes to the background, whatever is
// held is let go.
class SdlInputSource : public InputSource {
 public:
  // Beyond this share of its travel the left stick leaves its dead zone.
  static constexpr float kStickDeadZone = 0.2f;

  SdlInputSource(Input& input, Screen& screen, InputRecorder* recorder);
  // Closes the controllers it opened.
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;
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
  // A key pressed or let go by the keyboard (byPad false) or a controller.
  void hold(Key k, bool byPad, bool down);
  // Lets go of everything the controllers hold.
  void letGoOfPads();
  // The controller events: plugged in or out, a stick or trigger moved, a button.
  void padEvent(const void* sdlEvent);
  // A mouse position of the event's window (in its points) in screen pixels.
  glm::vec2 mousePoint(unsigned windowId, int x, int y) const;
  glm::vec2 toScreen(glm::vec2 point, glm::vec2 extent) const;
  Input& input_;
  Screen& screen_;
  InputRecorder* recorder_;
  std::map<std::int64_t, int> fingers_;
  bool mouseDown_ = false;
  Mapping mapping_;
  bool padsStarted_ = false;
  std::map<std::int32_t, void*> pads_;  // open controllers by joystick instance id
  std::array<bool, static_cast<std::size_t>(Key::Count)> keyboardHolds_{};
  std::array<int, static_cast<std::size_t>(Key::Count)> padHolds_{};
  bool rightTrigger_ = false, leftTrigger_ = false;
};

}  // namespace rwd
