/*
 * Runs the game's interstitial advertisements from one object that outlives scene changes. Screens
 * call the static functions, which send "ShowAd" to the object in mee; ShowAd picks a network by
 * placement and readiness, then schedules new requests as delayed calls by method name. Network B
 * works through callbacks that keep isLoaded and didClose up to date, while the video network is
 * polled by a routine. A second manager marks itself spare and does no more than load the menu.
 */
#include "remote/GameConfigs.h"

#include "foundation/Loading.h"
#include "foundation/SceneNames.h"
#include "platform/ads/AdNetworks.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"

namespace game {

using rwd::Log;

void GameConfigs::onCreate() {
  // The first manager keeps mee. A later one returns before it publishes itself, makes its object
  // persistent or sets up a network again.
  if (rwd::SceneObject* live = mee.get(); live && live != &object()) {
    spare_ = true;
    Log::info("GameConfigs: the ad manager is already running; this scene only goes on to the menu");
    return;
  }
  mee = &object();
  scenes().dontDestroyOnLoad(&object());
  if (!ads()) return;
  if (!ads()->networkB().isInitialised()) ads()->networkB().initialise();
  ads()->networkC().init(ads()->settings().appKey, {"interstitial"});
}

void GameConfigs::onStart() {
  // Scheduled before the spare check because a spare must also leave this scene. The advertisement
  // request at 0.2 s comes ahead of the menu at 1 s.
  invoke("LoadMenu", 1.f);
  if (spare_) return;
  invoke("RequestAd", 0.2f);
  if (rwd::KeyValueStore* store = engine().store; store && !store->hasKey("isFirstTime")) store->setInt("isFirstTime", 1);
  if (ads()) ads()->networkC().validateIntegration();
}

void GameConfigs::onDestroy() {
  // onStart schedules no requests for a spare, so it has no interstitial of its own to release
  // here.
  if (spare_) return;
  if (interstitialAd) {
    interstitialAd->dispose();
    interstitialAd.reset();
  }
  Log::info("InterstitialAdTest was destroyed!");
}

bool GameConfigs::readyA() const { return ads() && ads()->networkA().isInterstitialReady(); }
// Looks at the interstitial object itself; ShowFBInterstitial also requires isLoaded before it
// shows anything.
bool GameConfigs::readyB() const { return interstitialAd && interstitialAd->isValid(); }
bool GameConfigs::readyC() const { return ads() && ads()->networkC().isInterstitialLoaded(); }
bool GameConfigs::readyD() const { return ads() && ads()->networkD().isReady(placementId); }

void GameConfigs::ShowAd(const std::string& placement) {
  // Order here: C, then video, then B. B is not tested first, since showing it without a loaded
  // advertisement does nothing. C is requested again on all three paths, including those where it
  // had nothing ready.
  if (placement == "levelselection" || placement == "pause") {
    if (readyC()) {
      ShowIronSourceAd();
      invoke("RequestIronSourceAd", 0.3f);
    } else if (readyD()) {
      ShowVideoAd();
      invoke("RequestIronSourceAd", 0.3f);
    } else {
      ShowFBInterstitial();
      invoke("LoadFBInterstitial", 0.3f);
      invoke("RequestIronSourceAd", 0.3f);
    }
    return;
  }
  // Order here: video, then B, then C as the untested last choice. The video path schedules no
  // request.
  if (placement == "busselection") {
    if (readyD()) {
      ShowVideoAd();
    } else if (readyB()) {
      ShowFBInterstitial();
      invoke("LoadFBInterstitial", 0.3f);
    } else {
      ShowIronSourceAd();
      invoke("RequestIronSourceAd", 0.3f);
      invoke("LoadFBInterstitial", 0.3f);
    }
    return;
  }
  // "menu", "levelfail", "levelcomplete" and every name not listed above.
  const bool a = readyA();
  // Order here: A, B, C, then video. A is requested again after 2.5 s whether or not it was ready.
  // With only C ready, C is shown, B and C are requested at 0.3 s and A at 2.5 s.
  if (a) {
    ShowAdMob();
    invoke("RequestAdMob", 2.5f);
    return;
  }
  if (readyB()) {
    ShowFBInterstitial();
    invoke("LoadFBInterstitial", 0.3f);
  } else {
    if (readyC()) {
      ShowIronSourceAd();
    } else {
      ShowVideoAd();
    }
    invoke("LoadFBInterstitial", 0.3f);
    invoke("RequestIronSourceAd", 0.3f);
  }
  invoke("RequestAdMob", 2.5f);  // A was not ready
}

void GameConfigs::ShowMoreGames() {
  // Without advertisement services the address is empty too, so both cases end in the log line.
  const std::string url = ads() ? ads()->settings().moreGamesUrl : std::string();
  if (url.empty()) {
    Log::info("More games: no store address is set (--more-games)");
    return;
  }
  if (rwd::Device* device = engine().device) device->openUrl(url);
}

void GameConfigs::LoadMenu() { scenes().load(scene::kMenu); }

void GameConfigs::showAdAt(std::string_view placement) {
  // Sent as std::string because that is one of the two types the registered "ShowAd" handler
  // unpacks; a string_view is not, and the handler treats unknown types as an empty placement.
  if (rwd::SceneObject* ads = mee.get()) ads->sendMessage("ShowAd", std::string(placement));
}

void GameConfigs::showAdThenLoad(rwd::Scenes& scenes, std::string_view placement, const std::string& scene) {
  showAdAt(placement);
  scenes.load(scene);
}

void GameConfigs::showAdThenLoadVia(rwd::Scenes& scenes, std::string_view placement, const std::string& target) {
  showAdAt(placement);
  // The target is stored before the loading scene is requested, so it is in place by the time that
  // scene starts.
  Loading::levelName = target;
  scenes.load(scene::kLoading);
}

void GameConfigs::RequestAd() {
  RequestAdMob();
  RequestIronSourceAd();
  LoadFBInterstitial();
}

void GameConfigs::RequestAdMob() {
  if (ads()) ads()->networkA().requestInterstitial(ads()->settings().adUnitId);
}

void GameConfigs::RequestIronSourceAd() {
  if (ads()) ads()->networkC().loadInterstitial();
}

void GameConfigs::LoadFBInterstitial() {
  if (!ads()) return;
  // The previous advertisement is dropped: it must not call back into the manager any more,
  // and what it had loaded is gone with it.
  if (interstitialAd) interstitialAd->dispose();
  isLoaded = false;
  interstitialAd = ads()->networkB().createInterstitial(ads()->settings().placementId);
  // isLoaded is already false at this point, so a failed creation leaves ShowFBInterstitial with
  // nothing to show.
  if (!interstitialAd) return;
  interstitialAd->registerOwner(&object());
  rwd::CallbackInterstitialHandlers h;
  h.loaded = [this] {
    Log::info("Interstitial ad loaded.");
    isLoaded = true;
    // Each newly loaded advertisement starts as not closed; activityDestroyed relies on this to
    // tell whether the closed callback came first.
    didClose = false;
  };
  h.failed = [](const std::string& error) { Log::info("Interstitial ad failed to load with error: " + error); };
  h.impressionLogged = [] { Log::info("Interstitial ad logged impression."); };
  h.clicked = [] { Log::info("Interstitial ad clicked."); };
  h.closed = [this] {
    Log::info("Interstitial ad did close.");
    didClose = true;
    if (interstitialAd) {
      interstitialAd->dispose();
      interstitialAd.reset();
    }
  };
  h.activityDestroyed = [this] {
    if (!didClose) {
      Log::info("Interstitial activity destroyed without being closed first.");
      Log::info("Game should resume.");
    }
  };
  // The handlers go in before load, so that even an immediate result finds them.
  interstitialAd->setHandlers(std::move(h));
  interstitialAd->load();
}

void GameConfigs::ShowAdMob() {
  if (ads()) ads()->networkA().displayInterstitial();
}

void GameConfigs::ShowIronSourceAd() {
  if (ads()) ads()->networkC().showInterstitial();
}

void GameConfigs::ShowFBInterstitial() {
  if (!isLoaded || !interstitialAd) return;
  interstitialAd->show();
  // One load allows one showing: another call does nothing until the loaded callback sets the flag
  // again.
  isLoaded = false;
}

// One fallback waits at a time: every press of a screen button with nothing ready asks again,
// and each used to leave a routine polling for the rest of the run.
void GameConfigs::ShowVideoAd() {
  if (videoWaiting_) return;
  // Set before the routine starts, because the routine clears it itself; if it ran through at
  // once, setting the flag afterwards would leave it stuck at true.
  videoWaiting_ = true;
  startRoutine(ShowAdWhenReady());
}

rwd::Routine GameConfigs::ShowAdWhenReady() {
  while (!readyD()) co_await rwd::WaitSeconds{0.25f};
  // Cleared as soon as the wait is over, even if the content turns out not to be showable, so a
  // later ShowVideoAd can start a new routine.
  videoWaiting_ = false;
  if (ads() && ads()->networkD().contentIsShowable(placementId)) ads()->networkD().showContent(placementId);
}

}  // namespace game
