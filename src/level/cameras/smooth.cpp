/*
 * Chases `player` from an offset that drifts toward a fixed one, and draws a countdown over the
 * view. Each physics step moves and turns the camera first and stores the next wanted position
 * last, so the glide aims at where the target stood one step earlier. The GUI pass works out the
 * time left from the start time that onStart records.
 */
#include "level/cameras/smooth.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/cameras/newsmoothfollow.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/GuiStyle.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

}  // namespace

void smooth::ResetTimer() { startTime = time().time(); }

bool smooth::ViewingPosCheck(const glm::vec3& checkPos) {
  newPos = checkPos;
  return true;
}

void smooth::onStart() {
  camviewvalue = 1;
  smooth1 = 1.2f;
  after(5.f, [this] { smooth1 = 6.f; });
  ResetTimer();
}

void smooth::onPhysicsStep() {
  const float dt = time().deltaTime();
  camview1 = glm::vec3(5.f, 16.f, 45.f);
  // At 0.5 per second, a 0.02 s step closes 1% of the gap; the clamp keeps a very long step from
  // overshooting.
  relCameraPos += (camview1 - relCameraPos) * clamp01(0.5f * dt);
  rwd::SceneObject* target = player.get();
  if (!target) return;
  const glm::vec3 p = object().position();
  object().setPosition(p + (newPos - p) * clamp01(smooth1 * dt));
  SmoothLookAt();
  ViewingPosCheck(target->position() + relCameraPos);
}

void smooth::SmoothLookAt() {
  rwd::SceneObject* target = player.get();
  if (!target) return;
  const glm::vec3 d = target->position() - object().position();
  const float len = glm::length(d);
  // No turn when the camera sits on the target or looks almost straight up or down, where the up
  // vector cannot settle a heading.
  if (!(len > 1e-5f) || std::fabs(d.y / len) > 0.9999f) return;
  const glm::quat wanted = glm::quatLookAtRH(d / len, glm::vec3(0.f, 1.f, 0.f));
  glm::quat a = object().rotation();
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way.
  if (glm::dot(a, wanted) < 0.f) a = -a;
  const float u = clamp01(smooth1 * time().deltaTime());
  object().setRotation(glm::normalize(
      glm::quat(a.w + (wanted.w - a.w) * u, a.x + (wanted.x - a.x) * u, a.y + (wanted.y - a.y) * u, a.z + (wanted.z - a.z) * u)));
}

void smooth::onGui() {
  // Same precision as the start time, so a fresh clock reads its full length exactly.
  restSeconds = static_cast<float>(countDownSeconds) - (time().time() - startTime);
  if (restSeconds == 60.f) rwd::Log::info("One Minute Left");
  // Rounding up shows 59.2 as 60, so zero appears only when no time is left.
  roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
  text = newsmoothfollow::clockText(roundedRestSeconds, displayMinutes, displaySeconds);
  const int W = screen().width;
  const int H = screen().height;
  rwd::GuiStyle style;
  style.font = myFont;
  style.textColor = glm::vec4(1.f);
  style.fontSize = 20;
  engine().gui->label(glm::vec4(W / 2 - 100, H / 20, 100, 50), text, style);
}

}  // namespace game
