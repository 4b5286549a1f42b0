/*
 * Keeps the aircraft screen in step with the carousel position in SelectCar::clickCount and turns
 * a tap or a key into the chosen aircraft. onStart looks up the scene objects once; after that,
 * onFrame handles input first and then refreshes the swatches, caption and details for the
 * aircraft in front. The chosen colour has no field of its own: it is whichever model in models_
 * is active, and pickFront reads it back from there. Tap and key both end in pickModel, which
 * checks the lock, writes selectedbike and leaves through goToOtherLevel.
 */
#include "screens/aircraft/selectedBikeData.h"

#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "screens/results/Levelcomplete.h"
#include "screens/Progress.h"
#include "screens/ScreenPick.h"
#include "screens/aircraft/SelectCar.h"

namespace {

rwd::ScreenWidget* widgetOf(const rwd::ObjectRef& r) {
  rwd::SceneObject* o = r.get();
  return o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
}

void setInset(const rwd::ObjectRef& r, float w, float h) {
  if (auto* widget = widgetOf(r)) widget->setInset(0.f, 0.f, w, h);
}

void setImage(const rwd::ObjectRef& r, const std::string& image) {
  if (auto* widget = widgetOf(r)) widget->setImage(image);
}

void show(const rwd::ObjectRef& r, bool on) {
  if (rwd::SceneObject* o = r.get()) o->setActive(on);
}

// The caption's size for aircraft 1 to 5 on a screen W pixels wide.
glm::vec2 captionSize(int aircraft, int W) {
  // Whole-number division drops the fraction, while case 3 divides by 5.0 and keeps it: at W =
  // 1024 the width is 204.8 for aircraft 3 and 204 for the others.
  const float w = static_cast<float>(W / 5);
  switch (aircraft) {
    case 1:
      return {w, static_cast<float>(W / 25)};
    case 2:
      return {w, static_cast<float>(W / 28)};
    case 3:
      return {static_cast<float>(W / 5.0), static_cast<float>(W / 40)};
    case 4:
      return {w, static_cast<float>(W / 40)};
    default:
      return {w, static_cast<float>(W / 25)};
  }
}

}  // namespace

std::string selectedBikeData::modelName(int aircraft, int colour) {
  return "flight" + std::to_string(aircraft) + "." + std::to_string(colour);
}

// There is no dot here, unlike in modelName. The key is unambiguous only while both numbers have
// one digit: aircraft 1 with colour 11 would read the same as aircraft 11 with colour 1.
std::string selectedBikeData::keyOf(int aircraft, int colour) {
  return "flight" + std::to_string(aircraft) + std::to_string(colour);
}

bool selectedBikeData::aircraftOpen(int aircraft) const {
  return isAircraftOpen(engine().store->getInt(gameEnum::LevelsUnlocked), aircraft);
}

void selectedBikeData::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  rwd::Scenes& s = scenes();
  bg_ = s.findIncludingHidden("BG");
  setInset(bg_, static_cast<float>(W), static_cast<float>(H));
  const char* lockNames[] = {"lock3", "lock4", "lock5"};
  const char* captionNames[] = {"complete3", "complete6", "complete9"};
  for (int i = 0; i < 3; ++i) {
    locks_[i] = s.findIncludingHidden(lockNames[i]);
    captions_[i] = s.findIncludingHidden(captionNames[i]);
  }
  for (int n = 1; n <= kAircraft; ++n) {
    for (int c = 1; c <= kColours; ++c) {
      // Aircraft and colours count from 1 but array slots from 0, so "flight2.3" sits in
      // models_[1][2]. A missing model is logged and its slot stays empty, which the later null
      // checks skip.
      models_[n - 1][c - 1] = s.findIncludingHidden(modelName(n, c));
      if (!models_[n - 1][c - 1].get()) rwd::Log::error("selectedBikeData: no model \"" + modelName(n, c) + "\" in the scene");
    }
  }
  const char* swatchNames[] = {"f11", "f12", "f13"};
  for (int c = 0; c < kColours; ++c) {
    swatches_[c] = s.findIncludingHidden(swatchNames[c]);
    setInset(swatches_[c], static_cast<float>(W / 16), static_cast<float>(W / 16));
    setImage(swatches_[c], "colors/f1" + std::to_string(c + 1));
  }
  // Slots 1 and 2 hold colours 2 and 3. Colour 1 is not touched and keeps the state the scene
  // gives it.
  for (auto& aircraft : models_) {
    show(aircraft[1], false);
    show(aircraft[2], false);
  }
  flightname_ = s.findIncludingHidden("flightname");
  flightdetails_ = s.findIncludingHidden("flightdetails");
  setInset(flightname_, static_cast<float>(W / 5.5), static_cast<float>(W / 24));
  setInset(flightdetails_, static_cast<float>(W / 5.5), static_cast<float>(W / 6.5));
  setImage(flightname_, "flightnames/f11name");
  setImage(flightdetails_, "flightnames/f11details");
  SelectCar::clickCount = 0;
  recordAircraftLocks(*engine().store);
  checkBikesLockStatus();
}

void selectedBikeData::checkBikesLockStatus() {
  const int W = screen().width;
  for (int i = 0; i < 3; ++i) {
    setInset(locks_[i], static_cast<float>(W / 15), static_cast<float>(W / 15));
    setInset(captions_[i], static_cast<float>(W / 3), static_cast<float>(W / 15));
  }
  for (int i = 0; i < 3; ++i) {
    // Slot 0 belongs to aircraft 3, so aircraft 1 and 2 have no mark. Marks are hidden here but
    // not shown, so they must start out active in the scene.
    if (!aircraftOpen(i + 3)) continue;
    show(locks_[i], false);
    show(captions_[i], false);
  }
}

void selectedBikeData::onFrame() {
  if (input().pointerDown()) {
    const glm::vec2 p = input().pointerPosition();
    // The same tap goes to the swatches and then to the models, so a colour change is already made
    // when the ray is cast.
    move(p.x, p.y);
    pick(p.x, p.y);
  }
  if (input().keyDown(rwd::Key::Enter) || input().keyDown(rwd::Key::Space)) pickFront();
  const int front = SelectCar::clickCount;
  if (front < 0 || front >= kAircraft) return;  // past the last aircraft: images stay as they are
  const int n = front + 1;
  for (int c = 0; c < kColours; ++c) {
    setImage(swatches_[c], "colors/f" + std::to_string(n) + std::to_string(c + 1));
  }
  // One active colour of the front aircraft is enough; with none, the earlier caption and details
  // stay.
  bool shown = false;
  for (const rwd::ObjectRef& m : models_[front]) {
    if (rwd::SceneObject* o = m.get(); o && o->activeSelf()) shown = true;
  }
  if (!shown) return;
  const glm::vec2 size = captionSize(n, screen().width);
  setInset(flightname_, size.x, size.y);
  setImage(flightname_, "flightnames/f" + std::to_string(n) + "1name");
  setImage(flightdetails_, "flightnames/f" + std::to_string(n) + "1details");
}

void selectedBikeData::move(float x, float y) {
  for (int c = 0; c < kColours; ++c) {
    rwd::ScreenWidget* w = widgetOf(swatches_[c]);
    if (w && w->hitTest({x, y})) chooseColour(c + 1);
  }
}

void selectedBikeData::chooseColour(int colour) {
  for (int n = 1; n <= kAircraft; ++n) {
    if (!aircraftOpen(n)) continue;
    // Each open aircraft ends with one colour active: colour 2 turns slot 1 on and slots 0 and 2
    // off. pickFront relies on this, since it takes the first active model it finds.
    for (int c = 1; c <= kColours; ++c) show(models_[n - 1][c - 1], c == colour);
  }
}

void selectedBikeData::pick(float x, float y) {
  // Only the nearest hit is compared with the keys, so another object in front of a model takes
  // the tap and nothing is picked.
  rwd::SceneObject* hit = ScreenPick::nearest(*this, {x, y}, kPickDistance);
  if (!hit) return;
  for (int n = 1; n <= kAircraft; ++n) {
    for (int c = 1; c <= kColours; ++c) {
      const std::string key = keyOf(n, c);
      if (hit->name() != key) continue;
      pickModel(n, c);
      return;
    }
  }
}

void selectedBikeData::pickModel(int aircraft, int colour) {
  if (!aircraftOpen(aircraft)) return;  // a closed aircraft cannot be picked
  // Written before leaving, because this static value carries the choice into the next scene.
  selectedbike = keyOf(aircraft, colour);
  goToOtherLevel();
}

void selectedBikeData::pickFront() {
  const int front = SelectCar::clickCount;
  if (front < 0 || front >= kAircraft) return;  // past the last aircraft the stand is empty
  for (int c = 1; c <= kColours; ++c) {
    if (rwd::SceneObject* o = models_[front][c - 1].get(); o && o->activeSelf()) {
      pickModel(front + 1, c);
      return;
    }
  }
}

void selectedBikeData::goToOtherLevel() {
  if (!cameFromLevelCompeter) {
    Loading::levelName = "LEVELSELECTION";
    scenes().load("Loading");
    return;
  }
  scenes().load("LEVEL" + std::to_string(Levelcomplete::nextlevel));
  // The flag serves one pick: the next one goes through the level selection again unless the flag
  // is set anew.
  cameFromLevelCompeter = false;
}
