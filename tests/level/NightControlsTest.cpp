// The night controls are the day controls with the night pictures: an override of the day
// prefab, which must build the same objects with only the wheel, pedal and gear-slot images changed.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>
#include <string>
#include <vector>

#include "level/controls/steerworking.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "support/GameRun.h"

using namespace game;

using namespace rwd;

namespace {

// One line per object: its path, pose, flags, classes and the values the controls read.
void describe(const SceneObject& o, const std::string& path, std::vector<std::string>& out) {
  // The pose is local, so a line depends on the object's own values and not on where its parents
  // stand.
  std::string line = path + " active=" + std::to_string(o.activeSelf()) + " at " + glm::to_string(o.localPosition()) +
                     glm::to_string(o.localRotation()) + glm::to_string(o.localScale());
  for (auto& c : o.components()) {
    line += " " + c->classInfo().name + (c->enabled() ? "" : "(off)");
    if (auto* w = dynamic_cast<const ScreenWidget*>(c.get())) {
      // The image comes right after the brace with a space behind it, the form the night test
      // searches for; wheelTexture below is written the same way.
      line += "{" + w->image + " " + glm::to_string(w->anchor) + glm::to_string(w->scale) + glm::to_string(w->inset) +
              glm::to_string(w->tint) + " layer " + std::to_string(w->layer) + "}";
    }
    if (auto* s = dynamic_cast<const steerworking*>(c.get())) {
      line += "{" + s->wheelTexture + " " + std::to_string(s->maximumAngle) + " " + std::to_string(s->wheelFreeSpeed) +
              glm::to_string(s->deltaPivot) + "}";
    }
  }
  out.push_back(line);
  // Parents go before their children and siblings keep their order, so two trees match only if
  // their order matches too.
  for (const SceneObject* ch : o.children()) describe(*ch, path + "/" + ch->name(), out);
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, or the loop would keep inserting.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

TEST(NightControls, AreTheDayControlsWithTheFourNightImages) {
  GameRun run;
  std::vector<std::string> day, night;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f != 0) return;
    SceneObject* d = e.scenes->instantiate("drivingcontrols", {}, glm::quat(1, 0, 0, 0));
    SceneObject* n = e.scenes->instantiate("drivingcontrolsnight", {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(d && n);
    describe(*d, d->name(), day);
    describe(*n, n->name(), night);
  };
  run.run("LEVEL1", 1);
  // A failed ASSERT in the hook leaves only the hook, so this stops the test when nothing was
  // described.
  ASSERT_FALSE(day.empty());
  std::vector<std::string> expected = day;
  int changed = 0;
  for (std::string& line : expected) {
    const std::string before = line;
    for (const char* image : {"steeringwheel", "accelerate", "brake", "gearslot"})
      replaceAll(line, std::string("{") + image + " ", std::string("{") + image + "night ");
    changed += line != before;
  }
  // Counts changed lines, not replacements. Without it, a day prefab that had lost these images
  // could still equal its night copy.
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(night, expected);
}

}  // namespace
