#pragma once
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace rwd {

// A device that does nothing but remember what it was asked, for headless runs and tests.
class NullDevice : public Device {
 public:
  // Counts the pulse.
  void vibrate() override;
  // Records the address; true for the addresses the real device would hand on.
  bool openUrl(const std::string& url) override;

  int vibrations() const { return vibrations_; }
  // Every address asked for, refused ones included, in call order.
  const std::vector<std::string>& requestedUrls() const { return urls_; }

 private:
  int vibrations_ = 0;
  std::vector<std::string> urls_;
};

}  // namespace rwd
