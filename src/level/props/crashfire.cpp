/*
 * Animates a fire from its age. onStart notes the lighting time and finds the children, and
 * onFrame passes the elapsed time to show, which computes scales, smoke heights and opacities
 * afresh instead of adding to the previous frame's, so uneven frames cause no drift.
 */
#include "level/props/crashfire.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

void tintAlpha(rwd::SceneObject* o, float a) {
  if (!o) return;
  if (auto* m = o->getComponent<rwd::MeshRenderer>()) {
    glm::vec4 c = m->material().color;
    c.a = std::clamp(a, 0.f, 1.f);
    m->setColor(c);
  }
}

}  // namespace

void crashfire::onStart() {
  litAt_ = time().time();
  burst_ = object().findChild("burst");
  for (std::size_t i = 0; i < flames_.size(); ++i) flames_[i] = object().findChild("flame" + std::to_string(i + 1));
  for (std::size_t i = 0; i < smoke_.size(); ++i) smoke_[i] = object().findChild("smoke" + std::to_string(i + 1));
  show(0.f);
}

void crashfire::onFrame() { show(time().time() - litAt_); }

void crashfire::show(float t) {
  t = std::max(t, 0.f);
  if (rwd::SceneObject* b = burst_.get()) {
    // Out fast and slowing (ease-out), then gone.
    const float grow = std::min(t / kBurstSeconds, 1.f);
    // Grows from 0.5 to kBurstRadius: halfway through the swell grow is 0.5, giving 0.5 + 5.5 *
    // 0.75 = 4.625.
    const float r = 0.5f + (kBurstRadius - 0.5f) * (1.f - (1.f - grow) * (1.f - grow));
    b->setLocalScale(glm::vec3(r));
    // Reaches zero at twice kBurstSeconds (0.7 s) and is negative afterwards; tintAlpha clamps
    // that, and the test below hides the object.
    const float fade = t < kBurstSeconds ? 0.85f : 0.85f * (1.f - (t - kBurstSeconds) / kBurstSeconds);
    tintAlpha(b, fade);
    b->setActive(fade > 0.f);
  }
  for (std::size_t i = 0; i < flames_.size(); ++i) {
    rwd::SceneObject* f = flames_[i].get();
    if (!f) continue;
    // A different phase for each flame keeps them from flickering in step.
    const float phase = static_cast<float>(i) * 2.1f;
    const float up = 1.f + 0.35f * std::sin(t * 17.f + phase) + 0.15f * std::sin(t * 31.f + phase * 1.7f);
    const float across = 1.f + 0.12f * std::sin(t * 23.f + phase * 0.6f);
    f->setLocalScale(glm::vec3(across, up, across));
  }
  for (std::size_t i = 0; i < smoke_.size(); ++i) {
    rwd::SceneObject* s = smoke_[i].get();
    if (!s) continue;
    // Each puff starts a quarter cycle after the one before it.
    const float age = std::fmod(t + kSmokeCycle * static_cast<float>(i) / static_cast<float>(smoke_.size()), kSmokeCycle) / kSmokeCycle;
    glm::vec3 p = s->localPosition();
    p.y = 2.5f + age * kSmokeRise;
    s->setLocalPosition(p);
    s->setLocalScale(glm::vec3(0.9f + age * 2.6f));
    // Opacity falls to zero as age nears 1, which hides the puff's jump back to the bottom.
    tintAlpha(s, 0.6f * (1.f - age));
  }
}

}  // namespace game
