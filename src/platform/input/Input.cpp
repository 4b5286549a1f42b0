/*
 * Collects raw input events between frames and turns them into a stable per-frame state. The
 * press, move, release and key calls only update raw records; beginFrame, called once a frame,
 * derives touches, pointer, keys, scroll and axis from them. fingers_ holds one record per press,
 * and index_ maps each finger id to the positions of its first record and its held ones, so index_
 * must be rebuilt whenever records move.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputTap.h"

namespace rwd {

// Gives the first record of the id, held or not. The pointer is good only until fingers_ changes.
Input::Finger* Input::finger(int id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &fingers_[it->second.first];
}

void Input::rebuildIndex() {
  index_.clear();
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    auto [it, fresh] = index_.try_emplace(fingers_[i].id);
    // Only the first record met sets `first`, so it stays the oldest in list order.
    if (fresh) it->second.first = i;
    if (fingers_[i].down) it->second.down.push_back(i);
  }
}

void Input::pressFinger(int id, glm::vec2 pos) {
  if (tap_) tap_->down(id, pos);
  Finger* f = finger(id);
  // A repeated press of a held finger only moves it and causes no second Began.
  if (f && f->down) {
    f->pos = pos;
    return;
  }
  if (f && (f->released || f->canceled)) {
    // Lifted and pressed again between two frames: the old touch still owes its Ended phase,
    // so the new press waits for that frame as a fresh finger record.
    Finger n;
    n.id = id;
    n.pos = n.lastPos = pos;
    n.down = n.began = true;
    n.order = ++pressCounter_;
    fingers_.push_back(n);
    index_[id].down.push_back(fingers_.size() - 1);
    return;
  }
  if (!f) {
    fingers_.push_back(Finger{});
    f = &fingers_.back();
    index_[id].first = fingers_.size() - 1;
  }
  *f = Finger{};
  f->id = id;
  f->pos = f->lastPos = pos;
  f->down = f->began = true;
  f->order = ++pressCounter_;
  // The first record of its id, so the earliest held one.
  index_[id].down.push_front(index_[id].first);
}

void Input::moveFinger(int id, glm::vec2 pos) {
  if (tap_) tap_->move(id, pos);
  auto it = index_.find(id);
  // Moves go to the newest held record of the id, while endFinger ends the oldest. With none held,
  // the move is dropped.
  if (it != index_.end() && !it->second.down.empty()) fingers_[it->second.down.back()].pos = pos;
}

void Input::endFinger(int id, bool canceled) {
  auto it = index_.find(id);
  if (it == index_.end() || it->second.down.empty()) return;
  Finger& f = fingers_[it->second.down.front()];
  it->second.down.pop_front();
  f.down = false;
  (canceled ? f.canceled : f.released) = true;
}

void Input::releaseFinger(int id) {
  if (tap_) tap_->up(id);
  endFinger(id, false);
}

void Input::cancelFinger(int id) {
  if (tap_) tap_->cancel(id);
  endFinger(id, true);
}

void Input::pressKey(Key k) {
  if (tap_) tap_->key(k, true);
  rawKeys_[idx(k)] = true;
  // Remembers the press even if the key is released before the next frame.
  pressedSinceFrame_[idx(k)] = true;
}

void Input::releaseKey(Key k) {
  if (tap_) tap_->key(k, false);
  rawKeys_[idx(k)] = false;
}

void Input::loseFocus() {
  if (tap_) tap_->focusLost();
  // Only noted here; beginFrame publishes it for one frame.
  focusLostRaw_ = true;
}

void Input::addScroll(float notches) {
  if (tap_) tap_->scroll(notches);
  if (std::isfinite(notches)) rawScroll_ += notches;
}

void Input::beginFrame(float unscaledDt) {
  touches_.clear();
  std::stable_sort(fingers_.begin(), fingers_.end(), [](const Finger& a, const Finger& b) { return a.order < b.order; });
  // A finger that was pressed again before its Ended frame has two records; the newer one
  // starts only after the older one has reported its end.
  std::vector<int> endingIds;
  for (auto& f : fingers_) {
    bool pending = std::find(endingIds.begin(), endingIds.end(), f.id) != endingIds.end();
    if (pending) continue;
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    t.deltaPosition = f.pos - f.lastPos;
    // Began goes first: a tap pressed and released between two frames reports Began now and Ended
    // in the next frame.
    if (f.began) {
      t.phase = TouchPhase::Began;
      // The finger may have moved since it was pressed, but a new touch starts with no movement.
      t.deltaPosition = glm::vec2(0.f);
      f.began = false;
      f.reported = true;
    } else if (f.released || f.canceled) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      endingIds.push_back(f.id);
      f.reported = false;  // marks the record for removal below
      // The erase after the loop removes exactly the records whose order is -1.
      f.order = -1;
    } else {
      t.phase = (t.deltaPosition.x != 0.f || t.deltaPosition.y != 0.f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    f.lastPos = f.pos;
    touches_.push_back(t);
  }
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.order == -1; }), fingers_.end());
  // Sorting and erasing have shifted positions, so the index must be renewed before the next event
  // uses it.
  rebuildIndex();
  // Only the reported list is cut to its earliest touch; the other fingers stay tracked.
  if (!multiTouch_ && touches_.size() > 1) touches_.resize(1);

  // The primary pointer: finger 0 if it is on the screen, else the earliest finger.
  const Touch* primary = nullptr;
  for (auto& t : touches_) {
    if (t.fingerId == 0) primary = &t;
  }
  if (!primary && !touches_.empty()) primary = &touches_.front();
  pointerDown_ = primary && primary->phase == TouchPhase::Began;
  pointerUp_ = primary && (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled);
  pointerHeld_ = primary && !pointerUp_;
  // With no touch the last position is kept.
  if (primary) pointerPos_ = primary->position;

  focusLost_ = focusLostRaw_;
  focusLostRaw_ = false;
  // Scroll is used up each frame, while the stick holds its value until setStick changes it.
  scroll_ = rawScroll_;
  rawScroll_ = 0.f;
  stick_ = rawStick_;

  prevKeys_ = keys_;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    // A key tapped between two frames still reads as down for one frame.
    keys_[i] = rawKeys_[i] || pressedSinceFrame_[i];
    pressedSinceFrame_[i] = false;
  }

  // Opposite keys cancel out: 1 - 1 = 0, and the axis drifts back to the centre.
  const float target = static_cast<float>((key(Key::Right) || key(Key::D)) - (key(Key::Left) || key(Key::A)));
  constexpr float rate = 3.f;
  if (target != 0.f && axis_ * target < 0.f) axis_ = 0.f;  // snap when reversing
  // At 3 units a second the axis goes from 0 to 1 in a third of a second; a 0.05 s frame adds
  // 0.15. The min and max below stop it from overshooting the target.
  const float stepAmount = rate * unscaledDt;
  if (axis_ < target)
    axis_ = std::min(target, axis_ + stepAmount);
  else if (axis_ > target)
    axis_ = std::max(target, axis_ - stepAmount);
}

// Drops held fingers and keys without reporting an Ended phase; pointerPos_ is left as it was.
void Input::reset() {
  fingers_.clear();
  index_.clear();
  touches_.clear();
  keys_ = {};
  prevKeys_ = {};
  rawKeys_ = {};
  pressedSinceFrame_ = {};
  pointerDown_ = pointerHeld_ = pointerUp_ = false;
  axis_ = 0.f;
  focusLostRaw_ = focusLost_ = false;
  scroll_ = rawScroll_ = 0.f;
  stick_ = rawStick_ = 0.f;
}

void Input::setStick(float x) { rawStick_ = std::isfinite(x) ? std::clamp(x, -1.f, 1.f) : 0.f; }

// Reads the list after beginFrame has trimmed it, so with multi-touch off it returns one position
// at most.
std::vector<glm::vec2> Input::pressesBegun() const {
  std::vector<glm::vec2> out;
  for (const Touch& t : touches_) {
    if (t.phase == TouchPhase::Began) out.push_back(t.position);
  }
  return out;
}

}  // namespace rwd
