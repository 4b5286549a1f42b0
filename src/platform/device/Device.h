#pragma once
#include <string>

namespace rwd {

// Device services: vibration and opening an external address in the browser or store.
class Device {
 public:
  virtual ~Device() = default;
  // One short vibration pulse (a log line on desktops).
  virtual void vibrate() = 0;
  // Opens an http(s) or market address; refuses anything else. True when handed on.
  virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace rwd
