#pragma once
#include <string>

#include "foundation/Spinner.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"

namespace game {

// The loading screen between the menus and the levels: a spinner turning over a full-screen
// picture for 1 s, then the scene named in levelName.
class Loading : public Spinner {
 public:
  // The scene that the loading screen loads next.
  inline static std::string levelName;

  // Scene value: the widget "wheelbase" under the spinner.
  rwd::ObjectRef wheelbase;

  // Lays out the text, the picture, the spinner and its base for the screen size.
  void onStart() override;
  // Turns the spinner; in the first frame starts wait().
  void onFrame() override;
  // Waits 1 s of game time, then loads levelName.
  rwd::Routine wait();

 private:
  bool waiting_ = false;
};

}  // namespace game
