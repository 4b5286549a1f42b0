#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

// What the stand guidance board at the head of the bay tells the pilot, worked out on the ground
// plane (x, z) from the bay's two check volumes and the aircraft's nose and tail check points.
class GuideBoard {
 public:
  // Beyond this distance (m) from the bay's centre the board is dark.
  static constexpr float kWakeRange = 45.f;
  // The nose this far (m) or more to one side of the centre line lights an arrow.
  static constexpr float kLateralTolerance = 1.f;
  // The closing bar is full with this much (m) still to go, and shrinks to nothing at the stop.
  static constexpr float kBarRange = 20.f;

  // The bay as the level draws it: the centres of its "Front" and "Back" volumes and their
  // half-extents along the bay (halfLength) and across it (halfWidth).
  struct Bay {
    glm::vec3 front{0.f};
    glm::vec3 back{0.f};
    float halfLength = 0.f;
    float halfWidth = 0.f;
  };

  // The board's face. Arrows point the way to steer, as the pilot sees them.
  enum class Show { Off, Left, Right, Closing, Stop };

  struct Reading {
    Show show = Show::Off;
    // Metres the nose still has to go until both checks can hold (0 once there or past it).
    float toGo = 0.f;
    // The closing bar's length, 0 to 1 (toGo over kBarRange).
    float bar = 0.f;
    // The nose's distance to the right of the centre line (m), looking into the bay.
    float lateral = 0.f;
  };

  // The unit direction along the bay on the ground, from the back volume to the front one.
  static glm::vec2 axis(const Bay& bay);
  // Where the board stands: on the centre line, `beyond` metres past the front volume's far edge.
  static glm::vec3 standPoint(const Bay& bay, float beyond);
  // The board for an aircraft whose nose and tail check points are at `nose` and `tail`;
  // `checksHold` is the level controller's parking check (both check flags up): STOP. Otherwise
  // the board is dark beyond kWakeRange, shows an arrow while the nose is off the centre line
  // and the closing bar when it is on it.
  static Reading read(const Bay& bay, const glm::vec3& nose, const glm::vec3& tail, bool checksHold);
};

}  // namespace game
