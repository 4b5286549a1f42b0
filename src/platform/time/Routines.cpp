/*
 * Keeps a list of waiting coroutines and delayed calls and runs those whose time has come on each
 * tick. start and after append entries with an absolute due time, and tick walks them in that
 * order. Cancelling during a tick just marks entries dead, because erasing would shift the indexes
 * tick is using; tick erases them at its end.
 */
#include "platform/time/Routines.h"

#include <algorithm>

namespace rwd {

void Routines::start(const void* owner, Routine routine, double now) {
  if (routine.done()) return;
  Entry e;
  e.owner = owner;
  // The wait becomes an absolute time: started at 10.0 with a wait of 0.25, the entry is due at
  // 10.25.
  e.due = now + routine.pendingWait();
  e.routine = std::move(routine);
  entries_.push_back(std::move(e));
}

void Routines::after(const void* owner, double now, float seconds, std::function<void()> fn, std::string_view tag) {
  Entry e;
  e.owner = owner;
  e.due = now + seconds;
  e.call = std::move(fn);
  e.tag = std::string(tag);
  entries_.push_back(std::move(e));
}

void Routines::tick(double now) {
  ticking_ = true;
  // Only entries present at the start of the tick run; a routine may start others meanwhile,
  // which can reallocate the vector, so entries are addressed by index.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || entries_[i].due > now + 1e-9) continue;
    if (entries_[i].call) {
      // The call is moved out and its entry marked dead first, so fn may schedule new entries,
      // even under the same tag, while it runs.
      auto fn = std::move(entries_[i].call);
      entries_[i].dead = true;
      fn();
    } else {
      entries_[i].routine.resume();
      if (entries_[i].routine.done()) {
        entries_[i].dead = true;
      } else {
        // The next wait counts from this tick, not from the old due time.
        entries_[i].due = now + entries_[i].routine.pendingWait();
      }
    }
  }
  ticking_ = false;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
}

void Routines::cancelOwner(const void* owner) {
  for (auto& e : entries_) {
    if (e.owner == owner) e.dead = true;
  }
  if (!ticking_) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
  }
}

void Routines::cancel(const void* owner, std::string_view tag) {
  for (auto& e : entries_) {
    // Untagged entries never match, so an empty tag cancels nothing.
    if (e.owner == owner && !e.tag.empty() && e.tag == tag) e.dead = true;
  }
}

bool Routines::pending(const void* owner, std::string_view tag) const {
  for (auto& e : entries_) {
    if (!e.dead && e.owner == owner && !e.tag.empty() && e.tag == tag) return true;
  }
  return false;
}

}  // namespace rwd
