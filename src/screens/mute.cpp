#include "screens/mute.h"

#include "platform/audio/Audio.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

void mute::onFrame() {
  if (!input().pointerDown()) return;
  auto* w = object().getComponent<rwd::ScreenWidget>();
  if (!w || !w->hitTest(input().pointerPosition())) return;
  rwd::Audio* audio = engine().audio;
  if (mute1) {
    w->setImage(unMuteTex);
    mute1 = false;
    if (audio) audio->setMasterVolume(1.f);
  } else {
    w->setImage(muteTex);
    mute1 = true;
    if (audio) audio->setMasterVolume(0.f);
  }
}
