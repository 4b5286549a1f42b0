#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"

// The loading screen between the menus and the levels: a spinner turning over a full-screen
// picture for 1 s, then the scene named in levelName.
class Loading : public rwd::Behaviour {
 public:
  // The scene that the loading screen loads next.
  inline static std::string levelName;

  // Scene values: the screen text "loadText", the full-screen widget "wheel", the widget
  // "wheelbase" and the spinner picture.
  rwd::ObjectRef loadingtext;
  rwd::ObjectRef bgtexture;
  rwd::ObjectRef wheelbase;
  std::string wheelTexture;
  // Where the spinner is drawn in the GUI pass (x, y, w, h; origin top-left).
  glm::vec4 wheelPosition{0.f};
  // The spinner's turn in degrees, clockwise.
  float angle = 10.f;

  // Lays out the text, the picture, the spinner and its base for the screen size.
  void onStart() override;
  // Turns the spinner at 100 degrees per second; in the first frame starts wait().
  void onFrame() override;
  // Draws the spinner turned by `angle` about its centre.
  void onGui() override;
  // Waits 1 s of game time, then loads levelName.
  rwd::Routine wait();

 private:
  bool waiting_ = false;
};
