#pragma once
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace rwd {

// Where an object was, frame by frame, against the game time since the track began: the ghost
// follows the best run's aircraft through one. Rotations are kept to 1/32767 per component
// (what the file holds), positions exactly.
class PoseTrack {
 public:
  struct Pose {
    float t = 0.f;  // seconds of game time since the first pose
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  // Half an hour of frames at 60 per second; a longer run keeps its first half hour.
  static constexpr std::size_t kMaxPoses = 60 * 60 * 30;

  // Adds the pose at `t` (not before the last one); false once the track is full.
  bool add(float t, const glm::vec3& position, const glm::quat& rotation);
  bool empty() const { return poses_.empty(); }
  std::size_t size() const { return poses_.size(); }
  const Pose& at(std::size_t i) const { return poses_[i]; }
  void clear() { poses_.clear(); }
  // The pose at `t`: a recorded one where `t` is one of theirs, else between its neighbours;
  // the first before the track begins and the last after it ends. The track must not be empty.
  Pose sample(float t) const;

  // The file form: "RWDP", a version and a count, then per pose t, x, y, z as 32-bit floats
  // and the rotation as four 16-bit integers, all little-endian (24 bytes a pose).
  std::string encode() const;
  // Reads the file form; false with `error` on anything else (wrong magic, size or values).
  static bool decode(const std::string& bytes, PoseTrack& out, std::string& error);

 private:
  std::vector<Pose> poses_;
};

}  // namespace rwd
