#include "screens/levels/LevelTitleCard.h"

#include <algorithm>

#include "foundation/Content.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"
#include "platform/input/Screen.h"
#include "platform/overlay/Gui.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "screens/Progress.h"
#include "screens/results/LevelRating.h"

namespace game {

void LevelTitleCard::onStart() { startedAt_ = time().time(); }

std::string LevelTitleCard::goalLine(int countdownSeconds, int bestSeconds) {
  std::string line;
  if (countdownSeconds > 0) line = "BEAT " + newsmoothfollow::clockText(countdownSeconds);
  if (bestSeconds >= 0) {
    line += (line.empty() ? "" : "     ") + std::string("BEST ") + bestTimeStars(bestSeconds) + " " +
            newsmoothfollow::clockText(bestSeconds);
  }
  return line;
}

float LevelTitleCard::opacity(float t) {
  if (t < 0.f || t >= kShownFor) return 0.f;
  const float in = std::min(1.f, t / 0.4f);
  const float out = std::min(1.f, (kShownFor - t) / 0.6f);
  return std::min(in, out);
}

void LevelTitleCard::onGui() {
  // Over the landing only: once the aircraft is down (or the landing skipped) the controls take
  // the lower half of the screen.
  const float a = waypoints::islanded ? 0.f : opacity(time().time() - startedAt_);
  if (a <= 0.f) return;
  // The level is known once its controller has started: the lines are made then, once.
  if (heading_.empty()) {
    const int level = JControlledCar::currentlevel;
    heading_ = Content::current().levelHeading(level);
    if (heading_.empty()) return;
    int countdown = 0;
    if (rwd::Camera* camera = rwd::Camera::main(scenes())) {
      if (auto* follow = camera->object().getComponent<newsmoothfollow>()) countdown = follow->countDownSeconds;
    }
    goal_ = goalLine(countdown, bestTime(*engine().store, level));
  }
  const std::string& goal = goal_;
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  // Low over the landing, clear of the aircraft in the middle and of the skip hint below.
  const glm::vec4 card{W * 0.14f, H * 0.62f, W * 0.72f, H * (goal.empty() ? 0.1f : 0.16f)};
  engine().gui->drawTexture(card, "", {0.05f, 0.08f, 0.14f, 0.78f * a});
  rwd::GuiStyle big;
  big.alignment = rwd::TextAlign::MiddleCenter;
  big.font = "ALLSTAR4_2";  // the game's heavy display face
  big.fontSize = static_cast<int>(std::min(H / 16.f, W / 30.f));
  big.textColor = {1.f, 0.82f, 0.f, a};
  engine().gui->label({card.x, card.y, card.z, H * 0.1f}, heading_, big);
  if (goal.empty()) return;
  rwd::GuiStyle small = big;
  small.fontSize = static_cast<int>(std::min(H / 28.f, W / 52.f));
  small.textColor = {1.f, 1.f, 1.f, a};
  engine().gui->label({card.x, card.y + H * 0.085f, card.z, H * 0.07f}, goal, small);
}

}  // namespace game
