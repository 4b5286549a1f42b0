#include "screens/levels/Levelselection.h"

#include <algorithm>
#include <glm/mat4x4.hpp>

#include "foundation/Content.h"
#include "foundation/Loading.h"
#include "foundation/SceneNames.h"
#include "foundation/gameEnum.h"
#include "platform/input/Input.h"
#include "level/cameras/newsmoothfollow.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "remote/GameConfigs.h"
#include "screens/Progress.h"
#include "screens/ScreenPick.h"
#include "screens/aircraft/SelectCar.h"
#include "screens/results/LevelRating.h"

namespace game {

namespace {

std::string markerName(int level) { return "Level" + std::to_string(level); }

}  // namespace

void Levelselection::onStart() {
  leaving_ = false;
  SelectCar::clickCount = 0;
  const int count = Content::current().levelCount();
  markers_.assign(static_cast<std::size_t>(count), rwd::ObjectRef());
  for (int level = Content::kFirstLevel; level <= count; ++level) {
    markers_[level - 1] = scenes().findIncludingHidden(markerName(level));
    if (!markers_[level - 1].get()) rwd::Log::error("Levelselection: no marker \"" + markerName(level) + "\" in the scene");
    setPicture(level, level == Content::kFirstLevel ? after : before);
  }
  checkBikesLockStatus();
  // What the markers show over them: the best time of each open level that was won (nothing is
  // won on this screen, so it is read once).
  wonBest_.assign(markers_.size(), -1);
  for (int level = Content::kFirstLevel; level <= count; ++level) wonBest_[level - 1] = levelOpen(level) ? bestTime(*engine().store, level) : -1;
  // The title centred in the strip over the board and the back button at its left, a square
  // as high as the title; both stay in the strip on every screen shape.
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  const float titleH = std::min(W / 14.f, H * 0.12f);
  title_ = scenes().findIncludingHidden("title");
  back_ = scenes().findIncludingHidden("back");
  if (auto* w = rwd::widgetOf(title_)) {
    w->setInset(-titleH * 2.f, -titleH / 2.f, titleH * 4.f, titleH);
    w->keepInside(screen().width, screen().height, H / 90.f);
  }
  if (auto* w = rwd::widgetOf(back_)) {
    w->setInset(-titleH / 2.f, -titleH / 2.f, titleH, titleH);
    w->keepInside(screen().width, screen().height, H / 90.f);
  }
  // The keyboard's highlight starts on the furthest open level.
  for (int level = count; level >= 1; --level) {
    if (levelOpen(level)) {
      highlight(level);
      break;
    }
  }
}

std::string Levelselection::wonLine(int bestSeconds) {
  return bestTimeStars(bestSeconds) + "  " + newsmoothfollow::clockText(bestSeconds);
}

void Levelselection::onGui() {
  rwd::Camera* camera = rwd::Camera::main(scenes());
  if (!camera) return;
  const glm::ivec2 size(screen().width, screen().height);
  rwd::GuiStyle style;
  style.alignment = rwd::TextAlign::MiddleCenter;
  style.textColor = {1.f, 0.82f, 0.f, 1.f};
  // Under the board: which level the highlight is on, and its airport.
  if (highlighted_ > 0) {
    rwd::GuiStyle under = style;
    under.font = "ALLSTAR4_2";  // the game's heavy display face
    under.fontSize = static_cast<int>(static_cast<float>(size.y) / 26.f);
    const float h = static_cast<float>(size.y) * 0.07f;
    engine().gui->label({0.f, static_cast<float>(size.y) - h * 1.15f, static_cast<float>(size.x), h},
                        Content::current().levelHeading(highlighted_), under);
  }
  for (int level = Content::kFirstLevel; level <= static_cast<int>(markers_.size()); ++level) {
    rwd::SceneObject* m = markers_[level - 1].get();
    const int best = wonBest_[level - 1];
    if (!m || best < 0) continue;
    // In the gap above the tile (the row above ends its number plate 1.6 higher).
    const glm::mat4 world = m->worldMatrix();
    const glm::vec3 mid = camera->worldToScreenPoint(glm::vec3(world * glm::vec4(0.f, 3.25f, 0.2f, 1.f)), size);
    const glm::vec3 edge = camera->worldToScreenPoint(glm::vec3(world * glm::vec4(2.3f, 3.25f, 0.2f, 1.f)), size);
    const float half = edge.x - mid.x;
    if (mid.z <= 0.f || half <= 0.f) continue;
    style.fontSize = std::max(8, static_cast<int>(half * 0.3f));
    const float h = style.fontSize * 1.6f;
    engine().gui->label({mid.x - half * 1.3f, static_cast<float>(size.y) - mid.y - h / 2.f, half * 2.6f, h}, wonLine(best), style);
  }
}

bool Levelselection::levelOpen(int level) const { return isLevelOpen(engine().store->getInt(gameEnum::LevelsUnlocked), level); }

void Levelselection::highlight(int level) {
  auto meshOf = [this](int k) {
    rwd::SceneObject* o = k >= 1 && k <= static_cast<int>(markers_.size()) ? markers_[k - 1].get() : nullptr;
    return o ? o->getComponent<rwd::MeshRenderer>() : nullptr;
  };
  if (rwd::MeshRenderer* old = meshOf(highlighted_)) {
    old->meshOffset = restOffset_;
    old->meshScale = restScale_;
    old->setColor(restColour_);
  }
  highlighted_ = level;
  if (rwd::MeshRenderer* mesh = meshOf(level)) {
    restOffset_ = mesh->meshOffset;
    restScale_ = mesh->meshScale;
    restColour_ = mesh->material().color;
    mesh->meshScale = restScale_ * kHighlightScale;
    // It grows upwards from its bottom edge, so the number plate beneath stays clear.
    if (mesh->mesh()) mesh->meshOffset.y -= mesh->mesh()->boundsMin.y * restScale_.y * (kHighlightScale - 1.f);
    mesh->setColor(kHighlightColour);
  }
}

void Levelselection::moveHighlight(int step) {
  if (levelOpen(highlighted_ + step)) highlight(highlighted_ + step);
}

void Levelselection::setPicture(int level, const std::string& image) {
  if (level < 1 || level > static_cast<int>(markers_.size())) return;
  rwd::SceneObject* o = markers_[level - 1].get();
  if (!o) return;
  if (auto* mesh = o->getComponent<rwd::MeshRenderer>()) mesh->setTexture(image);
}

void Levelselection::checkBikesLockStatus() {
  for (int level = Content::kFirstLevel + 1; level <= static_cast<int>(markers_.size()); ++level) {
    if (isLevelOpen(engine().store->getInt(gameEnum::LevelsUnlocked), level)) setPicture(level, after);
  }
}

void Levelselection::onFrame() {
  // Once on the way out (a level chosen, or back) nothing more is taken: a second press in the
  // same frame, or a key before the next scene, would ask for a second scene.
  if (leaving_) return;
  if (input().keyDown(rwd::Key::Escape)) {
    goBack();
    return;
  }
  // The keyboard: Left/Right (A/D) to the previous or next open level, Up/Down to the marker
  // above or below if it is open, Enter or Space starts the highlighted one as a tap would.
  const rwd::Input& in = input();
  if (in.keyDown(rwd::Key::Left) || in.keyDown(rwd::Key::A)) moveHighlight(-1);
  if (in.keyDown(rwd::Key::Right) || in.keyDown(rwd::Key::D)) moveHighlight(1);
  if (in.keyDown(rwd::Key::Up)) moveHighlight(-kMarkersPerRow);
  if (in.keyDown(rwd::Key::Down)) moveHighlight(kMarkersPerRow);
  if (in.keyDown(rwd::Key::Enter) || in.keyDown(rwd::Key::Space)) {
    chooseLevel(highlighted_);
    return;
  }
  // Every finger's press, not the first finger's alone: a thumb resting on the screen must not
  // hide a tap on a marker or on the back button.
  for (const glm::vec2 p : in.pressesBegun()) {
    if (auto* w = rwd::widgetOf(back_); w && w->shown() && w->hitTest(p)) {
      goBack();
      return;
    }
    pick(p.x, p.y);
    if (leaving_) return;
  }
}

void Levelselection::goBack() {
  leaving_ = true;
  Loading::levelName = scene::kAircraftSelection;
  scenes().load(scene::kLoading);
}

void Levelselection::pick(float x, float y) {
  rwd::SceneObject* hit = ScreenPick::nearest(*this, {x, y}, kPickDistance);
  if (!hit) return;
  for (int level = Content::kFirstLevel; level <= static_cast<int>(markers_.size()); ++level) {
    if (hit->name() != markerName(level)) continue;
    chooseLevel(level);
    return;
  }
}

void Levelselection::chooseLevel(int level) {
  // Progress is read afresh for every choice; a locked marker does nothing at all.
  if (!levelOpen(level)) return;
  selectedbike = Content::current().level(level)->scene;
  if (level == Content::kFirstLevel) rwd::Log::info(selectedbike + "got selected");
  goToOtherLevel();
}

void Levelselection::goToOtherLevel() {
  leaving_ = true;
  GameConfigs::showAdThenLoadVia(scenes(), "levelselection", selectedbike);
}

}  // namespace game
