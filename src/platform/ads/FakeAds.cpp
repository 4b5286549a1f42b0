/*
 * Records operations as text entries in one shared list and leaves their results to the test.
 * Interstitials write to the same list through their reference to the network, so the order across
 * networks can be checked. Events run straight inside the deliver calls, with no queue or frame in
 * between.
 */
#include "platform/ads/FakeAds.h"

#include <algorithm>

namespace rwd {

void FakeAds::Interstitial::load() { network_.calls.push_back("B.load"); }

bool FakeAds::Interstitial::show() {
  // Recorded before the check, so a refused show still appears in the list.
  network_.calls.push_back("B.show");
  if (!isValid()) return false;
  valid = false;
  return true;
}

void FakeAds::Interstitial::dispose() {
  network_.calls.push_back("B.dispose");
  disposed_ = true;
  // Releases whatever the handlers captured; disposed_ alone already stops later deliveries.
  handlers_ = {};
}

// Each delivery calls a copy of the handler: it may dispose this interstitial.
void FakeAds::Interstitial::deliverLoaded() {
  if (disposed_) return;
  // Set before the handler runs, so a handler that shows the advertisement at once succeeds.
  valid = true;
  if (auto h = handlers_.loaded) h();
}
void FakeAds::Interstitial::deliverFailed(const std::string& error) {
  if (disposed_) return;
  if (auto h = handlers_.failed) h(error);
}
void FakeAds::Interstitial::deliverImpression() {
  if (disposed_) return;
  if (auto h = handlers_.impressionLogged) h();
}
void FakeAds::Interstitial::deliverClicked() {
  if (disposed_) return;
  if (auto h = handlers_.clicked) h();
}
void FakeAds::Interstitial::deliverClosed() {
  if (disposed_) return;
  if (auto h = handlers_.closed) h();
}
void FakeAds::Interstitial::deliverActivityDestroyed() {
  if (disposed_) return;
  if (auto h = handlers_.activityDestroyed) h();
}

// Compares whole entries, so an operation with arguments needs them too: "A.request" does not
// match "A.request x".
int FakeAds::count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

void FakeAds::requestInterstitial(const std::string& adUnitId) { calls.push_back("A.request " + adUnitId); }
void FakeAds::displayInterstitial() { calls.push_back("A.display"); }
void FakeAds::initialise() {
  calls.push_back("B.initialise");
  initialisedB = true;
}
std::shared_ptr<CallbackInterstitial> FakeAds::createInterstitial(const std::string& placementId) {
  calls.push_back("B.create " + placementId);
  interstitials.push_back(std::make_shared<Interstitial>(*this, placementId));
  return interstitials.back();
}
void FakeAds::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  std::string units;
  // Units a and b become "a,b"; the comma is left out while units is empty.
  for (auto& u : adUnits) units += (units.empty() ? "" : ",") + u;
  calls.push_back("C.init " + appKey + " " + units);
}
void FakeAds::validateIntegration() { calls.push_back("C.validate"); }
void FakeAds::loadInterstitial() { calls.push_back("C.load"); }
void FakeAds::showInterstitial() { calls.push_back("C.show"); }
void FakeAds::showContent(const std::string& placement) { calls.push_back("D.show " + placement); }

}  // namespace rwd
