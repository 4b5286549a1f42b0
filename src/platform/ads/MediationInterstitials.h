#pragma once
#include <string>
#include <vector>

namespace rwd {

// Network C: an interstitial mediation service, set up with an application key of 8 lowercase
// hexadecimal characters and the list of ad units it serves.
class MediationInterstitials {
 public:
  virtual ~MediationInterstitials() = default;
  virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  // Writes the service's diagnostic report of its set-up to the log.
  virtual void validateIntegration() = 0;
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialLoaded() const = 0;
  // Shows the loaded interstitial; nothing when none is loaded.
  virtual void showInterstitial() = 0;
};

}  // namespace rwd
