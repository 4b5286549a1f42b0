#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace rwd {

// Device services: vibration and opening an external address in the browser or store.
class Device {
 public:
  virtual ~Device() = default;
  // One short vibration pulse (a log line on desktops).
  virtual void vibrate() = 0;
  // Opens an http or https address; refuses anything else. True when handed on.
  virtual bool openUrl(const std::string& url) = 0;
};

// True for the addresses a device may open: "http://" or "https://" (scheme in any letter case)
// followed by at least one character, with no whitespace or control characters. Store pages are
// opened by their web address; other schemes could start programs the game knows nothing of.
bool isOpenableUrl(std::string_view url);

// The real device (`real`) or a NullDevice that records calls (headless runs, tests).
std::unique_ptr<Device> createDevice(bool real);

}  // namespace rwd
