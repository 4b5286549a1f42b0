#pragma once
#include "platform/device/Device.h"

namespace rwd {

// The desktop device: vibration is a log line, addresses go to the system browser via SDL.
class SdlDevice : public Device {
 public:
  // Logs "vibrate" (desktops have no motor).
  void vibrate() override;
  // Hands an openable address to SDL_OpenURL; refuses others with a log line.
  bool openUrl(const std::string& url) override;
};

}  // namespace rwd
