#pragma once
#include <string_view>

namespace game {

// Key names of the saved progress in the persistent store. Several members hold the same key
// (the third, fourth and fifth aircraft share "bike4data" and "bike5data"), and gplusclicked
// holds the key literally named "false". Constants, so they are set before any code can use them.
class gameEnum {
 public:
  // Total score over all levels won.
  static constexpr std::string_view Score = "Score";
  // Highest level that may be played.
  static constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";
  // Lock record of the second aircraft, colour 1.
  static constexpr std::string_view flight21unlocked = "bike1data";
  // Lock record of the second aircraft, colour 2.
  static constexpr std::string_view flight22unlocked = "bike2data";
  // Lock record of the second aircraft, colour 3.
  static constexpr std::string_view flight23unlocked = "bike3data";
  // Lock record of the third aircraft, colour 1.
  static constexpr std::string_view flight31unlocked = "bike4data";
  // Lock record of the third aircraft, colour 2.
  static constexpr std::string_view flight32unlocked = "bike5data";
  // Lock record of the third aircraft, colour 3.
  static constexpr std::string_view flight33unlocked = "bike5data";
  // Lock record of the fourth aircraft, colour 1.
  static constexpr std::string_view flight41unlocked = "bike4data";
  // Lock record of the fourth aircraft, colour 2.
  static constexpr std::string_view flight42unlocked = "bike5data";
  // Lock record of the fourth aircraft, colour 3.
  static constexpr std::string_view flight43unlocked = "bike5data";
  // Lock record of the fifth aircraft, colour 1.
  static constexpr std::string_view flight51unlocked = "bike4data";
  // Lock record of the fifth aircraft, colour 2.
  static constexpr std::string_view flight52unlocked = "bike5data";
  // Lock record of the fifth aircraft, colour 3.
  static constexpr std::string_view flight53unlocked = "bike5data";
  // Share-button record; the key is named "false".
  static constexpr std::string_view gplusclicked = "false";
};

}  // namespace game
