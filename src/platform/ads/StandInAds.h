#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPresenter.h"
#include "platform/ads/CallbackInterstitials.h"
#include "platform/ads/InterstitialPlugin.h"
#include "platform/ads/MediationInterstitials.h"
#include "platform/ads/VideoAds.h"

namespace rwd {

// What the desktop stand-ins have to show.
enum class StandInContent {
  Promotion,    // the downloaded promotion picture; never ready without one
  Placeholder,  // a plain placeholder card; always ready
  Nothing,      // never ready
};

// The four advertising networks as desktop stand-ins: each becomes ready kLoadSeconds of real
// time after it was asked to load (network D loads by itself), as long as there is content, and
// shows it through the presenter. Events are delivered from update(), on the main thread.
class StandInAds : public InterstitialPlugin, public CallbackInterstitials, public MediationInterstitials, public VideoAds {
 public:
  static constexpr float kLoadSeconds = 0.5f;

  StandInAds(StandInContent content, AdPresenter& presenter);
  ~StandInAds() override;

  // Advances the loads by `seconds` of real time and delivers the events that are due.
  void update(float seconds);

  // Network A.
  void requestInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady() const override;
  void displayInterstitial() override;
  // Network B.
  bool isInitialised() const override { return initialisedB_; }
  void initialise() override { initialisedB_ = true; }
  std::shared_ptr<CallbackInterstitial> createInterstitial(const std::string& placementId) override;
  // Network C.
  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void validateIntegration() override;
  void loadInterstitial() override;
  bool isInterstitialLoaded() const override;
  void showInterstitial() override;
  // Network D.
  bool isReady(const std::string& placement) const override;
  bool contentIsShowable(const std::string& placement) const override;
  void showContent(const std::string& placement) override;

 private:
  class Interstitial;
  // A load that ends `kLoadSeconds` after it began; `done` once it has.
  struct Load {
    float left = -1.f;
    bool done = false;
    void begin();
    void advance(float seconds);
  };
  bool available() const;
  AdLook look() const;

  StandInContent content_;
  AdPresenter& presenter_;
  Load a_, c_, d_;
  bool initialisedB_ = false;
  std::string appKey_;
  std::vector<std::string> adUnits_;
  std::vector<std::weak_ptr<Interstitial>> interstitials_;
};

}  // namespace rwd
