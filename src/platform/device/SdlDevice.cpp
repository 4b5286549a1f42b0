/*
 * Logs vibration and passes addresses to SDL, but only after isOpenableUrl accepts them; refusals
 * and failures are logged and return false.
 */
#include "platform/device/SdlDevice.h"

#include <SDL.h>

#include <cstdio>

#include "platform/log/Log.h"

namespace rwd {

namespace {
// Refused addresses may hold control characters; the log shows them escaped, on one line.
std::string printable(const std::string& s) {
  std::string out;
  for (char ch : s) {
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for negative control codes and stay as
    // they are. A newline becomes \x0a.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}
}  // namespace

void SdlDevice::vibrate() { Log::info("vibrate"); }

bool SdlDevice::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    Log::info("openUrl: refused \"" + printable(url) + "\" (only http:// and https:// addresses)");
    return false;
  }
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_OpenURL(url.c_str()) != 0) {
    // Needs no escaping, as isOpenableUrl has already ruled out control characters.
    Log::info("openUrl: could not open \"" + url + "\": " + SDL_GetError());
    return false;
  }
  return true;
#else
  Log::info("openUrl: this SDL cannot open addresses");
  return false;
#endif
}

}  // namespace rwd
