#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/PoseTrack.h"

namespace rwd {

// The replays folder of the data folder ("replays" next to progress.db). Per level and
// aircraft it keeps the best won run (the shortest rated time; a tie keeps the older one) with
// the poses its ghost follows, and the kKeptAttempts newest other attempts:
//   LEVEL1_flight11_best.rwdr, LEVEL1_flight11_best.pose   the best run and its poses
//   LEVEL1_flight11_<n>.rwdr                                other attempts, n counting up
// Names are made here from the level and aircraft names (letters and digits only); files are
// written whole under a temporary name (the name and ".tmp") and then renamed, and pruning
// deletes only files of those forms in this folder (temporary ones a write left unfinished too). A folder that cannot be written is logged once and the game goes
// on without replays.
class ReplayLibrary {
 public:
  static constexpr int kKeptAttempts = 3;

  explicit ReplayLibrary(const std::string& dataDir);
  const std::string& folder() const { return folder_; }

  // Keeps an ended attempt: as the best run with `poses` when it was won faster than the best
  // so far, else as a numbered attempt (the oldest beyond kKeptAttempts go). Returns the file
  // written; empty when nothing could be.
  std::string save(const std::string& level, const std::string& aircraft, const std::string& replay, bool won, float ratedTime,
                   const PoseTrack& poses);
  // The best run's rated time, when there is one.
  std::optional<float> bestTime(const std::string& level, const std::string& aircraft) const;
  // The best run's poses; false when there is no best run or its poses cannot be read.
  bool bestPoses(const std::string& level, const std::string& aircraft, PoseTrack& out) const;
  // The files kept for a level and aircraft, by name.
  std::vector<std::string> files(const std::string& level, const std::string& aircraft) const;
  // True for a level or aircraft name this folder can name files after.
  static bool plainName(const std::string& name);

 private:
  bool ready();
  bool writeWhole(const std::string& path, const std::string& bytes);
  void warnOnce(const std::string& message);
  // Removes the attempts of `base` past the newest kKeptAttempts and its unfinished writes, from
  // `names`: the folder's entries of `base`, read once by save().
  void prune(const std::string& base, const std::vector<std::string>& names);
  std::string folder_;
  bool warned_ = false;
};

}  // namespace rwd
