#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace rwd {

void ContactTracker::beginStep() {
  seen_.clear();
  ++step_;
}

void ContactTracker::observe(std::uint32_t a, std::uint32_t b, bool trigger, float distance, const glm::vec3& point,
                             const glm::vec3& normal, const glm::vec3& relativeVelocity) {
  if (a == b) return;
  ContactEvent e;
  e.trigger = trigger;
  e.point = point;
  // Pairs are keyed with the lower creation number first so the same two colliders always
  // meet under one key, whichever order Bullet's manifold holds them in.
  if (a < b) {
    e.a = a, e.b = b, e.normal = normal, e.relativeVelocity = relativeVelocity;
  } else {
    e.a = b, e.b = a, e.normal = -normal, e.relativeVelocity = -relativeVelocity;
  }
  seen_.push_back({(std::uint64_t{e.a} << 32) | e.b, distance, e});
}

void ContactTracker::endStep(std::vector<ContactEvent>& entered) {
  // Stable, so the first point of a pair in manifold order stays its first point.
  std::stable_sort(seen_.begin(), seen_.end(), [](const Observation& x, const Observation& y) { return x.key < y.key; });
  next_.clear();
  std::size_t ai = 0;
  for (std::size_t i = 0; i < seen_.size();) {
    const std::uint64_t key = seen_[i].key;
    const ContactEvent* first = nullptr;
    std::size_t j = i;
    for (; j < seen_.size() && seen_[j].key == key; ++j) {
      const float limit = seen_[j].event.trigger ? kTriggerEnter : kCollisionEnter;
      if (!first && seen_[j].distance < limit) first = &seen_[j].event;
    }
    // Carry over the active pairs that sort before this key.
    while (ai < active_.size() && active_[ai].key < key) {
      if (step_ - active_[ai].lastSeen <= kGraceSteps) next_.push_back(active_[ai]);
      ++ai;
    }
    const bool wasActive = ai < active_.size() && active_[ai].key == key;
    if (wasActive) {
      next_.push_back({key, step_});
      ++ai;
    } else if (first) {
      next_.push_back({key, step_});
      entered.push_back(*first);
    }
    i = j;
  }
  for (; ai < active_.size(); ++ai) {
    if (step_ - active_[ai].lastSeen <= kGraceSteps) next_.push_back(active_[ai]);
  }
  active_.swap(next_);
}

void ContactTracker::clear() {
  seen_.clear();
  active_.clear();
  next_.clear();
}

}  // namespace rwd
