/*
 * Drains SDL's event queue once per pump() and turns it into fingers, keys, scroll and stick
 * values on Input, copying finger, key and scroll changes to the recorder if there is one. The
 * left mouse button acts as finger 0 and real touches get ids from 1 up, so the two never collide.
 * Keyboard and controller keys both pass through hold(), which merges them so that a key stays
 * down until neither holds it. Losing the window releases everything and clears that state, since
 * the matching up events may never come.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rwd {

SdlInputSource::SdlInputSource(Input& input, Screen& screen, InputRecorder* recorder)
    : input_(input), screen_(screen), recorder_(recorder) {
  // Touches and the mouse are read separately; SDL's emulation of one by the other would
  // double every press.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Controllers plugged in already arrive as "added" events at the first pump.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInputSource::~SdlInputSource() {
  // After SDL_Quit the controllers are closed already.
  if (!padsStarted_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Works out whether the key is held before and after the change and passes on only what matters.
// If the keyboard holds Up and a trigger presses it too, nothing is sent; when the keyboard lets
// go, the trigger still holds it, so again nothing; the release goes out when the trigger comes
// back.
void SdlInputSource::hold(Key k, bool byPad, bool down) {
  const auto i = static_cast<std::size_t>(k);
  const bool before = keyboardHolds_[i] || padHolds_[i] > 0;
  // Controller holds are counted, not flagged, because several buttons can give one key: both
  // shoulders are R, and letting go of one must not release the other. A release at zero is
  // ignored, as a button still down when the holds were dropped sends its up later.
  if (byPad) {
    if (down)
      ++padHolds_[i];
    else if (padHolds_[i] > 0)
      --padHolds_[i];
  } else {
    keyboardHolds_[i] = down;
  }
  const bool after = keyboardHolds_[i] || padHolds_[i] > 0;
  // The keyboard alone reports every press and release as it always has; a controller only
  // changes what the other does not hold.
  if (!byPad ? (down || !after) : before != after) {
    if (down)
      input_.pressKey(k);
    else
      input_.releaseKey(k);
    if (recorder_) recorder_->key(k, down);
  }
}

// Goes through hold() once per counted hold, so a key the keyboard also holds stays down and real
// releases are recorded. Clearing the trigger flags lets a trigger that is still pulled press its
// pedal again at its next movement.
void SdlInputSource::letGoOfPads() {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    while (padHolds_[static_cast<std::size_t>(k)] > 0) hold(key, true, false);
  }
  rightTrigger_ = leftTrigger_ = false;
  input_.setStick(0.f);
}

static bool mapPadButton(Uint8 b, Key& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = Key::R;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = Key::C;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = Key::P;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      out = Key::Escape;
      return true;
    case SDL_CONTROLLER_BUTTON_A:
      out = Key::Enter;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = Key::Up;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = Key::Down;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = Key::Left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = Key::Right;
      return true;
    default:
      return false;
  }
}

void SdlInputSource::padEvent(const void* sdlEvent) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // An added event carries a device index, while the later events carry the instance id, so
      // the controller is stored under the latter.
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // SDL counts the opens of a controller, so this close only undoes the second open and the
        // stored one stays usable.
        if (pads_.count(id))
          SDL_GameControllerClose(pad);  // the same controller announced twice
        else
          pads_[id] = pad;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // The hold counts do not tell controllers apart, so losing one controller drops the holds of
      // all of them.
      auto it = pads_.find(ev.cdevice.which);
      if (it == pads_.end()) break;
      SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
      pads_.erase(it);
      // A pedal or a wheel held by a controller that is gone would stay down for good.
      letGoOfPads();
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (!pads_.count(ev.caxis.which)) break;
      const float v = static_cast<float>(ev.caxis.value) / 32767.f;
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // The axis runs from -32768 to 32767, so full left comes out slightly beyond -1 and is
        // clamped.
        const float a = std::min(std::fabs(v), 1.f);
        if (a >= kStickDeadZone) input_.used(InputDevice::Controller);
        // Rescaled so that the value grows from 0 at the edge of the dead zone to 1 at full tilt,
        // with the sign put back. Without this the steering would jump as the stick leaves the
        // zone.
        input_.setStick(a < kStickDeadZone ? 0.f : std::copysign((a - kStickDeadZone) / (1.f - kStickDeadZone), v));
      } else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        // Half-way down presses the pedal, a quarter lets it go again, so a trigger resting
        // near the middle does not chatter.
        const bool right = ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        bool& held = right ? rightTrigger_ : leftTrigger_;
        // The threshold depends on the present state: a trigger at 0.4 stays pressed if it was
        // pressed and stays released if it was not.
        const bool now = held ? v > 0.25f : v > 0.5f;
        if (now != held) {
          held = now;
          input_.used(InputDevice::Controller);
          hold(right ? Key::Up : Key::Down, true, now);
        }
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Key k;
      // Events of controllers that were not opened here are ignored, as are buttons without a key.
      if (!pads_.count(ev.cbutton.which) || !mapPadButton(ev.cbutton.button, k)) break;
      if (ev.type == SDL_CONTROLLERBUTTONDOWN) input_.used(InputDevice::Controller);
      hold(k, true, ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

// Gives a touch a small id that it keeps until it ends. Only a finger going down may create one;
// otherwise an unknown finger yields -1 and its event is dropped, as happens to touches still on
// the glass after letGoOfEverything().
int SdlInputSource::fingerId(std::int64_t sdlFinger, bool create) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  // Finds the lowest free id from 1 up. The map is not ordered by id, so a pass that raised the id
  // is followed by another: with 2 and 1 in use, the first pass ends at 2, the second at 3, and
  // the third finds 3 free.
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& [_, v] : fingers_) {
      if (v == id) {
        taken = true;
        ++id;
      }
    }
  }
  fingers_[sdlFinger] = id;
  return id;
}

static bool mapKey(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_a:
      out = Key::A;
      return true;
    case SDLK_d:
      out = Key::D;
      return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      out = Key::Escape;
      return true;
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = Key::Enter;
      return true;
    case SDLK_r:
      out = Key::R;
      return true;
    case SDLK_c:
      out = Key::C;
      return true;
    case SDLK_w:
      out = Key::W;
      return true;
    case SDLK_s:
      out = Key::S;
      return true;
    case SDLK_p:
      out = Key::P;
      return true;
    default:
      return false;
  }
}

// Scales from the source's extent to the drawing surface and flips y, because SDL counts from the
// top and Input from the bottom. On a 1280 by 720 surface, the point (320, 90) of a 640 by 360
// window becomes (640, 540). A mapping, if set, replaces all of this.
glm::vec2 SdlInputSource::toScreen(glm::vec2 point, glm::vec2 extent) const {
  if (mapping_) return mapping_(point, extent);
  const float w = static_cast<float>(screen_.width), h = static_cast<float>(screen_.height);
  return {point.x * w / extent.x, h - point.y * h / extent.y};
}

// Mouse positions are in window units, which can differ from the surface's pixels, so the window's
// own size is the extent. The surface size stands in if the window is not found, and the lower
// bound of 1 prevents a division by zero.
glm::vec2 SdlInputSource::mousePoint(unsigned windowId, int x, int y) const {
  int w = screen_.width, h = screen_.height;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
  return toScreen({static_cast<float>(x), static_cast<float>(y)},
                  {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))});
}

void SdlInputSource::letGoOfEverything() {
  // The window will not hear the ups of what is held now: a pedal, a wheel finger or an arrow
  // key would stay down for good. Touches end as cancelled, the mouse and keys as released.
  if (mouseDown_) {
    input_.releaseFinger(0);
    mouseDown_ = false;
    if (recorder_) recorder_->up(0);
  }
  for (const auto& [sdlFinger, id] : fingers_) {
    input_.cancelFinger(id);
    if (recorder_) recorder_->up(id);
  }
  fingers_.clear();
  input_.loseFocus();
  if (recorder_) recorder_->focusLost();
  // Asks Input for what is down instead of using the hold tables, because the right mouse button
  // is pressed directly and never enters them.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    if (!input_.keyHeldRaw(key)) continue;
    input_.releaseKey(key);
    if (recorder_) recorder_->key(key, false);
  }
  // Cleared together with the keys, or the next press from a controller would look like one
  // already held and never be sent.
  keyboardHolds_ = {};
  padHolds_ = {};
  rightTrigger_ = leftTrigger_ = false;
  input_.setStick(0.f);
}

bool SdlInputSource::pump() {
  SDL_Event ev;
  bool open = true;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        // The loop goes on after a quit, so events queued behind it are still handled before false
        // is returned.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // Hidden counts as leaving: a browser tab put behind another reports only that.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
            ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
          letGoOfEverything();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        letGoOfEverything();
        break;
      case SDL_MOUSEBUTTONDOWN:
        input_.used(InputDevice::Mouse);
        // The flag ensures that a press is sent once and that its up finds a matching down. Motion
        // is passed on only while it is set, as a mouse without its button down is no finger.
        if (ev.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
          mouseDown_ = true;
          const glm::vec2 p = mousePoint(ev.button.windowID, ev.button.x, ev.button.y);
          input_.pressFinger(0, p);
          if (recorder_) recorder_->down(0, p);
        } else if (ev.button.button == SDL_BUTTON_RIGHT && !input_.keyHeldRaw(Key::RightButton)) {
          input_.pressKey(Key::RightButton);
          if (recorder_) recorder_->key(Key::RightButton, true);
        }
        break;
      case SDL_MOUSEWHEEL: {
        float notches = static_cast<float>(ev.wheel.y);
        // With flipped scrolling SDL reports the opposite sign, so it is turned back to keep
        // positive meaning away from the player.
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // A purely sideways scroll has no vertical notches and must not count as use of the mouse.
        if (notches != 0.f) {
          input_.used(InputDevice::Mouse);
          input_.addScroll(notches);
          if (recorder_) recorder_->scroll(notches);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (mouseDown_) {
          const glm::vec2 p = mousePoint(ev.motion.windowID, ev.motion.x, ev.motion.y);
          input_.moveFinger(0, p);
          if (recorder_) recorder_->move(0, p);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          input_.releaseFinger(0);
          if (recorder_) recorder_->up(0);
        } else if (ev.button.button == SDL_BUTTON_RIGHT && input_.keyHeldRaw(Key::RightButton)) {
          input_.releaseKey(Key::RightButton);
          if (recorder_) recorder_->key(Key::RightButton, false);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int id = fingerId(static_cast<std::int64_t>(ev.tfinger.fingerId), ev.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // SDL gives touch positions as fractions of the window from 0 to 1, hence the extent of 1
        // by 1.
        const glm::vec2 p = toScreen({ev.tfinger.x, ev.tfinger.y}, {1.f, 1.f});
        if (ev.type == SDL_FINGERDOWN) {
          input_.used(InputDevice::Touch);
          input_.pressFinger(id, p);
          if (recorder_) recorder_->down(id, p);
        } else if (ev.type == SDL_FINGERMOTION) {
          input_.moveFinger(id, p);
          if (recorder_) recorder_->move(id, p);
        } else {
          input_.releaseFinger(id);
          // Forgetting the finger frees its id for the next touch.
          fingers_.erase(static_cast<std::int64_t>(ev.tfinger.fingerId));
          if (recorder_) recorder_->up(id);
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k;
        // Auto-repeat has to be dropped here, because hold() passes on each keyboard press, even
        // of a key already down.
        if (ev.key.repeat || !mapKey(ev.key.keysym.sym, k)) break;
        if (ev.type == SDL_KEYDOWN) input_.used(InputDevice::Keyboard);
        hold(k, false, ev.type == SDL_KEYDOWN);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        padEvent(&ev);
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace rwd
