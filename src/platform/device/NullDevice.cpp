/*
 * Records calls and lets isOpenableUrl decide the answer; nothing is opened.
 */
#include "platform/device/NullDevice.h"

namespace rwd {

void NullDevice::vibrate() { ++vibrations_; }

bool NullDevice::openUrl(const std::string& url) {
  urls_.push_back(url);
  return isOpenableUrl(url);
}

}  // namespace rwd
