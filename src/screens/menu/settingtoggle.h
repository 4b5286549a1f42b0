#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace rwd {
class KeyValueStore;
}

namespace game {

// One row of the settings screen: a plate (the object's screen widget) with the setting's name
// and its value written on it (the object's screen text). A press on the plate's left end (its
// "<") steps to the previous value, anywhere else on it to the next, and `cycle` steps either
// way; the value is stored at once under the player's settings key.
class settingtoggle : public rwd::Behaviour {
 public:
  // The share of the plate's width, from its left edge, where a press steps back.
  static constexpr float kBackShare = 0.25f;
  // Scene value: which setting the row shows, by its store key ("Ghost", "Guidance",
  // "SteerFeel", "Quality").
  std::string key;

  // The values a setting steps through, as stored and as shown.
  struct Choice {
    const char* stored;
    const char* shown;
  };
  struct Row {
    const char* key;
    const char* caption;
    bool text;  // stored as a string (else as an integer: the choice's index)
    std::vector<Choice> choices;
    int defaultIndex;
  };
  // The row of a store key; null for a key that is not a player's setting.
  static const Row* rowFor(std::string_view key);
  // The index of the stored value among the row's choices (a missing or unknown value reads as
  // the default).
  static int currentIndex(const Row& row, rwd::KeyValueStore& store);
  // Stores the choice `step` places after the current one (wrapping round both ways) and returns
  // its index.
  static int stepAndStore(const Row& row, rwd::KeyValueStore& store, int step = 1);
  // What the row says for a choice: "GHOST   ON".
  static std::string label(const Row& row, int index);

  // Warns about an unknown key and writes the stored value on the plate.
  void onStart() override;
  // A finger coming down on the plate cycles the value; the text follows the plate's place,
  // size and opacity.
  void onFrame() override;
  // Steps to the next (or, with -1, the previous) value, stores it and shows it.
  void cycle(int step = 1);
  // Draws the row highlighted (the keyboard's focus) or plain.
  void setFocused(bool on);

 private:
  void show();
  const Row* row_ = nullptr;
};

}  // namespace game
