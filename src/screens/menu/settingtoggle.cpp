/*
 * Ties one plate to one entry of a fixed table of settings. onStart finds the entry by key, and a
 * tap or the keyboard then goes through cycle, which writes the new choice to the store and has
 * show read it back for the text. The store holds the current value; the object keeps no copy.
 */
#include "screens/menu/settingtoggle.h"

#include "foundation/FocusRing.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "platform/log/Log.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

namespace st = rwd::settings;

const std::vector<settingtoggle::Row>& rows() {
  // For the rows stored as integers the saved value is the position in this list, so reordering
  // their choices would change what existing saves mean. The table is static and constant, which
  // keeps the pointers handed out by rowFor valid.
  static const std::vector<settingtoggle::Row> kRows = {
      {st::kGhost, "GHOST", false, {{"0", "OFF"}, {"1", "ON"}}, st::kGhostDefault},
      {st::kGuidance, "GUIDANCE", false, {{"0", "OFF"}, {"1", "ON"}}, st::kGuidanceDefault},
      {st::kSteering, "STEERING", false, {{"0", "GENTLE"}, {"1", "NORMAL"}, {"2", "QUICK"}}, st::kSteeringDefault},
      {st::kQuality, "QUALITY", true, {{"auto", "AUTO"}, {"low", "LOW"}, {"medium", "MEDIUM"}, {"high", "HIGH"}}, 0},
  };
  return kRows;
}


}  // namespace

const settingtoggle::Row* settingtoggle::rowFor(std::string_view key) {
  for (const Row& r : rows())
    if (key == r.key) return &r;
  return nullptr;
}

int settingtoggle::currentIndex(const Row& row, rwd::KeyValueStore& store) {
  const int n = static_cast<int>(row.choices.size());
  if (!row.text) return st::readInt(store, row.key, row.defaultIndex, 0, n - 1);
  const std::string v = st::readString(store, row.key, row.choices[static_cast<std::size_t>(row.defaultIndex)].stored);
  for (int i = 0; i < n; ++i)
    if (v == row.choices[static_cast<std::size_t>(i)].stored) return i;
  return row.defaultIndex;
}

int settingtoggle::stepAndStore(const Row& row, rwd::KeyValueStore& store, int step) {
  const int n = static_cast<int>(row.choices.size());
  // The remainder of a negative number is negative in C++, hence the added n: from index 0 of 4,
  // step -1 gives -1, then 3.
  const int next = ((currentIndex(row, store) + step) % n + n) % n;
  if (row.text)
    store.setString(row.key, row.choices[static_cast<std::size_t>(next)].stored);
  else
    store.setInt(row.key, next);
  return next;
}

// The index is not checked; it must lie within the row's choices, as the results of currentIndex
// and stepAndStore do.
std::string settingtoggle::label(const Row& row, int index) {
  return std::string(row.caption) + "   " + row.choices[static_cast<std::size_t>(index)].shown;
}

void settingtoggle::onStart() {
  // With an unknown key row_ stays null: the plate then shows empty text and ignores presses and
  // cycle.
  row_ = rowFor(key);
  if (!row_) rwd::Log::warning("Settings screen: \"" + key + "\" is not a setting");
  show();
}

void settingtoggle::onFrame() {
  auto* w = object().getComponent<rwd::ScreenWidget>();
  if (!row_ || !w || !w->shown()) return;
  // The row's "<" stands at its left end and steps back; a press anywhere else steps on.
  const glm::vec4 r = w->screenRect();
  for (const glm::vec2 p : input().pressesBegun()) {
    if (!w->hitTest(p)) continue;
    // On a plate 600 wide, the first 150 from its left edge step back.
    cycle(p.x < r.x + r.z * kBackShare ? -1 : 1);
    // One step a frame at most, even when two fingers land on the plate together.
    break;
  }
  if (auto* t = object().getComponent<rwd::ScreenText>()) {
    t->setAnchor(w->anchor);
    // Follows the plate's width, so rows scaled down for a wide screen get smaller text: 600 gives
    // 33, and 8 is the floor.
    t->size = std::max(8, static_cast<int>(w->inset.z / 18.f));
    t->color.a = w->alpha();
  }
}

void settingtoggle::cycle(int step) {
  if (!row_) return;
  stepAndStore(*row_, *engine().store, step);
  show();
}

void settingtoggle::setFocused(bool on) {
  if (auto* w = object().getComponent<rwd::ScreenWidget>()) FocusRing::paint(*w, on);
}

void settingtoggle::show() {
  auto* t = object().getComponent<rwd::ScreenText>();
  if (!t) return;
  t->setText(row_ ? label(*row_, currentIndex(*row_, *engine().store)) : std::string());
}

}  // namespace game
