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
  rwd::Audio* audio = engine().audio;
  if (mute1) {
    w->setImage(unMuteTex);
    mute1 = false;
    audio->setMasterVolume(1.f);
  } else {
    w->setImage(muteTex);
    mute1 = true;
    audio->setMasterVolume(0.f);
  }
}

}  // namespace game
