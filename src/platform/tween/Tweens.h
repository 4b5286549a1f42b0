#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenOptions.h"

namespace rwd {

class ScreenWidget;
class SceneObject;

// Move, fade and scale tweens of screen widgets, and move tweens of scene objects. Each
// tween waits its delay, then takes the current value as its start, follows its curve and
// ends exactly on the target. A tween that starts takes over the values it animates from any
// earlier tween still running on them (a move of x leaves a running move of y alone). Tweens
// advance with game time, so they stand still while the time scale is 0; a tween whose object
// is destroyed is dropped silently.
class Tweens {
 public:
  // Moves the widget's anchor x and/or y (fractions of the screen) to the target.
  void moveX(ScreenWidget& w, float x, const TweenOptions& o = {});
  void moveY(ScreenWidget& w, float y, const TweenOptions& o = {});
  void move(ScreenWidget& w, glm::vec2 anchor, const TweenOptions& o = {});
  // Fades the widget's tint alpha to the target.
  void fade(ScreenWidget& w, float alpha, const TweenOptions& o = {});
  // Scales the widget (extra size as fractions of the screen) to the target.
  void scale(ScreenWidget& w, glm::vec2 s, const TweenOptions& o = {});
  // Moves a scene object's world position (world units), one axis or all three.
  void moveX(SceneObject& obj, float x, const TweenOptions& o = {});
  void moveY(SceneObject& obj, float y, const TweenOptions& o = {});
  void moveZ(SceneObject& obj, float z, const TweenOptions& o = {});
  void move(SceneObject& obj, glm::vec3 position, const TweenOptions& o = {});

  // Engine side, when the frame's time has been advanced and before its frame steps: a tween
  // started from here on (in the frame's hooks) is not advanced by this frame's update, so it
  // counts its delay from the frame it starts in, as a routine does.
  void beginFrame() { inFrame_ = true; }
  // Engine side, once per frame after the frame steps: advances every tween by scaled dt
  // (except those started since beginFrame, which wait for the next frame).
  void update(float scaledDt);
  // Drops every tween.
  void clear() { tweens_.clear(); }
  // Drops the tweens of one object (its widget's and its position's).
  void stop(const SceneObject& obj);
  // True while a tween, waiting or running, belongs to the object.
  bool isTweening(const SceneObject& obj) const;
  // Number of tweens waiting or running.
  std::size_t size() const { return tweens_.size(); }

 private:
  enum class Channel : std::uint8_t { AnchorX, AnchorY, Alpha, ScaleX, ScaleY, PosX, PosY, PosZ };
  struct Tween {
    ObjectRef object;
    ScreenWidget* widget = nullptr;  // null for position tweens; lives as long as its object
    Channel channel = Channel::AnchorX;
    float target = 0.f;
    float from = 0.f;
    double elapsed = 0.0;
    TweenOptions options;
    bool started = false;
    bool dead = false;
    bool heldThisFrame = false;  // started in the hooks of the frame being updated
  };
  void add(ScreenWidget* w, SceneObject& obj, Channel ch, float target, const TweenOptions& o);
  static float read(const Tween& t, SceneObject& obj);
  static void write(const Tween& t, SceneObject& obj, float v);
  std::vector<Tween> tweens_;
  bool inFrame_ = false;  // between beginFrame and update
};

}  // namespace rwd
