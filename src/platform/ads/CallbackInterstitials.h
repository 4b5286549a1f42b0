#pragma once
#include <memory>
#include <string>

#include "platform/ads/CallbackInterstitial.h"

namespace rwd {

// Network B: an interstitial network with an event-callback object per advertisement. Its
// placement identifiers are two 15-digit numbers joined by "_".
class CallbackInterstitials {
 public:
  virtual ~CallbackInterstitials() = default;
  virtual bool isInitialised() const = 0;
  virtual void initialise() = 0;
  // A new interstitial for the placement, not yet loading.
  virtual std::shared_ptr<CallbackInterstitial> createInterstitial(const std::string& placementId) = 0;
};

}  // namespace rwd
