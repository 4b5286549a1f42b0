/*
 * Reads the spelling of one of nine placements and works out where a box of a given size lands
 * inside another for that placement.
 */
#include "platform/overlay/TextAlign.h"

#include <array>
#include <cctype>
#include <string>

namespace rwd {

bool parseTextAlign(std::string_view name, TextAlign& out) {
  std::string key;
  for (char c : name) {
    if (c == '_' || c == '-' || c == ' ') continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static constexpr std::array<std::pair<std::string_view, TextAlign>, 9> kNames{{
      {"upperleft", TextAlign::UpperLeft},
      {"uppercenter", TextAlign::UpperCenter},
      {"upperright", TextAlign::UpperRight},
      {"middleleft", TextAlign::MiddleLeft},
      {"middlecenter", TextAlign::MiddleCenter},
      {"middleright", TextAlign::MiddleRight},
      {"lowerleft", TextAlign::LowerLeft},
      {"lowercenter", TextAlign::LowerCenter},
      {"lowerright", TextAlign::LowerRight},
  }};
  for (const auto& [n, a] : kNames) {
    if (key == n) {
      out = a;
      return true;
    }
  }
  return false;
}

glm::vec2 alignInBox(TextAlign align, const glm::vec4& box, const glm::vec2& size) {
  // The arithmetic rests on the enumerators running row by row from 0. LowerCenter is 7: 7 % 3 = 1
  // gives fx 0.5 and 7 / 3 = 2 gives fy 1, so reordering the enum would misplace every text.
  const int i = static_cast<int>(align);
  const float fx = static_cast<float>(i % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float fy = static_cast<float>(i / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  return {box.x + (box.z - size.x) * fx, box.y + (box.w - size.y) * fy};
}

}  // namespace rwd
