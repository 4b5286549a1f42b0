#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/CallbackInterstitials.h"
#include "platform/ads/InterstitialPlugin.h"
#include "platform/ads/MediationInterstitials.h"
#include "platform/ads/VideoAds.h"

namespace rwd {

class FakeAds;
class StandInAds;

// Which advertising services a run uses ("--ads MODE").
enum class AdsMode {
  Local,  // stand-ins showing the downloaded promotion picture; never ready without one
  Demo,   // stand-ins that are always ready and show a placeholder card
  Off,    // never ready
  Fake,   // the scriptable fake of the tests (not on the command line)
};

// "local", "demo" or "off"; false for anything else.
bool parseAdsMode(std::string_view name, AdsMode& out);

// The four advertising services of a run, their settings and the presenter that shows the
// stand-ins over the game. The composition root makes one; the game reaches it through Engine.
class AdNetworks {
 public:
  // `picture` gives the downloaded promotion picture (an empty image when there is none).
  AdNetworks(AdsMode mode, AdSettings settings, Textures* textures, Audio* audio, std::function<const ImageData&()> picture);
  ~AdNetworks();

  InterstitialPlugin& networkA() const { return *a_; }
  CallbackInterstitials& networkB() const { return *b_; }
  MediationInterstitials& networkC() const { return *c_; }
  VideoAds& networkD() const { return *d_; }
  const AdSettings& settings() const { return settings_; }
  AdsMode mode() const { return mode_; }
  AdPresenter& presenter() { return presenter_; }
  // The scriptable fake when the mode is Fake; null otherwise.
  FakeAds* fake() const { return fake_.get(); }

  // Once per frame on the main thread, before the game's frame: advances the services' loads
  // by `realSeconds` and delivers their events. True while an advertisement is up: the game is
  // then held for this frame (no game time passes, the input is the advertisement's).
  bool update(float realSeconds, Input& input);
  // GUI pass, after the scene's: the advertisement that is up, over everything.
  void drawGui(Gui& gui, const Screen& screen);

 private:
  AdsMode mode_;
  AdSettings settings_;
  AdPresenter presenter_;
  std::unique_ptr<StandInAds> standIn_;
  std::unique_ptr<FakeAds> fake_;
  InterstitialPlugin* a_ = nullptr;
  CallbackInterstitials* b_ = nullptr;
  MediationInterstitials* c_ = nullptr;
  VideoAds* d_ = nullptr;
};

}  // namespace rwd
