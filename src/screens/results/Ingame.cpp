/*
 * Draws two text buttons on each GUI call and loads the scene named on the one that is pressed.
 */
#include "screens/results/Ingame.h"

#include "platform/overlay/Gui.h"
#include "platform/scene/Scenes.h"

namespace game {

void Ingame::onGui() {
  rwd::Gui* gui = engine().gui;
  if (gui->textButton({50.f, 50.f, 100.f, 100.f}, "LevelFail")) scenes().load("LevelFail");
  if (gui->textButton({200.f, 50.f, 100.f, 100.f}, "LevelComplete")) scenes().load("LevelComplete");
}

}  // namespace game
