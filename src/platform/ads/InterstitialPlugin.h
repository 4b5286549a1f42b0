#pragma once
#include <string>

namespace rwd {

// Network A: an interstitial network driven through a plug-in. One interstitial at a time,
// asked for with an ad-unit identifier of the form "ca-app-pub-<16 digits>/<10 digits>".
class InterstitialPlugin {
 public:
  virtual ~InterstitialPlugin() = default;
  // Asks for an interstitial; it becomes ready some time later, or never when none is had.
  virtual void requestInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady() const = 0;
  // Shows the ready interstitial; nothing when none is ready. It is used up by showing.
  virtual void displayInterstitial() = 0;
};

}  // namespace rwd
