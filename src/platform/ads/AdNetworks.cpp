#include "platform/ads/AdNetworks.h"

#include "platform/ads/FakeAds.h"
#include "platform/ads/StandInAds.h"

namespace rwd {

// Leaves `out` untouched for an unknown name; "fake" is one of them, so App::run checks for it
// beforehand.
bool parseAdsMode(std::string_view name, AdsMode& out) {
  if (name == "local") {
    out = AdsMode::Local;
  } else if (name == "demo") {
    out = AdsMode::Demo;
  } else if (name == "off") {
    out = AdsMode::Off;
  } else {
    return false;
  }
  return true;
}

AdNetworks::AdNetworks(AdsMode mode, AdSettings settings, Textures* textures, Audio* audio,
                       std::function<const ImageData&()> picture)
    : mode_(mode), settings_(std::move(settings)), presenter_(textures, audio, std::move(picture)) {
  // Each assignment converts to a different base class, so the four pointers can hold different
  // addresses within one object.
  auto wire = [this](auto& s) {
    a_ = s.get();
    b_ = s.get();
    c_ = s.get();
    d_ = s.get();
  };
  if (mode == AdsMode::Fake) {
    fake_ = std::make_unique<FakeAds>();
    wire(fake_);
  } else {
    const StandInContent content = mode == AdsMode::Local  ? StandInContent::Promotion
                                   : mode == AdsMode::Demo ? StandInContent::Placeholder
                                                           : StandInContent::Nothing;
    standIn_ = std::make_unique<StandInAds>(content, presenter_);
    wire(standIn_);
  }
}

// Defined here because deleting through the unique_ptr members needs FakeAds and StandInAds to be
// complete types.
AdNetworks::~AdNetworks() = default;

bool AdNetworks::update(float realSeconds, Input& input) {
  // The advertisement's own tap first: the events its closing causes are delivered below.
  const bool held = presenter_.update(input, realSeconds);
  if (standIn_) standIn_->update(realSeconds);
  return held;
}

void AdNetworks::drawGui(Gui& gui, const Screen& screen) { presenter_.drawGui(gui, screen); }

}  // namespace rwd
