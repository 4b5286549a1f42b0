#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"

namespace rwd {
class AdNetworks;
class Scenes;
class CallbackInterstitial;
}  // namespace rwd

namespace game {

// The advertisement manager, created in "GameConfig" and kept across every scene change.
// It keeps one interstitial asked for with each of three networks and, on ShowAd, shows the
// first one ready in an order that depends on the placement, then asks again; a video network
// is the last resort. It also sends the game on to the main menu 1 s after it starts.
class GameConfigs : public rwd::Behaviour {
 public:
  // The object that carries the live advertisement manager (reach it with
  // getComponent<GameConfigs>()); empty before it is created.
  inline static rwd::ObjectRef mee;

  // The one way a screen asks for an advertisement: the running manager's ShowAd with
  // `placement`; nothing when no manager runs.
  static void showAdAt(std::string_view placement);
  // A screen leaves: the advertisement of `placement`, then scene `scene` (after this frame).
  static void showAdThenLoad(rwd::Scenes& scenes, std::string_view placement, const std::string& scene);
  // The same, to `target` through the loading screen.
  static void showAdThenLoadVia(rwd::Scenes& scenes, std::string_view placement, const std::string& target);

  // The current network B interstitial, if any.
  std::shared_ptr<rwd::CallbackInterstitial> interstitialAd;
  // A network B interstitial has loaded and has not been shown yet.
  bool isLoaded = false;
  // The last shown network B interstitial was closed by the player.
  bool didClose = false;
  // Scene value: the video network's placement name.
  std::string placementId = "video";

  // Publishes the manager, keeps its object across scene changes, sets up networks B and C.
  void onCreate() override;
  // Schedules RequestAd (0.2 s) and LoadMenu (1 s), writes "isFirstTime" on a first run and
  // asks network C to check its set-up.
  void onStart() override;
  // Disposes the network B interstitial and says so in the log.
  void onDestroy() override;

  // Shows one advertisement if any network has one ready, in the placement's order, and
  // schedules the re-requests; returns at once.
  void ShowAd(const std::string& placement);
  // Opens the maker's page in the store (the more-games setting).
  void ShowMoreGames();
  // Loads the main menu.
  void LoadMenu();
  // Asks all three interstitial networks for an advertisement.
  void RequestAd();
  void RequestAdMob();
  void RequestIronSourceAd();
  // Creates, wires and loads a new network B interstitial.
  void LoadFBInterstitial();
  void ShowAdMob();
  void ShowIronSourceAd();
  // Shows the network B interstitial when one has loaded; nothing otherwise.
  void ShowFBInterstitial();
  // Starts a routine that shows the video advertisement once the video network has one; while
  // one such routine waits, another call starts none.
  void ShowVideoAd();
  // A ShowAdWhenReady routine is waiting.
  bool videoFallbackWaiting() const { return videoWaiting_; }
  // Polls the video network every 0.25 s until it is ready, then shows its content.
  rwd::Routine ShowAdWhenReady();

 private:
  bool videoWaiting_ = false;
  // The services, or null where the engine has none (then every operation does nothing).
  rwd::AdNetworks* ads() const { return engine().ads; }
  bool readyA() const;
  bool readyB() const;
  bool readyC() const;
  bool readyD() const;
  // Set on a manager created while another one is live ("GameConfig" loaded a second time):
  // it only goes on to the menu, so there is never more than one manager.
  bool spare_ = false;
};

}  // namespace game
