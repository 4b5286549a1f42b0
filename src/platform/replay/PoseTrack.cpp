/*
 * Records poses in time order, works out the pose at a given moment and turns a track into bytes
 * and back. The order of times is what holds it together: add keeps it, decode checks it, and the
 * binary search in sample relies on it. Rotations go through the same 16-bit rounding in memory as
 * in the file. The small put and get helpers fix the byte order, so the bytes do not depend on the
 * machine.
 */
#include "platform/replay/PoseTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rwd {

namespace {

constexpr char kMagic[4] = {'R', 'W', 'D', 'P'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kPoseBytes = 24;

// Clamping first keeps the scaled value within 16 bits, since a unit quaternion's component can
// drift just past 1. For example 0.5 becomes 16384 (16383.5 rounded away from zero) and reads back
// as about 0.500015.
std::int16_t quantise(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }
float unquantise(std::int16_t v) { return static_cast<float>(v) / 32767.f; }

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}
void putFloat(std::string& out, float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  put32(out, v);
}
void put16(std::string& out, std::int16_t s) {
  const auto v = static_cast<std::uint16_t>(s);
  out.push_back(static_cast<char>(v & 0xffu));
  out.push_back(static_cast<char>(v >> 8));
}
std::uint32_t get32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and set
  // all the bits above it.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}
float getFloat(const std::string& in, std::size_t at) {
  const std::uint32_t v = get32(in, at);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
std::int16_t get16(const std::string& in, std::size_t at) {
  const auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) | (static_cast<unsigned char>(in[at + 1]) << 8));
  return static_cast<std::int16_t>(v);
}

}  // namespace

bool PoseTrack::add(float t, const glm::vec3& position, const glm::quat& rotation) {
  if (poses_.size() >= kMaxPoses) return false;
  // A time earlier than the last pose's is raised to it, so two poses can share a time but the
  // order holds.
  if (!poses_.empty()) t = std::max(t, poses_.back().t);
  // Kept as the file keeps it, so a track read back is the track that was recorded.
  Pose p{t, position,
         glm::quat(unquantise(quantise(rotation.w)), unquantise(quantise(rotation.x)), unquantise(quantise(rotation.y)),
                   unquantise(quantise(rotation.z)))};
  poses_.push_back(p);
  return true;
}

PoseTrack::Pose PoseTrack::sample(float t) const {
  // Finds the first pose later than t, so among poses that share a time the last one added is
  // used.
  auto after = std::upper_bound(poses_.begin(), poses_.end(), t, [](float v, const Pose& p) { return v < p.t; });
  if (after == poses_.begin()) return poses_.front();
  const Pose& a = *(after - 1);
  if (after == poses_.end() || a.t == t) return a;
  const Pose& b = *after;
  // Here a.t < t < b.t, so the divisor is above zero and k lies between 0 and 1: for poses at 1.0
  // and 1.5, t = 1.25 gives 0.5.
  const float k = (t - a.t) / (b.t - a.t);
  return Pose{t, glm::mix(a.position, b.position, k), glm::slerp(a.rotation, b.rotation, k)};
}

std::string PoseTrack::encode() const {
  std::string out(kMagic, 4);
  put32(out, kVersion);
  put32(out, static_cast<std::uint32_t>(poses_.size()));
  out.reserve(kHeaderBytes + poses_.size() * kPoseBytes);
  for (const Pose& p : poses_) {
    putFloat(out, p.t);
    putFloat(out, p.position.x);
    putFloat(out, p.position.y);
    putFloat(out, p.position.z);
    // Rounding a second time changes nothing, as a value that came from a 16-bit step returns to
    // that step.
    put16(out, quantise(p.rotation.x));
    put16(out, quantise(p.rotation.y));
    put16(out, quantise(p.rotation.z));
    put16(out, quantise(p.rotation.w));
  }
  return out;
}

bool PoseTrack::decode(const std::string& bytes, PoseTrack& out, std::string& error) {
  // Cleared before any check, so a failed read leaves an empty track and not the old one.
  out.poses_.clear();
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a pose track";
    return false;
  }
  if (get32(bytes, 4) != kVersion) {
    error = "pose track version " + std::to_string(get32(bytes, 4)) + " (this build reads " + std::to_string(kVersion) + ")";
    return false;
  }
  const std::uint32_t count = get32(bytes, 8);
  // The limit on count comes first and bounds the memory reserved below. The size must match
  // exactly: two poses need 12 + 2 * 24 = 60 bytes.
  if (count > kMaxPoses || bytes.size() != kHeaderBytes + std::size_t{count} * kPoseBytes) {
    error = "pose track is truncated or too long (" + std::to_string(bytes.size()) + " bytes for " + std::to_string(count) +
            " poses)";
    return false;
  }
  out.poses_.reserve(count);
  float last = 0.f;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderBytes + i * kPoseBytes;
    Pose p;
    p.t = getFloat(bytes, at);
    p.position = {getFloat(bytes, at + 4), getFloat(bytes, at + 8), getFloat(bytes, at + 12)};
    // The file holds x, y, z, w but the glm constructor takes w first, hence offset 22 before 16.
    p.rotation = glm::quat(unquantise(get16(bytes, at + 22)), unquantise(get16(bytes, at + 16)),
                           unquantise(get16(bytes, at + 18)), unquantise(get16(bytes, at + 20)));
    // Equal times pass, as add can produce them; only a step back in time is refused. NaN would
    // break the search in sample.
    if (!std::isfinite(p.t) || (i > 0 && p.t < last) || !std::isfinite(p.position.x) || !std::isfinite(p.position.y) ||
        !std::isfinite(p.position.z)) {
      out.poses_.clear();
      error = "pose " + std::to_string(i) + " of the pose track is damaged";
      return false;
    }
    last = p.t;
    out.poses_.push_back(p);
  }
  return true;
}

}  // namespace rwd
