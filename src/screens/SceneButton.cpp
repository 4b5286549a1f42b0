/*
 * Waits for a finger to lift on a shown widget, then requests the optional ad placement and the
 * scene load; done_ stops onFrame from acting again.
 */
#include "screens/SceneButton.h"

#include "foundation/Loading.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "remote/GameConfigs.h"

void SceneButton::onFrame() {
  if (done_) return;
  rwd::SceneObject* o = button.get();
  auto* w = o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
  if (!w || !w->shown()) return;
  for (const rwd::Touch& t : input().touches()) {
    if (t.phase == rwd::TouchPhase::Ended && w->hitTest(t.position)) {
      go();
      return;
    }
  }
}

void SceneButton::go() {
  done_ = true;
  if (!placement.empty()) {
    if (rwd::SceneObject* ads = GameConfigs::mee.get()) ads->sendMessage("ShowAd", placement);
  }
  if (viaLoading) {
    // levelName is set before the load is requested, so the target is already in place for the
    // loading scene.
    Loading::levelName = scene;
    scenes().load("Loading");
  } else {
    scenes().load(scene);
  }
}
