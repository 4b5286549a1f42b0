/*
 * Runs the aircraft selection: it resolves the models and swatches at start, then each frame turns
 * presses and keys into a colour choice or a pick. SelectCar::clickCount, moved by the carousel,
 * tells which aircraft is in front, and the saved "LevelsUnlocked" tells whether it is open. A
 * pick of an open aircraft stores its key in selectedbike and leaves the scene; a pick of a closed
 * one only notes the time, which makes the GUI pass flash the unlock rule. Aircraft and colours
 * count from 1, while models_ and clickCount count from 0.
 */
#include "screens/aircraft/selectedBikeData.h"

#include <algorithm>

#include "foundation/Content.h"
#include "foundation/SceneNames.h"
#include "foundation/Content.h"
#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/time/Clock.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "screens/results/Levelcomplete.h"
#include "screens/Progress.h"
#include "screens/ScreenPick.h"
#include "screens/aircraft/SelectCar.h"

namespace game {

namespace {

// A reference without a widget is skipped here and in setImage, so a scene may leave an image out.
void setInset(const rwd::ObjectRef& r, float w, float h) {
  if (auto* widget = widgetOf(r)) widget->setInset(0.f, 0.f, w, h);
}

void setImage(const rwd::ObjectRef& r, const std::string& image) {
  if (auto* widget = widgetOf(r)) widget->setImage(image);
}

void show(const rwd::ObjectRef& r, bool on) {
  if (rwd::SceneObject* o = r.get()) o->setActive(on);
}

// The caption's size for aircraft `type` on a screen W pixels wide: W/5 wide, and as high as
// the aircraft's content entry says (its name plate's shape).
glm::vec2 captionSize(int type, int W) {
  // An unknown type gets the divisor 25: on a screen 1000 pixels wide the caption is then 200 by
  // 40.
  const Content::Aircraft* a = Content::current().aircraftOfType(type);
  return {static_cast<float>(W / 5), static_cast<float>(W / (a ? a->caption : 25))};
}

}  // namespace

std::string selectedBikeData::modelName(int aircraft, int colour) {
  return "flight" + std::to_string(aircraft) + "." + std::to_string(colour);
}

// There is no separator, so pairs stay distinct only with single digits: (2, 3) gives "flight23",
// but (1, 11) and (11, 1) both give "flight111".
std::string selectedBikeData::keyOf(int aircraft, int colour) {
  return "flight" + std::to_string(aircraft) + std::to_string(colour);
}

// Goes by the saved level count, not by the lock records, and reads it anew on each call.
bool selectedBikeData::aircraftOpen(int aircraft) const {
  return isAircraftOpen(engine().store->getInt(gameEnum::LevelsUnlocked), aircraft);
}

void selectedBikeData::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  rwd::Scenes& s = scenes();
  bg_ = s.findIncludingHidden("BG");
  setInset(bg_, static_cast<float>(W), static_cast<float>(H));
  const Content& content = Content::current();
  // Rebuilt from nothing as models_[aircraft][colour], in content order. The rest of the class
  // takes position + 1 as the aircraft type, so the content list has to be ordered by type.
  models_.clear();
  for (const Content::Aircraft& a : content.aircraft) {
    std::vector<rwd::ObjectRef>& models = models_.emplace_back();
    for (const Content::Livery& l : a.liveries) {
      // A missing model still takes its slot as an empty reference, which keeps the later colours
      // at their right index.
      models.push_back(s.findIncludingHidden(l.model));
      if (!models.back().get()) rwd::Log::error("selectedBikeData: no model \"" + l.model + "\" in the scene");
    }
  }
  const char* swatchNames[] = {"f11", "f12", "f13"};
  for (int c = 0; c < kSwatches; ++c) {
    swatches_[c] = s.findIncludingHidden(swatchNames[c]);
    setInset(swatches_[c], static_cast<float>(W / 16), static_cast<float>(W / 16));
    setImage(swatches_[c], "colors/f1" + std::to_string(c + 1));
  }
  // Starts at 1 so that the first colour stays visible, matching chosen_ = 1 below.
  for (auto& aircraft : models_) {
    for (std::size_t c = 1; c < aircraft.size(); ++c) show(aircraft[c], false);
  }
  flightname_ = s.findIncludingHidden("flightname");
  flightdetails_ = s.findIncludingHidden("flightdetails");
  setInset(flightname_, static_cast<float>(W / 5.5), static_cast<float>(W / 24));
  setInset(flightdetails_, static_cast<float>(W / 5.5), static_cast<float>(W / 6.5));
  setImage(flightname_, "flightnames/f11name");
  setImage(flightdetails_, "flightnames/f11details");
  chosen_ = 1;
  // Far enough back that the 1.2 second flash in onGui is not running when the screen opens.
  refusedAt_ = -10.f;
  markSwatches();
  // The index is static and keeps its value from an earlier visit, so it is set back to the first
  // aircraft.
  SelectCar::clickCount = 0;
  recordAircraftLocks(*engine().store);
}

// The first aircraft's colour count stands for all of them; 0 turns the swatches and colour keys
// off.
int selectedBikeData::colours() const { return models_.empty() ? 0 : static_cast<int>(models_.front().size()); }

void selectedBikeData::onFrame() {
  // Every finger's press: a thumb resting on the screen must not hide a tap on a swatch or an
  // aircraft.
  for (const glm::vec2 p : input().pressesBegun()) {
    move(p.x, p.y);
    pick(p.x, p.y);
  }
  if (input().keyDown(rwd::Key::Enter) || input().keyDown(rwd::Key::Space)) pickFront();
  // The swatches by keys (a controller's d-pad too): up the next colour, down the one before,
  // round and round; the marked swatch shows which.
  if (const int n = std::min(kSwatches, colours()); n > 0) {
    // With three colours, 3 goes up to 3 % 3 + 1 = 1, and 1 goes down to (1 + 1) % 3 + 1 = 3.
    // Adding n - 2 keeps the left side of the remainder from going negative.
    if (input().keyDown(rwd::Key::Up) || input().keyDown(rwd::Key::W)) chooseColour(chosen_ % n + 1);
    if (input().keyDown(rwd::Key::Down) || input().keyDown(rwd::Key::S)) chooseColour((chosen_ + n - 2) % n + 1);
  }
  const int front = SelectCar::clickCount;
  if (front < 0 || front >= aircraftCount()) return;  // past the last aircraft: images stay as they are
  const int n = front + 1;
  for (int c = 0; c < kSwatches; ++c) {
    setImage(swatches_[c], "colors/f" + std::to_string(n) + std::to_string(c + 1));
  }
  // The caption changes only if the front aircraft has a visible model; otherwise the previous one
  // stays.
  bool shown = false;
  for (const rwd::ObjectRef& m : models_[front]) {
    if (rwd::SceneObject* o = m.get(); o && o->activeSelf()) shown = true;
  }
  if (!shown) return;
  const glm::vec2 size = captionSize(n, screen().width);
  setInset(flightname_, size.x, size.y);
  // The 1 is fixed, so the caption does not follow the colour: the third aircraft shows
  // "flightnames/f31name" in every colour.
  setImage(flightname_, "flightnames/f" + std::to_string(n) + "1name");
  setImage(flightdetails_, "flightnames/f" + std::to_string(n) + "1details");
}

void selectedBikeData::move(float x, float y) {
  for (int c = 0; c < std::min(kSwatches, colours()); ++c) {
    rwd::ScreenWidget* w = widgetOf(swatches_[c]);
    if (w && w->hitTest({x, y})) chooseColour(c + 1);
  }
}

void selectedBikeData::markSwatches() {
  const float side = static_cast<float>(screen().width / 16);
  for (int c = 0; c < kSwatches; ++c) {
    rwd::ScreenWidget* w = widgetOf(swatches_[c]);
    if (!w) continue;
    const bool chosen = c + 1 == chosen_;
    // The chosen one grows about its centre.
    const float grow = chosen ? side * 0.18f : 0.f;
    // At a width of 1600 the side is 100 and the growth 18, giving an inset of -9 and a size of
    // 118. Unchosen swatches are set as well, which shrinks the one chosen before.
    w->setInset(-grow / 2.f, -grow / 2.f, side + grow, side + grow);
    w->setTint(chosen ? glm::vec4(1.f) : glm::vec4(0.6f, 0.6f, 0.6f, 0.85f));
  }
}

// Recolours every open aircraft, not just the front one, so the choice holds as the carousel
// slides. Closed aircraft keep the model they show. A colour beyond an aircraft's models would
// hide them all.
void selectedBikeData::chooseColour(int colour) {
  chosen_ = colour;
  markSwatches();
  for (int n = 1; n <= aircraftCount(); ++n) {
    if (!aircraftOpen(n)) continue;
    std::vector<rwd::ObjectRef>& models = models_[static_cast<std::size_t>(n - 1)];
    for (int c = 1; c <= static_cast<int>(models.size()); ++c) show(models[static_cast<std::size_t>(c - 1)], c == colour);
  }
}

// Matches the hit object's name against the livery keys, not the model names used in onStart, so
// the object with the collider must be named by key. Other hits, such as the arrows, are ignored.
void selectedBikeData::pick(float x, float y) {
  rwd::SceneObject* hit = ScreenPick::nearest(*this, {x, y}, kPickDistance);
  if (!hit) return;
  for (const Content::Aircraft& a : Content::current().aircraft) {
    for (std::size_t c = 0; c < a.liveries.size(); ++c) {
      if (hit->name() != a.liveries[c].key) continue;
      pickModel(a.type, static_cast<int>(c) + 1);
      return;
    }
  }
}

void selectedBikeData::pickModel(int aircraft, int colour) {
  if (!aircraftOpen(aircraft)) {
    // A closed aircraft cannot be picked: its rule says why.
    refusedAt_ = time().realtime();
    return;
  }
  const Content::Aircraft* a = Content::current().aircraftOfType(aircraft);
  if (!a || colour < 1 || colour > static_cast<int>(a->liveries.size())) return;
  // Set before goToOtherLevel, so the choice is in place when the next scene is requested.
  selectedbike = a->liveries[static_cast<std::size_t>(colour - 1)].key;
  goToOtherLevel();
}

void selectedBikeData::pickFront() {
  const int front = SelectCar::clickCount;
  if (front < 0 || front >= aircraftCount()) return;  // past the last aircraft the stand is empty
  const std::vector<rwd::ObjectRef>& models = models_[static_cast<std::size_t>(front)];
  // The first active model is the colour on show, and its position gives the colour number.
  for (int c = 1; c <= static_cast<int>(models.size()); ++c) {
    if (rwd::SceneObject* o = models[static_cast<std::size_t>(c - 1)].get(); o && o->activeSelf()) {
      pickModel(front + 1, c);
      return;
    }
  }
}

// For 3 this reads "WIN 3 LEVELS TO UNLOCK", which fits isAircraftOpen: winning level 3 raises
// "LevelsUnlocked" to 4, the first value above 3.
std::string selectedBikeData::unlockRule(int opensAbove) {
  return "WIN " + std::to_string(opensAbove) + (opensAbove == 1 ? " LEVEL" : " LEVELS") + " TO UNLOCK";
}

void selectedBikeData::onGui() {
  const int front = SelectCar::clickCount;
  if (front < 0 || front >= aircraftCount() || aircraftOpen(front + 1)) return;
  const Content::Aircraft* a = Content::current().aircraftOfType(front + 1);
  if (!a) return;
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  // The lock stands above the aircraft on its stand, the rule under it.
  const float side = H * 0.15f;
  const float top = H * 0.27f;
  engine().gui->drawTexture({(W - side) / 2.f, top, side, side}, "lock");
  // Measured on the same realtime clock that pickModel stamps. During the flash the text grows: at
  // a height of 1040 it goes from 40 to 52.
  const float since = time().realtime() - refusedAt_;
  const bool flash = since >= 0.f && since < 1.2f;
  rwd::GuiStyle style;
  style.alignment = rwd::TextAlign::MiddleCenter;
  style.font = "ALLSTAR4_2";  // the game's heavy display face
  style.fontSize = static_cast<int>(H / (flash ? 20.f : 26.f));
  style.textColor = flash ? glm::vec4(1.f, 0.54f, 0.f, 1.f) : glm::vec4(1.f, 0.82f, 0.f, 1.f);
  // On a dark strip, so it reads over the aircraft and the sky.
  const glm::vec4 strip{W * 0.26f, top + side + H * 0.01f, W * 0.48f, H / 12.f};
  engine().gui->drawTexture(strip, "", {0.06f, 0.1f, 0.18f, 0.8f});
  engine().gui->label(strip, unlockRule(a->opensAbove), style);
}

// Normally goes through the loading screen to the level selection. With cameFromLevelCompeter set
// it opens the level in Levelcomplete::nextlevel directly, then clears the flag so that the next
// pick takes the normal way again.
void selectedBikeData::goToOtherLevel() {
  if (!cameFromLevelCompeter) {
    Loading::levelName = scene::kLevelSelection;
    scenes().load(scene::kLoading);
    return;
  }
  scenes().load(Content::current().levelScene(Levelcomplete::nextlevel));
  cameFromLevelCompeter = false;
}

}  // namespace game
