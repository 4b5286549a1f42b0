#include "screens/mute.h"

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

void mute::onStart() { showState(); }

void mute::showState() {
  auto* w = object().getComponent<rwd::ScreenWidget>();
  const std::string& picture = mute1 ? muteTex : unMuteTex;
  if (w && !picture.empty() && w->image != picture) w->setImage(picture);
}

void mute::onFrame() {
  showState();
  auto* w = object().getComponent<rwd::ScreenWidget>();
  if (!w || !w->shown()) return;
  // Any finger that comes down on the button counts, so a thumb resting elsewhere does not
  // block it.
  bool pressed = false;
  for (const glm::vec2 p : input().pressesBegun()) pressed = pressed || w->hitTest(p);
  if (!pressed) return;
  toggle();
}


void mute::toggle() {
  auto* w = object().getComponent<rwd::ScreenWidget>();
  rwd::Audio* audio = engine().audio;
  mute1 = !mute1;
  audio->setMasterVolume(mute1 ? 0.f : 1.f);
  if (w) w->setImage(mute1 ? muteTex : unMuteTex);
}

}  // namespace game
