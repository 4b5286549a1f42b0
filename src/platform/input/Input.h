#pragma once
#include <array>
#include <deque>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

namespace rwd {

class InputTap;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads. RightButton is the mouse's right button: it is held like a key. P is
// pause (the P key, a game controller's Start).
// What the player used last, so the game can show the controls of the input in hand.
enum class InputDevice { Touch, Mouse, Keyboard, Controller };

enum class Key { Up, Down, Left, Right, A, D, Escape, Space, Enter, R, C, W, S, RightButton, P, Count };

// The input state of the current frame, as the game polls it. Raw events arrive between
// frames from a source (SDL, a script); beginFrame turns them into this frame's state.
// Finger 0 is the primary pointer (the mouse on a desktop); further fingers have ids 1 and up.
class Input {
 public:
  // Every finger on the screen this frame, including those that ended this frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The primary pointer (finger 0, else the earliest finger down) went down this frame.
  bool pointerDown() const { return pointerDown_; }
  // The primary pointer is held this frame (including the frame it went down).
  bool pointerHeld() const { return pointerHeld_; }
  // The primary pointer was released this frame.
  bool pointerUp() const { return pointerUp_; }
  glm::vec2 pointerPosition() const { return pointerPos_; }
  // Where each finger that went down this frame is, the primary pointer or any other: a thumb
  // resting on one control must not hide a tap on a button.
  std::vector<glm::vec2> pressesBegun() const;

  bool key(Key k) const { return keys_[idx(k)]; }
  bool keyDown(Key k) const { return keys_[idx(k)] && !prevKeys_[idx(k)]; }
  bool keyUp(Key k) const { return !keys_[idx(k)] && prevKeys_[idx(k)]; }
  // -1..1 from the left/right arrows and A/D, easing towards the keys at 3 units per second.
  float horizontalAxis() const { return axis_; }
  // Mouse-wheel notches turned since the last frame; positive when turned away from the player.
  float scroll() const { return scroll_; }
  // A game controller's steering stick this frame: -1 (full left) to 1 (full right), 0 while it
  // rests in its dead zone or no controller is there.
  float stick() const { return stick_; }

  // The window lost focus or the app went to the background since the last frame (whatever was
  // held has been let go); true for this one frame.
  bool focusLost() const { return focusLost_; }

  // The device of the last press, key, turn or stick move (touch until another is used).
  InputDevice lastDevice() const { return device_; }
  // Source side: the device the events that follow come from.
  void used(InputDevice d) { device_ = d; }

  bool multiTouchEnabled() const { return multiTouch_; }
  // With multi-touch off only the first finger on the screen is reported.
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

  // Source side: raw events, applied at the next beginFrame in the order they arrived.
  void pressFinger(int id, glm::vec2 pos);
  void moveFinger(int id, glm::vec2 pos);
  void releaseFinger(int id);
  void cancelFinger(int id);
  void pressKey(Key k);
  void releaseKey(Key k);
  // The window lost focus (or the app went to the background); reported at the next beginFrame.
  void loseFocus();
  // Mouse-wheel notches (positive away from the player); summed until the next beginFrame.
  void addScroll(float notches);
  // Where the controller's steering stick stands now (-1..1; clamped, NaN reads as 0); the last
  // value before a beginFrame is the frame's.
  void setStick(float x);
  // Whether the source has the key down now (it may not be in this frame's state yet).
  bool keyHeldRaw(Key k) const { return rawKeys_[idx(k)]; }
  // Engine side: builds this frame's state from the raw events; dt eases the axis.
  void beginFrame(float unscaledDt);
  // Drops every finger and key (focus lost, scene tests).
  void reset();
  // Every raw event from here on is also handed to `tap` (null: none); the tap outlives it.
  void setTap(InputTap* tap) { tap_ = tap; }

 private:
  static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
  struct Finger {
    int id = 0;
    glm::vec2 pos{0.f};
    glm::vec2 lastPos{0.f};
    bool down = false;      // held as of the raw events
    bool began = false;     // pressed since the last frame
    bool released = false;  // released since the last frame
    bool canceled = false;
    bool reported = false;  // has appeared in touches_ at least once
    int order = 0;          // press order, for the primary pointer
  };
  // Where one finger id's records are in fingers_: the first, and those held down in press
  // order, so a burst of presses and releases between two frames costs time in proportion to
  // its length. Rebuilt whenever fingers_ is reordered.
  struct FingerIndex {
    std::size_t first = 0;
    std::deque<std::size_t> down;
  };
  Finger* finger(int id);
  void rebuildIndex();
  // Marks the earliest held record of `id` lifted or canceled.
  void endFinger(int id, bool canceled);
  std::vector<Finger> fingers_;
  std::unordered_map<int, FingerIndex> index_;
  std::vector<Touch> touches_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{}, prevKeys_{}, rawKeys_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pressedSinceFrame_{};
  int pressCounter_ = 0;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  glm::vec2 pointerPos_{0.f};
  float axis_ = 0.f;
  float scroll_ = 0.f;
  float rawScroll_ = 0.f;
  float stick_ = 0.f, rawStick_ = 0.f;
  bool multiTouch_ = true;
  InputDevice device_ = InputDevice::Touch;
  bool focusLostRaw_ = false, focusLost_ = false;
  InputTap* tap_ = nullptr;
};

}  // namespace rwd
