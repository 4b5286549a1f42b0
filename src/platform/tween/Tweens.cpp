/*
 * Animates one number per tween: an anchor, alpha, scale or position component. The public calls
 * break their targets into components and hand each to add, which queues a tween. update then ages
 * the queue, reads the start value once the delay is over, writes the eased value each frame and
 * drops what has finished. beginFrame and update bracket the frame's hooks through inFrame_, which
 * decides whether a new tween sits out the coming update.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

namespace {
// Negative or not-a-number lengths from scene data count as 0, so such a tween jumps to
// its target instead of never ending.
float sane(float seconds) { return seconds > 0.f ? seconds : 0.f; }
}  // namespace

void Tweens::add(ScreenWidget* w, SceneObject& obj, Channel ch, float target, const TweenOptions& o) {
  Tween t;
  t.object = &obj;
  t.widget = w;
  t.channel = ch;
  t.target = target;
  t.options = {sane(o.duration), sane(o.delay), o.easing};
  // Set just for tweens added between beginFrame and update; one added outside that span advances
  // in the very next update that has time to give.
  t.heldThisFrame = inFrame_;
  tweens_.push_back(t);
}

void Tweens::moveX(ScreenWidget& w, float x, const TweenOptions& o) { add(&w, w.object(), Channel::AnchorX, x, o); }
void Tweens::moveY(ScreenWidget& w, float y, const TweenOptions& o) { add(&w, w.object(), Channel::AnchorY, y, o); }
// Each axis is a tween of its own, so this adds two to size() and a later moveX replaces the x
// part alone.
void Tweens::move(ScreenWidget& w, glm::vec2 anchor, const TweenOptions& o) {
  moveX(w, anchor.x, o);
  moveY(w, anchor.y, o);
}
void Tweens::fade(ScreenWidget& w, float alpha, const TweenOptions& o) { add(&w, w.object(), Channel::Alpha, alpha, o); }
void Tweens::scale(ScreenWidget& w, glm::vec2 s, const TweenOptions& o) {
  add(&w, w.object(), Channel::ScaleX, s.x, o);
  add(&w, w.object(), Channel::ScaleY, s.y, o);
}
void Tweens::moveX(SceneObject& obj, float x, const TweenOptions& o) { add(nullptr, obj, Channel::PosX, x, o); }
void Tweens::moveY(SceneObject& obj, float y, const TweenOptions& o) { add(nullptr, obj, Channel::PosY, y, o); }
void Tweens::moveZ(SceneObject& obj, float z, const TweenOptions& o) { add(nullptr, obj, Channel::PosZ, z, o); }
void Tweens::move(SceneObject& obj, glm::vec3 p, const TweenOptions& o) {
  moveX(obj, p.x, o);
  moveY(obj, p.y, o);
  moveZ(obj, p.z, o);
}

// Widget channels dereference t.widget, so update checks that the object is still there before it
// calls read or write.
float Tweens::read(const Tween& t, SceneObject& obj) {
  switch (t.channel) {
    case Channel::AnchorX:
      return t.widget->anchor.x;
    case Channel::AnchorY:
      return t.widget->anchor.y;
    case Channel::Alpha:
      return t.widget->tint.a;
    case Channel::ScaleX:
      return t.widget->scale.x;
    case Channel::ScaleY:
      return t.widget->scale.y;
    case Channel::PosX:
      return obj.position().x;
    case Channel::PosY:
      return obj.position().y;
    case Channel::PosZ:
      return obj.position().z;
  }
  return 0.f;
}

void Tweens::write(const Tween& t, SceneObject& obj, float v) {
  switch (t.channel) {
    case Channel::AnchorX:
      t.widget->anchor.x = v;
      return;
    case Channel::AnchorY:
      t.widget->anchor.y = v;
      return;
    case Channel::Alpha:
      t.widget->tint.a = v;
      return;
    case Channel::ScaleX:
      t.widget->scale.x = v;
      return;
    case Channel::ScaleY:
      t.widget->scale.y = v;
      return;
    case Channel::PosX:
    case Channel::PosY:
    case Channel::PosZ: {
      // The whole position is read back first, so the other two axes keep what other tweens or
      // game code gave them.
      glm::vec3 p = obj.position();
      // Relies on PosX, PosY and PosZ standing next to each other in Channel: PosZ minus PosX is
      // 2, the index of z.
      p[static_cast<int>(t.channel) - static_cast<int>(Channel::PosX)] = v;
      obj.setPosition(p);
      return;
    }
  }
}

void Tweens::update(float scaledDt) {
  inFrame_ = false;
  // A tween started during this frame's hooks has lived none of the frame's time yet: it waits
  // for the next update (also through a paused frame, so it never loses one).
  if (!(scaledDt > 0.f)) {
    for (Tween& t : tweens_) t.heldThisFrame = false;
    return;
  }
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    if (t.heldThisFrame) {
      t.heldThisFrame = false;
      continue;
    }
    SceneObject* obj = t.object.get();
    // This check must come before any use of t.widget, which lives just as long as its object.
    if (!obj || obj->destroyed()) {
      t.dead = true;
      continue;
    }
    t.elapsed += scaledDt;
    if (!t.started) {
      // With a delay of 0.5 and steps of 0.2, the tween starts on the third step, at 0.6.
      if (t.elapsed < t.options.delay) continue;
      t.started = true;
      // Read now and not in add, so the tween sets out from wherever the value has got to during
      // the delay, including where an older tween left it.
      t.from = read(t, *obj);
      // The newest tween to start owns the value; an older one would fight it every frame.
      for (std::size_t j = 0; j < tweens_.size(); ++j) {
        Tween& other = tweens_[j];
        // Tweens still in their delay are spared; they take the value over in turn when they
        // start. Object id, widget and channel must all match, so a widget's anchor and its
        // object's position never displace each other.
        if (j != i && other.started && !other.dead && other.channel == t.channel && other.widget == t.widget &&
            other.object.id() == t.object.id()) {
          other.dead = true;
        }
      }
    }
    // Time beyond the delay counts towards the run: elapsed 0.6 with a delay of 0.5 leaves 0.1,
    // which is a progress of 0.1 for a duration of 1.
    const double run = t.elapsed - t.options.delay;
    // A zero duration goes straight to 1, which avoids the division and lands on the target in the
    // first step.
    const float progress = t.options.duration > 0.f ? static_cast<float>(run / t.options.duration) : 1.f;
    write(t, *obj, ease(t.options.easing, t.from, t.target, progress));
    if (progress >= 1.f) t.dead = true;
  }
  // Erasing waits until the loop is over, so the indexes and the reference t stay valid while
  // tweens are marked dead.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}

// Erases at once, waiting tweens included, and leaves the values where they stand; it does not
// jump to the target.
void Tweens::stop(const SceneObject& obj) {
  const int id = obj.instanceId();
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.object.id() == id; }),
                tweens_.end());
}

bool Tweens::isTweening(const SceneObject& obj) const {
  const int id = obj.instanceId();
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return !t.dead && t.object.id() == id; });
}

}  // namespace rwd
