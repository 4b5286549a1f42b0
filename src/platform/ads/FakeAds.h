#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/CallbackInterstitials.h"
#include "platform/ads/InterstitialPlugin.h"
#include "platform/ads/MediationInterstitials.h"
#include "platform/ads/VideoAds.h"

namespace rwd {

// The four advertising networks as a scriptable fake for tests: readiness is set by the test
// per network and stays as set (showing does not use it up), every call is recorded, and
// network B's events are delivered only when the test asks (on the test's thread, which is the
// game's main thread).
class FakeAds : public InterstitialPlugin, public CallbackInterstitials, public MediationInterstitials, public VideoAds {
 public:
  // One network B interstitial; `valid` is what isValid reports unless disposed.
  class Interstitial : public CallbackInterstitial {
   public:
    Interstitial(FakeAds& network, std::string placementId) : network_(network), placementId_(std::move(placementId)) {}
    void registerOwner(SceneObject* owner) override { owner_ = owner; }
    void setHandlers(CallbackInterstitialHandlers handlers) override { handlers_ = std::move(handlers); }
    void load() override;
    bool isValid() const override { return valid && !disposed_; }
    bool show() override;
    void dispose() override;
    bool disposed() const override { return disposed_; }

    // Deliver an event to the registered handler, as the network would; nothing once disposed.
    void deliverLoaded();
    void deliverFailed(const std::string& error);
    void deliverImpression();
    void deliverClicked();
    void deliverClosed();
    void deliverActivityDestroyed();

    bool valid = false;
    const std::string& placementId() const { return placementId_; }
    SceneObject* owner() const { return owner_; }

   private:
    FakeAds& network_;
    std::string placementId_;
    SceneObject* owner_ = nullptr;
    CallbackInterstitialHandlers handlers_;
    bool disposed_ = false;
  };

  // Readiness as the test sets it.
  bool readyA = false;
  bool readyC = false;
  bool readyD = false;
  bool showableD = true;
  bool initialisedB = false;

  // Every operation called, in order: "A.request <id>", "A.display", "B.initialise",
  // "B.create <id>", "B.load", "B.show", "B.dispose", "C.init <key> <units>", "C.validate",
  // "C.load", "C.show", "D.show <placement>".
  std::vector<std::string> calls;
  // Every network B interstitial created, oldest first.
  std::vector<std::shared_ptr<Interstitial>> interstitials;
  // How often each operation was called.
  int count(const std::string& call) const;
  // The newest network B interstitial, or null.
  Interstitial* latest() const { return interstitials.empty() ? nullptr : interstitials.back().get(); }

  void requestInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady() const override { return readyA; }
  void displayInterstitial() override;
  bool isInitialised() const override { return initialisedB; }
  void initialise() override;
  std::shared_ptr<CallbackInterstitial> createInterstitial(const std::string& placementId) override;
  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void validateIntegration() override;
  void loadInterstitial() override;
  bool isInterstitialLoaded() const override { return readyC; }
  void showInterstitial() override;
  bool isReady(const std::string& placement) const override { return readyD; }
  bool contentIsShowable(const std::string& placement) const override { return showableD; }
  void showContent(const std::string& placement) override;
};

}  // namespace rwd
