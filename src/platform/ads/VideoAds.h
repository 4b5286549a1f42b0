#pragma once
#include <string>

namespace rwd {

// Network D: a video advertisement service with named placements. It loads by itself; the
// game asks whether a placement is ready and then shows that placement's content.
class VideoAds {
 public:
  virtual ~VideoAds() = default;
  virtual bool isReady(const std::string& placement) const = 0;
  // True when the placement's content is an advertisement that can be shown.
  virtual bool contentIsShowable(const std::string& placement) const = 0;
  // Shows the placement's content with the default options; nothing when not showable.
  virtual void showContent(const std::string& placement) = 0;
};

}  // namespace rwd
