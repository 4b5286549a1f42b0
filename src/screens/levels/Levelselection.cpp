#include "screens/levels/Levelselection.h"

#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "remote/GameConfigs.h"
#include "screens/Progress.h"
#include "screens/ScreenPick.h"
#include "screens/aircraft/SelectCar.h"

namespace {

std::string markerName(int level) { return "Level" + std::to_string(level); }

}  // namespace

void Levelselection::onStart() {
  SelectCar::clickCount = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    markers_[level - 1] = scenes().findIncludingHidden(markerName(level));
    if (!markers_[level - 1].get()) rwd::Log::error("Levelselection: no marker \"" + markerName(level) + "\" in the scene");
    setPicture(level, level == 1 ? after : before);
  }
  checkBikesLockStatus();
}

void Levelselection::setPicture(int level, const std::string& image) {
  rwd::SceneObject* o = markers_[level - 1].get();
  if (!o) return;
  if (auto* mesh = o->getComponent<rwd::MeshRenderer>()) mesh->setTexture(image);
}

void Levelselection::checkBikesLockStatus() {
  for (int level = 2; level <= kLevelCount; ++level) {
    if (isLevelOpen(engine().store->getInt(gameEnum::LevelsUnlocked), level)) setPicture(level, after);
  }
}

void Levelselection::onFrame() {
  if (input().keyDown(rwd::Key::Escape)) {
    // Back (Escape, or a phone's back button): to the aircraft selection, the way the player came.
    Loading::levelName = "TruckSelection";
    scenes().load("Loading");
    return;
  }
  if (!input().pointerDown()) return;
  const glm::vec2 p = input().pointerPosition();
  pick(p.x, p.y);
}

void Levelselection::pick(float x, float y) {
  rwd::SceneObject* hit = ScreenPick::nearest(*this, {x, y}, kPickDistance);
  if (!hit) return;
  for (int level = 1; level <= kLevelCount; ++level) {
    if (hit->name() != markerName(level)) continue;
    // Progress is read afresh for every tap; a locked marker does nothing at all.
    if (!isLevelOpen(engine().store->getInt(gameEnum::LevelsUnlocked), level)) return;
    selectedbike = "LEVEL" + std::to_string(level);
    if (level == 1) rwd::Log::info(selectedbike + "got selected");
    goToOtherLevel();
    return;
  }
}

void Levelselection::goToOtherLevel() {
  if (rwd::SceneObject* ads = GameConfigs::mee.get()) ads->sendMessage("ShowAd", std::string("levelselection"));
  Loading::levelName = selectedbike;
  scenes().load("Loading");
}
