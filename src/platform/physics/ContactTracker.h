#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/physics/ContactEvent.h"

namespace rwd {

// Turns the touching collider pairs of each physics step into "enter" events: a pair enters
// when it touches and was not touching before; it stays touching while any contact point
// remains and for a few steps of grace after, so resting and jittering contacts enter once.
class ContactTracker {
 public:
  // Contacts closer than this (metres, negative = overlapping) count as touching for a
  // first entry; farther points only keep an existing pair alive.
  static constexpr float kCollisionEnter = 0.005f;
  static constexpr float kTriggerEnter = 0.f;
  // Steps a pair may go unseen before it counts as separated.
  static constexpr int kGraceSteps = 3;

  // Starts collecting the contact points of a new physics step.
  void beginStep();
  // One contact point between colliders a and b (any order) with its separation (negative
  // when overlapping), its position, its normal (from b's surface toward a) and the velocity
  // of a relative to b.
  void observe(std::uint32_t a, std::uint32_t b, bool trigger, float distance, const glm::vec3& point, const glm::vec3& normal,
               const glm::vec3& relativeVelocity);
  // Ends the step: appends the pairs that entered, ordered by (a, b), to `entered`.
  void endStep(std::vector<ContactEvent>& entered);
  // Forgets every pair (new scene).
  void clear();
  // Number of pairs that currently count as touching.
  std::size_t activeCount() const { return active_.size(); }

 private:
  struct Observation {
    std::uint64_t key;
    float distance;
    ContactEvent event;
  };
  struct Active {
    std::uint64_t key;
    std::int64_t lastSeen;
  };
  std::vector<Observation> seen_;
  std::vector<Active> active_;  // sorted by key
  std::vector<Active> next_;
  std::int64_t step_ = 0;
};

}  // namespace rwd
