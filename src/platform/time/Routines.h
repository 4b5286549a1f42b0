#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Routine.h"

namespace rwd {

// Runs delayed routines and delayed calls in the order they were started. Each entry belongs
// to an owner (a behaviour); cancelOwner ends them all when the owner goes away.
class Routines {
 public:
  // Takes a started coroutine; it resumes once `wait` seconds of game time have passed.
  void start(const void* owner, Routine routine, double now);
  // Calls `fn` once `seconds` of game time after `now`; `tag` names it for cancel().
  void after(const void* owner, double now, float seconds, std::function<void()> fn, std::string_view tag = {});
  // Resumes every entry whose wait is over; entries started meanwhile wait for the next tick.
  void tick(double now);
  // Ends every entry of `owner`; never call it from inside a routine of that owner.
  void cancelOwner(const void* owner);
  // Ends the delayed calls of `owner` started with this tag.
  void cancel(const void* owner, std::string_view tag);
  bool pending(const void* owner, std::string_view tag) const;
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* owner = nullptr;
    double due = 0.0;
    Routine routine;
    std::function<void()> call;
    std::string tag;
    bool dead = false;
  };
  std::vector<Entry> entries_;
  bool ticking_ = false;
};

}  // namespace rwd
