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

std::string LevelTitleCard::titleLine(int level) {
  const Content::Level* l = Content::current().level(level);
  std::string line = "LEVEL " + std::to_string(level);
  if (l && !l->title.empty()) line += "  \u00b7  " + l->title;
  return line;
}

std::string LevelTitleCard::goalLine(int countdownSeconds, int bestSeconds) {
  int m = 0, s = 0;
  std::string line;
  if (countdownSeconds > 0) line = "BEAT " + newsmoothfollow::clockText(countdownSeconds, m, s);
  if (bestSeconds >= 0) {
    const int stars = rateLevelTime(static_cast<float>(bestSeconds)).stars;
    std::string shown;
    for (int i = 0; i < 3; ++i) shown += i < stars ? "\u2605" : "\u2606";  // filled and empty stars
    line += (line.empty() ? "" : "     ") + std::string("BEST ") + shown + " " + newsmoothfollow::clockText(bestSeconds, m, s);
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
  const int level = JControlledCar::currentlevel;
  if (a <= 0.f || !Content::current().level(level)) return;
  int countdown = 0;
  if (rwd::Camera* camera = rwd::Camera::main(scenes())) {
    if (auto* follow = camera->object().getComponent<newsmoothfollow>()) countdown = follow->countDownSeconds;
  }
  const std::string goal = goalLine(countdown, bestTime(*engine().store, level));
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  // Low over the landing, clear of the aircraft in the middle and of the skip hint below.
  const glm::vec4 card{W * 0.14f, H * 0.62f, W * 0.72f, H * (goal.empty() ? 0.1f : 0.16f)};
  engine().gui->drawTexture(card, "", {0.05f, 0.08f, 0.14f, 0.78f * a});
  rwd::GuiStyle big;
  big.alignment = rwd::TextAlign::MiddleCenter;
  big.font = "ALLSTAR4_2";  // the game's heavy display face
  big.fontSize = static_cast<int>(std::min(H / 16.f, W / 30.f));
  big.textColor = {1.f, 0.82f, 0.f, a};
  engine().gui->label({card.x, card.y, card.z, H * 0.1f}, titleLine(level), big);
  if (goal.empty()) return;
  rwd::GuiStyle small = big;
  small.fontSize = static_cast<int>(std::min(H / 28.f, W / 52.f));
  small.textColor = {1.f, 1.f, 1.f, a};
  engine().gui->label({card.x, card.y + H * 0.085f, card.z, H * 0.07f}, goal, small);
}

}  // namespace game
